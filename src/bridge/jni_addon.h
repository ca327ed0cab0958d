#pragma once
// Host operations about the application itself.

#include "bridge/java_call_helpers.h"

class JNIAddon : public JavaCallHelpers {
  public:
    // Asks the host to close the application.
    static void AppFinishRequest();

    JNIAddon() = delete;
};

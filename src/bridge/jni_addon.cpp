/*
 * Sends one parameterless void request through the inherited Java call helper.
 */
#include "bridge/jni_addon.h"

#include "bridge/host_classes.h"

void JNIAddon::AppFinishRequest() {
    CallVoidReturnJavaFunc(HostClass::kG, "AppFinishRequest", "()V");
}

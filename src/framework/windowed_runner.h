#pragma once

#include "framework/window_options.h"

namespace fw {

class Application;

// The desktop loop: opens the window (see WindowLoop), launches the application and runs its frames
// until the director ends, the window closes or the time limit passes. The window draws on demand:
// only when something may have changed since it last presented (see Director::setNeedsRedraw); at rest
// it sleeps until the next event or the end of the first wait or timer. Returns the process exit code:
// 0 on a normal end, kWindowTimedOut at the time limit, other non-zero codes when SDL, the window or the
// launch fails (with a message on stderr).
int RunWindowed(Application& app, const WindowOptions& options = {});

}  // namespace fw

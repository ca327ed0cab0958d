#include "framework/windowed_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "framework/window_loop.h"

namespace fw {

int RunWindowed(Application& app, const WindowOptions& options) {
    WindowLoop loop(app, options);
    if (const int code = loop.open(); code != 0) return code;
    while (!loop.isOver()) {
        // The sleep between frames is the desktop's own: nothing runs until the next frame is due or an
        // event comes. Rounded up: waking a little early would only spin until the frame is due. Long
        // rests are cut into minutes, which costs nothing.
        const double wait = loop.planFrame();
        if (wait > 0) {
            const double ms = std::ceil(std::min(wait, 60.0) * 1000.0);
            SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        }
        loop.step();
    }
    return loop.exitCode();
}

}  // namespace fw

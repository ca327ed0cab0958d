// The desktop game: the application shell in an SDL window, with the desktop
// host answering the platform bridge.

#include <SDL.h>

#include <string>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/windowed_runner.h"
#include "host/desktop_channel.h"
#include "profile/data_dir_lock.h"
#include "profile/vexo_util.h"

namespace {

// The per-user data directory; the framework and the profile must agree on it
// so that the save file lands where the framework's writable path says.
std::string DesktopWritablePath() {
    std::string dir;
    if (char* pref = SDL_GetPrefPath("Petalfold", "Matgo")) {
        dir = pref;
        SDL_free(pref);
    }
    return dir;
}

}  // namespace

int main() {
    std::string writable = DesktopWritablePath();
    if (!DataDirLock::HoldForProcess(writable)) return 1;
    VexoUtil::SetWritablePath(writable);
    HostBridge::Install(MakeDesktopChannel());

    int code = 0;
    {
        GameApplication app;
        fw::WindowOptions options;
        options.writableDir = writable;
        // Prints its own message and returns non-zero when no window can be opened.
        code = fw::RunWindowed(app, options);
    }
    HostBridge::Install(nullptr);
    return code;
}

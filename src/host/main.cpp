// The desktop game: the application shell in an SDL window, with the desktop
// host answering the platform bridge.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/main_thread.h"
#include "framework/windowed_runner.h"
#include "host/data_directory.h"
#include "host/desktop_channel.h"
#include "host/desktop_notice.h"
#include "host/host_options.h"
#include "host/window_settings.h"
#include "profile/app_manager.h"
#include "profile/data_dir_lock.h"
#include "profile/vexo_util.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "petalfold";
    const ParsedOptions parsed =
        ParseHostOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "petalfold: %s\nTry '%s --help' for the options.\n", parsed.error.c_str(),
                     program.c_str());
        return kExitUsage;
    }
    const HostOptions& options = parsed.options;
    if (options.help) {
        std::fputs(HostUsage(program).c_str(), stdout);
        return 0;
    }

    // The framework and the profile must agree on the directory, so that the
    // save file lands where the framework's writable path says.
    const DataDirectory data = ResolveDataDirectory(options.dataDir);
    if (data.path.empty()) {
        std::fprintf(stderr, "petalfold: %s\n", data.error.c_str());
        return kExitDataDir;
    }
    VexoUtil::SetWritablePath(data.path);
    if (!DataDirLock::HoldForProcess(data.path)) {
        // Said on stderr already; a copy started from a desktop icon has no terminal to say it in.
        ShowNotice(kSecondCopyNotice);
        return kExitDataDir;
    }

    DesktopServicesConfig config;
    config.instantAds = options.instantAds;
    config.commitInBackground = true;
    auto services = std::make_shared<DesktopServices>(config);
    HostBridge::Install(MakeDesktopChannel(services));

    // No frame waits for the disk: the profile's saves are written on a thread of their own, and the
    // last of them is on disk before the process ends.
    AppManager::GetInstance()->setSavesInBackground(
        [](std::function<void()> work) { fw::RunOnMainThread(std::move(work)); });
    int code = 0;
    {
        GameApplication app;
        // Prints its own message and returns non-zero when no window can be opened.
        code = fw::RunWindowed(app, DesktopWindowOptions(options, data.path));
    }
    AppManager::GetInstance()->setSavesInBackground(nullptr);
    HostBridge::Install(nullptr);
    return code;
}

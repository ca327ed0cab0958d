// The browser edition: the application shell on the page's canvas, with the desktop host's services
// answering the platform bridge. The page (page.js) has already taken the profile's lock, mounted the
// profile folder from IndexedDB and unpacked the assets before main() runs.

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/windowed_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "profile/vexo_util.h"
#include "web/web_page.h"

int main() {
    VexoUtil::SetWritablePath(WebPage::kProfileDir);

    DesktopServicesConfig config;
    config.setClipboard = WebPage::CopyText;
    auto services = std::make_shared<DesktopServices>(config);
    DesktopAppInfo info;
    info.strings[4] = "web";
    HostBridge::Install(MakeDesktopChannel(services, info));

    int code = 0;
    {
        GameApplication app;
        fw::WindowOptions window;
        window.writableDir = WebPage::kProfileDir;
        window.assetRoot = WebPage::kAssetDir;
        // The page's style sizes the canvas; a size other than the canvas's own makes SDL follow it.
        window.width = 1080;
        window.height = 1920;
        code = fw::RunWindowed(app, window);
    }
    HostBridge::Install(nullptr);
    WebPage::ShowQuitPage(code);
    return code;
}

// The browser edition: the application shell on the page's canvas, with the desktop host's services
// answering the platform bridge. The page (page.js) has already taken the profile's lock, mounted the
// profile folder from IndexedDB and unpacked the assets before main() runs.
//
// The browser calls one frame at a time (emscripten_set_main_loop). A scene at rest draws nothing: the
// loop is paused and the page wakes it at the next input, or when the first wait or timer is over.

#include <emscripten.h>

#include <cmath>
#include <memory>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/window_loop.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "host/host_texts.h"
#include "host/product.h"
#include "profile/vexo_util.h"
#include "web/web_page.h"

namespace {

struct WebGame {
    std::shared_ptr<DesktopServices> services;
    GameApplication app;
    std::unique_ptr<fw::WindowLoop> loop;
    bool paused = false;
};

// Two display frames at 60 Hz.
constexpr double kBusyWait = 1.0 / 30.0;

// The frame callback outlives main(), which the browser leaves at once.
WebGame* g_game = nullptr;

void Finish(int code) {
    emscripten_cancel_main_loop();
    delete g_game;
    g_game = nullptr;
    HostBridge::Install(nullptr);
    WebPage::ShowQuitPage(code);
}

void Frame() {
    WebGame& game = *g_game;
    if (!game.loop->step()) {
        Finish(game.loop->exitCode());
        return;
    }
    // A busy scene takes the browser's every display frame; a longer wait means a scene at rest, which
    // draws nothing until the wait is over or an input comes.
    const double wait = game.loop->planFrame();
    if (wait <= kBusyWait) return;
    game.paused = true;
    emscripten_pause_main_loop();
    WebPage::WakeAfter(std::isinf(wait) ? -1.0 : wait);
}

fw::WindowOptions WebWindowOptions() {
    fw::WindowOptions w;
    // The page's style sizes the canvas; a size other than the canvas's own makes SDL follow it.
    w.width = 1080;
    w.height = 1920;
    w.title = Product::kName;
    w.messagePrefix = Product::kMessagePrefix;
    w.writableDir = WebPage::kProfileDir;
    w.assetRoot = WebPage::kAssetDir;
    w.framesPacedByCaller = true;
    // The page has made sure that WebGL is there (the GPU check of a desktop finds no device here). SDL's
    // software renderer would also draw at the canvas's CSS size only, into the top left of a canvas
    // that a high-density screen makes two or three times larger.
    w.renderer = fw::RendererChoice::OpenGL;
    return w;
}

}  // namespace

// The page calls this at every input and when a wait is over.
extern "C" EMSCRIPTEN_KEEPALIVE void pf_web_wake() {
    if (!g_game || !g_game->paused) return;
    g_game->paused = false;
    emscripten_resume_main_loop();
}

int main() {
    VexoUtil::SetWritablePath(WebPage::kProfileDir);

    DesktopServicesConfig config;
    config.setClipboard = WebPage::CopyText;
    config.privacyBody = HostTexts::kBrowserPrivacyBody;
    config.projectBody = HostTexts::kBrowserProjectBody;
    config.shareText = HostTexts::kBrowserShareText + WebPage::Address();
    auto services = std::make_shared<DesktopServices>(config);
    DesktopAppInfo info;
    info.strings[4] = "web";
    HostBridge::Install(MakeDesktopChannel(services, info));

    g_game = new WebGame;
    g_game->services = services;
    g_game->loop = std::make_unique<fw::WindowLoop>(g_game->app, WebWindowOptions());
    if (const int code = g_game->loop->open(); code != 0) {
        Finish(code);
        return code;
    }
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

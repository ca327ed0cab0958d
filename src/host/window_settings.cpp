/*
 * Builds the window's options from the command line, the product names and the environment,
 * applying the environment last so that its switches act on filled-in options.
 */
#include "host/window_settings.h"

#include <cstdlib>

#include "host/product.h"

fw::RendererChoice RendererChoiceFromEnvironment() {
    return fw::RendererChoiceNamed(std::getenv("PF_RENDERER"));
}

void ApplyWindowEnvironment(fw::WindowOptions& o) {
    // A path already set wins, and the delay and exit variables are then ignored with it.
    if (o.screenshotPath.empty()) {
        if (const char* p = std::getenv("PF_SCREENSHOT")) o.screenshotPath = p;
        // Text that is not a number reads as 0.
        if (const char* t = std::getenv("PF_SCREENSHOT_AFTER")) o.screenshotAfter = std::atof(t);
        if (std::getenv("PF_EXIT_AFTER_SCREENSHOT")) o.exitAfterScreenshot = true;
    }
    // Only presence counts: even a value of "0" turns this on.
    if (std::getenv("PF_REDRAW_EVERY_FRAME")) o.redrawEveryFrame = true;
    o.renderer = RendererChoiceFromEnvironment();
    o.reportRenderer = std::getenv("PF_RENDERER") != nullptr;
    o.openGlForcedSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE") != nullptr;
}

fw::WindowOptions DesktopWindowOptions(const HostOptions& options, const std::string& dataDir) {
    fw::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullScreen = options.fullScreen;
    w.title = Product::kName;
    w.messagePrefix = Product::kMessagePrefix;
    w.writableDir = dataDir;
    w.dataOrg = Product::kDataOrg;
    w.dataApp = Product::kDataApp;
    ApplyWindowEnvironment(w);
    return w;
}

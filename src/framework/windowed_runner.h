#pragma once

#include <string>

namespace fw {

class Application;

struct WindowOptions {
    int width = 540;  // window size in screen pixels
    int height = 960;
    bool fullScreen = false;  // fills the screen (at the desktop's resolution) instead
    std::string assetRoot;    // empty: the build's asset directory (PF_ASSET_DIR)
    std::string writableDir;  // empty: the platform's per-user data directory
    // When set, the window's content is written to this PNG after `screenshotAfter` seconds (and the
    // loop ends when `exitAfterScreenshot`). The PF_SCREENSHOT, PF_SCREENSHOT_AFTER and
    // PF_EXIT_AFTER_SCREENSHOT environment variables fill these when left empty.
    std::string screenshotPath;
    double screenshotAfter = 1.0;
    bool exitAfterScreenshot = false;
    // Wall-clock seconds after which the loop ends even if the game did not end it (0: no limit).
    // Tests and scripted runs set it so that a stuck run cannot hang them.
    double maxSeconds = 0;
    // Draws and presents every frame even when nothing changed (the PF_REDRAW_EVERY_FRAME environment
    // variable sets it): what a busy frame costs, measured on a still scene.
    bool redrawEveryFrame = false;
};

// What RunWindowed returns when the loop was ended by the time limit.
inline constexpr int kWindowTimedOut = 4;
// What RunWindowed returns when the asset folder is missing, not a folder, unreadable or empty.
inline constexpr int kWindowNoAssets = 5;

// Opens the window, launches the application and runs the frame loop until the director ends, the
// window closes or the time limit passes. The window draws on demand: only when something may have
// changed since it last presented (see Director::setNeedsRedraw); at rest it sleeps until the next
// event or the end of the first wait or timer. The director starts fresh, whatever state earlier code left
// it in. Returns the process exit code: 0 on a normal end, kWindowTimedOut at the time limit, other
// non-zero codes when SDL, the window or the launch fails (with a message on stderr).
int RunWindowed(Application& app, const WindowOptions& options = {});

}  // namespace fw

#pragma once

#include <string>

#include "framework/window_renderer.h"

namespace fw {

// Everything the window is told by whoever starts it. The framework reads no environment and knows no
// product: names, folders and switches all come from here.
struct WindowOptions {
    int width = 540;  // window size in screen pixels
    int height = 960;
    bool fullScreen = false;  // fills the screen (at the desktop's resolution) instead
    // The window's title; empty: the view's name.
    std::string title;
    // Put before every line the window writes on stderr (a program's "name: ").
    std::string messagePrefix;
    std::string assetRoot;  // empty: the build's asset directory (PF_ASSET_DIR)
    // Empty: SDL's per-user data folder for `dataOrg` / `dataApp` (none when those are empty too).
    std::string writableDir;
    std::string dataOrg;
    std::string dataApp;
    // Which renderer to make; `openGlForcedSoftware` when the OpenGL library was told to rasterise in
    // software (Automatic then takes SDL's software renderer); `reportRenderer` names the one made.
    RendererChoice renderer = RendererChoice::Automatic;
    bool openGlForcedSoftware = false;
    bool reportRenderer = false;
    // When set, the window's content is written to this PNG after `screenshotAfter` seconds (and the
    // loop ends when `exitAfterScreenshot`).
    std::string screenshotPath;
    double screenshotAfter = 1.0;
    bool exitAfterScreenshot = false;
    // Wall-clock seconds after which the loop ends even if the game did not end it (0: no limit).
    // Tests and scripted runs set it so that a stuck run cannot hang them.
    double maxSeconds = 0;
    // Draws and presents every frame even when nothing changed: what a busy frame costs, measured on a
    // still scene.
    bool redrawEveryFrame = false;
    // The caller's own frame callback already comes once a display frame (a browser's): a busy frame
    // is never put off as early.
    bool framesPacedByCaller = false;
};

// What the window returns when the loop was ended by the time limit.
inline constexpr int kWindowTimedOut = 4;
// What the window returns when the asset folder is missing, not a folder, unreadable or empty.
inline constexpr int kWindowNoAssets = 5;

}  // namespace fw

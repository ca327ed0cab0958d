#pragma once
// The desktop window's options: the command line's size and full screen, the product's names and the
// environment's switches for scripted runs and measurements.

#include <string>

#include "framework/window_options.h"
#include "host/host_options.h"

// PF_RENDERER: "opengl" or "software" forces a renderer, for measuring them against each other.
fw::RendererChoice RendererChoiceFromEnvironment();

// The switches scripted runs and measurements set in the environment, over `options`:
// PF_SCREENSHOT=<png> (with PF_SCREENSHOT_AFTER=<seconds> and PF_EXIT_AFTER_SCREENSHOT) when no
// screenshot is asked for yet, PF_REDRAW_EVERY_FRAME, PF_RENDERER (also named on stderr) and Mesa's
// LIBGL_ALWAYS_SOFTWARE.
void ApplyWindowEnvironment(fw::WindowOptions& options);

// Everything the desktop game's window is told; `dataDir` is the data directory in use.
fw::WindowOptions DesktopWindowOptions(const HostOptions& options, const std::string& dataDir);

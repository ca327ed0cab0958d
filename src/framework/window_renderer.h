#pragma once

#include <SDL.h>

#include <string>

#include "framework/sdl_handles.h"

namespace fw {

// Which renderer the window draws with. Automatic: OpenGL through SDL's accelerated renderer with
// vsync, except where OpenGL would be a software rasterizer (no GPU device, or Mesa's llvmpipe or
// softpipe answering): there SDL's software renderer, writing straight into the window's shared
// memory, draws the same frames for a fraction of the processor time and memory (measured under Xvfb
// on a machine without a GPU: a busy menu frame 4 ms and 18 % of a core against 8 ms and 146 % with
// llvmpipe's threads, 70 MiB at the menu against 153).
// SDL's software renderer too when OpenGL is not there at all. The host may force one ("opengl",
// "software"), for measuring them against each other.
enum class RendererChoice { Automatic, OpenGL, Software };

// "opengl" and "software" force one; anything else (null too) leaves the choice automatic.
RendererChoice RendererChoiceNamed(const char* name);
// Automatic resolved before the window exists: Software when this machine has no GPU device for
// OpenGL to use or the OpenGL library was told to rasterise in software, Automatic (decided once
// OpenGL answers) otherwise.
RendererChoice ResolveBeforeWindow(RendererChoice choice, bool openGlForcedSoftware);

// The renderer for a window made with SDL_WINDOW_OPENGL unless the choice is Software; or null (SDL_GetError
// says why). `description` names what was made
// ("opengl (llvmpipe ...), vsync", "software"), for the statistics and for reports.
RendererPtr CreateWindowRenderer(SDL_Window* window, RendererChoice choice, std::string* description);

// True for the names Mesa gives its software rasterizers.
bool IsSoftwareRasterizer(const std::string& glRenderer);

}  // namespace fw

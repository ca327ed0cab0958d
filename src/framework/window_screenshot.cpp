/*
 * Tells the loop how long it may sleep before the run's picture is due, then copies the renderer's
 * pixels through a surface into a PNG.
 */
#include "framework/window_screenshot.h"

#include <SDL_image.h>

#include <algorithm>

#include "framework/sdl_handles.h"

namespace fw {

double WindowScreenshot::waitFrom(double running, double limit) const {
    if (!pending()) return limit;
    // Due at 1.0, at 0.4 s with a limit of 2.0: 0.6; once overdue, 0.
    return std::min(limit, std::max(0.0, after_ - running));
}

bool WindowScreenshot::take(SDL_Renderer* renderer) {
    // Set before saving, so a failed write is not tried again every frame.
    taken_ = true;
    return SaveRendererOutput(renderer, path_);
}

bool SaveRendererOutput(SDL_Renderer* r, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return false;
    // Pixels are read from the viewport; the whole output is what the player sees.
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderSetViewport(r, nullptr);
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    // Put back even when the read failed: the caller's viewport must survive.
    SDL_RenderSetViewport(r, &viewport);
    return read && IMG_SavePNG(s.get(), path.c_str()) == 0;
}

}  // namespace fw

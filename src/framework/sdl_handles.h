/*
 * Move-only unique_ptr owners that release SDL objects through the matching SDL call.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace fw {

// Owning handles for SDL resources.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    // Destroying a renderer also frees the textures created from it, so pointers to them dangle
    // afterwards.
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

}  // namespace fw

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>

#include "framework/geometry.h"

namespace fw {

// Pictures already transformed for the software renderer.
//
// SDL's software renderer pays 10–20 ns per pixel for textured triangles and for scaled or
// colour-modulated copies, but about 3 ns for a plain blended copy. So on that renderer a quad is
// resampled once (nearest pixel, through the full transform, with its colour and opacity applied) into
// a picture of its on-screen bounding box, and that picture is copied 1:1. Resting sprites hit the
// cache every frame; moving ones make a new picture, which is still cheaper than SDL's slow paths.
class ResampledCopies {
  public:
    // One on-screen placement of a texture rectangle.
    struct Placement {
        SDL_Rect source;  // texture pixels, top-left origin
        float m[4];       // source pixel → screen pixel: x = m0*u + m1*v + tx, y = m2*u + m3*v + ty
        float tx, ty;
        SDL_Color modulate;
    };

    ResampledCopies() = default;
    ~ResampledCopies();
    ResampledCopies(const ResampledCopies&) = delete;
    ResampledCopies& operator=(const ResampledCopies&) = delete;

    // Draws the placement, clipped to the output size; `contextId` identifies the renderer.
    void draw(SDL_Renderer* renderer, uint64_t contextId, SDL_Surface* source, const Placement& p,
              int outputWidth, int outputHeight);
    void clear();

  private:
    using Key = std::array<int64_t, 9>;
    struct Entry {
        Key key;
        SDL_Texture* texture;
        uint64_t context;
        SDL_Rect dest;  // relative to the integer placement origin
    };
    static constexpr size_t kCapacity = 96;

    void drop(Entry& e);

    std::list<Entry> entries_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
};

}  // namespace fw

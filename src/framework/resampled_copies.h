#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "framework/geometry.h"

namespace fw {

// Pictures already transformed for the software renderer.
//
// SDL's software renderer pays 10–20 ns per pixel for textured triangles and for scaled or
// colour-modulated copies, but about 3 ns for a plain blended copy (and less for an opaque one). So on
// that renderer a quad is resampled once (nearest pixel, through the full transform, with its colour and
// opacity applied) into a picture of its on-screen bounding box, and that picture is copied 1:1.
//
// An unrotated quad's picture is known by which source column and row each of its pixels samples, not
// by where it lies, so a sprite that only moves (a slide, a card travelling) keeps reusing one picture:
// it is placed at the new whole-pixel offset, and copied in part where the screen edge cuts it. Rotated
// quads are known by their whole transform, so they hit the cache only while they rest.
class ResampledCopies {
  public:
    // One on-screen placement of a texture rectangle.
    struct Placement {
        SDL_Rect source;  // texture pixels, top-left origin
        float m[4];       // source pixel → screen pixel: x = m0*u + m1*v + tx, y = m2*u + m3*v + ty
        float tx, ty;
        SDL_Color modulate;
    };

    ResampledCopies();
    ~ResampledCopies();
    ResampledCopies(const ResampledCopies&) = delete;
    ResampledCopies& operator=(const ResampledCopies&) = delete;

    // Draws the placement, clipped to the output size; `contextId` identifies the renderer. With
    // `opaqueOutput` (an output whose alpha nobody reads, a window) the opaque part of a picture is
    // copied instead of blended, and only its translucent rim is blended: the same colours, at a
    // fraction of the cost.
    void draw(SDL_Renderer* renderer, uint64_t contextId, SDL_Surface* source, const Placement& p,
              int outputWidth, int outputHeight, bool opaqueOutput = false);
    void clear();
    // A frame is being drawn (the director calls it). Pictures that no frame drew for a while, those
    // of a scaling animation that is over or of a popup that closed, are released every so often, in
    // every texture: frames that draw nothing (a screen at rest) age nothing.
    static void beginFrame();
    // Only part of a frame is being drawn over the picture of the last one (see DisplayList), until
    // the next beginFrame: it ages nothing, since the pictures outside the part are still on screen,
    // and the pictures it makes (a fading or turning mark's, seldom seen twice) are the first to go, so
    // that they do not push out those of the still scene around them.
    static void beginPartialFrame();

    // Pictures resampled so far (each a pass over its pixels and a new texture): what the cache saves.
    size_t picturesMade() const { return made_; }
    // Pixels drawn by copying, without a blend, since this started.
    uint64_t pixelsCopied() const { return copied_; }
    size_t size() const { return entries_.size(); }
    // Memory the kept pictures hold.
    size_t bytes() const { return bytes_; }

  private:
    // Everything a picture's pixels depend on; equal signatures mean equal pixels.
    using Signature = std::vector<int32_t>;
    struct Entry {
        uint64_t hash;
        Signature signature;
        SDL_Texture* texture;
        uint64_t context;
        // Picture pixels of full alpha: the whole picture, an inner rectangle of a picture with a
        // translucent rim (a panel's rounded corners, a button's shadow), or empty.
        SDL_Rect core;
        size_t bytes;
        uint64_t lastFrame;  // the last frame (beginFrame count) that drew it
    };
    static constexpr uint64_t kKeepFrames = 120;
    static constexpr uint64_t kSweepEvery = 30;
    void dropOlderThan(uint64_t frame);
    // At most this many pictures per texture, and no more memory than this many screens' worth (a
    // big picture that scales, the hit flash, makes a new picture a frame that is never reused).
    static constexpr size_t kCapacity = 96;
    static constexpr size_t kCapacityScreens = 2;

    void drop(Entry& e);
    // The cached texture for the signature, or a new one filled by `fill(pixels, pitch)` (w × h ARGB,
    // true when all opaque), which then takes the signature over; null when SDL cannot make one.
    template <class Fill>
    Entry* picture(SDL_Renderer* renderer, uint64_t contextId, Signature& signature, int w, int h,
                   size_t budget, Fill&& fill);

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
    size_t made_ = 0;
    uint64_t copied_ = 0;
    size_t bytes_ = 0;
};

}  // namespace fw

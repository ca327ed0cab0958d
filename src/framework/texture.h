#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "framework/geometry.h"
#include "framework/ref.h"
#include "framework/resampled_copies.h"
#include "framework/sdl_handles.h"

namespace fw {

class RenderContext;

// A decoded picture. The pixels stay in memory, so a texture does not depend on any renderer; the
// GPU copy is made on first draw for the renderer that draws it. A context that says so (the window
// on a GPU renderer) takes the pixels over: once its copy exists the decoded pixels are freed, so
// that each picture is held once. Such a texture answers pixelAt with transparent.
class Texture : public Ref {
  public:
    // Takes ownership of the surface; null for a null surface.
    static Texture* createFromSurface(SDL_Surface* surface);
    // Decodes PNG or JPEG bytes (the format is recognised from the content); null when undecodable.
    static Texture* decode(std::span<const uint8_t> bytes);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The decoded pixels; null once a GPU renderer took them over.
    SDL_Surface* surface() const { return surface_.get(); }
    // Colour of one pixel (x right, y down from the top-left corner); transparent outside.
    Color4B pixelAt(int x, int y) const;

    // The GPU copy for the context's renderer, made on demand.
    SDL_Texture* bind(RenderContext& ctx);
    // Makes the context's GPU copy a band at a time: copies the next `rows` rows (at least one) and
    // returns true once the whole picture is there (or nothing is left to copy). bind() finishes a
    // copy begun this way.
    bool uploadRows(RenderContext& ctx, int rows);
    // Call after changing the surface's pixels.
    void markDirty();
    // Transformed copies for the software renderer (see ResampledCopies).
    ResampledCopies& resampled();

  private:
    explicit Texture(SurfacePtr surface)
        : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h) {}
    ~Texture() override;
    void dropGpuCopy();

    SurfacePtr surface_;
    int width_, height_;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuContext_ = 0;
    bool dirty_ = false;
    int uploadedRows_ = 0;  // rows of the GPU copy filled so far
    std::unique_ptr<ResampledCopies> resampled_;
};

}  // namespace fw

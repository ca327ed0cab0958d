#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
//
// A texture may also keep its picture encoded and know only the size its header declares (headless
// runs, where most pictures are never drawn): its pixels are decoded the first time anything needs
// them (surface, pixelAt, a draw). Should that decode fail, the picture is named once on stderr and
// stays transparent at its declared size.
class Texture : public Ref {
  public:
    // Takes ownership of the surface; null for a null surface.
    static Texture* createFromSurface(SDL_Surface* surface);
    // Decodes PNG or JPEG bytes (the format is recognised from the content); null when undecodable.
    static Texture* decode(std::span<const uint8_t> bytes);
    // Keeps PNG or JPEG bytes to decode when first needed; null when their header declares no size.
    // `name` is what a failed decode is reported as.
    static Texture* decodeOnDemand(std::vector<uint8_t> bytes, std::string name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The decoded pixels (decoded now if they were kept encoded); null once a GPU renderer took them
    // over.
    SDL_Surface* surface() const;
    // Pixels are in memory, or nothing is left to decode.
    bool isDecoded() const { return encoded_.empty(); }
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
    // A number that no other texture and no earlier state of these pixels ever had: equal looks
    // mean equal pixels (a freed texture's address is soon another's).
    uint64_t look() const { return look_; }
    // Transformed copies for the software renderer (see ResampledCopies).
    ResampledCopies& resampled();

  private:
    explicit Texture(SurfacePtr surface)
        : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h) {}
    Texture(std::vector<uint8_t> encoded, std::string name, int width, int height)
        : encoded_(std::move(encoded)), name_(std::move(name)), width_(width), height_(height) {}
    ~Texture() override;
    void dropGpuCopy();
    void decodeNow() const;

    // Filled on first use when the picture was kept encoded (a cache, so const readers may fill it).
    mutable SurfacePtr surface_;
    mutable std::vector<uint8_t> encoded_;
    std::string name_;
    int width_, height_;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuContext_ = 0;
    bool dirty_ = false;
    int uploadedRows_ = 0;  // rows of the GPU copy filled so far
    std::unique_ptr<ResampledCopies> resampled_;
    uint64_t look_ = NewLook();
    static uint64_t NewLook();
};

}  // namespace fw

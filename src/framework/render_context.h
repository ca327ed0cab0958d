#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "framework/geometry.h"

namespace fw {

class DisplayList;
class Texture;

// Draws into an SDL renderer from design-space geometry. Every primitive goes through
// SDL_RenderGeometry with the full world transform applied to its corners.
class RenderContext {
  public:
    // `pixelWidth` × `pixelHeight` is the renderer's output size; `design` the design resolution.
    RenderContext(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, Size design);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // After the window was resized; the GPU copies of textures stay valid.
    void setOutputSize(int pixelWidth, int pixelHeight);
    uint64_t id() const { return id_; }
    bool isSoftware() const { return software_; }
    // When set (a GPU renderer that lives as long as the textures need it), textures free their
    // decoded pixels once this renderer has its copy.
    void setTakesPixels(bool on) { takesPixels_ = on && !software_; }
    bool takesPixels() const { return takesPixels_; }
    // When set (a window, whose alpha nobody reads), the software path may copy opaque pictures
    // instead of blending them; an off-screen surface keeps blending, so its alpha stays as it was.
    void setOpaqueOutput(bool on) { opaqueOutput_ = on; }
    // True while a context with this id exists (textures use it to know their GPU copy is valid).
    static bool isAlive(uint64_t id);

    // While a list is set, the drawing calls below are kept in it (with the output pixels each may
    // touch) instead of drawn: a frame recorded to be told apart from the one before it.
    void record(DisplayList* list);
    bool isRecording() const { return recording_ != nullptr; }
    // Draws the calls the list kept. With `clip` (output pixels), only the calls that reach into it,
    // and only inside it: over a picture of the frame before, a frame that differs from it only there.
    // Not while recording.
    void replay(const DisplayList& list, const SDL_Rect* clip = nullptr);

    void clear(Color4B color);
    // A textured quad covering the local rectangle (0, 0, size) with the texture rectangle `texRect`
    // (pixels, top-left origin). Through SDL_RenderGeometry, except on SDL's software renderer, where
    // the quad is resampled into a cached picture and copied (see ResampledCopies).
    void drawTexture(Texture& texture, const Affine& world, Size size, const Rect& texRect, Color4B modulate);
    // A filled convex polygon (fan), vertices in local space.
    void drawPolygon(const Affine& world, std::span<const Vec2> points, Color4B color);
    // A rectangle over the whole design area in screen space.
    void fillScreen(Color4B color);

    Vec2 toPixels(Vec2 design) const { return {design.x * sx_, pixelHeight_ - design.y * sy_}; }

  private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    bool takesPixels_ = false;
    bool opaqueOutput_ = false;
    int pixelWidth_, pixelHeightInt_;
    float pixelHeight_;
    float sx_, sy_;
    Size design_;
    uint64_t id_;
    DisplayList* recording_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vec2> recordedCorners_;
};

}  // namespace fw

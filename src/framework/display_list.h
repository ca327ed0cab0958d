#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "framework/geometry.h"

namespace fw {

class Texture;

// One frame as the list of what the scene asked a RenderContext to draw, in order, each call with
// everything its pixels depend on and the output pixels it may touch. Two frames whose lists differ
// only in a few calls differ only inside those calls' boxes, before and after (see FindDamage).
class DisplayList {
  public:
    enum class Kind : uint8_t { Clear, Texture, Polygon };
    struct Command {
        Kind kind = Kind::Clear;
        Color4B color;  // the clear colour, the texture's modulation, the polygon's fill
        // Drawn from; valid only during the frame that recorded it (compare `look` across frames).
        Texture* texture = nullptr;
        uint64_t look = 0;
        Affine world;
        Size size;     // the quad's local size
        Rect texRect;  // texture pixels, top-left origin
        uint32_t firstPoint = 0, pointCount = 0;
        // The output pixels the call may touch (a pixel's margin around its geometry), within the output.
        SDL_Rect bounds{0, 0, 0, 0};
    };

    void reset(int outputWidth, int outputHeight);
    void addClear(Color4B color);
    void addTexture(Texture& texture, const Affine& world, Size size, const Rect& texRect, Color4B modulate,
                    SDL_Rect bounds);
    void addPolygon(const Affine& world, std::span<const Vec2> points, Color4B color, SDL_Rect bounds);

    const std::vector<Command>& commands() const { return commands_; }
    std::span<const Vec2> points(const Command& c) const {
        return std::span<const Vec2>(points_).subspan(c.firstPoint, c.pointCount);
    }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    // The same call with the same inputs: it draws the same pixels.
    bool sameCall(size_t index, const DisplayList& other) const;
    void swap(DisplayList& other) noexcept;

  private:
    std::vector<Command> commands_;
    std::vector<Vec2> points_;
    int width_ = 0, height_ = 0;
};

// The output pixels, at the output's margin, that the box of a quad or polygon with these corners (in
// output pixels) may touch.
SDL_Rect PixelBounds(std::span<const Vec2> corners, int outputWidth, int outputHeight);

// What changed between two frames.
struct Damage {
    // Nothing (the picture on screen is right), some rectangles, or the whole output.
    enum class Kind { None, Regions, Everything } kind = Kind::Everything;
    // Disjoint; drawing the later frame's calls clipped to each turns the earlier frame into it.
    std::vector<SDL_Rect> regions;
};

// Regions where `after` differs from `before`: the old and new boxes of the calls that differ. The
// whole output when the lists do not pair call by call (a node came or went, the order changed, the
// output was resized), when the frame does not begin by clearing the whole output, or when the regions
// cover more than `largestShare` of it (a full redraw then costs no more).
Damage FindDamage(const DisplayList& before, const DisplayList& after, double largestShare);

}  // namespace fw

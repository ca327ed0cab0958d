/*
 * Turns design-space geometry (y up) into output pixels (y down) and either draws it at once or,
 * while a list is set, stores each call with its pixel bounds. Replay sends stored calls back
 * through the same drawing methods, so a recorded frame and a direct one share one path. Textured
 * quads split by renderer: cached resampled pictures in software, vertex geometry otherwise. A
 * process-wide set of living context ids lets holders of SDL textures check that their context
 * still exists before they touch them.
 */
#include "framework/render_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "framework/display_list.h"
#include "framework/resampled_copies.h"
#include "framework/texture.h"

namespace fw {

namespace {
std::unordered_set<uint64_t>& liveContexts() {
    // Allocated once and never deleted, so contexts and textures destroyed during static teardown
    // can still look ids up.
    static auto* ids = new std::unordered_set<uint64_t>();
    return *ids;
}
// Counts up from 1 without reuse, so the id kept from a dead context cannot match a later one,
// even one made at the same address.
uint64_t g_nextId = 1;

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Design sides below 1 count as 1, which keeps the scales finite. An output 1920 wide over a
// design 960 wide gives sx_ = 2.
RenderContext::RenderContext(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, Size design)
    : renderer_(renderer),
      pixelWidth_(pixelWidth),
      pixelHeightInt_(pixelHeight),
      pixelHeight_(static_cast<float>(pixelHeight)),
      sx_(static_cast<float>(pixelWidth) / std::max(1.0f, design.width)),
      sy_(static_cast<float>(pixelHeight) / std::max(1.0f, design.height)),
      design_(design),
      id_(g_nextId++) {
    liveContexts().insert(id_);
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, it is treated as not software.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The id stays the same, so copies tied to it remain valid. A list being recorded keeps its
// earlier size until the next record().
void RenderContext::setOutputSize(int pixelWidth, int pixelHeight) {
    pixelWidth_ = pixelWidth;
    pixelHeightInt_ = pixelHeight;
    pixelHeight_ = static_cast<float>(pixelHeight);
    sx_ = static_cast<float>(pixelWidth) / std::max(1.0f, design_.width);
    sy_ = static_cast<float>(pixelHeight) / std::max(1.0f, design_.height);
}

RenderContext::~RenderContext() {
    liveContexts().erase(id_);
}

bool RenderContext::isAlive(uint64_t id) {
    return liveContexts().count(id) != 0;
}

// Passing a list empties it and fixes its output size; passing null ends recording and leaves the
// kept calls ready for replay.
void RenderContext::record(DisplayList* list) {
    recording_ = list;
    if (list) list->reset(pixelWidth_, pixelHeightInt_);
}

// Goes through the public drawing methods, so with a list still set the calls would be recorded
// again instead of drawn.
void RenderContext::replay(const DisplayList& list, const SDL_Rect* clip) {
    if (clip) {
        // A partial frame does not advance the copies' frame counter: pictures outside the clip
        // are not drawn now and must not age towards the sweep because of it.
        ResampledCopies::beginPartialFrame();
        SDL_RenderSetClipRect(renderer_, clip);
    } else {
        ResampledCopies::beginFrame();
    }
    for (const DisplayList::Command& c : list.commands()) {
        if (clip && !SDL_HasIntersection(&c.bounds, clip)) continue;
        switch (c.kind) {
            case DisplayList::Kind::Clear:
                if (clip) {
                    // A clear ignores the clip: the region is filled instead, to the same pixels.
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRect(renderer_, clip);
                } else {
                    clear(c.color);
                }
                break;
            case DisplayList::Kind::Texture:
                drawTexture(*c.texture, c.world, c.size, c.texRect, c.color);
                break;
            case DisplayList::Kind::Polygon:
                drawPolygon(c.world, list.points(c), c.color);
                break;
        }
    }
    // The clip is renderer state and would confine later drawing too.
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderContext::clear(Color4B c) {
    if (recording_) {
        recording_->addClear(c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RenderContext::drawTexture(Texture& texture, const Affine& world, Size size, const Rect& texRect,
                                Color4B modulate) {
    if (recording_) {
        // Kept even when it draws nothing (a mark faded out): the frame's calls still pair with the
        // last frame's one by one.
        const Vec2 corners[4] = {toPixels(world.apply({0, 0})), toPixels(world.apply({size.width, 0})),
                                 toPixels(world.apply({size.width, size.height})),
                                 toPixels(world.apply({0, size.height}))};
        recording_->addTexture(texture, world, size, texRect, modulate,
                               PixelBounds(corners, pixelWidth_, pixelHeightInt_));
        return;
    }
    if (modulate.a == 0 || size.width == 0 || size.height == 0) return;
    float tw = static_cast<float>(texture.getPixelsWide()), th = static_cast<float>(texture.getPixelsHigh());
    if (tw <= 0 || th <= 0 || texRect.size.width <= 0 || texRect.size.height <= 0) return;
    if (software_) {
        if (!texture.surface()) return;
        // Texture pixel (u, v) of the rectangle → local (u·kx, h − v·ky) → screen pixels.
        float kx = size.width / texRect.size.width, ky = size.height / texRect.size.height;
        ResampledCopies::Placement p;
        p.source = {static_cast<int>(std::lround(texRect.minX())),
                    static_cast<int>(std::lround(texRect.minY())),
                    static_cast<int>(std::lround(texRect.size.width)),
                    static_cast<int>(std::lround(texRect.size.height))};
        // Output pixels per texture pixel. With size 100 over 50 texture pixels kx is 2; at sx_
        // 1.5 and world.a 1, m[0] is 3. Texture v and screen y both run down, so m[3] keeps its
        // sign while the mixed terms m[1] and m[2] are negated.
        p.m[0] = sx_ * world.a * kx;
        p.m[1] = -sx_ * world.c * ky;
        p.m[2] = -sy_ * world.b * kx;
        p.m[3] = sy_ * world.d * ky;
        // The translation is where local (0, height), the picture's top-left corner, lands on
        // screen.
        p.tx = sx_ * (world.c * size.height + world.tx);
        p.ty = pixelHeight_ - sy_ * (world.d * size.height + world.ty);
        p.modulate = toSdl(modulate);
        texture.resampled().draw(renderer_, id_, texture.surface(), p, pixelWidth_, pixelHeightInt_,
                                 opaqueOutput_);
        return;
    }
    SDL_Texture* tex = texture.bind(*this);
    if (!tex) return;
    // The tint travels in the vertex colours below, so the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // Texture pixels become fractions: x 64 to 96 in a texture 256 wide gives 0.25 to 0.375.
    float u0 = texRect.minX() / tw, u1 = texRect.maxX() / tw;
    float v0 = texRect.minY() / th, v1 = texRect.maxY() / th;
    // Local corners: the texture's top edge is the node's top edge (y up).
    const Vec2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // Same order as the local corners: the bottom-left comes first and so takes the lower edge,
    // v1.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(world.apply(local[i]));
        v[i].position = {p.x, p.y};
        v[i].color = toSdl(modulate);
        v[i].tex_coord = uv[i];
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Two triangles sharing the diagonal from bottom-left to top-right.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void RenderContext::drawPolygon(const Affine& world, std::span<const Vec2> points, Color4B color) {
    if (recording_) {
        // A member reused between calls, so its storage is not allocated anew for each polygon.
        std::vector<Vec2>& corners = recordedCorners_;
        corners.clear();
        for (const Vec2& q : points) corners.push_back(toPixels(world.apply(q)));
        recording_->addPolygon(world, points, color, PixelBounds(corners, pixelWidth_, pixelHeightInt_));
        return;
    }
    if (points.size() < 3 || color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Axis-aligned rectangles (the blinds, backgrounds) are filled directly.
    if (points.size() == 4 && world.b == 0 && world.c == 0) {
        const Vec2& a = points[0];
        const Vec2& b = points[1];
        const Vec2& c = points[2];
        const Vec2& d = points[3];
        // Two forms, for a first edge that is horizontal or vertical: (0,0), (4,0), (4,3), (0,3)
        // passes the first. The comparison is exact; a near miss is drawn as triangles below.
        bool rect = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                    (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
        if (rect) {
            // Opposite corners are enough. The y flip or a negative scale can swap them, hence the
            // minimum and absolute difference.
            Vec2 p0 = toPixels(world.apply(a)), p1 = toPixels(world.apply(c));
            SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                        std::fabs(p1.y - p0.y)};
            SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
    }
    verts_.clear();
    indices_.clear();
    for (const Vec2& q : points) {
        Vec2 p = toPixels(world.apply(q));
        verts_.push_back({{p.x, p.y}, toSdl(color), {0, 0}});
    }
    // A fan around point 0: five points give 0 1 2, 0 2 3, 0 3 4. This fills the outline correctly
    // for convex shapes.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// Shares drawPolygon, so it is recorded like other calls, blends when translucent and draws
// nothing at alpha 0.
void RenderContext::fillScreen(Color4B color) {
    const Vec2 corners[4] = {
        {0, 0}, {design_.width, 0}, {design_.width, design_.height}, {0, design_.height}};
    drawPolygon(Affine::identity(), corners, color);
}

}  // namespace fw

#include "framework/render_context.h"

#include <algorithm>
#include <unordered_set>

#include "framework/texture.h"

namespace fw {

namespace {
std::unordered_set<uint64_t>& liveContexts() {
    static auto* ids = new std::unordered_set<uint64_t>();
    return *ids;
}
uint64_t g_nextId = 1;

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, Size design)
    : renderer_(renderer),
      pixelHeight_(static_cast<float>(pixelHeight)),
      sx_(pixelWidth / std::max(1.0f, design.width)),
      sy_(pixelHeight / std::max(1.0f, design.height)),
      design_(design),
      id_(g_nextId++) {
    liveContexts().insert(id_);
}

RenderContext::~RenderContext() {
    liveContexts().erase(id_);
}

bool RenderContext::isAlive(uint64_t id) {
    return liveContexts().count(id) != 0;
}

void RenderContext::clear(Color4B c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RenderContext::drawTexture(Texture& texture, const Affine& world, Size size, const Rect& texRect,
                                Color4B modulate) {
    if (modulate.a == 0 || size.width == 0 || size.height == 0) return;
    SDL_Texture* tex = texture.bind(*this);
    if (!tex) return;
    float tw = static_cast<float>(texture.getPixelsWide()), th = static_cast<float>(texture.getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    float u0 = texRect.minX() / tw, u1 = texRect.maxX() / tw;
    float v0 = texRect.minY() / th, v1 = texRect.maxY() / th;
    // Local corners: the texture's top edge is the node's top edge (y up).
    const Vec2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(world.apply(local[i]));
        v[i].position = {p.x, p.y};
        v[i].color = toSdl(modulate);
        v[i].tex_coord = uv[i];
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void RenderContext::drawPolygon(const Affine& world, std::span<const Vec2> points, Color4B color) {
    if (points.size() < 3 || color.a == 0) return;
    verts_.clear();
    indices_.clear();
    for (const Vec2& q : points) {
        Vec2 p = toPixels(world.apply(q));
        verts_.push_back({{p.x, p.y}, toSdl(color), {0, 0}});
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void RenderContext::fillScreen(Color4B color) {
    const Vec2 corners[4] = {
        {0, 0}, {design_.width, 0}, {design_.width, design_.height}, {0, design_.height}};
    drawPolygon(Affine::identity(), corners, color);
}

}  // namespace fw

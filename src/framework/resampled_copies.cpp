#include "framework/resampled_copies.h"

#include <algorithm>
#include <cmath>

#include "framework/render_context.h"
#include "framework/sdl_handles.h"

namespace fw {

namespace {

int64_t quantise(float v, float steps) {
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * steps));
}

// Fills `out` (w × h, ARGB8888) with the source rectangle seen through the inverse transform.
void resample(SDL_Surface* src, const SDL_Rect& rect, const float inv[4], float u0, float v0, SDL_Color mod,
              SDL_Surface* out) {
    const int w = out->w, h = out->h;
    const auto* srcPixels = static_cast<const uint8_t*>(src->pixels);
    const uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool modulated = (mr & mg & mb & ma) != 255;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        // Pixel centres: (x + 0.5, y + 0.5) in the output picture.
        float u = u0 + inv[0] * 0.5f + inv[1] * (y + 0.5f);
        float v = v0 + inv[2] * 0.5f + inv[3] * (y + 0.5f);
        for (int x = 0; x < w; ++x, u += inv[0], v += inv[2]) {
            if (u < 0 || v < 0 || u >= rect.w || v >= rect.h) {
                row[x] = 0;
                continue;
            }
            int sx = rect.x + static_cast<int>(u), sy = rect.y + static_cast<int>(v);
            uint32_t px =
                reinterpret_cast<const uint32_t*>(srcPixels + static_cast<ptrdiff_t>(sy) * src->pitch)[sx];
            if (modulated) {
                uint32_t a = ((px >> 24) & 0xff) * ma / 255, r = ((px >> 16) & 0xff) * mr / 255;
                uint32_t g = ((px >> 8) & 0xff) * mg / 255, b = (px & 0xff) * mb / 255;
                px = (a << 24) | (r << 16) | (g << 8) | b;
            }
            row[x] = px;
        }
    }
}

}  // namespace

ResampledCopies::~ResampledCopies() {
    clear();
}

void ResampledCopies::drop(Entry& e) {
    // A renderer frees its textures itself when it goes; only a live one's copy may be destroyed here.
    if (e.texture && RenderContext::isAlive(e.context)) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

void ResampledCopies::clear() {
    for (Entry& e : entries_) drop(e);
    entries_.clear();
    index_.clear();
}

void ResampledCopies::draw(SDL_Renderer* renderer, uint64_t contextId, SDL_Surface* source,
                           const Placement& p, int outputWidth, int outputHeight) {
    const SDL_Rect& r = p.source;
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > source->w || r.y + r.h > source->h) return;
    float det = p.m[0] * p.m[3] - p.m[1] * p.m[2];
    if (std::fabs(det) < 1e-6f) return;

    // On-screen bounding box of the rectangle.
    float xs[4], ys[4];
    const float cu[4] = {0, static_cast<float>(r.w), static_cast<float>(r.w), 0};
    const float cv[4] = {0, 0, static_cast<float>(r.h), static_cast<float>(r.h)};
    for (int i = 0; i < 4; ++i) {
        xs[i] = p.m[0] * cu[i] + p.m[1] * cv[i] + p.tx;
        ys[i] = p.m[2] * cu[i] + p.m[3] * cv[i] + p.ty;
    }
    float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    int x0 = static_cast<int>(std::floor(minX + 0.5f)), x1 = static_cast<int>(std::floor(maxX + 0.5f));
    int y0 = static_cast<int>(std::floor(minY + 0.5f)), y1 = static_cast<int>(std::floor(maxY + 0.5f));
    // Clipped to the output, the picture never grows past the screen.
    int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0), cx1 = std::min(x1, outputWidth),
        cy1 = std::min(y1, outputHeight);
    if (cx1 <= cx0 || cy1 <= cy0) return;

    // The key: what the picture looks like, relative to its whole-pixel origin.
    float fx = p.tx - static_cast<float>(x0), fy = p.ty - static_cast<float>(y0);
    Key key{(static_cast<int64_t>(r.x) << 32) | static_cast<uint32_t>(r.y),
            (static_cast<int64_t>(r.w) << 32) | static_cast<uint32_t>(r.h),
            quantise(p.m[0], 1e4f),
            quantise(p.m[1], 1e4f),
            quantise(p.m[2], 1e4f),
            quantise(p.m[3], 1e4f),
            (quantise(fx, 64) << 32) | static_cast<uint32_t>(quantise(fy, 64)),
            (static_cast<int64_t>((cx0 - x0) & 0xffff) << 48) |
                (static_cast<int64_t>((cy0 - y0) & 0xffff) << 32) |
                (static_cast<int64_t>((cx1 - cx0) & 0xffff) << 16) |
                static_cast<int64_t>((cy1 - cy0) & 0xffff),
            static_cast<int64_t>((uint32_t(p.modulate.r) << 24) | (uint32_t(p.modulate.g) << 16) |
                                 (uint32_t(p.modulate.b) << 8) | p.modulate.a) |
                (static_cast<int64_t>(contextId) << 32)};
    SDL_Rect dest{cx0, cy0, cx1 - cx0, cy1 - cy0};

    auto found = index_.find(key);
    if (found != index_.end() && found->second->texture && found->second->dest.w == dest.w &&
        found->second->dest.h == dest.h) {
        entries_.splice(entries_.begin(), entries_, found->second);
        SDL_RenderCopy(renderer, entries_.front().texture, nullptr, &dest);
        return;
    }
    if (found != index_.end()) {
        drop(*found->second);
        entries_.erase(found->second);
        index_.erase(found);
    }

    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, dest.w, dest.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return;
    float inv[4] = {p.m[3] / det, -p.m[1] / det, -p.m[2] / det, p.m[0] / det};
    // Source position of the picture's top-left corner.
    float ox = static_cast<float>(cx0) - p.tx, oy = static_cast<float>(cy0) - p.ty;
    float u0 = inv[0] * ox + inv[1] * oy, v0 = inv[2] * ox + inv[3] * oy;
    // inv columns: stepping x by one pixel moves (u, v) by (inv[0], inv[2]); y by (inv[1], inv[3]).
    float stepInv[4] = {inv[0], inv[1], inv[2], inv[3]};
    SDL_LockSurface(source);
    resample(source, r, stepInv, u0, v0, p.modulate, picture.get());
    SDL_UnlockSurface(source);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, picture.get());
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, tex, nullptr, &dest);

    entries_.push_front({key, tex, contextId, dest});
    index_[key] = entries_.begin();
    while (entries_.size() > kCapacity) {
        Entry& last = entries_.back();
        index_.erase(last.key);
        drop(last);
        entries_.pop_back();
    }
}

}  // namespace fw

#include "framework/resampled_copies.h"

#include <algorithm>
#include <cmath>

#include "framework/render_context.h"

namespace fw {

namespace {

int32_t quantise(float v, float steps) {
    double q = static_cast<double>(std::llround(static_cast<double>(v) * steps));
    return static_cast<int32_t>(std::clamp(q, -2147483647.0, 2147483647.0));
}

uint32_t modulated(uint32_t px, const SDL_Color& mod) {
    uint32_t a = ((px >> 24) & 0xff) * mod.a / 255, r = ((px >> 16) & 0xff) * mod.r / 255;
    uint32_t g = ((px >> 8) & 0xff) * mod.g / 255, b = (px & 0xff) * mod.b / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

bool isModulated(const SDL_Color& mod) {
    return (mod.r & mod.g & mod.b & mod.a) != 255;
}

const uint32_t* sourceRow(const SDL_Surface* src, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                             static_cast<ptrdiff_t>(y) * src->pitch);
}

uint32_t* pictureRow(void* pixels, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
}

// Fills the w × h picture with the source rectangle seen through the inverse transform; true when every
// pixel came out opaque.
bool resample(const SDL_Surface* src, const SDL_Rect& rect, const float inv[4], float u0, float v0,
              SDL_Color mod, void* pixels, int pitch, int w, int h) {
    const bool mixed = isModulated(mod);
    uint32_t alpha = 0xff000000u;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pictureRow(pixels, pitch, y);
        // Pixel centres: (x + 0.5, y + 0.5) in the output picture.
        float u = u0 + inv[0] * 0.5f + inv[1] * (static_cast<float>(y) + 0.5f);
        float v = v0 + inv[2] * 0.5f + inv[3] * (static_cast<float>(y) + 0.5f);
        for (int x = 0; x < w; ++x, u += inv[0], v += inv[2]) {
            if (u < 0 || v < 0 || u >= static_cast<float>(rect.w) || v >= static_cast<float>(rect.h)) {
                row[x] = 0;
                alpha = 0;
                continue;
            }
            uint32_t px = sourceRow(src, rect.y + static_cast<int>(v))[rect.x + static_cast<int>(u)];
            if (mixed) px = modulated(px, mod);
            row[x] = px;
            alpha &= px;
        }
    }
    return alpha == 0xff000000u;
}

// The same sampling for an unrotated quad, where each picture column reads one source column and each
// row one source row (−1: outside the rectangle).
bool resampleAxes(const SDL_Surface* src, const SDL_Rect& rect, const int32_t* columns, const int32_t* rows,
                  SDL_Color mod, void* pixels, int pitch, int w, int h) {
    const bool mixed = isModulated(mod);
    uint32_t alpha = 0xff000000u;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pictureRow(pixels, pitch, y);
        if (rows[y] < 0) {
            std::fill(row, row + w, 0u);
            alpha = 0;
            continue;
        }
        const uint32_t* in = sourceRow(src, rect.y + rows[y]) + rect.x;
        for (int x = 0; x < w; ++x) {
            if (columns[x] < 0) {
                row[x] = 0;
                alpha = 0;
                continue;
            }
            uint32_t px = in[columns[x]];
            if (mixed) px = modulated(px, mod);
            row[x] = px;
            alpha &= px;
        }
    }
    return alpha == 0xff000000u;
}

// A rectangle of full-alpha pixels, as large as a cheap search finds: the opaque run of the middle row
// around the middle column, grown a row at a time up and down while the area grows. Empty when the
// middle pixel is translucent.
SDL_Rect opaqueCore(const void* pixels, int pitch, int w, int h) {
    const int cx = w / 2;
    auto opaque = [&](int x, int y) {
        return (pictureRow(const_cast<void*>(pixels), pitch, y)[x] >> 24) == 0xffu;
    };
    auto runThroughMiddle = [&](int y, int& left, int& right) {
        if (!opaque(cx, y)) return false;
        left = cx;
        while (left > 0 && opaque(left - 1, y)) --left;
        right = cx + 1;
        while (right < w && opaque(right, y)) ++right;
        return true;
    };
    int left = 0, right = 0;
    if (w <= 0 || h <= 0 || !runThroughMiddle(h / 2, left, right)) return {0, 0, 0, 0};
    int top = h / 2, bottom = top + 1;
    // One row more, if it keeps the rectangle's area from shrinking; false when it stops growing.
    auto grow = [&](int y) {
        int l = 0, r = 0;
        if (!runThroughMiddle(y, l, r)) return false;
        l = std::max(l, left);
        r = std::min(r, right);
        if (static_cast<int64_t>(r - l) * (bottom - top + 1) <
            static_cast<int64_t>(right - left) * (bottom - top))
            return false;
        left = l;
        right = r;
        if (y < top) {
            top = y;
        } else {
            bottom = y + 1;
        }
        return true;
    };
    for (bool up = true, down = true; up || down;) {
        up = up && top > 0 && grow(top - 1);
        down = down && bottom < h && grow(bottom);
    }
    return {left, top, right - left, bottom - top};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&a, &b, &out);
    return out;
}

uint64_t hashOf(const std::vector<int32_t>& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
    for (int32_t v : s) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t g_frame = 0;
bool g_partialFrame = false;

// Every texture's copies, so that a sweep reaches those that are no longer drawn at all.
std::vector<ResampledCopies*>& allCopies() {
    static std::vector<ResampledCopies*> all;
    return all;
}

}  // namespace

ResampledCopies::ResampledCopies() {
    allCopies().push_back(this);
}

ResampledCopies::~ResampledCopies() {
    clear();
    std::erase(allCopies(), this);
}

void ResampledCopies::beginPartialFrame() {
    g_partialFrame = true;
}

void ResampledCopies::beginFrame() {
    g_partialFrame = false;
    ++g_frame;
    if (g_frame % kSweepEvery != 0 || g_frame <= kKeepFrames) return;
    for (ResampledCopies* c : allCopies()) c->dropOlderThan(g_frame - kKeepFrames);
}

void ResampledCopies::dropOlderThan(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->lastFrame >= frame) {
            ++it;
            continue;
        }
        index_.erase(it->hash);
        drop(*it);
        it = entries_.erase(it);
    }
}

void ResampledCopies::drop(Entry& e) {
    // A renderer frees its textures itself when it goes; only a live one's copy may be destroyed here.
    if (e.texture && RenderContext::isAlive(e.context)) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    bytes_ -= e.bytes;
    e.bytes = 0;
}

void ResampledCopies::clear() {
    for (Entry& e : entries_) drop(e);
    entries_.clear();
    index_.clear();
}

template <class Fill>
ResampledCopies::Entry* ResampledCopies::picture(SDL_Renderer* renderer, uint64_t contextId,
                                                 Signature& signature, int w, int h, size_t budget,
                                                 Fill&& fill) {
    const uint64_t hash = hashOf(signature);
    auto found = index_.find(hash);
    if (found != index_.end()) {
        Entry& e = *found->second;
        if (e.texture && e.context == contextId && e.signature == signature) {
            entries_.splice(entries_.begin(), entries_, found->second);
            e.lastFrame = g_frame;
            return &e;
        }
        drop(e);
        entries_.erase(found->second);
        index_.erase(found);
    }

    // Filled in place: on the software renderer a streaming texture's pixels are its own surface's.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!tex) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    const SDL_Rect core = fill(pixels, pitch) ? SDL_Rect{0, 0, w, h} : opaqueCore(pixels, pitch, w, h);
    SDL_UnlockTexture(tex);
    ++made_;

    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    Entry entry{hash, std::move(signature), tex, contextId, core, size, g_frame};
    const auto made = entries_.insert(g_partialFrame ? entries_.end() : entries_.begin(), std::move(entry));
    bytes_ += size;
    index_[hash] = made;
    while (entries_.size() > kCapacity || (bytes_ > budget && entries_.size() > 1)) {
        // The least recently drawn goes, never the picture just made (last itself in a partial frame).
        auto last = std::prev(entries_.end());
        if (last == made) --last;
        index_.erase(last->hash);
        drop(*last);
        entries_.erase(last);
    }
    return &*made;
}

void ResampledCopies::draw(SDL_Renderer* renderer, uint64_t contextId, SDL_Surface* source,
                           const Placement& p, int outputWidth, int outputHeight, bool opaqueOutput) {
    const SDL_Rect& r = p.source;
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > source->w || r.y + r.h > source->h) return;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) return;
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
    if (!(maxX - minX < 1e6f && maxY - minY < 1e6f && std::fabs(minX) < 1e6f && std::fabs(minY) < 1e6f))
        return;
    int x0 = static_cast<int>(std::floor(minX + 0.5f)), x1 = static_cast<int>(std::floor(maxX + 0.5f));
    int y0 = static_cast<int>(std::floor(minY + 0.5f)), y1 = static_cast<int>(std::floor(maxY + 0.5f));
    int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0), cx1 = std::min(x1, outputWidth),
        cy1 = std::min(y1, outputHeight);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    const SDL_Rect dest{cx0, cy0, cx1 - cx0, cy1 - cy0};

    const float inv[4] = {p.m[3] / det, -p.m[1] / det, -p.m[2] / det, p.m[0] / det};
    const int32_t colour =
        static_cast<int32_t>((uint32_t(p.modulate.r) << 24) | (uint32_t(p.modulate.g) << 16) |
                             (uint32_t(p.modulate.b) << 8) | p.modulate.a);
    const bool axes = p.m[1] == 0 && p.m[2] == 0;

    // An unrotated picture spans the whole box even where the screen cuts it, so that it stays the same
    // while it slides in; only a box far larger than the screen is cut to it.
    const bool whole = axes && static_cast<int64_t>(x1 - x0) * (y1 - y0) <=
                                   4 * static_cast<int64_t>(outputWidth) * outputHeight;
    const int bx0 = whole ? x0 : cx0, by0 = whole ? y0 : cy0;
    const int bw = whole ? x1 - x0 : dest.w, bh = whole ? y1 - y0 : dest.h;
    // Source position of the visible part's top-left corner. The screen pixels are sampled from there
    // whatever the picture's extent, so that a kept picture shows what a cut one would have shown.
    const float ox = static_cast<float>(cx0) - p.tx, oy = static_cast<float>(cy0) - p.ty;
    const float u0 = inv[0] * ox + inv[1] * oy, v0 = inv[2] * ox + inv[3] * oy;

    const size_t budget =
        kCapacityScreens * static_cast<size_t>(outputWidth) * static_cast<size_t>(outputHeight) * 4;
    Entry* made = nullptr;
    if (axes) {
        // The source column of each picture column and the source row of each row, sampled as the general
        // pass below samples them; the columns left of the screen are stepped back from its edge.
        Signature s{1, r.x, r.y, r.w, r.h, colour, bw, bh};
        s.resize(s.size() + static_cast<size_t>(bw) + static_cast<size_t>(bh));
        const size_t header = 8;
        int32_t* columns = s.data() + header;
        int32_t* rows = columns + bw;
        auto column = [&r](float u) {
            return u < 0 || u >= static_cast<float>(r.w) ? -1 : static_cast<int32_t>(u);
        };
        const int kx = cx0 - bx0, ky = cy0 - by0;
        const float start = u0 + inv[0] * 0.5f + inv[1] * 0.5f;
        float u = start;
        for (int x = kx; x < bw; ++x, u += inv[0]) columns[x] = column(u);
        u = start;
        for (int x = kx - 1; x >= 0; --x) columns[x] = column(u -= inv[0]);
        for (int y = 0; y < bh; ++y) {
            float v = v0 + inv[2] * 0.5f + inv[3] * (static_cast<float>(y - ky) + 0.5f);
            rows[y] = v < 0 || v >= static_cast<float>(r.h) ? -1 : static_cast<int32_t>(v);
        }
        made = picture(renderer, contextId, s, bw, bh, budget, [&](void* pixels, int pitch) {
            return resampleAxes(source, r, columns, rows, p.modulate, pixels, pitch, bw, bh);
        });
    } else {
        // Known by the whole transform: the linear part, the sub-pixel offset and the cut by the screen.
        const float fx = p.tx - static_cast<float>(x0), fy = p.ty - static_cast<float>(y0);
        Signature s{0,
                    r.x,
                    r.y,
                    r.w,
                    r.h,
                    colour,
                    quantise(p.m[0], 1e4f),
                    quantise(p.m[1], 1e4f),
                    quantise(p.m[2], 1e4f),
                    quantise(p.m[3], 1e4f),
                    quantise(fx, 64),
                    quantise(fy, 64),
                    cx0 - x0,
                    cy0 - y0,
                    dest.w,
                    dest.h};
        made = picture(renderer, contextId, s, bw, bh, budget, [&](void* pixels, int pitch) {
            return resample(source, r, inv, u0, v0, p.modulate, pixels, pitch, bw, bh);
        });
    }
    if (!made) return;
    const SDL_Rect part{cx0 - bx0, cy0 - by0, dest.w, dest.h};
    // The backgrounds and panels cover most of the screen every frame: where a pixel is opaque, a copy
    // shows the same as a blend. A small opaque part is not worth the four more calls of its rim.
    const SDL_Rect core = opaqueOutput ? intersection(made->core, part) : SDL_Rect{0, 0, 0, 0};
    if (SDL_RectEquals(&core, &part)) {
        copied_ += static_cast<uint64_t>(part.w) * static_cast<uint64_t>(part.h);
        SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, made->texture, &part, &dest);
        return;
    }
    SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
    constexpr int kLeastCore = 64 * 64;
    if (static_cast<int64_t>(core.w) * core.h < kLeastCore) {
        SDL_RenderCopy(renderer, made->texture, &part, &dest);
        return;
    }
    // The rim: the rows above and below the opaque rectangle, then the columns beside it.
    const int partRight = part.x + part.w, partBottom = part.y + part.h;
    const int coreRight = core.x + core.w, coreBottom = core.y + core.h;
    const SDL_Rect rim[4] = {{part.x, part.y, part.w, core.y - part.y},
                             {part.x, coreBottom, part.w, partBottom - coreBottom},
                             {part.x, core.y, core.x - part.x, core.h},
                             {coreRight, core.y, partRight - coreRight, core.h}};
    auto copy = [&](const SDL_Rect& piece) {
        const SDL_Rect to{piece.x + bx0, piece.y + by0, piece.w, piece.h};
        SDL_RenderCopy(renderer, made->texture, &piece, &to);
    };
    for (const SDL_Rect& piece : rim)
        if (piece.w > 0 && piece.h > 0) copy(piece);
    SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_NONE);
    copy(core);
    copied_ += static_cast<uint64_t>(core.w) * static_cast<uint64_t>(core.h);
}

}  // namespace fw

/*
 * Records a frame's draw calls and works out which output pixels changed since another frame.
 * Calls are appended in drawing order after reset, with the polygons' corners kept together in
 * points_. FindDamage pairs the calls of two lists by index, gathers the old and new boxes of
 * those that differ and merges them into disjoint regions. It falls back to the whole output when
 * the lists cannot be paired or the regions cover too much.
 */
#include "framework/display_list.h"

#include <algorithm>
#include <cmath>

#include "framework/texture.h"

namespace fw {

namespace {

bool sameAffine(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

int64_t area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Touching or overlapping: merged, so that the regions stay disjoint and no pixel is drawn twice.
bool touches(const SDL_Rect& a, const SDL_Rect& b) {
    // Equal edges count as touching: a box at x 0 with width 10 merges with one starting at x 10.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// More regions than this are drawn as their bounding box: each region replays every call that reaches it.
constexpr size_t kMostRegions = 8;

void addRegion(std::vector<SDL_Rect>& regions, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // A merged rectangle may reach others: merge until none touches it.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < regions.size(); ++i) {
            if (!touches(regions[i], r)) continue;
            // The union may now reach regions already passed over, so the scan starts again from
            // the first.
            r = unionOf(regions[i], r);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    regions.push_back(r);
    // A ninth separate region collapses them all into one box, which may include pixels that did
    // not change.
    if (regions.size() <= kMostRegions) return;
    SDL_Rect all = regions.front();
    for (const SDL_Rect& q : regions) all = unionOf(all, q);
    regions.assign(1, all);
}

}  // namespace

void DisplayList::reset(int outputWidth, int outputHeight) {
    commands_.clear();
    points_.clear();
    width_ = outputWidth;
    height_ = outputHeight;
}

void DisplayList::addClear(Color4B color) {
    Command c;
    c.kind = Kind::Clear;
    c.color = color;
    c.bounds = {0, 0, width_, height_};
    commands_.push_back(c);
}

void DisplayList::addTexture(Texture& texture, const Affine& world, Size size, const Rect& texRect,
                             Color4B modulate, SDL_Rect bounds) {
    Command c;
    c.kind = Kind::Texture;
    c.color = modulate;
    c.texture = &texture;
    c.look = texture.look();
    c.world = world;
    c.size = size;
    c.texRect = texRect;
    c.bounds = bounds;
    commands_.push_back(c);
}

void DisplayList::addPolygon(const Affine& world, std::span<const Vec2> points, Color4B color,
                             SDL_Rect bounds) {
    Command c;
    c.kind = Kind::Polygon;
    c.color = color;
    c.world = world;
    c.firstPoint = static_cast<uint32_t>(points_.size());
    c.pointCount = static_cast<uint32_t>(points.size());
    c.bounds = bounds;
    points_.insert(points_.end(), points.begin(), points.end());
    commands_.push_back(c);
}

// The index must be valid in both lists; FindDamage makes sure of that by comparing their sizes
// first. Floats are compared exactly, so the smallest movement counts as a change.
bool DisplayList::sameCall(size_t index, const DisplayList& other) const {
    const Command& p = commands_[index];
    const Command& q = other.commands_[index];
    if (p.kind != q.kind || p.color != q.color) return false;
    switch (p.kind) {
        case Kind::Clear:
            return true;
        case Kind::Texture:
            return p.look == q.look && sameAffine(p.world, q.world) && p.size == q.size &&
                   p.texRect == q.texRect;
        case Kind::Polygon: {
            // firstPoint is left out: it shifts when an earlier polygon gains points, though this
            // one still draws the same. Equal counts also keep std::equal within b.
            if (!sameAffine(p.world, q.world) || p.pointCount != q.pointCount) return false;
            const std::span<const Vec2> a = points(p), b = other.points(q);
            return std::equal(a.begin(), a.end(), b.begin());
        }
    }
    return false;
}

void DisplayList::swap(DisplayList& other) noexcept {
    commands_.swap(other.commands_);
    points_.swap(other.points_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
}

SDL_Rect PixelBounds(std::span<const Vec2> corners, int outputWidth, int outputHeight) {
    if (corners.empty()) return {0, 0, 0, 0};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Whatever cannot be placed (not finite, far off) may touch anything.
    const float limit = 1e7f;
    if (!(std::fabs(x0) < limit && std::fabs(x1) < limit && std::fabs(y0) < limit && std::fabs(y1) < limit))
        return {0, 0, outputWidth, outputHeight};
    // A pixel's margin: the renderers round box edges to pixel centres in their own ways.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    // Corners from x 10.2 to 20.5 give left 9 and right 22, so a width of 13.
    const int right = std::min(outputWidth, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(outputHeight, static_cast<int>(std::ceil(y1)) + 1);
    // A box wholly outside the output ends here: x from -50 to -40 gives left 0 and right -39.
    // addRegion drops the empty result.
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

Damage FindDamage(const DisplayList& before, const DisplayList& after, double largestShare) {
    Damage damage;
    const auto& was = before.commands();
    const auto& now = after.commands();
    // Damage starts out as Everything, so the early returns here ask for a full redraw.
    if (was.size() != now.size() || before.outputWidth() != after.outputWidth() ||
        before.outputHeight() != after.outputHeight())
        return damage;
    // A region is drawn afresh from the frame's first call, which must cover it.
    if (now.empty() || now.front().kind != DisplayList::Kind::Clear) return damage;
    for (size_t i = 0; i < now.size(); ++i) {
        if (after.sameCall(i, before)) continue;
        // The old box is where the former picture must be painted over, the new one where the call
        // draws now.
        addRegion(damage.regions, was[i].bounds);
        addRegion(damage.regions, now[i].bounds);
    }
    // Also reached when the calls that differ lie outside the output, since their boxes are empty.
    if (damage.regions.empty()) {
        damage.kind = Damage::Kind::None;
        return damage;
    }
    // The regions are disjoint, so their areas add up without counting a pixel twice. With a share
    // of 0.5, a 1080 by 1920 output allows up to 1,036,800 pixels.
    int64_t covered = 0;
    for (const SDL_Rect& r : damage.regions) covered += area(r);
    const double whole = static_cast<double>(after.outputWidth()) * static_cast<double>(after.outputHeight());
    if (static_cast<double>(covered) > largestShare * whole) {
        damage.regions.clear();
        return damage;
    }
    damage.kind = Damage::Kind::Regions;
    return damage;
}

}  // namespace fw

/*
 * Keeps a list of filled polygons and sends it to the render context at each draw, in the order
 * added, so a border lands over its own fill.
 */
#include "framework/draw_node.h"

#include <algorithm>
#include <cmath>

#include "framework/render_context.h"

namespace fw {

DrawNode* DrawNode::create(float defaultLineWidth) {
    return ReleasePool::adopt(new DrawNode(defaultLineWidth));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, Color4F fill, float borderWidth,
                           Color4F border) {
    if (vertices.size() < 3) return;
    shapes_.push_back({vertices, fill});
    if (borderWidth <= 0) return;
    // Each edge as a thin quad.
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A repeated vertex gives an edge of no length, which would divide by zero below.
        if (len <= 0) continue;
        // The edge's normal at half the border width, so the border straddles the edge: from (0,0)
        // to (10,0) with width 2, n is (0,1) and the quad spans y -1 to 1.
        Vec2 n{-d.y / len * borderWidth / 2, d.x / len * borderWidth / 2};
        shapes_.push_back({{a + n, b + n, b - n, a - n}, border});
    }
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4F color) {
    shapes_.push_back({{o, {d.x, o.y}, d, {o.x, d.y}}, color});
}

void DrawNode::draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) {
    // Clamped, so never negative: adding a half and truncating rounds.
    auto byte = [](float v) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (const Shape& s : shapes_) {
        // Dividing the product by 255 keeps it within a byte: a shape's red of 0.5 becomes 128,
        // and a node red of 128 makes that 64.
        Color4B c{static_cast<uint8_t>(byte(s.color.r) * color.r / 255),
                  static_cast<uint8_t>(byte(s.color.g) * color.g / 255),
                  static_cast<uint8_t>(byte(s.color.b) * color.b / 255),
                  static_cast<uint8_t>(byte(s.color.a) * opacity / 255)};
        ctx.drawPolygon(world, s.points, c);
    }
}

}  // namespace fw

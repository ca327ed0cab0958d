#pragma once

#include <vector>

#include "framework/node.h"

namespace fw {

// Filled shapes in the node's local space.
class DrawNode : public Node {
  public:
    static DrawNode* create(float defaultLineWidth = 2.0f);

    // A filled convex polygon. The border is drawn as a filled outline when its width is above 0.
    void drawPolygon(const std::vector<Vec2>& vertices, Color4F fill, float borderWidth, Color4F border);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    void clear() { shapes_.clear(); }
    size_t shapeCount() const { return shapes_.size(); }
    float getLineWidth() const { return lineWidth_; }

  protected:
    explicit DrawNode(float lineWidth) : lineWidth_(lineWidth) {}
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) override;

  private:
    struct Shape {
        std::vector<Vec2> points;
        Color4F color;
    };
    std::vector<Shape> shapes_;
    float lineWidth_;
};

}  // namespace fw

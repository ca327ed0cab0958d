#pragma once

#include "framework/node.h"
#include "framework/texture.h"

namespace fw {

// A rectangle of a texture (pixels, top-left origin).
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
};

// Shows a rectangle of a texture; its content size is the rectangle's size. Without a texture it draws
// nothing and serves as a container. Anchor (0.5, 0.5) by default.
class Sprite : public Node {
  public:
    static Sprite* create();
    // Null texture gives null.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);
    const Rect& getTextureRect() const { return rect_; }
    // Shows another rectangle of the current texture; the content size follows it.
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(const SpriteFrame& frame);
    SpriteFrame getSpriteFrame() const { return {texture_, rect_}; }

  protected:
    Sprite();
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) override;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace fw

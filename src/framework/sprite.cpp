/*
 * Shows part of a texture as a node: setting the rectangle also resets the content size, and
 * draw() passes both to the render context with the node's colour and opacity.
 */
#include "framework/sprite.h"

#include "framework/render_context.h"

namespace fw {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return ReleasePool::adopt(new Sprite());
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Size s = texture->getContentSize();
    return createWithTexture(texture, {0, 0, s.width, s.height});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    Sprite* s = create();
    s->texture_ = texture;
    s->setTextureRect(rect);
    return s;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Only a sprite whose rectangle is 0 by 0 takes the whole texture here; otherwise the old
    // rectangle and content size stay, even when the new texture has other dimensions.
    if (texture && rect_.size.width == 0 && rect_.size.height == 0) {
        Size s = texture->getContentSize();
        setTextureRect({0, 0, s.width, s.height});
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    setTextureRect(frame.rect);
}

void Sprite::draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) {
    if (!texture_) return;
    ctx.drawTexture(*texture_, world, getContentSize(), rect_, {color.r, color.g, color.b, opacity});
}

}  // namespace fw

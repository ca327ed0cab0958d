/*
 * Builds sprites, the dimming rectangle and frame animations, and attaches the nodes to a parent
 * when one is given. Alignment flags become an anchor point in one place, _getAnchorPoint, which
 * the labels use too. Special tag, z-order and scale values mean "leave alone", so the shorter
 * overload can reuse the longer one.
 */
#include <algorithm>

#include "draw/draw.h"
#include "framework/animation.h"
#include "framework/draw_node.h"
#include "framework/sprite.h"

namespace {

// z-orders at or below this mean "keep the default".
constexpr int kKeepDefaultZOrder = -999;

}  // namespace

// Each axis is decided on its own, and a centre flag wins over right or top. With neither flag the
// axis falls to 0, left or bottom: ALIGN_HCENTER with ALIGN_TOP gives (0.5, 1).
fw::Vec2 CDraw::_getAnchorPoint(ALIGN_TYPE align) {
    int a = static_cast<int>(align);
    float ax = (a & ALIGN_HCENTER) ? 0.5f : (a & ALIGN_RIGHT) ? 1.0f : 0.0f;
    float ay = (a & ALIGN_VCENTER) ? 0.5f : (a & ALIGN_TOP) ? 1.0f : 0.0f;
    return {ax, ay};
}

fw::Vec2 CDraw::getAnchorPoint(ALIGN_TYPE align) {
    return _getAnchorPoint(align);
}

fw::Sprite* CDraw::createSpriteWithTexture(fw::Node* parent, fw::Texture* texture, const fw::Rect& rect,
                                           ALIGN_TYPE align, int tag, int zOrder, bool visible, float scale) {
    fw::Sprite* sprite = fw::Sprite::createWithTexture(texture, rect);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(getAnchorPoint(align));
    sprite->setVisible(visible);
    if (scale != 1.0f) sprite->setScale(scale);
    if (tag >= 0) sprite->setTag(tag);
    // Negative orders are applied here, down to -998, so the marker has to lie below every order a
    // caller may want.
    if (zOrder > kKeepDefaultZOrder) sprite->setLocalZOrder(zOrder);
    if (parent) parent->addChild(sprite);
    return sprite;
}

fw::Sprite* CDraw::createSpriteWithTexture(fw::Node* parent, fw::Texture* texture, const fw::Rect& rect,
                                           fw::Vec2 position, ALIGN_TYPE align, bool visible, float scale) {
    // kKeepDefaultZOrder fails the strict comparison in the other overload, so the z-order stays
    // untouched.
    fw::Sprite* sprite = createSpriteWithTexture(parent, texture, rect, align, fw::Node::kInvalidTag,
                                                 kKeepDefaultZOrder, visible, scale);
    if (sprite) sprite->setPosition(position);
    return sprite;
}

fw::Sprite* CDraw::makeDefaultSprite(fw::Node* parent, int x, int y, bool visible, int tag, int zOrder) {
    fw::Sprite* sprite = fw::Sprite::create();
    if (parent) parent->addChild(sprite);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    sprite->setVisible(visible);
    // Unlike in createSpriteWithTexture, any negative order means unset here, the default -1
    // included.
    if (zOrder >= 0) sprite->setLocalZOrder(zOrder);
    if (tag >= 0) sprite->setTag(tag);
    return sprite;
}

void CDraw::SetSpriteVisible(fw::Node* sprite, bool visible) {
    if (!sprite) return;
    if (sprite->isVisible() != visible) sprite->setVisible(visible);
}

void CDraw::spriteVisible(fw::Node* node) {
    if (node) node->setVisible(true);
}

fw::DrawNode* CDraw::make_blind(fw::Node* parent, int x, int y, int width, int height, fw::Color4F colour) {
    fw::DrawNode* blind = fw::DrawNode::create();
    if (parent) parent->addChild(blind);
    float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    float x1 = x0 + static_cast<float>(width), y1 = y0 + static_cast<float>(height);
    // The offset goes into the corners while the node's own position is left alone. For x 10, y
    // 20, width 100 and height 50 they are (10,20), (110,20), (110,70) and (10,70).
    blind->drawPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour, 0, colour);
    return blind;
}

fw::Animation* CDraw::eff_make_animation(fw::Texture* texture, int frameCount, int frameWidth,
                                         int frameHeight, int framesPerRow, int loops, float delayPerFrame,
                                         int originX, int originY) {
    // A row of no frames would divide by zero. A null texture (a missing asset) still gives the
    // frames, which then show nothing.
    if (framesPerRow < 1) return nullptr;
    fw::Animation* animation = fw::Animation::create();
    auto w = static_cast<float>(frameWidth), h = static_cast<float>(frameHeight);
    for (int i = 0; i < frameCount; ++i) {
        // With 4 frames of 100 by 80 per row and origin (0, 0), frame 5 is column 1 of row 1, so
        // its corner is (100, 80).
        float fx = static_cast<float>(originX) + static_cast<float>(i % framesPerRow) * w;
        float fy = static_cast<float>(originY) + static_cast<float>(i / framesPerRow) * h;
        animation->addSpriteFrameWithTexture(texture, {fx, fy, w, h});
    }
    // A negative count is raised to 0 first, since the cast would turn it into a huge unsigned
    // number.
    animation->setLoops(static_cast<unsigned>(std::max(loops, 0)));
    animation->setDelayPerUnit(delayPerFrame);
    return animation;
}

fw::Animate* CDraw::eff_make_animate(fw::Texture* texture, int frameCount, int frameWidth, int frameHeight,
                                     int framesPerRow, int loops, float delayPerFrame, int originX,
                                     int originY) {
    fw::Animation* animation = eff_make_animation(texture, frameCount, frameWidth, frameHeight, framesPerRow,
                                                  loops, delayPerFrame, originX, originY);
    // Null comes back only for a framesPerRow below 1; a frameCount of 0 gives an animation
    // without frames.
    return animation ? fw::Animate::create(animation) : nullptr;
}

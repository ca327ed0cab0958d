/*
 * Maps surface pixels to design space, using the whole frame as the viewport until one with
 * positive width and height is set.
 */
#include "framework/view.h"

namespace fw {

View* View::create(const std::string& name) {
    return ReleasePool::adopt(new View(name));
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width > 0 && height > 0) design_ = {width, height};
    policy_ = policy;
}

Rect View::getFrameViewport() const {
    if (viewport_.size.width > 0 && viewport_.size.height > 0) return viewport_;
    return {0, 0, frame_.width, frame_.height};
}

// With the default sizes, pixel (270, 240) gives (540, 1440): y is flipped to 960 - 240 = 720,
// then doubled.
Vec2 View::frameToDesign(float px, float py) const {
    const Rect v = getFrameViewport();
    float fw = v.size.width > 0 ? v.size.width : 1, fh = v.size.height > 0 ? v.size.height : 1;
    return {(px - v.origin.x) * design_.width / fw, (fh - (py - v.origin.y)) * design_.height / fh};
}

}  // namespace fw

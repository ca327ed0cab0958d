#include "framework/view.h"

namespace fw {

View* View::create(const std::string& name) {
    return ReleasePool::adopt(new View(name));
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width > 0 && height > 0) design_ = {width, height};
    policy_ = policy;
}

Vec2 View::frameToDesign(float px, float py) const {
    float fw = frame_.width > 0 ? frame_.width : 1, fh = frame_.height > 0 ? frame_.height : 1;
    return {px * design_.width / fw, (fh - py) * design_.height / fh};
}

}  // namespace fw

#pragma once

#include <string>

#include "framework/geometry.h"
#include "framework/ref.h"

namespace fw {

// How the design area is mapped onto the drawing surface. Only exact fit is needed: the design area is
// stretched to the whole surface in both directions (or to the part of it the window draws into, see
// View::setFrameViewport).
enum class ResolutionPolicy { ExactFit };

// The drawing surface as the game sees it: a name (the window title on the desktop), the surface size
// in pixels and the design resolution mapped onto it.
class View : public Ref {
  public:
    static View* create(const std::string& name);

    const std::string& getName() const { return name_; }
    void setFrameSize(float width, float height) { frame_ = {width, height}; }
    Size getFrameSize() const { return frame_; }
    // The part of the surface the design area is drawn into (surface pixels, top-left origin), when the
    // window keeps the design's shape and leaves bars beside it; an empty rectangle: the whole surface.
    void setFrameViewport(const Rect& viewport) { viewport_ = viewport; }
    Rect getFrameViewport() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Surface pixel (top-left origin, y down) to design space (bottom-left origin, y up).
    Vec2 frameToDesign(float px, float py) const;

  private:
    explicit View(std::string name) : name_(std::move(name)) {}
    std::string name_;
    Size frame_{540, 960};
    Rect viewport_;
    Size design_{1080, 1920};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace fw

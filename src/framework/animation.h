#pragma once

#include <vector>

#include "framework/action.h"
#include "framework/sprite.h"

namespace fw {

// A list of frames with a delay per frame and a loop count.
class Animation : public Ref {
  public:
    static Animation* create();
    void addSpriteFrame(const SpriteFrame& frame) { frames_.push_back(frame); }
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect) { frames_.push_back({texture, rect}); }
    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const {
        return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
    }

  private:
    Animation() = default;
    std::vector<SpriteFrame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

// Plays an animation on the sprite that runs it: frame i shows from i × delay on, loop after loop;
// the last frame stays at the end.
class Animate : public FiniteTimeAction {
  public:
    static Animate* create(Animation* animation);
    void start(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

  private:
    explicit Animate(Animation* a) : FiniteTimeAction(a->getDuration()), animation_(a) {}
    RefPtr<Animation> animation_;
    long shown_ = -1;
};

}  // namespace fw

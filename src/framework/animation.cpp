/*
 * Maps normalised time to a frame index over all loops and touches the sprite only when that index
 * changes.
 */
#include "framework/animation.h"

#include <algorithm>
#include <cmath>

namespace fw {

Animation* Animation::create() {
    return ReleasePool::adopt(new Animation());
}

Animate* Animate::create(Animation* a) {
    if (!a) return nullptr;
    return ReleasePool::adopt(new Animate(a));
}

void Animate::start(Node* target) {
    FiniteTimeAction::start(target);
    // Matches no index, so the first update after a start sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    long total = static_cast<long>(frames.size()) * static_cast<long>(std::max(1u, animation_->getLoops()));
    // Four frames in two loops at t = 0.6 give floor(4.8) = 4, frame 0 of the second loop.
    long index = static_cast<long>(std::floor(t * static_cast<double>(total) + kTimeEpsilon));
    // At t = 1 the index would be total, one past the last frame.
    index = std::clamp(index, 0L, total - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index) % frames.size()]);
}

}  // namespace fw

/*
 * An eased action runs no motion of its own: it hands its normalised time, bent by ease(), to the
 * inner action's update.
 */
#include "framework/actions_ease.h"

#include <cmath>

namespace fw {

void ActionEase::start(Node* target) {
    FiniteTimeAction::start(target);
    inner_->start(target);
}

void ActionEase::stop() {
    // The inner action is stopped only while it still has a target.
    if (inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease(t));
}

EaseOut* EaseOut::create(FiniteTimeAction* a, float rate) {
    if (!a) return nullptr;
    return ReleasePool::adopt(new EaseOut(a, rate));
}
float EaseOut::ease(float t) const {
    // Rate 2 turns 0.25 into 0.5; a rate of zero or less leaves time unchanged and avoids dividing
    // by zero.
    return rate_ > 0 ? std::pow(t, 1.0f / rate_) : t;
}

EaseIn* EaseIn::create(FiniteTimeAction* a, float rate) {
    if (!a) return nullptr;
    return ReleasePool::adopt(new EaseIn(a, rate));
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* a) {
    if (!a) return nullptr;
    return ReleasePool::adopt(new EaseBackOut(a));
}
float EaseBackOut::ease(float t) const {
    constexpr float kOvershoot = 1.70158f;
    float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result about 1.088, already past the end.
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

}  // namespace fw

/*
 * Actions that change one node property over a duration. Most read the current value in start()
 * and compute every update from that saved value and t, not from the previous frame, so rounding
 * does not build up and a skipped frame does no harm. Changes made to the same property from
 * elsewhere are overwritten by the next update.
 */
#include "framework/actions_interval.h"

#include <algorithm>
#include <cmath>

#include "framework/node.h"

namespace fw {

namespace {
uint8_t toByte(float v) {
    // Clamping matters because an easing curve may pass 1: a fade to 255 that overshoots stays at
    // 255 instead of wrapping round to a dark value.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

DelayTime* DelayTime::create(float d) {
    return ReleasePool::adopt(new DelayTime(d));
}

double DelayTime::quietTime() const {
    // A 2 s delay with 0.5 s elapsed has 1.5 s left; time past the end counts as zero.
    return std::max(0.0, static_cast<double>(getDuration()) - getElapsed());
}

MoveTo* MoveTo::create(float d, Vec2 to) {
    return ReleasePool::adopt(new MoveTo(d, to));
}
void MoveTo::start(Node* target) {
    FiniteTimeAction::start(target);
    // Read at start rather than in create(), so a move that follows another begins where the node
    // then stands.
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

MoveBy* MoveBy::create(float d, Vec2 delta) {
    return ReleasePool::adopt(new MoveBy(d, delta));
}
void MoveBy::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getPosition();
}
void MoveBy::update(float t) {
    // The offset is taken from the saved start: a delta of 10 at t = 0.25 puts the node 2.5 from
    // there.
    if (target_) target_->setPosition(from_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float d, float s) {
    return ReleasePool::adopt(new ScaleTo(d, s, s));
}
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return ReleasePool::adopt(new ScaleTo(d, sx, sy));
}
void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

RotateTo* RotateTo::create(float d, float deg) {
    return ReleasePool::adopt(new RotateTo(d, deg));
}
void RotateTo::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getRotation();
}
void RotateTo::update(float t) {
    // From 350 to 10 degrees the halfway value is 180, the long way round.
    if (target_) target_->setRotation(from_ + (to_ - from_) * t);
}

RotateBy* RotateBy::create(float d, float deg) {
    return ReleasePool::adopt(new RotateBy(d, deg));
}
void RotateBy::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getRotation();
}
void RotateBy::update(float t) {
    // A delta of 720 gives two full turns, since the angle is not reduced here.
    if (target_) target_->setRotation(from_ + delta_ * t);
}

FadeTo* FadeTo::create(float d, uint8_t o) {
    return ReleasePool::adopt(new FadeTo(d, o));
}
void FadeTo::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(from_ + (to_ - from_) * t));
}
FadeIn* FadeIn::create(float d) {
    // The fade begins at the node's present opacity, not at zero, so a node that is already opaque
    // shows no change.
    return ReleasePool::adopt(new FadeIn(d));
}
FadeOut* FadeOut::create(float d) {
    return ReleasePool::adopt(new FadeOut(d));
}

TintTo* TintTo::create(float d, Color3B c) {
    return ReleasePool::adopt(new TintTo(d, c));
}
void TintTo::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    // The bytes widen to int before the subtraction, so a falling channel works: 200 to 100 at t =
    // 0.5 gives 150.
    auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (b - a) * t); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

OrbitCamera* OrbitCamera::create(float d, float start, float delta) {
    return ReleasePool::adopt(new OrbitCamera(d, start, delta));
}
void OrbitCamera::update(float t) {
    // The node's own angle is not read: the first update sets it from start_, whatever it was
    // before.
    if (target_) target_->setOrbitAngle(start_ + delta_ * t);
}

}  // namespace fw

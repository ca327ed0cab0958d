/*
 * Turns frame time into the normalised time that update() receives.
 */
#include "framework/action.h"

#include <algorithm>

namespace fw {

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void FiniteTimeAction::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    double d = duration_;
    float t = d <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / d));
    // isDone() uses the same tolerance, so an action has received exactly 1 before it counts as
    // done.
    if (d > 0 && elapsed_ >= d - kTimeEpsilon) t = 1.0f;
    update(t);
}

bool FiniteTimeAction::isDone() const {
    // firstStep_ keeps a zero-length action from being done before its single update.
    return !firstStep_ && elapsed_ >= static_cast<double>(duration_) - kTimeEpsilon;
}

}  // namespace fw

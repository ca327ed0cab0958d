/*
 * Works out how long to wait for the next frame, and how much time the frame after a rest may
 * advance.
 */
#include "framework/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "framework/director.h"

namespace fw {

FramePlan PlanFrame(double timeUntilWork, bool redraw, double sinceFrame, double interval) {
    FramePlan plan;
    if (redraw || timeUntilWork <= interval) {
        plan.wait = std::max(0.0, interval - sinceFrame);
        return plan;
    }
    plan.atRest = true;
    plan.workIn = timeUntilWork;
    // With work 2 s away and 0.5 s since the last frame, wait is 1.5 while workIn stays 2.
    plan.wait = std::isinf(timeUntilWork) ? timeUntilWork : std::max(0.0, timeUntilWork - sinceFrame);
    return plan;
}

FramePlan PlanFrame(const Director& director, double sinceFrame) {
    return PlanFrame(director.timeUntilWork(), director.needsRedraw(), sinceFrame,
                     director.getAnimationInterval());
}

double RestStep(double elapsed, const FramePlan& plan) {
    // A rest planned for 2 s steps at most 2.1 s, even if 5 s went by.
    double most = std::isinf(plan.workIn) ? kMaxFrameStep : plan.workIn + kMaxFrameStep;
    return std::clamp(elapsed, 0.0, most);
}

}  // namespace fw

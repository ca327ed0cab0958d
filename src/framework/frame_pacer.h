#pragma once

namespace fw {

class Director;

// When the window's next frame is due, and whether it is an ordinary frame or the end of a rest.
//
// A frame is busy when something is to be drawn (a redraw is asked for) or an update may change
// something within one frame interval: the window then keeps the frame rate. Otherwise the scene is
// at rest: nothing needs drawing until the first wait or timer is over, so the window sleeps until
// then (or until an event comes) and draws nothing in between.
struct FramePlan {
    bool atRest = false;
    // Seconds from now until the next frame is due (infinity at rest with nothing scheduled).
    double wait = 0;
    // At rest: frame time until the first wait is over, as the director said when planning.
    double workIn = 0;
};

// `sinceFrame`: seconds since the last frame's update; `interval`: the frame interval.
FramePlan PlanFrame(double timeUntilWork, bool redraw, double sinceFrame, double interval);
FramePlan PlanFrame(const Director& director, double sinceFrame);

// The step that ends a rest of `elapsed` seconds: all of it, so timers and waits keep wall-clock
// time, but no more than the planned rest plus one long frame, so that a stalled process (a
// debugger, a dragged window) does not make the work after the wait jump ahead.
double RestStep(double elapsed, const FramePlan& plan);

// The longest step an ordinary frame takes, however long the frame really was.
inline constexpr double kMaxFrameStep = 0.1;

}  // namespace fw

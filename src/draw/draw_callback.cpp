/*
 * Both delayed calls build a wait-then-call sequence and hand it to makeActionSpeed, which is
 * where a changed pace is applied.
 */
#include "draw/draw.h"
#include "framework/actions_compose.h"
#include "framework/actions_instant.h"
#include "framework/actions_interval.h"
#include "framework/node.h"

void CDraw::makeActionSpeed(fw::Node* node, fw::Action* action, bool useSpeed, float rate) {
    if (!node || !action) return;
    // Speed scales the frame time its inner action sees: at rate 2 a delay of 1 second ends after
    // half a second.
    node->runAction(useSpeed ? fw::Speed::create(action, rate) : action);
}

void CDraw::delay_and_callfunc(fw::Node* node, float delay, std::function<void()> callback, bool useSpeed,
                               float rate) {
    // Without a node there is nothing to time the call, so the callback is dropped, not run.
    if (!node) return;
    makeActionSpeed(
        node, fw::Sequence::create({fw::DelayTime::create(delay), fw::CallFunc::create(std::move(callback))}),
        useSpeed, rate);
}

void CDraw::delay_and_callfuncN(fw::Node* node, float delay, std::function<void(fw::Node*)> callback,
                                bool useSpeed, float rate) {
    if (!node) return;
    makeActionSpeed(
        node,
        fw::Sequence::create({fw::DelayTime::create(delay), fw::CallFuncN::create(std::move(callback))}),
        useSpeed, rate);
}

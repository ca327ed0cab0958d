/*
 * Zero-length actions built on one latch. start() arms it, and the first update() with a target
 * sets it and calls the subclass's execute(). Further updates do nothing until the action is
 * started again.
 */
#include "framework/actions_instant.h"

#include "framework/node.h"

namespace fw {

void InstantAction::start(Node* target) {
    FiniteTimeAction::start(target);
    fired_ = false;
}

void InstantAction::update(float) {
    if (fired_ || !target_) return;
    // Set before execute(), so a callback that leads back into update() cannot fire the action
    // twice.
    fired_ = true;
    execute();
}

Show* Show::create() {
    return ReleasePool::adopt(new Show());
}
void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return ReleasePool::adopt(new Hide());
}
void Hide::execute() {
    target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return ReleasePool::adopt(new CallFunc(std::move(fn)));
}
void CallFunc::execute() {
    // The node's update holds a reference to this action while it runs, so the callback may stop it.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return ReleasePool::adopt(new CallFuncN(std::move(fn)));
}
void CallFuncN::execute() {
    if (!fn_) return;
    // Keeps the node alive through the call, even if the callback drops the last other reference.
    RefPtr<Node> node(target_);
    fn_(node.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return ReleasePool::adopt(new RemoveSelf(cleanup));
}
void RemoveSelf::execute() {
    target_->removeFromParent(cleanup_);
}

}  // namespace fw

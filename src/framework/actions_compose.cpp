/*
 * Builds larger actions out of smaller ones: in turn, side by side, a fixed number of times,
 * endlessly, or at another pace. Sequence, Spawn and Repeat are timed actions themselves, so their
 * update() turns normalised time back into seconds and gives each child its own share of 0..1.
 * RepeatForever and Speed pass frame time to the child's step() instead. A child may run a
 * callback that stops the whole action and clears target_, so the loops read target_ again before
 * they go on.
 */
#include "framework/actions_compose.h"

#include <algorithm>

#include "framework/node.h"

namespace fw {

namespace {

// Null entries are dropped, so a list may contain steps that were not made.
std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& in) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : in)
        if (a) out.emplace_back(a);
    return out;
}

}  // namespace

// --- Sequence -----------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    auto kept = collect(steps);
    float total = 0;
    for (auto& a : kept) total += a->getDuration();
    return ReleasePool::adopt(new Sequence(std::move(kept), total));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps, float duration)
    : FiniteTimeAction(duration), steps_(std::move(steps)) {
    // Steps of 0.5, 0 and 0.5 seconds start at 0, 0.5 and 0.5.
    double at = 0;
    for (auto& a : steps_) {
        starts_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    current_ = 0;
    // No child is started here: update() starts each one when its turn comes, so it begins from
    // the state its predecessors left.
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current step can be running: earlier ones were stopped as they ended, later ones
    // have not started.
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float t) {
    double now = t * static_cast<double>(getDuration());
    // One frame may pass several steps. With steps of 0.5, 0 and 0.5 seconds and now at 0.6, the
    // first two finish in this call and the third gets (0.6 - 0.5) / 0.5 = 0.2.
    while (current_ < steps_.size() && target_) {
        FiniteTimeAction* a = steps_[current_].get();
        double d = a->getDuration();
        if (!currentStarted_) {
            a->start(target_);
            currentStarted_ = true;
        }
        // Once its predecessor has ended, a zero-length step is reached at once and so does not
        // get to the division by d. A sequence with no length at all waits for t to be 1.
        bool reached = getDuration() <= 0 ? t >= 1.0f : now >= starts_[current_] + d - kTimeEpsilon;
        if (!reached) {
            a->update(static_cast<float>(std::clamp((now - starts_[current_]) / d, 0.0, 1.0)));
            return;
        }
        a->update(1.0f);
        if (!target_) return;  // a callback stopped this sequence
        a->stop();
        currentStarted_ = false;
        ++current_;
        // Taken off the stage by a callback: the rest waits until the node runs again.
        if (!target_->isRunning()) return;
    }
}

double Sequence::quietTime() const {
    // Only delays that follow one another from the current step count: the first other step may
    // change something as soon as its time comes.
    double end = -1;
    // With 0.2 seconds elapsed in a delay of 0.5 that is followed by another of 0.3, the result is
    // 0.6.
    for (size_t i = current_; i < steps_.size() && steps_[i]->onlyWaits(); ++i)
        end = starts_[i] + steps_[i]->getDuration();
    return end < 0 ? 0 : std::max(0.0, end - getElapsed());
}

// --- Spawn --------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = collect(actions);
    float longest = 0;
    for (auto& a : kept) longest = std::max(longest, a->getDuration());
    return ReleasePool::adopt(new Spawn(std::move(kept), longest));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

void Spawn::start(Node* target) {
    FiniteTimeAction::start(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->start(target);
}

void Spawn::stop() {
    // Children that ended were stopped by update(). The size check covers a stop before any start,
    // when finished_ may still be empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    double now = t * static_cast<double>(getDuration());
    // Children of 0.2 and 1 second at now 0.5: the shorter one gets its final update and is
    // stopped, the longer one gets 0.5.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        // Testing t as well ends every child at the last update, whatever rounding did to now.
        bool reached = d <= 0 || now >= d - kTimeEpsilon || t >= 1.0f;
        if (!reached) {
            a->update(static_cast<float>(now / d));
            continue;
        }
        a->update(1.0f);
        // A callback has run stop(), which already stopped this unfinished child, so it must not
        // be stopped again.
        if (!target_) return;
        a->stop();
        finished_[i] = true;
    }
}

// --- Repeat -------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return ReleasePool::adopt(new Repeat(action, times));
}

// Zero times gives zero length, and update() then never starts the inner action.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::start(Node* target) {
    FiniteTimeAction::start(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    double d = inner_->getDuration();
    double now = t * static_cast<double>(getDuration());
    // Three rounds of 0.5 seconds at t 0.8 put now at 1.2: two rounds finish and the third gets
    // (1.2 - 1.0) / 0.5 = 0.4. A zero-length inner action runs all its rounds in one update.
    while (done_ < times_ && target_) {
        if (!innerStarted_) {
            inner_->start(target_);
            innerStarted_ = true;
        }
        bool reached = d <= 0 ? t >= 1.0f : now >= (done_ + 1) * d - kTimeEpsilon;
        if (!reached) {
            inner_->update(static_cast<float>(std::clamp((now - done_ * d) / d, 0.0, 1.0)));
            return;
        }
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerStarted_ = false;
        ++done_;
    }
}

// --- RepeatForever ------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    return ReleasePool::adopt(new RepeatForever(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void RepeatForever::stop() {
    // An inner action without a target is not running, so there is nothing to stop.
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // A zero-length inner action runs once per frame rather than looping without end.
    if (inner_->getDuration() <= 0) {
        if (!target_) return;
        inner_->stop();
        inner_->start(target_);
        return;
    }
    // Time past the end is carried into the next round, so the rhythm does not drift with the
    // frame rate. An inner length of 0.5 and a step of 1.2 leave 0.7, then 0.2, which starts the
    // third round.
    while (target_ && inner_->isDone()) {
        double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->start(target_);
        // The new round is already started; with no time left over, its first step comes with the
        // next frame.
        if (leftover <= kTimeEpsilon) break;
        inner_->step(static_cast<float>(leftover));
    }
}

// --- Speed --------------------------------------------------------------------------------------------

Speed* Speed::create(Action* action, float rate) {
    if (!action) return nullptr;
    return ReleasePool::adopt(new Speed(action, rate));
}

void Speed::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void Speed::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Only the frame time is scaled; the inner action keeps its own duration and decides when both
    // are done.
    if (target_) inner_->step(dt * rate_);
}

bool Speed::isDone() const {
    return inner_->isDone();
}

// At rate 2, one quiet second of the inner action lasts half a second of frame time.
double Speed::quietTime() const {
    // A stopped or reversed pace is left to the ordinary frames.
    return rate_ > 0 ? inner_->quietTime() / rate_ : 0;
}

}  // namespace fw

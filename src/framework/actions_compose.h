#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "framework/action.h"

namespace fw {

// Runs actions one after the other. Time carries over: what is left of a frame after one step ends
// goes into the next step, and a zero-length step runs in the update in which its time is reached.
class Sequence : public FiniteTimeAction {
  public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The wait of the delays that come next, from the current step on.
    double quietTime() const override;

  private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> steps, float duration);
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times.
class Repeat : public FiniteTimeAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

  private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Plays an action at `rate` times its normal pace.
class Speed : public Action {
  public:
    static Speed* create(Action* action, float rate);
    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    double quietTime() const override;
    float getSpeed() const { return rate_; }
    void setSpeed(float rate) { rate_ = rate; }

  private:
    Speed(Action* action, float rate) : inner_(action), rate_(rate) {}
    RefPtr<Action> inner_;
    float rate_;
};

}  // namespace fw

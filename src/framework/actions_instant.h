#pragma once

#include <functional>

#include "framework/action.h"

namespace fw {

// A zero-length action: it does its work once, in the update in which its time is reached.
class InstantAction : public FiniteTimeAction {
  public:
    void start(Node* target) override;
    void update(float t) override;

  protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

  private:
    bool fired_ = false;
};

class Show : public InstantAction {
  public:
    static Show* create();

  private:
    void execute() override;
};

class Hide : public InstantAction {
  public:
    static Hide* create();

  private:
    void execute() override;
};

// Calls a function with no arguments.
class CallFunc : public InstantAction {
  public:
    static CallFunc* create(std::function<void()> fn);

  private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public InstantAction {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);

  private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void(Node*)> fn_;
};

// Removes the node that runs it from its parent (with clean-up by default).
class RemoveSelf : public InstantAction {
  public:
    static RemoveSelf* create(bool cleanup = true);

  private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    bool cleanup_;
};

}  // namespace fw

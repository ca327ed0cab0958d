#pragma once

#include <cstdint>

#include "framework/ref.h"

namespace fw {

class Node;

// Something that changes a node over frame time.
//
// Life: Node::runAction calls start(); from the next update on, the node calls step(dt) once per frame
// until isDone(), then stop(). Actions are single-use: an action runs on one node at a time.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void start(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Frame time during which stepping this action changes nothing on screen and calls nothing (a
    // wait): the window may sleep through it instead of drawing. 0 when the next step may change
    // something.
    virtual double quietTime() const { return 0; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;

  private:
    friend class Node;
    int tag_ = kInvalidTag;
    // The scheduler pass in which Node::runAction started it (0: between passes).
    uint64_t startPass_ = 0;
};

// An action with a known length. Subclasses implement update(t) for the normalised time t in 0..1
// (easing may push t slightly outside). Zero-length actions apply update(1) at their first step.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Applies the state at normalised time t.
    virtual void update(float t) = 0;
    // Seconds advanced since start (may pass the duration by the last frame's leftover).
    double getElapsed() const { return elapsed_; }
    // True for an action that only lets time pass (a delay), whatever its state.
    virtual bool onlyWaits() const { return false; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    double elapsed_ = 0;
    bool firstStep_ = true;

  private:
    float duration_;
};

// Time comparisons accept this much rounding so that n frames of 1/n s reach one second exactly.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace fw

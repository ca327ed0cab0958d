#pragma once

#include "framework/action.h"

namespace fw {

// Plays an action with its normalised time reshaped by an easing curve.
class ActionEase : public FiniteTimeAction {
  public:
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: 0 → 0 and 1 → 1.
    virtual float ease(float t) const = 0;

  protected:
    explicit ActionEase(FiniteTimeAction* inner) : FiniteTimeAction(inner->getDuration()), inner_(inner) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Fast start, slow end: t^(1/rate).
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    float ease(float t) const override;

  private:
    EaseOut(FiniteTimeAction* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

// Slow start, fast end: t^rate.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    float ease(float t) const override;

  private:
    EaseIn(FiniteTimeAction* a, float rate) : ActionEase(a), rate_(rate) {}
    float rate_;
};

// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(FiniteTimeAction* action);
    float ease(float t) const override;

  private:
    explicit EaseBackOut(FiniteTimeAction* a) : ActionEase(a) {}
};

}  // namespace fw

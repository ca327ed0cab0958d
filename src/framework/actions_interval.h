#pragma once

#include "framework/action.h"
#include "framework/geometry.h"

namespace fw {

// Waits.
class DelayTime : public FiniteTimeAction {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}
    bool onlyWaits() const override { return true; }
    double quietTime() const override;

  private:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

class MoveTo : public FiniteTimeAction {
  public:
    static MoveTo* create(float duration, Vec2 to);
    void start(Node* target) override;
    void update(float t) override;

  private:
    MoveTo(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
    Vec2 from_, to_;
};

class MoveBy : public FiniteTimeAction {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;

  private:
    MoveBy(float d, Vec2 delta) : FiniteTimeAction(d), delta_(delta) {}
    Vec2 from_, delta_;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

  private:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns linearly from the current rotation to the given one (no wrapping to the shorter way).
class RotateTo : public FiniteTimeAction {
  public:
    static RotateTo* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    float from_ = 0, to_;
};

class RotateBy : public FiniteTimeAction {
  public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(float d, float deg) : FiniteTimeAction(d), delta_(deg) {}
    float from_ = 0, delta_;
};

class FadeTo : public FiniteTimeAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float d, uint8_t o) : FiniteTimeAction(d), to_(o) {}

  private:
    float from_ = 255;
    uint8_t to_;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

  private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Changes the node's colour (tint).
class TintTo : public FiniteTimeAction {
  public:
    static TintTo* create(float duration, Color3B color);
    void start(Node* target) override;
    void update(float t) override;

  private:
    TintTo(float d, Color3B c) : FiniteTimeAction(d), to_(c) {}
    Color3B from_, to_;
};

// Turns the node about its vertical axis as seen by an orbiting camera: the angle goes from
// `startAngle` by `deltaAngle` degrees and the node is drawn with its horizontal scale multiplied by the
// cosine of the angle. The angle is left at its final value.
class OrbitCamera : public FiniteTimeAction {
  public:
    static OrbitCamera* create(float duration, float startAngle, float deltaAngle);
    void update(float t) override;

  private:
    OrbitCamera(float d, float start, float delta) : FiniteTimeAction(d), start_(start), delta_(delta) {}
    float start_, delta_;
};

}  // namespace fw

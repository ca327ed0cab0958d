#pragma once

#include "framework/scene.h"

namespace fw {

// The scene that runs while one scene fades into another through a colour. It has no children of its
// own: the outgoing scene is drawn during the first half, the incoming one during the second.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* incoming, Scene* outgoing, Color3B color);

    Scene* getIncoming() const { return in_.get(); }
    float getDuration() const { return duration_; }
    void onEnter() override;
    void onExit() override;

  protected:
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) override;

  private:
    TransitionFade(float duration, Scene* incoming, Scene* outgoing, Color3B color);
    void tick(float dt);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_;
    double elapsed_ = 0;
    Color3B color_;
    bool finished_ = false;
};

}  // namespace fw

#include "framework/transition.h"

#include <algorithm>

#include "framework/action.h"
#include "framework/director.h"
#include "framework/render_context.h"

namespace fw {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Scene* outgoing, Color3B color) {
    if (!incoming) return nullptr;
    return ReleasePool::adopt(new TransitionFade(duration, incoming, outgoing, color));
}

TransitionFade::TransitionFade(float duration, Scene* incoming, Scene* outgoing, Color3B color)
    : in_(incoming), out_(outgoing), duration_(duration), color_(color) {}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // The incoming scene starts at once (its opening actions run under the fade); the outgoing one keeps
    // running until the fade ends. Neither receives input: only the running scene's nodes take part.
    if (!in_->isRunning()) in_->onEnter();
    schedule([this](float dt) { tick(dt); }, "fade");
}

void TransitionFade::onExit() {
    // Leaving before the end (a new replacement, a reset): both scenes must not stay on stage.
    if (!finished_) {
        finished_ = true;
        if (out_ && out_->isRunning()) {
            out_->onExit();
            out_->cleanup();
        }
        if (in_->isRunning()) {
            in_->onExit();
        }
    }
    Scene::onExit();
}

void TransitionFade::tick(float dt) {
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon < duration_ || finished_) return;
    finished_ = true;
    unschedule("fade");
    RefPtr<TransitionFade> self(this);
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_.reset();
    Director* d = Director::getInstance();
    // The incoming scene is already running; it simply becomes the director's running scene.
    RefPtr<Scene> keep = d->running_;
    d->running_ = in_;
    Scene::onExit();
    cleanup();
    d->swapFinished();
}

void TransitionFade::draw(RenderContext& ctx, const Affine& world, uint8_t, Color3B) {
    float half = duration_ / 2;
    float t = static_cast<float>(elapsed_);
    Scene* shown = t < half ? out_.get() : in_.get();
    if (shown) shown->visit(ctx, world, 255, Color3B::white());
    float a = half <= 0 ? 1.0f : (t < half ? t / half : 1.0f - (t - half) / half);
    a = std::clamp(a, 0.0f, 1.0f);
    // a lies in 0..1: adding a half and truncating rounds.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    ctx.fillScreen({color_.r, color_.g, color_.b, static_cast<uint8_t>(a * 255.0f + 0.5f)});
}

}  // namespace fw

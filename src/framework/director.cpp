#include "framework/director.h"

#include <limits>
#include <utility>

#include "framework/action.h"

#include "framework/render_context.h"
#include "framework/resampled_copies.h"
#include "framework/texture_cache.h"
#include "framework/transition.h"

namespace fw {

namespace {
ContextAttributes g_contextAttributes;
}

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the scheduler and dispatcher.
    static auto* instance = new Director();
    return instance;
}

TextureCache* Director::getTextureCache() {
    static auto* cache = new TextureCache();
    return cache;
}

void Director::setContextAttributes(const ContextAttributes& attrs) {
    g_contextAttributes = attrs;
}
ContextAttributes Director::getContextAttributes() {
    return g_contextAttributes;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{1080, 1920};
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

void Director::setRunning(Scene* scene) {
    RefPtr<Scene> old = running_;
    running_ = scene;
    // A fade takes over the outgoing scene and lets it leave when the fade ends.
    bool handedToFade = dynamic_cast<TransitionFade*>(scene) != nullptr;
    if (old && old.get() != scene && old->isRunning() && !handedToFade) {
        old->onExit();
        old->cleanup();
    }
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    next_.reset();
    setRunning(scene);
    // The first scene replaces none: nothing is released, and what it put off starts now.
    getTextureCache()->startDecodesAfterSwap();
}

void Director::swapFinished() {
    getTextureCache()->removeUnusedTextures(swapAskedAt_);
    getTextureCache()->startDecodesAfterSwap();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // The incoming scene was built in this frame: what it asked the texture cache for counts as used.
    swapAskedAt_ = frames_;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, Color3B color) {
    if (!scene) return;
    // A second replacement while a fade runs is done without its own fade.
    if (!running_ || duration <= 0 || isInTransition()) {
        replaceScene(scene);
        return;
    }
    swapAskedAt_ = frames_;
    next_ = TransitionFade::create(duration, scene, running_.get(), color);
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(running_.get()) != nullptr;
}

void Director::pause() {
    paused_ = true;
    scheduler_.pause();
}

void Director::resume() {
    paused_ = false;
    scheduler_.resume();
}

double Director::timeUntilWork() const {
    if (next_) return 0;
    if (paused_) return std::numeric_limits<double>::infinity();
    return scheduler_.timeUntilWork();
}

void Director::mainLoop(float dt) {
    if (next_) {
        redraw_ = true;
        RefPtr<Scene> n = std::move(next_);
        // Replacing a fade that is still running finishes it first: its outgoing scene must leave.
        if (auto* fade = dynamic_cast<TransitionFade*>(running_.get()); fade && n.get() != fade) {
            RefPtr<Scene> keep = std::move(running_);
            keep->onExit();
            keep->cleanup();
        }
        setRunning(n.get());
        if (!isInTransition()) swapFinished();
    }
    if (!paused_) {
        // A frame that ends before any wait is over changes nothing; any other may change anything.
        if (static_cast<double>(dt) + kTimeEpsilon >= scheduler_.timeUntilWork()) redraw_ = true;
        totalTime_ += dt;
        scheduler_.update(dt);
    }
    ++frames_;
    ReleasePool::drain();
}

void Director::render(RenderContext& ctx) {
    // A recorded frame begins when it is drawn (RenderContext::replay), in full or in part.
    if (!ctx.isRecording()) ResampledCopies::beginFrame();
    ctx.clear({0, 0, 0, 255});
    if (running_) running_->visit(ctx, Affine::identity(), 255, Color3B::white());
}

void Director::reset() {
    next_.reset();
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    view_.reset();
    scheduler_.resume();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    displayStats_ = false;
    redraw_ = true;
    interval_ = 1.0 / 60.0;
    totalTime_ = 0;
    frames_ = 0;
    ReleasePool::drain();
}

}  // namespace fw

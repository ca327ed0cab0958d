#pragma once

#include <cstdint>

#include "framework/event_dispatcher.h"
#include "framework/geometry.h"
#include "framework/ref.h"
#include "framework/scene.h"
#include "framework/scheduler.h"
#include "framework/view.h"

namespace fw {

class RenderContext;
class TextureCache;

// Attributes asked of the drawing surface; stored here and applied when a window is made.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Runs the scenes: one running scene, replacement (at once or with a cross-fade through black), the
// frame loop's state (paused, animating, ending, interval) and the per-frame update.
class Director {
  public:
    static Director* getInstance();

    // --- scenes -----------------------------------------------------------------------------------
    // Makes the scene the running scene at once (used for the first scene).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame.
    void replaceScene(Scene* scene);
    // Replaces it through a fade to black and back over `duration` seconds. While the fade runs, the
    // running scene is the transition itself; input is ignored.
    void replaceSceneWithFade(Scene* scene, float duration = 0.3f, Color3B color = Color3B::black());
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;

    // --- frame loop -------------------------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- drawing on demand ------------------------------------------------------------------------
    // The window draws only when something may have changed since it last presented: a frame in which
    // an action or timer did something or a scene was swapped, a touch or key, a sound cue, or anyone
    // calling setNeedsRedraw (code that changes nodes from outside those, a window that lost its
    // picture). A still scene is drawn once.
    void setNeedsRedraw() { redraw_ = true; }
    bool needsRedraw() const { return redraw_; }
    // Returns whether a redraw was needed and clears the request (the window is about to draw).
    bool takeRedraw() {
        bool r = redraw_;
        redraw_ = false;
        return r;
    }
    // Frame time until an update may change something: 0 when the next frame may (a pending scene
    // swap, a moving action, an every-frame timer), the wait left when all that runs is waiting,
    // infinity when nothing runs (also while paused).
    double timeUntilWork() const;

    // --- view -------------------------------------------------------------------------------------
    void setView(View* view) { view_ = view; }
    View* getView() const { return view_.get(); }
    static void setContextAttributes(const ContextAttributes& attrs);
    static ContextAttributes getContextAttributes();
    // The design resolution (1080 × 1920 unless the view says otherwise).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    // --- services ---------------------------------------------------------------------------------
    Scheduler* getScheduler() { return &scheduler_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    TextureCache* getTextureCache();

    // One frame of dt seconds: pending scene swap, then actions and timers, then the deferred releases.
    void mainLoop(float dt);
    // Draws the running scene (and a running fade) into the context.
    void render(RenderContext& ctx);
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // Drops every scene, listener and state; used by runners when they start and finish.
    void reset();

  private:
    friend class TransitionFade;
    Director() = default;
    void setRunning(Scene* scene);
    // A replacement is over (the outgoing scene has left): pictures only it used are released.
    void swapFinished();

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<View> view_;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    bool displayStats_ = false;
    bool redraw_ = true;
    uint64_t swapAskedAt_ = 0;  // the frame in which the last replacement was asked for
    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace fw

#include "framework/window_loop.h"

#include <algorithm>
#include <cstdio>

#include "framework/director.h"
#include "framework/render_context.h"
#include "framework/texture_cache.h"
#include "framework/view.h"

namespace fw {

namespace {

// How long a window manager may take to frame a new window.
constexpr double kFramingSeconds = 2.0;
// What a frame gives to copying pictures decoded ahead to a GPU renderer: a frame at rest draws
// nothing, a busy one keeps most of its interval for drawing.
constexpr double kRestCopySeconds = 0.008;
constexpr double kBusyCopySeconds = 0.003;

}  // namespace

WindowLoop::WindowLoop(Application& app, const WindowOptions& options)
    : app_(app),
      options_(options),
      input_(app),
      screenshot_(options.screenshotPath, options.screenshotAfter) {}

WindowLoop::~WindowLoop() {
    close();
}

double WindowLoop::seconds(uint64_t ticks) const {
    return static_cast<double>(ticks) / static_cast<double>(freq_);
}

void WindowLoop::say(const std::string& line) const {
    std::fprintf(stderr, "%s%s\n", options_.messagePrefix.c_str(), line.c_str());
}

void WindowLoop::fillBars(Color3B c) {
    barsFilled_ = c;
    SDL_Renderer* r = renderer_.get();
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    const int right = drawn_.x + drawn_.width, bottom = drawn_.y + drawn_.height;
    const SDL_Rect bars[4] = {{0, 0, drawn_.x, outputHeight_},
                              {right, 0, outputWidth_ - right, outputHeight_},
                              {0, 0, outputWidth_, drawn_.y},
                              {0, bottom, outputWidth_, outputHeight_ - bottom}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
    const SDL_Rect inside{drawn_.x, drawn_.y, drawn_.width, drawn_.height};
    SDL_RenderSetViewport(r, &inside);
}

bool WindowLoop::isOver() const {
    return over_ || Director::getInstance()->isEnding();
}

double WindowLoop::planFrame() {
    if (isOver()) return 0;
    Director* director = Director::getInstance();
    const uint64_t now = SDL_GetPerformanceCounter();
    animating_ = director->isAnimating();
    interval_ = director->getAnimationInterval();
    if (!animating_) {
        plan_ = FramePlan{};
        plan_.atRest = true;
        plan_.wait = 0.1;
    } else if (options_.redrawEveryFrame) {
        plan_ = PlanFrame(0, true, seconds(now - last_), interval_);
    } else {
        plan_ = PlanFrame(*director, seconds(now - last_));
    }
    double wait = plan_.wait;
    // Pictures decoded ahead go to a GPU renderer one a frame interval, even at rest.
    uploadsPending_ = !context_->isSoftware() && director->getTextureCache()->hasPrefetchWork();
    if (uploadsPending_) wait = std::min(wait, interval_);
    const double running = seconds(now - started_);
    if (options_.maxSeconds > 0) wait = std::min(wait, std::max(0.0, options_.maxSeconds - running));
    planned_ = true;
    return screenshot_.waitFrom(running, wait);
}

bool WindowLoop::step() {
    if (isOver()) return false;
    if (!planned_) planFrame();
    planned_ = false;
    Director* director = Director::getInstance();
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = seconds(now - last_);
    if (animating_ && plan_.atRest) {
        // The rest ends (its wait is over, or an event came): waits and timers get the time that
        // passed before any input acts on the scene, so an action that input starts begins afresh.
        director->mainLoop(static_cast<float>(RestStep(dt, plan_)));
        last_ = now;
    }
    // Until the window manager has framed the window (or for its first seconds: there may be none).
    if (fitPending_) fitPending_ = !fitIntoUsableArea() && seconds(now - started_) < kFramingSeconds;
    takeEvents();
    if (RunQueuedWork()) {
        director->setNeedsRedraw();
        ReleasePool::drain();
    }
    if (director->isEnding()) return false;
    if (options_.maxSeconds > 0 && seconds(SDL_GetPerformanceCounter() - started_) >= options_.maxSeconds) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", options_.maxSeconds);
        say(std::string("stopped at the time limit of ") + limit + " s");
        code_ = kWindowTimedOut;
        over_ = true;
        return false;
    }
    if (!director->isAnimating()) {
        // No frames while stopped; the first one after starting again takes a normal step.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }
    if (!plan_.atRest) {
        // Woken early by an event: what it changed is drawn when the frame is due.
        if (dt < interval_ && !options_.framesPacedByCaller) return true;
        last_ = now;
        // A long stall (a dragged window, a debugger) must not make every action jump to its end.
        director->mainLoop(static_cast<float>(std::min(dt, kMaxFrameStep)));
    }
    if (uploadsPending_)
        director->getTextureCache()->uploadPrefetchedFor(*context_,
                                                         plan_.atRest ? kRestCopySeconds : kBusyCopySeconds);
    const bool shotDue = screenshot_.dueAt(seconds(now - started_));
    // Nothing changed since the last present: the picture on screen is still right.
    if (!director->takeRedraw() && !options_.redrawEveryFrame && !shotDue) return true;
    present(now, shotDue);
    return !isOver();
}

void WindowLoop::takeEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (MayLosePicture(e)) kept_.forget(LosesTextures(e));
        switch (input_.handle(e, *view_, windowWidth_, windowHeight_)) {
            case WindowEventResult::Quit:
                Director::getInstance()->end();
                break;
            case WindowEventResult::Resized:
                readSizes();
                break;
            case WindowEventResult::None:
                break;
        }
        ReleasePool::drain();
    }
}

void WindowLoop::present(uint64_t now, bool shotDue) {
    Director* director = Director::getInstance();
    const SDL_Rect inside{drawn_.x, drawn_.y, drawn_.width, drawn_.height};
    if (options_.keepAspect) SDL_RenderSetViewport(renderer_.get(), &inside);
    KeptFrame::Outcome drawn;
    if (options_.redrawEveryFrame) {
        // What a busy frame costs: each one drawn in full.
        director->render(*context_);
        kept_.forget();
    } else {
        drawn = kept_.draw(
            *context_, inside, [director](RenderContext& ctx) { director->render(ctx); }, shotDue);
        // Nothing differs from the picture on screen.
        if (!drawn.present) return;
    }
    if (options_.keepAspect) {
        // A software renderer's output keeps the bars of the last full frame.
        const Color3B bars = options_.barColor ? options_.barColor() : Color3B::black();
        if (!context_->isSoftware() || drawn.drawn == KeptFrame::Drawn::Full || barsFilled_ != bars)
            fillBars(bars);
    }
    // With the statistics display on, the title shows the frames presented in the last second.
    ++framesThisSecond_;
    if (now - statsSince_ >= freq_) {
        if (director->isDisplayStats()) {
            const std::string title = title_ + "  " + std::to_string(framesThisSecond_) + " fps";
            SDL_SetWindowTitle(window_.get(), title.c_str());
        }
        framesThisSecond_ = 0;
        statsSince_ = now;
    }
    if (shotDue) {
        if (!screenshot_.take(renderer_.get()))
            say("cannot write " + screenshot_.path() + ": " + std::string(SDL_GetError()));
        if (options_.exitAfterScreenshot) director->end();
    }
    SDL_RenderPresent(renderer_.get());
}

}  // namespace fw

#include "framework/window_loop.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "framework/application.h"
#include "framework/asset_root_check.h"
#include "framework/audio_engine.h"
#include "framework/audio_mixer.h"
#include "framework/audio_recorder.h"
#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/font_cache.h"
#include "framework/render_context.h"
#include "framework/texture_cache.h"
#include "framework/view.h"
#include "framework/window_renderer.h"

#ifndef PF_ASSET_DIR
#define PF_ASSET_DIR "assets"
#endif

namespace fw {

namespace {

void applyContextAttributes() {
    ContextAttributes a = Director::getContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// Without a display SDL falls back to an invisible driver; unless one was asked for, that is no window.
// An empty SDL_VIDEODRIVER asks for nothing, as SDL itself reads it.
bool noDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return invisible && !(asked && *asked);
}

std::string sdlError() {
    return SDL_GetError();
}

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

int WindowLoop::open() {
    over_ = true;
    // Without its pictures, sounds and font the game would open a black, silent window.
    const std::string assetRoot = options_.assetRoot.empty() ? std::string(PF_ASSET_DIR) : options_.assetRoot;
    if (std::string problem = AssetRootProblem(assetRoot); !problem.empty()) {
        say("cannot start: " + problem);
        return kWindowNoAssets;
    }

    // Earlier code in this process may have left the director stopped, paused or ending; a window that
    // started like that would never run a frame or would close at once.
    Director* director = Director::getInstance();
    director->reset();
    sdlStarted_ = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        say("cannot start SDL video: " + sdlError());
        return 2;
    }
    if (noDisplay()) {
        say("no display to open a window on (is DISPLAY set?)");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    std::string writable = options_.writableDir;
    if (writable.empty() && !options_.dataOrg.empty() && !options_.dataApp.empty()) {
        if (char* pref = SDL_GetPrefPath(options_.dataOrg.c_str(), options_.dataApp.c_str())) {
            writable = pref;
            SDL_free(pref);
        }
    }
    files->setWritablePath(writable);

    // No audio device: the game runs silent, recording into nothing.
    if (auto mixer = AudioMixer::open()) {
        AudioEngine::setBackend(std::move(mixer));
    } else {
        say("no audio device (" + sdlError() + "); running without sound");
        AudioEngine::setBackend(
            std::make_unique<AudioRecorder>([] { return Director::getInstance()->getTotalTime(); }));
    }

    if (!app_.didFinishLaunching()) {
        say("the application did not start");
        return 3;
    }
    ReleasePool::drain();
    if (!director->getView()) director->setView(View::create(options_.title));
    view_ = director->getView();
    title_ = options_.title.empty() ? view_->getName() : options_.title;

    if (const int code = openWindow(); code != 0) return code;

    freq_ = SDL_GetPerformanceFrequency();
    started_ = last_ = statsSince_ = SDL_GetPerformanceCounter();
    framesThisSecond_ = 0;
    director->setNeedsRedraw();
    over_ = false;
    return 0;
}

int WindowLoop::openWindow() {
    applyContextAttributes();
    const RendererChoice choice = ResolveBeforeWindow(options_.renderer, options_.openGlForcedSoftware);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window for SDL's software renderer never loads OpenGL.
    if (choice != RendererChoice::Software)
        window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options_.width, options_.height, flags | SDL_WINDOW_OPENGL));
    if (!window_)
        window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options_.width, options_.height, flags));
    if (!window_) {
        say("cannot open a window: " + sdlError());
        return 2;
    }
    std::string rendererName;
    renderer_ = CreateWindowRenderer(window_.get(), choice, &rendererName);
    if (!renderer_) {
        say("cannot create a renderer: " + sdlError());
        return 2;
    }
    if (options_.reportRenderer) say("renderer " + rendererName);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    context_ =
        std::make_unique<RenderContext>(renderer_.get(), pw, ph, Director::getInstance()->getWinSize());
    readSizes();
    // The window's renderer outlives every texture drawn with it: one copy of each picture is enough.
    context_->setTakesPixels(true);
    context_->setOpaqueOutput(true);
    return 0;
}

void WindowLoop::readSizes() {
    SDL_GetWindowSize(window_.get(), &windowWidth_, &windowHeight_);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    view_->setFrameSize(static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
    context_->setOutputSize(pw, ph);
}

bool WindowLoop::isOver() const {
    return over_ || Director::getInstance()->isEnding();
}

double WindowLoop::planFrame() {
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
    takeEvents();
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
    if (uploadsPending_) director->getTextureCache()->uploadPrefetched(*context_);
    const bool shotDue = screenshot_.dueAt(seconds(now - started_));
    // Nothing changed since the last present: the picture on screen is still right.
    if (!director->takeRedraw() && !options_.redrawEveryFrame && !shotDue) return true;
    present(now, shotDue);
    return !isOver();
}

void WindowLoop::takeEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
    // With the statistics display on, the title shows the frames drawn in the last second.
    ++framesThisSecond_;
    if (now - statsSince_ >= freq_) {
        if (director->isDisplayStats()) {
            const std::string title = title_ + "  " + std::to_string(framesThisSecond_) + " fps";
            SDL_SetWindowTitle(window_.get(), title.c_str());
        }
        framesThisSecond_ = 0;
        statsSince_ = now;
    }
    director->render(*context_);
    if (shotDue) {
        if (!screenshot_.take(renderer_.get())) say("cannot write " + screenshot_.path() + ": " + sdlError());
        if (options_.exitAfterScreenshot) director->end();
    }
    SDL_RenderPresent(renderer_.get());
}

void WindowLoop::close() {
    if (!sdlStarted_) return;
    sdlStarted_ = false;
    over_ = true;
    // Scenes go before the renderer so that textures release their GPU copies while it exists.
    Director* director = Director::getInstance();
    director->reset();
    ReleasePool::drain();
    context_.reset();
    renderer_.reset();
    window_.reset();
    // Then the SDL libraries, in reverse order.
    director->reset();
    director->getTextureCache()->removeAllTextures();
    ReleasePool::drain();
    AudioEngine::end();
    FontCache::clear();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace fw

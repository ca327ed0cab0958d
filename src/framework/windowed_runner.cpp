#include "framework/windowed_runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/application.h"
#include "framework/asset_root_check.h"
#include "framework/audio_engine.h"
#include "framework/audio_mixer.h"
#include "framework/audio_recorder.h"
#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/font_cache.h"
#include "framework/frame_pacer.h"
#include "framework/main_thread.h"
#include "framework/render_context.h"
#include "framework/sdl_handles.h"
#include "framework/texture_cache.h"
#include "framework/window_renderer.h"

#ifndef PF_ASSET_DIR
#define PF_ASSET_DIR "assets"
#endif

namespace fw {

namespace {

KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::Other;
    }
}

void applyContextAttributes() {
    ContextAttributes a = Director::getContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// Tracks the single touch made by the mouse or the first finger.
class TouchState {
  public:
    void begin(int id, Vec2 p) {
        if (active_) return;
        active_ = true;
        id_ = id;
        start_ = last_ = p;
        send(EventDispatcher::TouchPhase::Began, p);
    }
    void move(int id, Vec2 p) {
        if (!active_ || id != id_) return;
        send(EventDispatcher::TouchPhase::Moved, p);
    }
    void end(int id, Vec2 p, bool cancelled = false) {
        if (!active_ || id != id_) return;
        send(cancelled ? EventDispatcher::TouchPhase::Cancelled : EventDispatcher::TouchPhase::Ended, p);
        active_ = false;
    }

  private:
    void send(EventDispatcher::TouchPhase phase, Vec2 p) {
        Touch t;
        t.id = 0;
        t.location = p;
        t.previousLocation = last_;
        t.startLocation = start_;
        last_ = p;
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, t);
    }
    bool active_ = false;
    int id_ = 0;
    Vec2 start_, last_;
};

bool saveWindow(SDL_Renderer* r, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return false;
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) return false;
    return IMG_SavePNG(s.get(), path.c_str()) == 0;
}

// Shuts the SDL libraries down in reverse order, whatever path leaves RunWindowed.
struct SdlSession {
    bool ok = false;
    SdlSession() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0; }
    ~SdlSession() {
        Director::getInstance()->reset();
        Director::getInstance()->getTextureCache()->removeAllTextures();
        ReleasePool::drain();
        AudioEngine::end();
        FontCache::clear();
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// The first of the application's required files that cannot serve, and why; empty when all can.
std::string RequiredAssetProblem(const Application& app, const FileUtils& files) {
    for (const std::string& name : app.requiredAssets()) {
        const std::string full = files.fullPathForFilename(name);
        if (full.empty()) return "the game's file " + name + " is missing from the asset folder";
        const bool font = name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".otf"));
        if (font) {
            TTF_Font* f = TTF_OpenFont(full.c_str(), 12);
            if (f == nullptr) return "the game's font " + full + " cannot be opened: " + TTF_GetError();
            TTF_CloseFont(f);
            continue;
        }
        // Decoded whole: a cut-off picture fails here, not as an invisible card later.
        SurfacePtr picture(IMG_Load(full.c_str()));
        if (!picture) return "the game's picture " + full + " cannot be decoded: " + IMG_GetError();
    }
    return {};
}

}  // namespace

int RunWindowed(Application& app, const WindowOptions& given) {
    WindowOptions opt = given;
    if (opt.screenshotPath.empty()) {
        if (const char* p = std::getenv("PF_SCREENSHOT")) opt.screenshotPath = p;
        if (const char* t = std::getenv("PF_SCREENSHOT_AFTER")) opt.screenshotAfter = std::atof(t);
        if (std::getenv("PF_EXIT_AFTER_SCREENSHOT")) opt.exitAfterScreenshot = true;
    }
    if (std::getenv("PF_REDRAW_EVERY_FRAME")) opt.redrawEveryFrame = true;

    // Without its pictures, sounds and font the game would open a black, silent window.
    const std::string assetRoot = opt.assetRoot.empty() ? std::string(PF_ASSET_DIR) : opt.assetRoot;
    if (std::string problem = AssetRootProblem(assetRoot); !problem.empty()) {
        std::fprintf(stderr, "petalfold: cannot start: %s\n", problem.c_str());
        return kWindowNoAssets;
    }

    // Earlier code in this process may have left the director stopped, paused or ending; a window that
    // started like that would never run a frame or would close at once.
    Director::getInstance()->reset();
    SdlSession sdl;
    if (!sdl.ok) {
        std::fprintf(stderr, "petalfold: cannot start SDL video: %s\n", SDL_GetError());
        return 2;
    }
    // Work other threads hand over wakes a window at rest through SDL's own queue, which any thread
    // may post to; the event itself carries nothing.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    MainLoopScope mainLoop([wakeEvent] {
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    // Without a display SDL falls back to an invisible driver; unless asked for, that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // An empty SDL_VIDEODRIVER asks for nothing, as SDL itself reads it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (invisible && !(asked && *asked)) {
        std::fprintf(stderr, "petalfold: no display to open a window on (is DISPLAY set?)\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    if (std::string problem = RequiredAssetProblem(app, *files); !problem.empty()) {
        std::fprintf(stderr, "petalfold: cannot start: %s\n", problem.c_str());
        return kWindowNoAssets;
    }
    std::string writable = opt.writableDir;
    if (writable.empty()) {
        if (char* pref = SDL_GetPrefPath("Petalfold", "Matgo")) {
            writable = pref;
            SDL_free(pref);
        }
    }
    files->setWritablePath(writable);

    // No audio device: the game runs silent, recording into nothing.
    if (auto mixer = AudioMixer::open()) {
        AudioEngine::setBackend(std::move(mixer));
    } else {
        std::fprintf(stderr, "petalfold: no audio device (%s); running without sound\n", SDL_GetError());
        AudioEngine::setBackend(
            std::make_unique<AudioRecorder>([] { return Director::getInstance()->getTotalTime(); }));
    }

    Director* director = Director::getInstance();
    if (!app.didFinishLaunching()) {
        std::fprintf(stderr, "petalfold: the application did not start\n");
        return 3;
    }
    ReleasePool::drain();
    if (!director->getView()) director->setView(View::create("Petalfold"));
    View* view = director->getView();

    applyContextAttributes();
    const RendererChoice choice = ResolveBeforeWindow(RendererChoiceFromEnvironment());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window;
    // A window for SDL's software renderer never loads OpenGL.
    if (choice != RendererChoice::Software)
        window.reset(SDL_CreateWindow(view->getName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      opt.width, opt.height, flags | SDL_WINDOW_OPENGL));
    if (!window)
        window.reset(SDL_CreateWindow(view->getName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      opt.width, opt.height, flags));
    if (!window) {
        std::fprintf(stderr, "petalfold: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    std::string rendererName;
    RendererPtr renderer = CreateWindowRenderer(window.get(), choice, &rendererName);
    if (!renderer) {
        std::fprintf(stderr, "petalfold: cannot create a renderer: %s\n", SDL_GetError());
        return 2;
    }
    if (std::getenv("PF_RENDERER")) std::fprintf(stderr, "petalfold: renderer %s\n", rendererName.c_str());
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    view->setFrameSize(static_cast<float>(ww), static_cast<float>(wh));
    auto context = std::make_unique<RenderContext>(renderer.get(), pw, ph, director->getWinSize());
    // The window's renderer outlives every texture drawn with it: one copy of each picture is enough.
    context->setTakesPixels(true);
    context->setOpaqueOutput(true);

    TouchState touch;
    bool inBackground = false;
    auto goBackground = [&] {
        if (inBackground) return;
        inBackground = true;
        app.didEnterBackground();
        director->setNeedsRedraw();
    };
    auto goForeground = [&] {
        if (!inBackground) return;
        inBackground = false;
        app.willEnterForeground();
        director->setNeedsRedraw();
    };
    auto toDesign = [&](float x, float y) { return view->frameToDesign(x, y); };

    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto seconds = [freq](Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(freq); };
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 started = last;
    auto outOfTime = [&] {
        return opt.maxSeconds > 0 && seconds(SDL_GetPerformanceCounter() - started) >= opt.maxSeconds;
    };
    int code = 0;
    bool shot = false;
    Uint64 statsSince = last;
    int framesThisSecond = 0;
    director->setNeedsRedraw();
    while (!director->isEnding()) {
        // Plan: a busy scene keeps the frame rate; a scene at rest sleeps until its first wait or timer
        // is over, or an event comes, and draws nothing in between.
        Uint64 now = SDL_GetPerformanceCounter();
        const bool animating = director->isAnimating();
        const double interval = director->getAnimationInterval();
        FramePlan plan;
        if (!animating) {
            plan.atRest = true;
            plan.wait = 0.1;
        } else if (opt.redrawEveryFrame) {
            plan = PlanFrame(0, true, seconds(now - last), interval);
        } else {
            plan = PlanFrame(*director, seconds(now - last));
        }
        double wait = plan.wait;
        // Pictures decoded ahead go to a GPU renderer one a frame interval, even at rest.
        const bool uploadsPending = !context->isSoftware() && director->getTextureCache()->hasPrefetchWork();
        if (uploadsPending) wait = std::min(wait, interval);
        const double running = seconds(now - started);
        if (opt.maxSeconds > 0) wait = std::min(wait, std::max(0.0, opt.maxSeconds - running));
        if (!shot && !opt.screenshotPath.empty())
            wait = std::min(wait, std::max(0.0, opt.screenshotAfter - running));
        if (wait > 0) {
            // Rounded up: waking a little early would only spin until the frame is due. Long rests are
            // cut into minutes, which costs nothing.
            double ms = std::ceil(std::min(wait, 60.0) * 1000.0);
            SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        }
        now = SDL_GetPerformanceCounter();
        double dt = seconds(now - last);
        if (animating && plan.atRest) {
            // The rest ends (its wait is over, or an event came): waits and timers get the time that
            // passed before any input acts on the scene, so an action that input starts begins afresh.
            director->mainLoop(static_cast<float>(RestStep(dt, plan)));
            last = now;
        }

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    director->end();
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                        case SDL_WINDOWEVENT_MINIMIZED:
                            goBackground();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_RESTORED:
                            goForeground();
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            SDL_GetWindowSize(window.get(), &ww, &wh);
                            SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
                            view->setFrameSize(static_cast<float>(ww), static_cast<float>(wh));
                            context->setOutputSize(pw, ph);
                            director->setNeedsRedraw();
                            break;
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_EXPOSED:
                            // The window system may have lost the picture.
                            director->setNeedsRedraw();
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    director->setNeedsRedraw();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        touch.begin(-1,
                                    toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                        touch.move(-1,
                                   toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        touch.end(-1,
                                  toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    Vec2 p =
                        toDesign(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                    int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                    if (e.type == SDL_FINGERDOWN) touch.begin(id, p);
                    if (e.type == SDL_FINGERMOTION) touch.move(id, p);
                    if (e.type == SDL_FINGERUP) touch.end(id, p);
                    break;
                }
                case SDL_KEYDOWN:
                    if (!e.key.repeat)
                        director->getEventDispatcher()->dispatchKey(mapKey(e.key.keysym.sym), true);
                    break;
                case SDL_KEYUP:
                    director->getEventDispatcher()->dispatchKey(mapKey(e.key.keysym.sym), false);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    goBackground();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    goForeground();
                    break;
                default:
                    break;
            }
            ReleasePool::drain();
        }
        if (RunQueuedWork()) {
            director->setNeedsRedraw();
            ReleasePool::drain();
        }
        if (director->isEnding()) break;
        if (outOfTime()) {
            std::fprintf(stderr, "petalfold: stopped at the time limit of %g s\n", opt.maxSeconds);
            code = kWindowTimedOut;
            break;
        }
        if (!director->isAnimating()) {
            // No frames while stopped; the first one after starting again takes a normal step.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (!plan.atRest) {
            // Woken early by an event: what it changed is drawn when the frame is due.
            if (dt < interval) continue;
            last = now;
            // A long stall (a dragged window, a debugger) must not make every action jump to its end.
            director->mainLoop(static_cast<float>(std::min(dt, kMaxFrameStep)));
        }
        if (uploadsPending) director->getTextureCache()->uploadPrefetched(*context);
        bool shotDue = !shot && !opt.screenshotPath.empty() && seconds(now - started) >= opt.screenshotAfter;
        // Nothing changed since the last present: the picture on screen is still right.
        if (!director->takeRedraw() && !opt.redrawEveryFrame && !shotDue) continue;
        // With the statistics display on, the title shows the frames drawn in the last second.
        ++framesThisSecond;
        if (now - statsSince >= freq) {
            if (director->isDisplayStats()) {
                std::string title = view->getName() + "  " + std::to_string(framesThisSecond) + " fps";
                SDL_SetWindowTitle(window.get(), title.c_str());
            }
            framesThisSecond = 0;
            statsSince = now;
        }
        director->render(*context);
        if (shotDue) {
            shot = true;
            if (!saveWindow(renderer.get(), opt.screenshotPath))
                std::fprintf(stderr, "petalfold: cannot write %s: %s\n", opt.screenshotPath.c_str(),
                             SDL_GetError());
            if (opt.exitAfterScreenshot) director->end();
        }
        SDL_RenderPresent(renderer.get());
    }
    // Scenes go before the renderer so that textures release their GPU copies while it exists.
    director->reset();
    ReleasePool::drain();
    context.reset();
    renderer.reset();
    window.reset();
    return code;
}

}  // namespace fw

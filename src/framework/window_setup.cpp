// Opening and closing the window: SDL and its libraries, the window at its place and size, its
// renderer, and the sizes the frames draw at.

#include "framework/window_loop.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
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

int WindowLoop::open() {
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
    // Work other threads hand over wakes a window at rest through SDL's own queue, which any thread
    // may post to; the event itself carries nothing.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    mainLoop_.emplace([wakeEvent] {
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    if (std::string problem = RequiredAssetProblem(app_, *files); !problem.empty()) {
        say("cannot start: " + problem);
        return kWindowNoAssets;
    }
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
            std::make_unique<AudioRecorder>([] { return Director::getInstance()->getTotalTime(); }, 1.0, 0));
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

PixelRect WindowLoop::placeWindow() const {
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const PixelRect asked{centred, centred, options_.width, options_.height};
    SDL_Rect b;
    if (options_.fullScreen) {
        // Without a window manager nobody gives the window the screen's size: it is made that size
        // where the screen is, so that the window, its drawable and the picture all agree.
        if (SDL_GetDisplayBounds(0, &b) == 0) return {b.x, b.y, b.w, b.h};
        return asked;
    }
    if (options_.fitToDisplay && SDL_GetDisplayUsableBounds(0, &b) == 0)
        return FitWindow(options_.width, options_.height, {b.x, b.y, b.w, b.h});
    return asked;
}

bool WindowLoop::fitIntoUsableArea() {
    // The frame a window manager puts around the window is known only once it has framed it; without
    // a window manager there is none.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return true;
    if (top + left + bottom + right == 0) return false;
    SDL_Rect u;
    if (SDL_GetDisplayUsableBounds(0, &u) != 0) return true;
    const PixelRect inside{u.x + left, u.y + top, u.w - left - right, u.h - top - bottom};
    const PixelRect fit = FitWindow(options_.width, options_.height, inside);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w <= fit.width && h <= fit.height) return true;
    SDL_SetWindowSize(window_.get(), fit.width, fit.height);
    SDL_SetWindowPosition(window_.get(), fit.x, fit.y);
    return true;
}

int WindowLoop::openWindow() {
    applyContextAttributes();
    const RendererChoice choice = ResolveBeforeWindow(options_.renderer, options_.openGlForcedSoftware);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const PixelRect place = placeWindow();
    // A window for SDL's software renderer never loads OpenGL.
    if (choice != RendererChoice::Software)
        window_.reset(SDL_CreateWindow(title_.c_str(), place.x, place.y, place.width, place.height,
                                       flags | SDL_WINDOW_OPENGL));
    if (!window_)
        window_.reset(SDL_CreateWindow(title_.c_str(), place.x, place.y, place.width, place.height, flags));
    if (!window_) {
        say("cannot open a window: " + sdlError());
        return 2;
    }
    fitPending_ = options_.fitToDisplay && !options_.fullScreen;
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
    Director::getInstance()->getTextureCache()->setCopiesToGpu(!context_->isSoftware());
    return 0;
}

void WindowLoop::readSizes() {
    SDL_GetWindowSize(window_.get(), &windowWidth_, &windowHeight_);
    SDL_GetRendererOutputSize(renderer_.get(), &outputWidth_, &outputHeight_);
    view_->setFrameSize(static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
    drawn_ = {0, 0, outputWidth_, outputHeight_};
    if (options_.keepAspect) {
        const Size design = Director::getInstance()->getWinSize();
        drawn_ = LetterboxRect(outputWidth_, outputHeight_, design.width, design.height);
        // Touches come in window coordinates, which a high-density display scales against the pixels.
        const float sx = static_cast<float>(windowWidth_) / static_cast<float>(std::max(1, outputWidth_));
        const float sy = static_cast<float>(windowHeight_) / static_cast<float>(std::max(1, outputHeight_));
        view_->setFrameViewport({static_cast<float>(drawn_.x) * sx, static_cast<float>(drawn_.y) * sy,
                                 static_cast<float>(drawn_.width) * sx,
                                 static_cast<float>(drawn_.height) * sy});
    }
    context_->setOutputSize(drawn_.width, drawn_.height);
}

void WindowLoop::close() {
    if (!sdlStarted_) return;
    sdlStarted_ = false;
    over_ = true;
    // Work still queued runs now, while the scenes it may touch exist.
    mainLoop_.reset();
    // Scenes go before the renderer so that textures release their GPU copies while it exists.
    Director* director = Director::getInstance();
    director->reset();
    ReleasePool::drain();
    kept_.forget(true);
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

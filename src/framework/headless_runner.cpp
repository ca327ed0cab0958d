/*
 * Drives an application on a virtual clock, feeds it touches and keys, and draws it into memory
 * when a picture is wanted. The constructor sets up the director, file lookup and audio before
 * launch() starts the application; from then on time moves only in stepFrames(), which step() also
 * goes through. Launch, injected input, lifecycle calls and batches of frames each finish by
 * draining ReleasePool. Captures share one surface, renderer and context, made by the first of
 * them, and the pixel readers look at that surface.
 */
#include "framework/headless_runner.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/application.h"
#include "framework/audio_engine.h"
#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/render_context.h"
#include "framework/texture_cache.h"

#ifndef PF_ASSET_DIR
#define PF_ASSET_DIR "assets"
#endif

namespace fw {

namespace {

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pf-headless-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

}  // namespace

HeadlessRunner::HeadlessRunner(Application& app, HeadlessOptions options)
    : app_(app), options_(std::move(options)) {
    // No display and no sound device are needed; these keep SDL from looking for them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Director::getInstance()->reset();
    Director::getInstance()->getTextureCache()->setDecodeOnDemand(options_.decodePicturesOnDemand);
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(options_.assetRoot.empty() ? std::string(PF_ASSET_DIR) : options_.assetRoot);
    files->setSearchPaths({});
    writable_ = options_.writableDir;
    if (writable_.empty()) {
        writable_ = makeTempDir();
        ownsWritable_ = !writable_.empty();
    }
    files->setWritablePath(writable_);
    // The callback reads this runner's clock_, so it must not be called once the runner is gone;
    // recorder_ is a plain pointer to an object handed to AudioEngine below.
    auto recorder = std::make_unique<AudioRecorder>([this] { return clock_; }, options_.oneShotSoundSeconds);
    recorder_ = recorder.get();
    AudioEngine::setBackend(std::move(recorder));
}

// The order matters: scene and textures go while the renderer still exists, since SDL textures die
// with their renderer, and the renderer goes before the surface whose memory it draws into. A
// temporary directory is deleted last, with errors ignored; one given by the caller stays.
HeadlessRunner::~HeadlessRunner() {
    Director::getInstance()->reset();
    Director::getInstance()->getTextureCache()->removeAllTextures();
    Director::getInstance()->getTextureCache()->setDecodeOnDemand(false);
    ReleasePool::drain();
    context_.reset();
    renderer_.reset();
    surface_.reset();
    AudioEngine::end();
    if (ownsWritable_) {
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }
}

bool HeadlessRunner::launch() {
    bool ok = app_.didFinishLaunching();
    ReleasePool::drain();
    return ok;
}

double HeadlessRunner::now() const {
    return clock_;
}

void HeadlessRunner::step(double seconds) {
    if (seconds <= 0) return;
    double interval = Director::getInstance()->getAnimationInterval();
    // At 1/60 s per frame, step(0.1) runs 6 frames and step(0.001) runs 1, so now() may move by a
    // little more or less than asked.
    auto frames = static_cast<int>(std::lround(seconds / interval));
    stepFrames(frames < 1 ? 1 : frames);
}

void HeadlessRunner::stepFrames(int frames) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames && !d->isEnding(); ++i) {
        // Read again for each frame, because the application may change the interval while a frame
        // runs.
        double interval = d->getAnimationInterval();
        clock_ += interval;
        // Runs after the clock has moved, so queued work sees the new time, and also while the
        // animation is stopped.
        RunQueuedWork();
        // With the frame animation stopped, time passes but no frame runs.
        if (d->isAnimating()) d->mainLoop(static_cast<float>(interval));
    }
    ReleasePool::drain();
}

void HeadlessRunner::dispatchTouch(int phase, float x, float y) {
    Touch t;
    t.id = 0;
    t.location = {x, y};
    // Down at (10, 10), move to (30, 10), up at (50, 10): the up reports start (10, 10) and
    // previous (30, 10). This must be read before touchLast_ is overwritten below.
    t.previousLocation = touching_ ? touchLast_ : t.location;
    t.startLocation = touching_ ? touchStart_ : t.location;
    auto p = static_cast<EventDispatcher::TouchPhase>(phase);
    if (p == EventDispatcher::TouchPhase::Began) {
        touching_ = true;
        touchStart_ = t.location;
        t.startLocation = t.location;
        t.previousLocation = t.location;
    }
    touchLast_ = t.location;
    // Cleared before the dispatch, so a listener that calls back into the runner finds the touch
    // already over.
    if (p == EventDispatcher::TouchPhase::Ended || p == EventDispatcher::TouchPhase::Cancelled)
        touching_ = false;
    Director::getInstance()->getEventDispatcher()->dispatchTouch(p, t);
    ReleasePool::drain();
}

void HeadlessRunner::touchDown(float x, float y) {
    dispatchTouch(static_cast<int>(EventDispatcher::TouchPhase::Began), x, y);
}
void HeadlessRunner::touchMove(float x, float y) {
    // Without a touch down first, moves and ups are dropped.
    if (touching_) dispatchTouch(static_cast<int>(EventDispatcher::TouchPhase::Moved), x, y);
}
void HeadlessRunner::touchUp(float x, float y) {
    if (touching_) dispatchTouch(static_cast<int>(EventDispatcher::TouchPhase::Ended), x, y);
}
void HeadlessRunner::touch(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void HeadlessRunner::pressKey(KeyCode key) {
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    ed->dispatchKey(key, true);
    ed->dispatchKey(key, false);
    ReleasePool::drain();
}

void HeadlessRunner::pressBack() {
    pressKey(KeyCode::Back);
}

// Only notifies the application; the clock stands still, and later steps run frames as long as the
// director is animating.
void HeadlessRunner::background() {
    app_.didEnterBackground();
    ReleasePool::drain();
}

void HeadlessRunner::foreground() {
    app_.willEnterForeground();
    ReleasePool::drain();
}

void HeadlessRunner::capture() {
    // Built once and reused by later captures, so the design size passed to the context is the one
    // in force at the first capture.
    if (!surface_) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.surfaceWidth, options_.surfaceHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
        if (!surface_) return;
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) return;
        context_ =
            std::make_unique<RenderContext>(renderer_.get(), options_.surfaceWidth, options_.surfaceHeight,
                                            Director::getInstance()->getWinSize());
    }
    if (!context_) return;
    Director::getInstance()->render(*context_);
    SDL_RenderPresent(renderer_.get());
    captured_ = true;
}

bool HeadlessRunner::screenshot(const std::string& path) {
    capture();
    if (!captured_) return false;
    return IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

Color4B HeadlessRunner::readPixel(int x, int y) const {
    // captured_ implies that surface_ exists, so it has to be tested before the bounds; a point
    // outside gives transparent black.
    if (!captured_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    SDL_Surface* s = surface_.get();
    // pitch is the row length in bytes and may include padding, so rows are found in bytes and
    // only then read as 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Color4B HeadlessRunner::readDesignPixel(float x, float y) const {
    Size design = Director::getInstance()->getWinSize();
    // For a 540 by 960 design on the default 1080 by 1920 surface, (100, 900) maps to pixel (200,
    // 120): x doubles, and y is measured from the top, 60 * 2.
    float px = x * static_cast<float>(options_.surfaceWidth) / design.width;
    float py = (design.height - y) * static_cast<float>(options_.surfaceHeight) / design.height;
    return readPixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

}  // namespace fw

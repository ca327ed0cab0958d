#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/audio_recorder.h"
#include "framework/event.h"
#include "framework/geometry.h"
#include "framework/main_thread.h"
#include "framework/sdl_handles.h"

namespace fw {

class Application;
class RenderContext;

struct HeadlessOptions {
    std::string assetRoot;    // empty: the build's asset directory (PF_ASSET_DIR)
    std::string writableDir;  // empty: a fresh temporary directory, removed with the runner
    int surfaceWidth = 1080;  // the off-screen surface, in pixels
    int surfaceHeight = 1920;
    double oneShotSoundSeconds = 1.0;  // how long the audio recorder lets a one-shot sound play
    // Pictures keep their encoded bytes and are decoded only when drawn into a capture or read
    // (TextureCache::setDecodeOnDemand): most of what a headless run loads is never looked at.
    bool decodePicturesOnDemand = true;
};

// Runs an application without a window: a virtual clock that moves only in step(), injected touches
// and keys, recorded audio, and software rendering into an off-screen surface only when a screenshot
// is asked for. One runner at a time: it owns the framework's singletons while it lives. Its thread is
// the main thread (framework/main_thread.h): work other threads hand over runs at the start of each frame.
class HeadlessRunner {
  public:
    HeadlessRunner(Application& app, HeadlessOptions options = {});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Calls the application's launch; returns what it returned.
    bool launch();
    // Advances virtual time by `seconds` in frames of the director's interval (1/60 s by default);
    // rounds to whole frames, at least one for a positive time.
    void step(double seconds);
    void stepFrames(int frames);
    double now() const;

    // Touches at design-space points (x right, y up from the bottom edge).
    void touch(float x, float y);
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void pressBack();
    // Key pressed then released.
    void pressKey(KeyCode key);

    void background();
    void foreground();

    // Renders the running scene into the surface and keeps it for readPixel.
    void capture();
    // capture() and write the surface as PNG; false when writing fails.
    bool screenshot(const std::string& path);
    // A pixel of the last capture, image coordinates (x right, y down from the top-left corner).
    Color4B readPixel(int x, int y) const;
    // A pixel of the last capture at a design-space point (y up).
    Color4B readDesignPixel(float x, float y) const;

    AudioRecorder& audio() { return *recorder_; }
    const std::vector<AudioRecorder::Entry>& sounds() const { return recorder_->entries(); }
    const std::string& writableDir() const { return writable_; }

  private:
    void dispatchTouch(int phase, float x, float y);

    // First, so that work other threads queued runs after the runner's own
    // clean-up, under the rule for work without a loop.
    MainLoopScope loop_;
    Application& app_;
    HeadlessOptions options_;
    std::string writable_;
    bool ownsWritable_ = false;
    AudioRecorder* recorder_ = nullptr;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<RenderContext> context_;
    double clock_ = 0;
    bool captured_ = false;
    bool touching_ = false;
    Vec2 touchStart_;
    Vec2 touchLast_;
};

}  // namespace fw

#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/frame_pacer.h"
#include "framework/kept_frame.h"
#include "framework/main_thread.h"
#include "framework/sdl_handles.h"
#include "framework/window_fit.h"
#include "framework/window_input.h"
#include "framework/window_options.h"
#include "framework/window_screenshot.h"

namespace fw {

class Application;
class RenderContext;
class View;

// The window and its frames, one call a frame. open() sets up SDL, the window and its renderer and
// launches the application; then each frame is planFrame(), an optional wait for events of up to
// what it returned, and step(). A desktop loop sleeps in that wait, so a scene at rest costs nothing;
// a caller whose own frame callback comes once a display frame (a browser) calls step() alone.
class WindowLoop {
  public:
    WindowLoop(Application& app, const WindowOptions& options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // 0 when the window is open and the application launched; otherwise the exit code, with the
    // reason on stderr (kWindowNoAssets, 2 for SDL, the window or its renderer, 3 when the application
    // did not start). The director starts fresh, whatever state earlier code left it in. Called once.
    int open();

    // Plans the next frame: the seconds the caller may wait for an event before calling step()
    // (infinity when only an event can change anything). A busy scene keeps the frame rate; a scene at
    // rest sleeps until its first wait or timer is over.
    double planFrame();
    // One frame: the time that passed, the events that came, the update and, when something may have
    // changed, the drawing and the present. Plans the frame first when planFrame() was not called.
    // False once the loop is over (the director ended, the window closed, the time limit passed);
    // exitCode() then says how.
    bool step();
    // True once the loop is over or was never opened.
    bool isOver() const;
    // 0 on a normal end, kWindowTimedOut at the time limit.
    int exitCode() const { return code_; }
    // The frames drawn so far: in full, in part over the kept picture, or found unchanged.
    const KeptFrame::Counts& drawnFrames() const { return kept_.counts(); }

  private:
    double seconds(uint64_t ticks) const;
    void say(const std::string& line) const;
    int openWindow();
    PixelRect placeWindow() const;
    // True once done (or nothing to do); false while the window manager's frame is not known yet.
    bool fitIntoUsableArea();
    void fillBars(Color3B color);
    void takeEvents();
    void readSizes();
    void present(uint64_t now, bool shotDue);
    void close();

    Application& app_;
    WindowOptions options_;
    WindowInput input_;
    WindowScreenshot screenshot_;
    bool sdlStarted_ = false;
    // Work other threads hand over runs in step() while the window is open.
    std::optional<MainLoopScope> mainLoop_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<RenderContext> context_;
    // The last picture, so that a frame that changes little draws only that.
    KeptFrame kept_;
    // The colour the bars beside a kept shape were last filled with (they keep it on a software
    // renderer).
    std::optional<Color3B> barsFilled_;
    View* view_ = nullptr;
    std::string title_;
    int windowWidth_ = 0, windowHeight_ = 0;
    // Where the design area is drawn in the renderer's output (all of it unless the shape is kept).
    PixelRect drawn_;
    int outputWidth_ = 0, outputHeight_ = 0;
    int code_ = 0;
    // Until open() succeeds.
    bool over_ = true;
    bool fitPending_ = false;

    // Frame timing, in SDL's performance counter.
    uint64_t freq_ = 1;
    uint64_t started_ = 0;
    uint64_t last_ = 0;
    uint64_t statsSince_ = 0;
    int framesThisSecond_ = 0;
    // The plan made for the coming step.
    bool planned_ = false;
    bool animating_ = false;
    bool uploadsPending_ = false;
    double interval_ = 0;
    FramePlan plan_;
};

}  // namespace fw

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "framework/asset_root_check.h"
#include "framework/framework.h"
#include "framework/main_thread.h"
#include "framework/windowed_runner.h"

namespace {

using namespace fw;

// No windowed run in these tests may outlive this, whatever goes wrong.
constexpr double kLifetimeSeconds = 20;

// Drives the desktop loop with synthetic SDL events: a mouse click, the Escape key, focus loss and
// regain, then ends the loop (or, with endFrame 0, never ends it).
class ScriptedApp : public Application {
  public:
    std::vector<Vec2> touches;
    std::vector<KeyCode> keys;
    int backgrounds = 0, foregrounds = 0;
    int endFrame = 40;

    bool didFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setView(View::create("CPetalfold"));
        d->getView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Node* layer = Node::create();
        scene->addChild(layer);
        TouchListener* t = TouchListener::create();
        t->onTouchBegan = [this](const Touch& touch, Event&) {
            touches.push_back(touch.getLocation());
            return true;
        };
        t->onTouchEnded = [this](const Touch& touch, Event&) { touches.push_back(touch.getLocation()); };
        KeyListener* k = KeyListener::create();
        k->onKeyReleased = [this](KeyCode key, Event&) { keys.push_back(key); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(t, layer);
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, layer);
        int frame = 0;
        layer->schedule(
            [frame, end = endFrame](float) mutable {
                if (++frame == 3) pushEvents();
                if (frame == end) Director::getInstance()->end();
            },
            "script");
        d->runWithScene(scene);
        return true;
    }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }

  private:
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void pushEvents() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 240;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        SDL_Event k{};
        k.type = SDL_KEYUP;
        k.key.keysym.sym = SDLK_ESCAPE;
        push(k);
        k.key.keysym.sym = SDLK_AC_BACK;
        push(k);
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(w);
        w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        push(w);
    }
};

// The same run wherever the tests run: the dummy video and audio drivers whether or not a display or
// a sound server is there (a real window would get real focus events, a real sound server may be
// busy or slow to answer), a directory of its own, and a bounded lifetime.
class WindowedRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "pf-windowed-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        opt_.writableDir = dir_.string();
        opt_.maxSeconds = kLifetimeSeconds;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Runs the app and how long it took in wall-clock seconds.
    int run(Application& app, double* seconds = nullptr) {
        auto start = std::chrono::steady_clock::now();
        int code = RunWindowed(app, opt_);
        if (seconds)
            *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return code;
    }
    std::filesystem::path dir_;
    WindowOptions opt_;
};

TEST_F(WindowedRunner, MapsMouseKeysAndFocusAndWritesAScreenshot) {
    opt_.screenshotPath = (dir_ / "window.png").string();
    opt_.screenshotAfter = 0.1;
    ScriptedApp app;
    EXPECT_EQ(run(app), 0);
    // The 540 × 960 window shows the 1080 × 1920 design space: pixel (270, 240) is design (540, 1440).
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_NEAR(app.touches[0].x, 540, 1e-3);
    EXPECT_NEAR(app.touches[0].y, 1440, 1e-3);
    EXPECT_EQ(app.keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back}));
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "window.png"));
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir_.string() + "/");
}

TEST_F(WindowedRunner, ALoopThatNeverEndsStopsAtItsTimeLimit) {
    ScriptedApp app;
    app.endFrame = 0;
    opt_.maxSeconds = 0.5;
    double took = 0;
    EXPECT_EQ(run(app, &took), kWindowTimedOut);
    EXPECT_LT(took, kLifetimeSeconds);
}

// Whatever state the director was left in by code that ran before (a stopped frame animation, a
// paused director, a pending end), the window starts from a fresh one.
TEST_F(WindowedRunner, StartsFromAFreshDirector) {
    Director* d = Director::getInstance();
    d->stopAnimation();
    d->pause();
    ScriptedApp app;
    EXPECT_EQ(run(app), 0);
    EXPECT_EQ(app.touches.size(), 2u);
    d->end();
    ScriptedApp again;
    EXPECT_EQ(run(again), 0);
    EXPECT_EQ(again.touches.size(), 2u);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v, had_ = true;
    }
    ~ScopedEnv() { had_ ? setenv(name_, saved_.c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// With no display, SDL falls back to an invisible driver; the game must say so and fail rather than
// run unseen. An empty SDL_VIDEODRIVER asks for no driver, as SDL reads it.
TEST_F(WindowedRunner, WithoutADisplayItSaysSoAndFails) {
    ScopedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "", 1);
    if (SDL_VideoInit(nullptr) == 0) {
        std::string chosen = SDL_GetCurrentVideoDriver();
        SDL_VideoQuit();
        if (chosen != "offscreen" && chosen != "dummy") GTEST_SKIP() << "this machine has video: " << chosen;
    }
    ScriptedApp app;
    testing::internal::CaptureStderr();
    int code = run(app);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_TRUE(app.touches.empty());
}

// A node that counts how often the window draws it.
class DrawCounter : public Node {
  public:
    static DrawCounter* create() { return ReleasePool::adopt(new DrawCounter()); }
    int draws = 0;

  protected:
    void draw(RenderContext&, const Affine&, uint8_t, Color3B) override { ++draws; }
};

// A scene with the counter, moving or still, that ends itself after `seconds` of wall-clock time.
class DrawCountApp : public Application {
  public:
    bool moving = false;
    double seconds = 0.6;
    int draws = 0;
    RefPtr<DrawCounter> counter;

    bool didFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setView(View::create("CPetalfold"));
        d->getView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        counter = DrawCounter::create();
        scene->addChild(counter.get());
        if (moving) counter->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        // The end comes after a wait, which a still scene sleeps through.
        counter->runAction(Sequence::create({DelayTime::create(static_cast<float>(seconds)),
                                             CallFunc::create([] { Director::getInstance()->end(); })}));
        d->runWithScene(scene);
        return true;
    }
};

TEST_F(WindowedRunner, AStillSceneIsDrawnOnceAndAMovingOneEveryFrame) {
    DrawCountApp still;
    double took = 0;
    EXPECT_EQ(run(still, &took), 0);
    EXPECT_GE(took, 0.55);
    // The first frame, and at most the frame of the end's call.
    EXPECT_GE(still.counter->draws, 1);
    EXPECT_LE(still.counter->draws, 2);

    DrawCountApp moving;
    moving.moving = true;
    EXPECT_EQ(run(moving), 0);
    // 0.6 s at 60 frames a second, with room for a slow machine.
    EXPECT_GE(moving.counter->draws, 15);
}

TEST_F(WindowedRunner, InputWakesAStillSceneAndIsDrawn) {
    DrawCountApp app;
    app.seconds = 0.6;
    // Pushed while the window sleeps; SDL's event queue takes events from any thread.
    std::thread key([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(run(app), 0);
    key.join();
    EXPECT_GE(app.counter->draws, 2);
    EXPECT_LE(app.counter->draws, 3);
}

TEST_F(WindowedRunner, WorkFromAnotherThreadWakesAStillSceneAndRunsOnTheWindowsThread) {
    DrawCountApp app;
    app.seconds = 15;  // the scene's own end is far off: the handed-over work ends the loop
    const std::thread::id windowThread = std::this_thread::get_id();
    std::atomic<bool> ranOnWindowThread{false};
    std::thread host([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        RunOnMainThread([&] {
            ranOnWindowThread = std::this_thread::get_id() == windowThread;
            Director::getInstance()->end();
        });
    });
    double took = 0;
    EXPECT_EQ(run(app, &took), 0);
    host.join();
    EXPECT_TRUE(ranOnWindowThread.load());
    EXPECT_LT(took, 5.0) << "the rest was cut short by the work, not by the scene's own wait";
}

// Without its pictures, sounds and font the game would show a black, silent window: it names the
// folder and fails before opening anything.
TEST_F(WindowedRunner, AMissingOrUnusableAssetFolderIsNamedAndFails) {
    std::filesystem::create_directories(dir_ / "empty");
    std::ofstream(dir_ / "file") << "x";
    struct Case {
        const char* name;
        std::string root;
        const char* says;
    } cases[] = {
        {"missing", (dir_ / "no-such-assets").string(), "does not exist"},
        {"empty", (dir_ / "empty").string(), "is empty"},
        {"a file", (dir_ / "file").string(), "is not a directory"},
    };
    for (const Case& c : cases) {
        ScriptedApp app;
        opt_.assetRoot = c.root;
        testing::internal::CaptureStderr();
        int code = run(app);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, kWindowNoAssets) << c.name;
        EXPECT_NE(err.find(c.root), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
        EXPECT_TRUE(app.touches.empty()) << c.name;
    }
    EXPECT_EQ(AssetRootProblem(PF_ASSET_DIR), "");
}

// An app whose screens all need a picture and a font.
class NeedsFiles : public ScriptedApp {
  public:
    std::vector<std::string> requiredAssets() const override {
        return {"font/font.ttf", "qvImage/sheet.png"};
    }
};

TEST_F(WindowedRunner, ARequiredPictureOrFontThatCannotServeIsNamedAndTheStartEnds) {
    namespace fs = std::filesystem;
    const fs::path root = dir_ / "assets";
    fs::create_directories(root / "font");
    fs::create_directories(root / "qvImage");
    const fs::path font = fs::path(PF_ASSET_DIR) / "font" / "font.ttf";
    const fs::path picture = fs::path(PF_ASSET_DIR) / "qvImage" / "game" / "game_card.png";
    // A copy of the file, or of its first half when cut.
    const auto copy = [](const fs::path& from, const fs::path& to, bool cutOff) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        if (cutOff) fs::resize_file(to, fs::file_size(from) / 2);
    };
    struct Case {
        const char* name;
        bool cutFont, cutPicture, removePicture;
        const char* says;
    } cases[] = {
        {"a cut-off picture", false, true, false, "qvImage/sheet.png cannot be decoded"},
        {"a missing picture", false, false, true, "qvImage/sheet.png is missing"},
        {"a cut-off font", true, false, false, "font/font.ttf cannot be opened"},
    };
    opt_.assetRoot = root.string();
    for (const Case& c : cases) {
        copy(font, root / "font" / "font.ttf", c.cutFont);
        copy(picture, root / "qvImage" / "sheet.png", c.cutPicture);
        if (c.removePicture) fs::remove(root / "qvImage" / "sheet.png");
        NeedsFiles app;
        testing::internal::CaptureStderr();
        const int code = run(app);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, kWindowNoAssets) << c.name;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        // Once (the picture library may add a line of its own).
        EXPECT_EQ(err.find("petalfold:"), err.rfind("petalfold:")) << c.name << ": " << err;
        EXPECT_TRUE(app.touches.empty()) << c.name << ": the game did not start";
    }
    // Whole files start the game.
    copy(font, root / "font" / "font.ttf", false);
    copy(picture, root / "qvImage" / "sheet.png", false);
    NeedsFiles app;
    EXPECT_EQ(run(app), 0);
}

}  // namespace

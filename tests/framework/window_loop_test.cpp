// The window loop driven one frame a call, as a browser's frame callback drives it: no wait for events
// between the calls, and the same drawing on demand.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "framework/render_context.h"
#include "framework/sdl_handles.h"
#include "framework/window_loop.h"
#include "test_support.h"

namespace {

using namespace fw;

// A node that counts how often the window draws it.
class Drawn : public Node {
  public:
    static Drawn* create() { return ReleasePool::adopt(new Drawn()); }
    int draws = 0;

  protected:
    void draw(RenderContext&, const Affine&, uint8_t, Color3B) override { ++draws; }
};

class WindowLoopSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "pf-window-loop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        options_.writableDir = dir_.string();
        options_.maxSeconds = 10;
        options_.framesPacedByCaller = true;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A scene with the counter, turning or still, that ends the director after `seconds`.
    void build(bool turning, float seconds) {
        app_.build = [this, turning, seconds] {
            Scene* scene = Scene::create();
            drawn_ = Drawn::create();
            scene->addChild(drawn_.get());
            if (turning) drawn_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
            drawn_->runAction(Sequence::create(
                {DelayTime::create(seconds), CallFunc::create([] { Director::getInstance()->end(); })}));
            return scene;
        };
    }
    // Calls step() every 15 ms (a little less than a frame interval, as a display's frames may come) until
    // the loop is over; the number of calls.
    int stepUntilOver(WindowLoop& loop, const std::function<void(int)>& beforeStep = {}) {
        int calls = 0;
        while (!loop.isOver() && calls < 2000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            if (beforeStep) beforeStep(calls);
            loop.step();
            ++calls;
        }
        return calls;
    }

    std::filesystem::path dir_;
    WindowOptions options_;
    fwtest::TestApp app_;
    RefPtr<Drawn> drawn_;
};

TEST_F(WindowLoopSteps, ATurningSceneIsDrawnAtEveryCallAndAStillOneOnlyWhenSomethingChanged) {
    build(true, 0.5f);
    {
        WindowLoop loop(app_, options_);
        ASSERT_EQ(loop.open(), 0);
        const int calls = stepUntilOver(loop);
        EXPECT_EQ(loop.exitCode(), 0);
        // Timers keep wall-clock time: the end came after about 0.5 s of calls.
        EXPECT_GE(calls, 20);
        EXPECT_LT(calls, 200);
        // Paced by the caller, no call is put off as early: nearly every one draws.
        EXPECT_GE(drawn_->draws, calls - 3) << calls << " calls";
    }
    build(false, 0.5f);
    {
        WindowLoop loop(app_, options_);
        ASSERT_EQ(loop.open(), 0);
        const int calls = stepUntilOver(loop);
        EXPECT_GE(calls, 20);
        // The first frame, and at most the frame of the end's call.
        EXPECT_GE(drawn_->draws, 1);
        EXPECT_LE(drawn_->draws, 2);
    }
}

TEST_F(WindowLoopSteps, EventsThatCameBetweenTwoCallsAreHandedToTheSceneAndDrawn) {
    build(false, 0.5f);
    std::vector<Vec2> touches;
    auto build = app_.build;
    app_.build = [&, build] {
        Scene* scene = build();
        TouchListener* t = TouchListener::create();
        t->onTouchBegan = [&touches](const Touch& touch, Event&) {
            touches.push_back(touch.getLocation());
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(t,
                                                                                              drawn_.get());
        return scene;
    };
    WindowLoop loop(app_, options_);
    ASSERT_EQ(loop.open(), 0);
    stepUntilOver(loop, [](int call) {
        if (call != 10) return;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 135;
        e.button.y = 720;
        SDL_PushEvent(&e);
    });
    // The 540 × 960 window shows the 1080 × 1920 design space.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 270, 1e-3);
    EXPECT_NEAR(touches[0].y, 480, 1e-3);
    // The first frame, the touch's and at most the end's.
    EXPECT_GE(drawn_->draws, 2);
    EXPECT_LE(drawn_->draws, 3);
}

TEST_F(WindowLoopSteps, AStillSceneWithABlinkingMarkRedrawsOnlyTheMarkAndShowsWhatAFullFrameShows) {
    // A background over the whole window, a card, and on it a mark that blinks for ever.
    auto picture = [](int w, int h, uint8_t alpha) {
        return Texture::decode(fwtest::makePng(w, h, [alpha](int x, int y) {
            return Color4B{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 3),
                           static_cast<uint8_t>(x + y), alpha};
        }));
    };
    RefPtr<Texture> background, card, mark;
    app_.build = [&] {
        background = picture(108, 192, 255);
        card = picture(144, 210, 255);
        mark = picture(60, 60, 200);
        Scene* scene = Scene::create();
        Sprite* bg = Sprite::createWithTexture(background.get());
        bg->setScale(10);
        bg->setPosition(540, 960);
        scene->addChild(bg);
        Sprite* c = Sprite::createWithTexture(card.get());
        c->setPosition(300, 400);
        scene->addChild(c);
        Sprite* m = Sprite::createWithTexture(mark.get());
        m->setPosition(72, 180);
        c->addChild(m);
        m->runAction(
            RepeatForever::create(Sequence::create({FadeOut::create(0.25f), FadeIn::create(0.25f)})));
        return scene;
    };
    options_.screenshotPath = (dir_ / "shot.png").string();
    options_.screenshotAfter = 0.7;
    options_.exitAfterScreenshot = true;
    WindowLoop loop(app_, options_);
    ASSERT_EQ(loop.open(), 0);
    const int calls = stepUntilOver(loop);
    EXPECT_GE(calls, 20);
    // The first frame in full, every later one in part.
    const KeptFrame::Counts drawn = loop.drawnFrames();
    EXPECT_EQ(drawn.full, 1u);
    EXPECT_GE(drawn.regions, static_cast<uint64_t>(calls - 5));

    // The window's last picture is the frame drawn in full, as the headless runner draws it.
    SurfacePtr shot(IMG_Load(options_.screenshotPath.c_str()));
    ASSERT_NE(shot, nullptr);
    SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(full.get()));
    {
        RenderContext ctx(renderer.get(), 540, 960, {1080, 1920});
        ctx.setOpaqueOutput(true);
        Director::getInstance()->render(ctx);
        SDL_RenderPresent(renderer.get());
    }
    SurfacePtr seen(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(seen->w, 540);
    ASSERT_EQ(seen->h, 960);
    int differing = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            auto px = [x, y](const SDL_Surface* s) {
                return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                         static_cast<ptrdiff_t>(y) * s->pitch)[x] &
                       0xffffffu;
            };
            differing += px(seen.get()) != px(full.get()) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowLoopSteps, ALoopThatNeverOpenedIsOverAndStepsNothing) {
    options_.assetRoot = (dir_ / "no-such-assets").string();
    options_.messagePrefix = "game: ";
    build(false, 0.5f);
    WindowLoop loop(app_, options_);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.open(), kWindowNoAssets);
    const std::string err = testing::internal::GetCapturedStderr();
    // The caller's prefix, then why.
    EXPECT_EQ(err.rfind("game: cannot start: ", 0), 0u) << err;
    EXPECT_TRUE(loop.isOver());
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(drawn_.get(), nullptr);
}

}  // namespace

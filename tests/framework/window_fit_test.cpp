// A window on a display of another size or shape: the window fitted into the display's usable area,
// the picture kept at its shape with bars beside it, and touches mapped through the same rectangle.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/window_fit.h"
#include "framework/window_loop.h"
#include "test_support.h"

namespace {

using namespace fw;

// Checks window geometry first as plain arithmetic on FitWindow, LetterboxRect and a View's
// frameToDesign, then through a whole WindowLoop on SDL's dummy display. The fixture stores a
// scene builder and common options; a test sets its own options_ and click_ and calls run(), which
// opens the loop and steps it until it ends. On the way the scene pushes one click and the loop
// saves a screenshot. The test then compares the recorded touch, in design coordinates, and the
// saved picture's size or pixels with the expected numbers.
TEST(WindowFit, AWindowTooLargeForTheAreaIsTheLargestOfItsShapeThatFitsCentredInIt) {
    struct Case {
        const char* name;
        int width, height;
        PixelRect area, expected;
    } cases[] = {
        {"fits: as asked, centred", 540, 960, {0, 0, 1280, 1024}, {370, 32, 540, 960}},
        {"too high", 720, 1280, {0, 0, 1280, 1024}, {352, 0, 576, 1024}},
        {"too wide", 2000, 500, {0, 0, 1280, 1024}, {0, 352, 1280, 320}},
        {"too large both ways", 16384, 16384, {0, 0, 1280, 1024}, {128, 0, 1024, 1024}},
        {"the usable area below a top panel", 720, 1280, {0, 28, 1920, 1052}, {664, 28, 592, 1052}},
        {"a second display to the right", 1080, 1920, {1920, 0, 1920, 1080}, {2576, 0, 608, 1080}},
        {"exactly the area", 1280, 1024, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        {"an area that says nothing", 540, 960, {0, 0, 0, 0}, {0, 0, 540, 960}},
        {"a very thin area keeps a pixel", 100, 10000, {0, 0, 1280, 50}, {639, 0, 1, 50}},
    };
    for (const Case& c : cases) {
        // The side that overflows most sets the scale and the other is rounded to the nearest
        // pixel: under the top panel the height becomes 1052, the width 720 * 1052 / 1280 =
        // 591.75, so 592, and x is (1920 - 592) / 2 = 664. The area's own origin is added, which
        // gives the second display 1920 + 656 = 2576.
        const PixelRect r = FitWindow(c.width, c.height, c.area);
        EXPECT_EQ(r, c.expected) << c.name << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(WindowFit, ThePictureKeepsItsShapeCentredWithBarsOnTwoSides) {
    struct Case {
        const char* name;
        int width, height;
        PixelRect expected;
    } cases[] = {
        {"the design's own shape", 540, 960, {0, 0, 540, 960}},
        {"wider: bars left and right", 900, 600, {281, 0, 338, 600}},
        {"taller: bars above and below", 540, 1200, {0, 120, 540, 960}},
        {"a landscape screen", 1280, 1024, {352, 0, 576, 1024}},
        {"an odd leftover goes to the far side", 541, 960, {0, 0, 540, 960}},
        {"a minimised window", 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // At 900 × 600 the height limits the picture: 600 * 1080 / 1920 = 337.5 rounds to 338, and
        // the left bar is (900 - 338) / 2 = 281. A zero-sized window still yields one pixel, so
        // the rectangle never has an empty side.
        const PixelRect r = LetterboxRect(c.width, c.height, 1080, 1920);
        EXPECT_EQ(r, c.expected) << c.name << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(WindowFit, ATouchIsMappedThroughThePartOfTheWindowThePictureIsDrawnIn) {
    View* view = View::create("test");
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ExactFit);
    view->setFrameSize(900, 600);
    const PixelRect drawn = LetterboxRect(900, 600, 1080, 1920);
    // The view gets the very rectangle the picture is drawn in, so its rounding to 338 columns
    // also enters the touch mapping.
    view->setFrameViewport({static_cast<float>(drawn.x), static_cast<float>(drawn.y),
                            static_cast<float>(drawn.width), static_cast<float>(drawn.height)});
    struct Case {
        float x, y;
        Vec2 design;
    } cases[] = {
        {281, 0, {0, 1920}},                     // the picture's top-left corner
        {619, 600, {1080, 0}},                   // its bottom-right corner
        {450, 300, {1080 * 169.f / 338, 960}},   // the window's middle
        {100, 300, {-181 * 1080.f / 338, 960}},  // on a bar: outside the design area, nothing is there
    };
    for (const Case& c : cases) {
        // Window y runs down and design y runs up, so the top edge maps to 1920. The x is taken
        // from the picture's left edge: (450 - 281) / 338 * 1080 = 540. Points on a bar are not
        // clamped, which is why x = 100 comes out negative.
        const Vec2 p = view->frameToDesign(c.x, c.y);
        EXPECT_NEAR(p.x, c.design.x, 1e-2) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.design.y, 1e-2) << c.x << "," << c.y;
    }
    // Without a viewport the whole window is the picture, as before.
    view->setFrameViewport({});
    const Vec2 p = view->frameToDesign(450, 300);
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
    // The view was handed to the release pool; a case run alone must not leave it there.
    ReleasePool::drain();
}

// A real (invisible) window: SDL's dummy video driver has one 1024 × 768 display.
class WindowOnADisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both drivers have to be chosen before run() opens the window, because SDL reads these
        // variables when it initialises.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "pf-window-fit-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // dir_ is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        options_.writableDir = dir_.string();
        options_.maxSeconds = 10;
        options_.screenshotPath = (dir_ / "shot.png").string();
        // Later than the click at 0.05 s, since the screenshot ends the loop and a touch after it
        // would not be recorded.
        options_.screenshotAfter = 0.2;
        options_.exitAfterScreenshot = true;
        // The scene: a white design area that records where touches land.
        app_.build = [this] {
            Scene* scene = Scene::create();
            DrawNode* white = DrawNode::create();
            white->drawSolidRect({0, 0}, {1080, 1920}, Color4F{1, 1, 1, 1});
            scene->addChild(white);
            TouchListener* t = TouchListener::create();
            // Returning true claims the touch. The location is already in design coordinates, so
            // it shows the result of the whole mapping.
            t->onTouchBegan = [this](const Touch& touch, Event&) {
                touches_.push_back(touch.getLocation());
                return true;
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(t, white);
            // Pushed from the running scene, when the window is open and the listener is
            // registered. click_ is read at that moment, so a test may set it any time before
            // run().
            white->scheduleOnce([this](float) { pushClick(); }, 0.05f, "click");
            return scene;
        };
    }
    void TearDown() override {
        // With an error_code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Sends a press without a release, in window pixels counted from the top left.
    void pushClick() const {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = click_.x;
        e.button.y = click_.y;
        SDL_PushEvent(&e);
    }
    int run() {
        WindowLoop loop(app_, options_);
        // A failed open returns its own code without stepping. On either path the loop is
        // destroyed before the test looks at the results.
        if (const int code = loop.open(); code != 0) return code;
        while (loop.step()) SDL_Delay(5);
        return loop.exitCode();
    }
    // The caller owns the surface and must free it; it is null when the picture is missing or
    // cannot be decoded.
    SDL_Surface* shot() { return IMG_Load((dir_ / "shot.png").string().c_str()); }
    static Color4B pixel(SDL_Surface* s, int x, int y) {
        Uint32 v = 0;
        // Rows are pitch bytes apart, which may be more than the width needs. Only the pixel's own
        // bytes are copied, so a 24-bit picture leaves the rest of v zero, and SDL_GetRGBA then
        // reports alpha 255. The caller must keep x and y inside the surface.
        std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Color4B c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    std::filesystem::path dir_;
    WindowOptions options_;
    fwtest::TestApp app_;
    SDL_Point click_{0, 0};
    std::vector<Vec2> touches_;
};

TEST_F(WindowOnADisplay, AWindowOfAnotherShapeShowsThePictureBetweenBarsAndMapsTouchesThroughIt) {
    options_.width = 1000;
    options_.height = 960;
    options_.keepAspect = true;
    options_.barColor = [] { return Color3B{22, 70, 44}; };
    // The picture is 540 wide from x 230: the window's pixel (230 + 270, 240) is design (540, 1440).
    click_ = {500, 240};
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(touches_.size(), 1u);
    EXPECT_NEAR(touches_[0].x, 540, 1e-3);
    EXPECT_NEAR(touches_[0].y, 1440, 1e-3);
    SDL_Surface* s = shot();
    ASSERT_NE(s, nullptr);
    // 960 is higher than the 768-pixel display, yet the size stands as asked because fitToDisplay
    // is not set.
    EXPECT_EQ(s->w, 1000);
    EXPECT_EQ(s->h, 960);
    // The probes sit on both sides of each edge: the picture covers columns 230 to 230 + 540 - 1 =
    // 769, so 229 and 770 must already be bar.
    struct Probe {
        int x, y;
        Color4B colour;
    } probes[] = {
        {0, 0, {22, 70, 44, 255}},        {229, 959, {22, 70, 44, 255}}, {230, 0, {255, 255, 255, 255}},
        {769, 959, {255, 255, 255, 255}}, {770, 480, {22, 70, 44, 255}}, {999, 959, {22, 70, 44, 255}},
    };
    for (const Probe& p : probes) {
        const Color4B c = pixel(s, p.x, p.y);
        EXPECT_EQ(c, p.colour) << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
    SDL_FreeSurface(s);
}

TEST_F(WindowOnADisplay, AWindowTooHighForTheDisplayIsFittedIntoItKeepingItsShape) {
    options_.width = 720;
    options_.height = 1280;
    options_.fitToDisplay = true;
    // 432 × 768 on the 1024 × 768 display: pixel (108, 192) is design (270, 1440).
    click_ = {108, 192};
    ASSERT_EQ(run(), 0);
    SDL_Surface* s = shot();
    ASSERT_NE(s, nullptr);
    // The display's height decides: 720 * 768 / 1280 = 432. The window itself shrinks to the
    // picture's shape, so there are no bars to subtract from the click.
    EXPECT_EQ(s->w, 432);
    EXPECT_EQ(s->h, 768);
    SDL_FreeSurface(s);
    ASSERT_EQ(touches_.size(), 1u);
    EXPECT_NEAR(touches_[0].x, 270, 1e-3);
    EXPECT_NEAR(touches_[0].y, 1440, 1e-3);
}

TEST_F(WindowOnADisplay, FullScreenIsTheDisplaysSizeAndThePictureKeepsItsShapeInIt) {
    options_.fullScreen = true;
    options_.keepAspect = true;
    // 432 × 768 in the middle of 1024 × 768: pixel (296 + 108, 192) is design (270, 1440).
    click_ = {404, 192};
    ASSERT_EQ(run(), 0);
    SDL_Surface* s = shot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 768);
    // No barColor is given here, so the bars are black. Column 295 is the last of the left bar,
    // (1024 - 432) / 2 = 296 columns wide.
    EXPECT_EQ(pixel(s, 295, 400), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(s, 296, 400), (Color4B{255, 255, 255, 255}));
    SDL_FreeSurface(s);
    ASSERT_EQ(touches_.size(), 1u);
    EXPECT_NEAR(touches_[0].x, 270, 1e-3);
    EXPECT_NEAR(touches_[0].y, 1440, 1e-3);
}

}  // namespace

/*
 * Drives the start screen through a real application launch, with no window and a host that only
 * records calls, and checks what is drawn, what the host is asked and when the menu takes over. A
 * test first decides whether a save file exists or how the host answers, then launches, since
 * launch itself takes one route or the other. From there stepTo moves game time to absolute
 * moments and the checks sit just before and just after each expected one. The profile singleton
 * outlives each test, so the fixture renews the directory and the channel around it and
 * writeSaveFile clears the record.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "bridge/exports/native_handlers.h"
#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "screens/scene_menu.h"
#include "screens/scene_start.h"
#include "shell/scene_navigation.h"

namespace {

using Kind = fw::AudioRecorder::Kind;

constexpr double kFrame = 1.0 / 60.0;
// Actions start on the update after they are made, so a step may land a frame
// or two after its nominal time; every check keeps this margin either side.
constexpr double kMargin = 3 * kFrame;
// The default button sound in the sound table.
constexpr int kButtonSoundIndex = 1;

// The application launched headless into the start screen, with a recording
// host and a fresh writable directory.
class StartScreen : public ::testing::Test {
  protected:
    // The channel goes in before launch, because launch already calls the host. The writable path
    // needs the runner, which owns the directory, and must be set before a test saves a profile.
    // The version text is read as a number during launch, so a test that wants another one changes
    // it before calling launch.
    void SetUp() override {
        host_ = std::make_shared<RecordingChannel>();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        VexoUtil::SetWritablePath(runner_->writableDir());
        AppManager::GetInstance()->appInfo.strings[2] = "100";
    }
    // The runner goes first, while the recording channel is still installed, so a host call made
    // as the application closes still has somewhere to go.
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }
    // A profile on disk, so that the start loads it.
    void writeSaveFile(std::int64_t money) {
        AppManager* app = AppManager::GetInstance();
        // Assigning through the base type clears only the saved record; the rest of the singleton,
        // such as the version text from SetUp, stays.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = money;
        app->m_lComMoney = 10000;
        app->m_iUserLevel = 3;
        app->m_bBGM = true;
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without a usable save file.
        ASSERT_EQ(app->Save(), 1);
        // Launch must read it back, not find it still in memory.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
    }
    // Null when the running layer is not the start screen, so each caller asserts the result
    // before using it. EXPECT is used here because ASSERT cannot stand in a function that returns
    // a value.
    CSceneStart* launch() {
        EXPECT_TRUE(runner_->launch());
        return dynamic_cast<CSceneStart*>(FindMainLayer());
    }
    // Takes a moment counted from launch, not a duration: at 0.35, stepTo(0.45) advances 0.1 s. A
    // moment already passed does nothing, so calls must come in rising order.
    void stepTo(double t) {
        if (t > runner_->now()) runner_->step(t - runner_->now());
    }
    // Plays of the button sound; the menu's own sounds are not counted.
    int plays() {
        const std::string button = AppManager::SoundFile(kButtonSoundIndex);
        int n = 0;
        for (const auto& e : runner_->sounds()) {
            // Matches the end of the path, whatever directory precedes it. The length test must
            // come first, or the unsigned subtraction would wrap for a path shorter than the name.
            n += e.kind == Kind::Play && e.path.size() >= button.size() &&
                 e.path.compare(e.path.size() - button.size(), button.size(), button) == 0;
        }
        return n;
    }
    bool saveFileExists() { return std::filesystem::exists(runner_->writableDir() + "/uCPetalfold.100"); }

    // Declared before the runner that is built on it, so it is destroyed after the runner.
    GameApplication app_;
    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

// Gives four bytes per pixel in the order red, green, blue, alpha, whatever the file's own format,
// which is what PixelOf relies on. The caller frees the surface; a file that does not load gives
// null.
SDL_Surface* LoadAsset(const std::string& relative) {
    SDL_Surface* raw = IMG_Load((std::string(PF_ASSET_DIR) + "/" + relative).c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Counts y from the top row and steps by the pitch, since a row may be padded beyond its width x 4
// bytes. There is no bounds check, so x and y must lie inside the picture.
fw::Color4B PixelOf(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Each colour may be off by 4, so 100 against 104 passes and 105 fails. Alpha is not compared, so
// callers must pick opaque points.
void ExpectNear(fw::Color4B got, fw::Color4B want, const std::string& where) {
    EXPECT_LE(std::abs(got.r - want.r), 4) << where;
    EXPECT_LE(std::abs(got.g - want.g), 4) << where;
    EXPECT_LE(std::abs(got.b - want.b), 4) << where;
}

TEST_F(StartScreen, BuildDrawsThePictureAndTheButtonAndFillsTheTouchTable) {
    AppManager::GetInstance()->appInfo.strings[2] = "123";
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(AppManager::GetInstance()->appVersion, 123);
    // Input only by touch: the back key has no listener here.
    EXPECT_NE(start->touchListener, nullptr);
    EXPECT_EQ(start->keyListener, nullptr);
    EXPECT_EQ(start->menuTable.pressed, -1);

    ASSERT_EQ(start->menuTable.count, 2);
    const S_SELECT_MENU& privacy = start->menuTable.menu[CSceneStart::kMenuPrivacy];
    ASSERT_NE(privacy.node, nullptr);
    EXPECT_EQ(privacy.node->getPosition(), (fw::Vec2{540, 200}));
    EXPECT_EQ(privacy.node->getContentSize(), (fw::Size{386, 108}));
    EXPECT_EQ(privacy.node->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
    // The touch area is 5 wider than the picture on the left and right: 540 - 193 - 5 = 342 and
    // 540 + 193 + 5 = 738. Vertically it fits exactly, 200 - 54 = 146 and 200 + 54 = 254.
    EXPECT_EQ((std::vector<int>{privacy.left, privacy.right, privacy.bottom, privacy.top}),
              (std::vector<int>{342, 738, 146, 254}));
    EXPECT_FLOAT_EQ(privacy.pressedScale, 0.95f);
    // This entry has no picture and covers the whole design area, the button included, so the
    // button works only because its entry is tried first.
    const S_SELECT_MENU& screen = start->menuTable.menu[CSceneStart::kMenuScreen];
    EXPECT_EQ(screen.node, nullptr);
    EXPECT_EQ((std::vector<int>{screen.left, screen.right, screen.bottom, screen.top}),
              (std::vector<int>{0, 1080, 0, 1920}));

    // The drawn screen is the intro picture with the button on it, pixel for
    // pixel where each is opaque.
    runner_->stepFrames(1);
    runner_->capture();
    SDL_Surface* intro = LoadAsset("qvImage/menu/intro_bg.jpg");
    SDL_Surface* button = LoadAsset("qvImage/menu/btn_privacy.png");
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(button, nullptr);
    // These points keep clear of the button, which spans x 347 to 733 and y 146 to 254. Design y
    // 100 is picture row 1819, and the added half aims at the middle of a pixel.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {540, 700}, {1000, 1800}, {200, 1650}}) {
        // Design y counts up from the bottom; the picture's rows from the top.
        ExpectNear(runner_->readDesignPixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                   PixelOf(intro, x, 1919 - y), "intro at " + std::to_string(x) + "," + std::to_string(y));
    }
    int checked = 0;
    for (auto [bx, by] : std::vector<std::pair<int, int>>{{193, 54}, {60, 54}, {330, 40}, {193, 20}}) {
        fw::Color4B want = PixelOf(button, bx, by);
        // A partly transparent pixel is drawn mixed with the intro behind it, so the file alone
        // does not tell its colour on screen.
        if (want.a != 255) continue;
        ++checked;
        // The button's top-left corner lies at design (347, 254).
        ExpectNear(runner_->readDesignPixel(static_cast<float>(347 + bx) + 0.5f,
                                            static_cast<float>(254 - by) - 0.5f),
                   want, "button at " + std::to_string(bx) + "," + std::to_string(by));
    }
    EXPECT_GT(checked, 0) << "no opaque pixel of the button was compared";
    SDL_FreeSurface(intro);
    SDL_FreeSurface(button);
}

TEST_F(StartScreen, WithASaveFileTheStepsRunInOrderAndTheMenuFollowsAfter2_7Seconds) {
    writeSaveFile(777777);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(AppManager::GetInstance()->m_lUserMoney, 777777);
    EXPECT_EQ(start->state, CSceneStart::kStateLoading);
    // A profile that loads settles the route, so the host is never asked for an earlier one.
    EXPECT_EQ(host_->Count("chkPrevSave"), 0u);

    struct Step {
        double at;
        const char* method;
    };
    // Moments since launch. The gaps are 0.1, 0.3 and 0.2 s, then 0.1 s more until input opens at
    // 0.7, and the two-second timer from there gives 2.7.
    const std::vector<Step> steps = {
        {0.1, "loadAcievement"}, {0.4, "GoogleLogin"}, {0.6, "AskNotificationPermission"}};
    for (const Step& s : steps) {
        stepTo(s.at - kMargin);
        EXPECT_EQ(host_->Count(s.method), 0u) << s.method << " before " << s.at;
        stepTo(s.at + kMargin);
        EXPECT_EQ(host_->Count(s.method), 1u) << s.method << " by " << s.at;
    }
    // Comparing the whole list also proves the order and that no other host call slipped in
    // between.
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"CallAppInfo", "loadAcievement", "GoogleLogin",
                                                          "AskNotificationPermission"}));
    EXPECT_EQ(start->state, CSceneStart::kStateLoading);
    stepTo(0.7 + kMargin);
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);
    // The choice is already 1 before any touch, the same value a touch on the picture leaves, so
    // the timer and the touch end alike.
    EXPECT_EQ(start->choice, 1);

    stepTo(2.7 - kMargin);
    EXPECT_EQ(FindMainLayer(), start);
    EXPECT_FALSE(fw::Director::getInstance()->isInTransition());
    stepTo(2.7 + kMargin);
    EXPECT_EQ(start->state, CVexoLayer::kStateLeaving);
    EXPECT_TRUE(fw::Director::getInstance()->isInTransition());
    // One margin covers a late start of the leaving, the second a late end of the fade.
    stepTo(2.7 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartScreen, TouchesWhileLoadingAreIgnored) {
    writeSaveFile(5000);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    // Still loading, and later between the host steps, before the screen
    // accepts input.
    for (double at : {0.05, 0.5, 0.7 - kMargin}) {
        // One touch for each table entry, the picture and then the button, at each moment; the
        // last is 0.65 s, just before input opens.
        stepTo(at);
        runner_->touch(100, 1500);
        runner_->touch(540, 200);
        EXPECT_EQ(start->state, CSceneStart::kStateLoading) << at;
        EXPECT_EQ(start->menuTable.pressed, -1) << at;
    }
    EXPECT_EQ(plays(), 0);
    EXPECT_EQ(host_->Count("CallPrivacy"), 0u);
    // Nothing was cut short: the menu still comes at its time.
    stepTo(2.7 - kMargin);
    EXPECT_EQ(FindMainLayer(), start);
    stepTo(2.7 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartScreen, PrivacyTouchOpensThePageAndTheMenuStillFollowsOnTime) {
    writeSaveFile(5000);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    stepTo(1.0);
    fw::Node* button = start->menuTable.menu[CSceneStart::kMenuPrivacy].node;
    // Press and release are sent apart so that the pressed state can be seen: the sound and the
    // shrinking belong to the press.
    runner_->touchDown(540, 200);
    EXPECT_EQ(start->menuTable.pressed, CSceneStart::kMenuPrivacy);
    EXPECT_FLOAT_EQ(button->getScale(), 0.95f);
    EXPECT_EQ(plays(), 1);
    // Where the finger is lifted does not matter.
    runner_->touchUp(900, 1700);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(start->menuTable.pressed, -1);
    EXPECT_EQ(host_->Count("CallPrivacy"), 1u);
    // Opening the page does not leave the screen, so the two-second timer started at 0.7 runs on
    // undisturbed.
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);

    stepTo(2.7 - kMargin);
    EXPECT_EQ(FindMainLayer(), start);
    stepTo(2.7 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartScreen, TouchElsewhereLeavesAtOnceAndTheTimerDoesNotFireAgain) {
    writeSaveFile(5000);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    // Late enough that a timer left running would fire during the fade.
    stepTo(2.5);
    // The single action is the timer, with 0.2 s left to run. Without this check, the zero after
    // the touch would prove nothing.
    ASSERT_EQ(start->getNumberOfRunningActions(), 1u);
    runner_->touch(100, 1500);
    EXPECT_EQ(start->state, CVexoLayer::kStateLeaving);
    EXPECT_EQ(start->choice, 1);
    // The pending two-second timer went with the touch.
    EXPECT_EQ(start->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(host_->Count("CallPrivacy"), 0u);
    fw::Director* d = fw::Director::getInstance();
    // The touch only asks for the scene change; a frame must pass before the director shows it as
    // a transition.
    runner_->stepFrames(1);
    EXPECT_TRUE(d->isInTransition());
    stepTo(2.5 + kCrossFadeSeconds + 2 * kMargin);
    CVexoLayer* menu = FindMainLayer();
    ASSERT_NE(dynamic_cast<CSceneMenu*>(menu), nullptr);
    stepTo(4.0);
    EXPECT_FALSE(d->isInTransition());
    // The same layer object as before shows that no second menu was built once the timer's old
    // moment, 2.7, had passed.
    EXPECT_EQ(FindMainLayer(), menu);
}

// Which entry a touch lands on: bounds are inclusive, and the point is cut
// toward zero before it is compared.
TEST_F(StartScreen, TouchPointsPickTheFirstEntryThatHoldsThem) {
    struct Case {
        float x, y;
        bool privacy;
    };
    // 738.9 is cut to 738 and still hits the button, while 341.9 becomes 341 and misses it. The
    // last two points are the corners of the whole-screen entry, whose bounds count as inside too.
    const std::vector<Case> cases = {
        {342, 146, true},     {738, 254, true},     {738.9f, 254.9f, true},
        {341.9f, 200, false}, {540, 145.9f, false}, {739, 200, false},
        {540, 255, false},    {0, 0, false},        {1080, 1920, false},
    };
    for (const Case& c : cases) {
        // A fresh launch per point: one touch may leave the screen.
        TearDown();
        // The new runner starts its time at zero again, so the moments below hold for every case.
        // The set made for the last case is left to the fixture's closing TearDown.
        SetUp();
        writeSaveFile(5000);
        CSceneStart* start = launch();
        ASSERT_NE(start, nullptr);
        stepTo(1.0);
        runner_->touch(c.x, c.y);
        EXPECT_EQ(host_->Count("CallPrivacy"), c.privacy ? 1u : 0u) << c.x << "," << c.y;
        // The state tells the entries apart: the button keeps the screen open, while the picture
        // behind it starts the leaving.
        EXPECT_EQ(start->state, c.privacy ? CVexoLayer::kStateInput : CVexoLayer::kStateLeaving)
            << c.x << "," << c.y;
    }
}

TEST_F(StartScreen, OutsideTheScreenATouchIsNotTaken) {
    writeSaveFile(5000);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    stepTo(1.0);
    // One step past the right edge at 1080, then one below the bottom edge at 0, so even the
    // whole-screen entry does not hold them.
    runner_->touch(1081, 500);
    runner_->touch(500, -1);
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);
    EXPECT_EQ(plays(), 0);
}

TEST_F(StartScreen, BackKeyDoesNothing) {
    writeSaveFile(5000);
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    // Pressed once while loading and once while input is open, since either state could treat the
    // key differently.
    stepTo(0.3);
    runner_->pressBack();
    stepTo(1.0);
    runner_->pressBack();
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);
    EXPECT_EQ(plays(), 0);
    EXPECT_FALSE(fw::Director::getInstance()->isEnding());
    stepTo(2.7 - kMargin);
    EXPECT_EQ(FindMainLayer(), start);
    stepTo(2.7 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartScreen, WithoutASaveFileAndNoAnswerTheIntroStays) {
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"CallAppInfo", "chkPrevSave"}));
    HostCall ask = host_->CallsTo("chkPrevSave").front();
    EXPECT_EQ(ask.classPath, "com/raduzov/assist/PrevSave");
    // The method takes nothing and returns nothing, so the answer can only come back through
    // nativeonPrevSave, at once or much later.
    EXPECT_EQ(ask.signature, "()V");
    // Far beyond the 2.7 s of the loaded route, so a timer that ran without an answer would have
    // shown itself.
    stepTo(10.0);
    runner_->touch(100, 1500);
    EXPECT_EQ(FindMainLayer(), start);
    EXPECT_EQ(start->state, CSceneStart::kStateLoading);
    EXPECT_EQ(host_->Calls().size(), 2u);
    EXPECT_FALSE(saveFileExists());
    EXPECT_EQ(plays(), 0);
}

TEST_F(StartScreen, WithoutASaveFileTheHostsNoMakesANewProfileAndTheStepsGoOn) {
    // The answer arrives inside the host call, so launch has already made the profile when it
    // returns. Zero with no data means there is no earlier profile.
    host_->Script("chkPrevSave", [](const HostCall&) {
        NativeHandlers::nativeonPrevSave(0, nullptr, 0);
        return HostAnswer{};
    });
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->m_lUserMoney, 10000);
    EXPECT_EQ(app->m_iUserLevel, 1);
    EXPECT_EQ(app->m_iSaveVer, 100);
    EXPECT_TRUE(saveFileExists());
    // The answer goes on at once, without the loaded route's 0.1 s.
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"CallAppInfo", "chkPrevSave", "loadAcievement"}));
    // The chain starts at 0 instead of 0.1, so every later moment is 0.1 s earlier: 0.3 for this
    // call, 0.6 for input and 2.6 for leaving.
    stepTo(0.3 - kMargin);
    EXPECT_EQ(host_->Count("GoogleLogin"), 0u);
    stepTo(0.3 + kMargin);
    EXPECT_EQ(host_->Count("GoogleLogin"), 1u);
    stepTo(0.6 + kMargin);
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);
    stepTo(2.6 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartScreen, WithoutASaveFileAnEarlierEditionsTextBecomesTheProfile) {
    host_->Script("chkPrevSave", [](const HostCall&) {
        // The text lives only until this lambda returns, so the handler must use or copy the bytes
        // during the call.
        std::string text = "OldStore_m_l유저머니=123456\n_m_iGameSpeed=1\n_m_bVibrate=1\n";
        NativeHandlers::nativeonPrevSave(1, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        return HostAnswer{};
    });
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->m_lUserMoney, 123456);
    // The old speed 1 arrives as 3 and the old vibrate 1 as off, so these two are converted, while
    // the money is taken over unchanged.
    EXPECT_EQ(app->m_iGameSpeed, 3);
    EXPECT_FALSE(app->m_bVibrate);
    EXPECT_TRUE(saveFileExists());
    EXPECT_EQ(host_->Count("loadAcievement"), 1u);
}

// The bridge keeps the answer's action after the screen is gone; a late or
// repeated answer must neither reach a freed screen nor start the steps again.
TEST_F(StartScreen, AnAnswerAfterTheFirstDoesNotRestartTheSteps) {
    host_->Script("chkPrevSave", [](const HostCall&) {
        NativeHandlers::nativeonPrevSave(0, nullptr, 0);
        return HostAnswer{};
    });
    CSceneStart* start = launch();
    ASSERT_NE(start, nullptr);
    stepTo(1.0);
    // This repeat comes while the start screen still exists; the one after 4.0 s comes when the
    // menu has replaced it.
    NativeHandlers::nativeonPrevSave(0, nullptr, 0);
    EXPECT_EQ(host_->Count("loadAcievement"), 1u);
    stepTo(2.6 + kCrossFadeSeconds + 2 * kMargin);
    ASSERT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
    stepTo(4.0);
    NativeHandlers::nativeonPrevSave(0, nullptr, 0);
    // Two frames give an action wrongly started by the late answer time to run before the count is
    // read.
    runner_->stepFrames(2);
    EXPECT_EQ(host_->Count("loadAcievement"), 1u);
}

}  // namespace

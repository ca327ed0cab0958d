// The whole game launched headless with the desktop host, as a player meets
// it: the menu enters without waiting for a cross-promotion, and its
// leaderboard and achievement buttons open the host's windows.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <memory>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "host/host_overlay.h"
#include "host_test_support.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "screens/scene_menu.h"
#include "screens/scene_menu_layout.h"
#include "shell/scene_navigation.h"

namespace {

using namespace hosttest;
namespace L = menu_layout;

constexpr double kFrame = 1.0 / 60.0;
// The start screen hands over after two seconds, through a fade.
constexpr double kToMenu = 2.6 + kCrossFadeSeconds + 4 * kFrame;

class MenuWithDesktopHost : public ::testing::Test {
  protected:
    void SetUp() override {
        // The profile lives for the process; every launch here is a first one.
        AppManager* app = AppManager::GetInstance();
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->prevSaveText.clear();
        CSceneMenu::crossShown = false;
    }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }
    // `cursor` set: the host answers GetCrossCursor with it instead.
    void launch(std::optional<int> cursor = std::nullopt) {
        channel_ = MakeDesktopChannel();
        if (cursor) channel_->OnInt("GetCrossCursor", [c = *cursor](const HostCall&) { return c; });
        recorder_ = std::make_shared<Recorder>(channel_);
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(recorder_);
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
        ASSERT_TRUE(runner_->launch());
        runner_->step(kToMenu);
        menu_ = dynamic_cast<CSceneMenu*>(FindMainLayer());
        ASSERT_NE(menu_, nullptr);
    }
    // The menu built again, as after a round: its entry runs once more.
    void reenter() {
        fw::Director::getInstance()->replaceScene(CSceneMenu::buildScene());
        runner_->stepFrames(1);
        menu_ = dynamic_cast<CSceneMenu*>(FindMainLayer());
        ASSERT_NE(menu_, nullptr);
    }
    // Seconds from the menu's building to the end of its slide-in.
    static constexpr double kSlideEnd = L::kAniDelay + L::kSlideSeconds;

    GameApplication app_;
    std::shared_ptr<InProcessChannel> channel_;
    std::shared_ptr<Recorder> recorder_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    CSceneMenu* menu_ = nullptr;
};

TEST_F(MenuWithDesktopHost, NoCrossPromotionMeansALaterEntryTakesInputAtTheEndOfItsSlide) {
    launch();
    runner_->step(1.0);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    EXPECT_EQ(recorder_->Count("CallNotice"), 1);
    EXPECT_EQ(recorder_->Count("CallCrossPop"), 0);
    reenter();
    runner_->step(kSlideEnd + 3 * kFrame);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    EXPECT_EQ(recorder_->Count("GetCrossCursor"), 2);
    EXPECT_EQ(recorder_->Count("CallCrossPop"), 0);
    EXPECT_EQ(recorder_->Count("CallNotice"), 1);
}

TEST_F(MenuWithDesktopHost, AHostWithACrossPromotionWouldHoldTheEntry) {
    // The same moment with a host that has a promotion to show: the menu is
    // still waiting, which is what the desktop's -1 spares the player.
    launch(0);
    runner_->step(1.0);
    reenter();
    runner_->step(kSlideEnd + 3 * kFrame);
    EXPECT_NE(menu_->state, CVexoLayer::kStateInput);
    runner_->step(L::kCrossDelay);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    EXPECT_EQ(recorder_->Count("CallCrossPop"), 2);
}

struct MenuButton {
    const char* name;
    float x, y;  // design point inside the button
    const char* method;
    const char* title;
};

class MenuHostButtons : public MenuWithDesktopHost, public ::testing::WithParamInterface<MenuButton> {};

TEST_P(MenuHostButtons, OpenTheHostsWindowWhichTakesTheNextTouch) {
    launch();
    runner_->step(1.0);
    ASSERT_EQ(menu_->state, CVexoLayer::kStateInput);
    const MenuButton& b = GetParam();
    runner_->touch(b.x, b.y);
    EXPECT_EQ(recorder_->Count(b.method), 1);
    HostOverlay* window = HostOverlay::Topmost();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(hasLabel(window, b.title));
    EXPECT_EQ(window->getParent(), menu_->getParent());
    const std::string shot = runner_->writableDir() + "/" + b.name + ".png";
    ASSERT_TRUE(runner_->screenshot(shot));
    // The window is drawn over the menu in the frame of the game's popups:
    // inside its edge lies the frame's deep blue, not the menu.
    const fw::Color4B c = runner_->readDesignPixel(76, 960);
    EXPECT_LT(c.r, 60);
    EXPECT_GT(c.b, c.r + 15);
    EXPECT_GT(c.b, c.g + 10);

    // The same button again is the window's touch, not the menu's.
    runner_->touch(b.x, b.y);
    EXPECT_EQ(HostOverlay::Topmost(), nullptr);
    EXPECT_EQ(recorder_->Count(b.method), 1);
    runner_->step(0.1);
    runner_->touch(b.x, b.y);
    EXPECT_EQ(recorder_->Count(b.method), 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuHostButtons,
                         ::testing::Values(MenuButton{"Leaderboard", 132, 158, "CallLeaderBoard", "순위표"},
                                           MenuButton{"Achievements", 336, 158, "CallAchievement", "업적"},
                                           MenuButton{"Store", 744, 158, "CallMarketBrowser",
                                                      "Petalfold Matgo"},
                                           MenuButton{"Share", 948, 158, "CallAppShare", "공유하기"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace

/*
 * Runs the whole game headless on the desktop host channel and checks how a launch builds the
 * profile and how the start screen gives way to the menu. Tests that import an earlier save write
 * that file into the runner's folder first, because launch() has already dealt with it when it
 * returns. Results are read from the AppManager singleton and from the running main layer. The
 * singleton outlives each test, so the fixture resets it before every launch.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "app/scene_navigation.h"
#include "bridge/host_bridge.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "host/host_overlay.h"
#include "host/host_texts.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "screens/scene_menu.h"
#include "screens/scene_start.h"

namespace {

// Three sixtieths of a second, 0.05 s, added to a deadline so that a change due at that moment has
// already happened: the check for 0.6 s is made at 0.65 s.
constexpr double kMargin = 3.0 / 60.0;

// The desktop game launched headless: its own host channel answers every
// operation the start screen uses, so the start never waits on the host.
class StartFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The profile lives for the process; every launch here is a first one.
        AppManager* app = AppManager::GetInstance();
        // Assigning through the base reference overwrites only the S_SAVE_DATA part; whatever
        // AppManager declares itself keeps its value from the previous test.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->prevSaveText.clear();
        CSceneMenu::crossShown = false;
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(MakeDesktopChannel());
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
    }
    void TearDown() override {
        // The runner goes first, so the channel is still installed while the game is taken down.
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }
    // Takes an absolute time on the runner's clock, not a duration: stepTo(1.0) at 0.65 steps 0.35
    // s, and a time already passed does nothing.
    void stepTo(double t) {
        if (t > runner_->now()) runner_->step(t - runner_->now());
    }
    std::string file(const std::string& name) { return runner_->writableDir() + "/" + name; }
    static bool hasLabel(fw::Node* node, const std::string& text) {
        if (auto* label = dynamic_cast<fw::Label*>(node); label && label->getString() == text) return true;
        for (const auto& child : node->getChildren())
            if (hasLabel(child.get(), text)) return true;
        return false;
    }

    // Declared before the runner that is built on it, so it is destroyed after the runner.
    GameApplication app_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

TEST_F(StartFlow, FirstLaunchMakesANewProfileAndReachesTheMenu) {
    ASSERT_TRUE(runner_->launch());
    auto* start = dynamic_cast<CSceneStart*>(FindMainLayer());
    ASSERT_NE(start, nullptr);
    AppManager* app = AppManager::GetInstance();
    // The desktop answered "no earlier data" within the launch.
    EXPECT_EQ(app->appVersion, 100);
    EXPECT_EQ(app->m_lUserMoney, 10000);
    EXPECT_EQ(app->m_iUserLevel, 1);
    EXPECT_TRUE(std::filesystem::exists(file("uCPetalfold.100")));
    EXPECT_TRUE(app->prevSaveText.empty());

    stepTo(0.6 + kMargin);
    EXPECT_EQ(start->state, CVexoLayer::kStateInput);
    // The start screen as the player sees it once it takes touches.
    const std::string shot = runner_->writableDir() + "/start_screen_headless.png";
    ASSERT_TRUE(runner_->screenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);

    stepTo(2.6 + kCrossFadeSeconds + 2 * kMargin);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
}

TEST_F(StartFlow, AnEarlierEditionsFileBecomesTheProfile) {
    {
        std::ofstream out(file(kDesktopPrevSaveFile), std::ios::binary);
        // The stream closes at the end of this block, so the text is written out before launch()
        // looks for it.
        out << "PrevStore_m_l유저머니=424242\n_m_i유저레벨=7\n_m_iGameSpeed=0\n";
    }
    ASSERT_TRUE(runner_->launch());
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->m_lUserMoney, 424242);
    EXPECT_EQ(app->m_iUserLevel, 7);
    // The file says 0, yet the profile ends up with 4: this value is not taken over as it stands.
    EXPECT_EQ(app->m_iGameSpeed, 4);
    ASSERT_TRUE(std::filesystem::exists(file("uCPetalfold.100")));

    // What was saved is the imported profile.
    static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
    // Memory was wiped just above, so 424242 and 7 can now come only from the saved file.
    ASSERT_EQ(app->Load(), 1);
    EXPECT_EQ(app->m_lUserMoney, 424242);
    EXPECT_EQ(app->m_iUserLevel, 7);
}

TEST_F(StartFlow, AnEmptyEarlierEditionsFileCountsAsNone) {
    { std::ofstream out(file(kDesktopPrevSaveFile), std::ios::binary); }
    ASSERT_TRUE(runner_->launch());
    EXPECT_EQ(AppManager::GetInstance()->m_lUserMoney, 10000);
    EXPECT_TRUE(std::filesystem::exists(file(kDesktopPrevSaveFile)));
}

TEST_F(StartFlow, AnEarlierEditionsFileIsReadUpToItsFirstZeroByte) {
    {
        std::ofstream out(file(kDesktopPrevSaveFile), std::ios::binary);
        static constexpr char kText[] = "_m_l유저머니=555\n_m_i유저레벨=3\n\0_m_l컴머니=999\n";
        // sizeof counts the embedded zero byte and the literal's own terminator; minus one drops
        // only the terminator. Streaming kText with << would stop at the embedded zero, and the
        // 999 behind it would never reach the file.
        out.write(kText, sizeof kText - 1);
    }
    ASSERT_TRUE(runner_->launch());
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->m_lUserMoney, 555);
    EXPECT_EQ(app->m_iUserLevel, 3);
    EXPECT_EQ(app->prevSaveText.find("컴머니"), std::string::npos) << app->prevSaveText;
}

TEST_F(StartFlow, AnEarlierEditionsFileStartingWithAZeroByteCountsAsNone) {
    {
        std::ofstream out(file(kDesktopPrevSaveFile), std::ios::binary);
        static constexpr char kText[] = "\0_m_l유저머니=555\n";
        out.write(kText, sizeof kText - 1);
    }
    ASSERT_TRUE(runner_->launch());
    // A new profile, not an empty import that would leave every field at zero.
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->m_lUserMoney, 10000);
    EXPECT_EQ(app->m_iUserLevel, 1);
    EXPECT_TRUE(app->prevSaveText.empty());
}

TEST_F(StartFlow, PrivacyButtonShowsTheStatementAndTheMenuStillFollows) {
    ASSERT_TRUE(runner_->launch());
    auto* start = dynamic_cast<CSceneStart*>(FindMainLayer());
    ASSERT_NE(start, nullptr);
    // One second falls between 0.6 s, when the screen takes touches, and 2.6 s, when it starts to
    // leave.
    stepTo(1.0);
    runner_->touch(540, 200);
    HostOverlay* page = HostOverlay::Topmost();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(hasLabel(page, HostTexts::kPrivacyTitle));
    EXPECT_EQ(FindMainLayer(), start);
    // The start's own timer still hands over to the menu; the statement
    // stays open over it until the player closes it.
    stepTo(2.6 + kCrossFadeSeconds + 2 * kMargin);
    auto* menu = dynamic_cast<CSceneMenu*>(FindMainLayer());
    ASSERT_NE(menu, nullptr);
    HostOverlay* carried = HostOverlay::Topmost();
    ASSERT_NE(carried, nullptr);
    EXPECT_TRUE(hasLabel(carried, HostTexts::kPrivacyTitle));
    // The statement now hangs beside the menu under the same parent, so it has moved along with
    // the change of screen.
    EXPECT_EQ(carried->getParent(), menu->getParent());
    runner_->pressBack();
    EXPECT_EQ(HostOverlay::Topmost(), nullptr);
    EXPECT_EQ(FindMainLayer(), menu);
}

}  // namespace

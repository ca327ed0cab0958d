/*
 * Drives the menu's popups by touch and back key, from opening to closing, and checks the menu's
 * state and the calls that reach the host. The fixture pins the clock, saves a profile and runs
 * the application through the start screen, so every test begins on a menu that accepts input with
 * an empty call log. Each popup is found as a child of the menu by its tag, and closing it must
 * both remove that child and return the menu to its input state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "framework/label.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "screens/layer_pop_menu.h"
#include "screens/layer_rank.h"
#include "screens/layer_record.h"
#include "screens/scene_menu.h"
#include "shell/scene_navigation.h"

namespace {

// The whole application, launched headless with a recording host on 24
// December 2026 and a saved profile, driven through the start screen to the
// menu and from there into each popup.
class MenuPopupsFlow : public ::testing::Test {
  protected:
    // The order matters: the clock is pinned and the profile saved before launch, since the start
    // screen loads the file, and the writable path is set before Save so that the file lands in
    // the runner's directory.
    void SetUp() override {
        pin_ = std::make_unique<WallClock::ScopedPin>(WallClock::FromLocal(2026, 12, 24, 12));
        host_ = std::make_shared<RecordingChannel>();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
        // A saved profile: the start screen loads it without asking the host.
        AppManager* app = AppManager::GetInstance();
        // AppManager is a singleton shared by all tests in the process; this assignment resets its
        // saved part only and leaves its other fields alone.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = 2000000;
        app->m_lComMoney = 1000000;
        app->m_iUserLevel = 2;
        app->m_iGameSpeed = 1;
        app->m_bBGM = true;
        // Indexed by year and month, both from zero: 10 is the index the ranking shows for 2026,
        // and 11 is December.
        app->m_lMonthIncome[10][11] = 5000000;
        ASSERT_EQ(app->Save(), 1);
        ASSERT_TRUE(runner_->launch());
        // Covers the start screen, the cross-fade and the menu's entry; the checks below fail if
        // the menu is not ready by then.
        runner_->step(2.6 + kCrossFadeSeconds + 1.6);
        menu_ = dynamic_cast<CSceneMenu*>(FindMainLayer());
        ASSERT_NE(menu_, nullptr);
        ASSERT_EQ(menu_->state, CVexoLayer::kStateInput);
        // Drops the calls made during startup, so the tests count only what the popups cause.
        host_->Clear();
    }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        pin_.reset();
        VexoUtil::SetWritablePath("");
    }
    // An empty PF_SCREENSHOT_DIR counts as unset, and the picture then goes to the runner's
    // directory.
    void shot(const std::string& name) {
        const char* dir = std::getenv("PF_SCREENSHOT_DIR");
        ASSERT_TRUE(
            runner_->screenshot((dir && *dir ? std::string(dir) : runner_->writableDir()) + "/" + name));
    }

    GameApplication app_;
    std::unique_ptr<WallClock::ScopedPin> pin_;
    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    // Borrowed from the running scene, so it is usable only while the menu stays the main layer.
    CSceneMenu* menu_ = nullptr;
};

TEST_F(MenuPopupsFlow, TheExitQuestionCancelsByBackKeyOrButtonAndQuitsThroughTheHost) {
    // Back key: the question opens; once open, the back key closes it again.
    runner_->pressBack();
    auto* pop = dynamic_cast<CLayerPopMenu*>(menu_->getChildByTag(CSceneMenu::kTagExitPopup));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->boxKind, CLayerPopMenu::kKindExit);
    EXPECT_EQ(menu_->state, CSceneMenu::kStateExitPopup);
    runner_->step(0.35);
    // The key closes the popup within this call, so no time is stepped before the check; the
    // button needs its delay.
    runner_->pressBack();
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);

    // "취소" closes it 0.3 s after the touch.
    runner_->pressBack();
    runner_->step(0.35);
    // Touches are in layout coordinates, not pixels of the 540 by 960 surface: the other button
    // lies at x 804.
    runner_->touch(276, 910);
    runner_->step(0.35);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);

    // "종료" asks the host to finish 0.5 s later.
    runner_->pressBack();
    runner_->step(0.35);
    shot("flow_exit_question.png");
    runner_->touch(804, 910);
    // The two steps bracket the delay: no request at 0.45 s, exactly one at 0.55 s.
    runner_->step(0.45);
    EXPECT_EQ(host_->Count("AppFinishRequest"), 0u);
    runner_->step(0.1);
    EXPECT_EQ(host_->Count("AppFinishRequest"), 1u);
    EXPECT_NE(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr) << "it waits for the host";
    EXPECT_EQ(menu_->state, CSceneMenu::kStateExitPopup);
}

TEST_F(MenuPopupsFlow, TheRankingOfDecember2026ShowsAndRequestsThisMonthsBoard) {
    std::vector<fw::Label*> labels;
    // Built with the application's own formatter, so the label is compared without repeating the
    // number format here.
    const std::string money = VexoUtil::SetDigitNumText(5000000, 1, 2, true, 1);
    bool menuShows = false;
    // Searches labels at any depth; a std::function is needed because the lambda calls itself by
    // name.
    std::function<void(fw::Node*)> walk = [&](fw::Node* n) {
        if (auto* l = dynamic_cast<fw::Label*>(n)) menuShows |= l->getString() == "이번달 수입 : " + money;
        for (const auto& c : n->getChildren()) walk(c.get());
    };
    walk(menu_);
    EXPECT_TRUE(menuShows) << "this month's income on the menu";

    runner_->touch(720, 1314);
    auto* rank = dynamic_cast<CLayerRank*>(menu_->getChildByTag(CSceneMenu::kTagRankPopup));
    ASSERT_NE(rank, nullptr);
    runner_->step(0.55);
    EXPECT_EQ(rank->curYearIndex, 10);
    // Month rows are 104 apart, so index 11 gives 1380 - 1144 + 52 = 288.
    runner_->touch(950, 1380 - 104 * 11 + 52);
    ASSERT_EQ(host_->CallsTo("CallLeaderBoard").size(), 1u);
    // The board number is the year times 100 plus the month: 2026 and 12 give 202612.
    EXPECT_EQ(host_->CallsTo("CallLeaderBoard")[0].Arg(0), 202612);
    shot("flow_ranking.png");
    runner_->pressBack();
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRankPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
}

TEST_F(MenuPopupsFlow, RecordsAndRatingInformationOpenAndClose) {
    runner_->touch(540, 158);
    ASSERT_NE(dynamic_cast<CLayerRecord*>(menu_->getChildByTag(CSceneMenu::kTagRecordPopup)), nullptr);
    runner_->step(0.55);
    shot("flow_records.png");
    runner_->touch(126, 294);
    runner_->step(0.35);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRecordPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);

    runner_->touch(1010, 1850);
    ASSERT_NE(menu_->getChildByTag(CSceneMenu::kTagRatingPopup), nullptr);
    EXPECT_EQ(menu_->state, CSceneMenu::kStateRatingInfo);
    runner_->step(0.1);
    runner_->touch(300, 700);
    runner_->step(0.35);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRatingPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    // Neither popup may request a ranking.
    EXPECT_TRUE(host_->CallsTo("CallLeaderBoard").empty());
}

}  // namespace

// Leaderboards and achievements sent through the bridge land in the desktop's
// database, and its windows show them.

#include <filesystem>
#include <fstream>

#include "bridge/jni_addon_data.h"
#include "bridge/platform_addon.h"
#include "host/score_catalog.h"
#include "host_test_support.h"

namespace {

using namespace hosttest;
namespace fs = std::filesystem;

class StoreService : public HostFixture {
  protected:
    std::string dbPath() const { return (fs::path(dir_) / kScoreDatabaseFile).string(); }
};

TEST_F(StoreService, ValuesSentThroughTheBridgeAreKept) {
    start();
    PlatformAddon::SendLeaderBoard(1, 250000);
    PlatformAddon::SendLeaderBoard(1, 90000);
    PlatformAddon::SendLeaderBoard(2, 17);
    // What the core sends above the cap arrives capped, and is kept so.
    PlatformAddon::SendLeaderBoard(6, UINT64_MAX);
    PlatformAddon::SendLeaderBoard(202612, 640000);
    PlatformAddon::SendAchievement(4, 3);
    PlatformAddon::SendAchievement(2, 10);
    JNIAddonData::saveAcievement();
    EXPECT_FALSE(services_->store().InBatch());

    ScoreStore& store = services_->store();
    EXPECT_EQ(store.Board(1)->best, 250000);
    EXPECT_EQ(store.Board(1)->last, 90000);
    EXPECT_EQ(store.Board(2)->best, 17);
    EXPECT_EQ(store.Board(6)->best, 9220000000000000000LL);
    EXPECT_EQ(store.Board(202612)->best, 640000);
    const auto achievements = store.Achievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].progress, 10);
    EXPECT_EQ(achievements[1].progress, 3);
    EXPECT_TRUE(fs::exists(dbPath()));
}

TEST_F(StoreService, IdsTheHostDoesNotKeepAreIgnored) {
    start();
    const int boards[] = {0, 7, -1, 202613, 202600, 99};
    for (int b : boards) PlatformAddon::SendLeaderBoard(b, 5);
    const int ids[] = {0, 27, -4};
    for (int id : ids) PlatformAddon::SendAchievement(id, 5);
    JNIAddonData::saveAcievement();
    EXPECT_TRUE(services_->store().Boards().empty());
    EXPECT_TRUE(services_->store().Achievements().empty());
}

TEST_F(StoreService, ValuesSurviveARestartOfTheGame) {
    start();
    PlatformAddon::SendLeaderBoard(3, 12);
    PlatformAddon::SendAchievement(5, 12);
    JNIAddonData::saveAcievement();
    // A new process: new services over the same data directory.
    scoped_.reset();
    services_.reset();
    auto again = std::make_shared<DesktopServices>();
    HostBridge::ScopedChannel channel(MakeDesktopChannel(again));
    EXPECT_EQ(again->store().Board(3)->best, 12);
    ASSERT_EQ(again->store().Achievements().size(), 1u);
    EXPECT_EQ(again->store().Achievements()[0].progress, 12);
}

// The window's game commits on a thread of its own: what a round sent is on disk once its commit
// is over, whoever reads the store next waits for that, and a commit asked for right before the
// end still lands.
TEST_F(StoreService, CommitsInTheBackgroundLandBeforeTheStoreIsReadOrClosed) {
    DesktopServicesConfig config;
    config.commitInBackground = true;
    start(config);
    for (int round = 1; round <= 20; ++round) {
        PlatformAddon::SendLeaderBoard(1, 1000u * static_cast<unsigned>(round));
        PlatformAddon::SendAchievement(2, round);
        JNIAddonData::saveAcievement();
    }
    EXPECT_FALSE(services_->store().InBatch()) << "the read waits for the commit";
    EXPECT_EQ(services_->store().Board(1)->best, 20000);
    EXPECT_EQ(services_->store().Board(1)->submissions, 20);

    PlatformAddon::SendLeaderBoard(3, 77);
    JNIAddonData::saveAcievement();
    // The end right after the request: the services go with the last channel holding them.
    scoped_.reset();
    recorder_.reset();
    std::weak_ptr<DesktopServices> gone = services_;
    services_.reset();
    ASSERT_TRUE(gone.expired());
    auto again = std::make_shared<DesktopServices>();
    HostBridge::ScopedChannel channel(MakeDesktopChannel(again));
    ASSERT_TRUE(again->store().Board(3).has_value());
    EXPECT_EQ(again->store().Board(3)->best, 77);
    EXPECT_EQ(again->store().Achievements()[0].progress, 20);
}

TEST_F(StoreService, ADamagedDatabaseIsKeptAsideAndPlayGoesOn) {
    {
        std::ofstream out(dbPath(), std::ios::binary);
        out << std::string(4096, '\x13');
    }
    start();
    PlatformAddon::SendLeaderBoard(4, 1);
    JNIAddonData::saveAcievement();
    EXPECT_TRUE(fs::exists(dbPath() + ".damaged"));
    EXPECT_EQ(fs::file_size(dbPath() + ".damaged"), 4096u);
    EXPECT_EQ(services_->store().Board(4)->best, 1);
    // The window works on the new database.
    PlatformAddon::CallLeaderBoard(0);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "1승"));
}

TEST_F(StoreService, LoadingAchievementsReportsASyncThatAsksForNoSave) {
    start();
    PlatformAddon::SendAchievement(1, 3);
    JNIAddonData::saveAcievement();
    const fs::path save = fs::path(dir_) / "uCPetalfold.100";
    ASSERT_FALSE(fs::exists(save));
    JNIAddonData::loadAcievement();
    // A sync report with a negative first value would have saved the profile.
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(StoreService, AllBoardsWindowListsEveryBoardAndClosesOnAClick) {
    start();
    PlatformAddon::SendLeaderBoard(1, 250000);
    PlatformAddon::SendLeaderBoard(4, 31);
    PlatformAddon::SendLeaderBoard(202611, 1000);
    PlatformAddon::SendLeaderBoard(202612, 2000);
    PlatformAddon::CallLeaderBoard(0);
    HostOverlay* window = overlay();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(hasLabel(window, "순위표"));
    for (int b : kFixedBoards) EXPECT_TRUE(hasLabel(window, BoardName(b))) << b;
    EXPECT_TRUE(hasLabel(window, BoardValueText(1, 250000)));
    EXPECT_TRUE(hasLabel(window, "31승"));
    EXPECT_TRUE(hasLabel(window, "기록 없음"));
    EXPECT_TRUE(hasLabel(window, "2026년 12월 수입"));
    EXPECT_TRUE(hasLabel(window, "2026년 11월 수입"));
    shot("leaderboard_all");
    // The click is the window's: the screen beneath never sees it.
    runner_->touch(100, 100);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(screenInput().touches, 0);
    runner_->touch(100, 100);
    EXPECT_EQ(screenInput().touches, 1);
}

struct OneBoard {
    int board;
    const char* title;
};

class OneBoardWindow : public StoreService, public ::testing::WithParamInterface<OneBoard> {};

TEST_P(OneBoardWindow, ShowsTheBoardsOwnRecordAndClosesOnTheBackKey) {
    start();
    const int board = GetParam().board;
    PlatformAddon::SendLeaderBoard(board, 700);
    PlatformAddon::SendLeaderBoard(board, 500);
    PlatformAddon::CallLeaderBoard(board);
    HostOverlay* window = overlay();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(hasLabel(window, GetParam().title));
    EXPECT_TRUE(hasLabel(window, BoardValueText(board, 700)));
    EXPECT_TRUE(hasLabel(window, BoardValueText(board, 500)));
    EXPECT_TRUE(hasLabel(window, "2회"));
    if (board == 202612) shot("leaderboard_month");
    runner_->pressBack();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(screenInput().backKeys, 0);
    runner_->pressBack();
    EXPECT_EQ(screenInput().backKeys, 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, OneBoardWindow,
                         ::testing::Values(OneBoard{1, "한 판 최고 획득 머니"},
                                           OneBoard{2, "한 판 최고 점수"},
                                           OneBoard{202612, "2026년 12월 수입"}),
                         [](const auto& tested) { return std::to_string(tested.param.board); });

TEST_F(StoreService, ABoardWithoutRecordsSaysSo) {
    start();
    PlatformAddon::CallLeaderBoard(2);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "아직 기록이 없습니다."));
}

TEST_F(StoreService, AchievementWindowShowsProgressAndWhatIsReached) {
    start();
    PlatformAddon::SendAchievement(1, 10);  // 10 rounds: reached
    PlatformAddon::SendAchievement(4, 2);   // 2 of a 3-win streak
    JNIAddonData::saveAcievement();
    PlatformAddon::CallAchievement();
    HostOverlay* window = overlay();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(hasLabel(window, "업적"));
    for (const AchievementInfo& a : Achievements()) EXPECT_TRUE(hasLabel(window, a.name)) << a.id;
    EXPECT_TRUE(hasLabel(window, "달성"));
    EXPECT_TRUE(hasLabel(window, "2 / 3"));
    EXPECT_TRUE(hasLabel(window, "0 / 50"));
    EXPECT_TRUE(hasLabel(window, "달성 1 / 26"));
    shot("achievements");
    // A click on the close control closes it as well as any other click.
    clickCloseControl();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(screenInput().touches, 0);
}

TEST_F(StoreService, WithoutAWritableDatabaseTheWindowsSaySo) {
    // A directory where the database should be: it cannot be opened or moved.
    fs::create_directories(fs::path(dir_) / kScoreDatabaseFile / "inside");
    start();
    PlatformAddon::SendLeaderBoard(1, 5);
    PlatformAddon::CallLeaderBoard(0);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "기록을 불러올 수 없습니다."));
    runner_->touch(10, 10);
    EXPECT_EQ(overlay(), nullptr);
}

}  // namespace

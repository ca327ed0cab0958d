// What the economy reports to the host, observed on a recording channel.

#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

// A host call reduced to its method and first two arguments, so that whole sequences can be
// compared with ==.
struct Sent {
    std::string method;
    std::int64_t a;
    std::int64_t b;
    bool operator==(const Sent&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison lists readable calls.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.method << "(" << s.a << ", " << s.b << ")";
}

class HostCallsTest : public ProfileTest {
  protected:
    void SetUp() override {
        // Fixes the ranking month so that results do not depend on the day of the run. Months
        // count from zero: 6 is July, sent as board 202407.
        app().rankYear = 2024;
        app().rankMonth = 6;
    }

    // Keeps the order in which the calls were made, so the tests check the sequence as well as the
    // contents.
    std::vector<Sent> Sends() const {
        std::vector<Sent> out;
        for (const HostCall& c : channel_->Calls()) out.push_back({c.method, c.Arg(0), c.Arg(1)});
        return out;
    }

    std::vector<Sent> Boards() const {
        std::vector<Sent> out;
        for (const Sent& s : Sends())
            if (s.method == "SendLeaderBoard") out.push_back(s);
        return out;
    }

    // Must stay declared before installed_, which is built from it; members are destroyed in
    // reverse order, so the scope ends while this pointer still holds the channel.
    std::shared_ptr<RecordingChannel> channel_ = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed_{channel_};
};

// The batch expected after a person's win. The second number of a row picks the value sent: 0 for
// games, 1 for wins, 2 for the winning streak. The ids skipped between 1 and 26 are the seven sent
// on a level-up.
std::vector<Sent> ResultAchievements(std::int64_t games, std::int64_t wins, std::int64_t streak) {
    const std::pair<int, int> rows[] = {{1, 0},  {2, 1},  {3, 0},  {4, 2},  {6, 0},  {7, 1},  {8, 2},
                                        {11, 0}, {12, 0}, {13, 1}, {14, 2}, {16, 0}, {17, 0}, {18, 1},
                                        {19, 2}, {22, 2}, {23, 0}, {24, 0}, {25, 1}};
    std::vector<Sent> out;
    for (auto [id, kind] : rows)
        out.push_back({"SendAchievement", id, kind == 0 ? games : kind == 1 ? wins : streak});
    out.push_back({"saveAcievement", 0, 0});
    return out;
}

TEST_F(HostCallsTest, FirstWinSendsEveryBoardThenTheAchievementBatch) {
    // setUserWinResult raises the wins and the streak itself, but takes the game count, the
    // balance and the total gain as already updated, so the test sets them beforehand.
    app().m_iTotalGames = 1;
    app().m_lUserMoney = 13000;
    app().m_lTotalGainMoney = 3000;
    app().resultMoney = 3000;
    app().resultPoints = 6;
    app().setUserWinResult();

    // Boards 1 and 2 carry the best gain and best score and appear because 3000 and 6 beat the
    // empty records. The monthly board's id is year * 100 + month: 2024 * 100 + 7.
    std::vector<Sent> want = {
        {"SendLeaderBoard", 4, 1},    {"SendLeaderBoard", 5, 13000}, {"SendLeaderBoard", 6, 3000},
        {"SendLeaderBoard", 1, 3000}, {"SendLeaderBoard", 2, 6},     {"SendLeaderBoard", 202407, 3000},
    };
    for (const Sent& s : ResultAchievements(1, 1, 1)) want.push_back(s);
    EXPECT_EQ(Sends(), want);
    for (const HostCall& c : channel_->CallsTo("SendLeaderBoard")) {
        EXPECT_EQ(c.classPath, "com/raduzov/assist/G");
        EXPECT_EQ(c.signature, "(IJ)V");
    }
}

TEST_F(HostCallsTest, WinWithoutANewRecordSendsOnlyTheRunningBoards) {
    // These bests are above the 2000 and 4 of this win, so boards 1 and 2 are left out.
    app().m_lBestGainMoney = 50000;
    app().m_lBestGainScore = 40;
    // Row 8 is 2024 - 2016 and column 6 is July. The monthly board sends the month's sum, 1000 +
    // 2000 = 3000, not this win alone.
    app().m_lMonthIncome[8][6] = 1000;
    app().m_iWin = 3;
    app().m_iTotalGames = 7;
    app().m_iWinStreak = 1;
    app().m_lUserMoney = 20000;
    app().m_lTotalGainMoney = 90000;
    app().resultMoney = 2000;
    app().resultPoints = 4;
    app().setUserWinResult();

    const std::vector<Sent> boards = {{"SendLeaderBoard", 4, 4},
                                      {"SendLeaderBoard", 5, 20000},
                                      {"SendLeaderBoard", 6, 90000},
                                      {"SendLeaderBoard", 202407, 3000}};
    EXPECT_EQ(Boards(), boards);
    const std::vector<Sent> all = Sends();
    // The four boards come first, so the achievements start at index 4. They carry the raised wins
    // (3 + 1) and streak (1 + 1).
    const std::vector<Sent> tail(all.begin() + 4, all.end());
    EXPECT_EQ(tail, ResultAchievements(7, 4, 2));
}

TEST_F(HostCallsTest, WinInDecember2026IsRecordedAndSentAsBoard202612) {
    app().rankYear = 2026;
    app().rankMonth = 11;
    app().m_lMonthIncome[10][11] = 400;
    app().resultMoney = 100;
    app().m_lUserMoney = 10100;
    app().m_lTotalGainMoney = 100;
    app().setUserWinResult();
    EXPECT_EQ(app().m_lMonthIncome[10][11], 500);
    EXPECT_EQ(app().fn_get_this_month_get_money(), 500);
    const std::vector<Sent> boards = Boards();
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(boards.empty());
    EXPECT_EQ(boards.back(), (Sent{"SendLeaderBoard", 202612, 500}));
}

TEST_F(HostCallsTest, WinInAYearWithoutARowSendsNoMonthlyBoard) {
    // The income table ends at 2031, so the win is neither added to a month nor sent as one. Board
    // 2 is missing as well because no points were set.
    app().rankYear = 2032;
    app().resultMoney = 100;
    app().m_lUserMoney = 10100;
    app().m_lTotalGainMoney = 100;
    app().setUserWinResult();
    const std::vector<Sent> boards = {{"SendLeaderBoard", 4, 1},
                                      {"SendLeaderBoard", 5, 10100},
                                      {"SendLeaderBoard", 6, 100},
                                      {"SendLeaderBoard", 1, 100}};
    EXPECT_EQ(Boards(), boards);
    EXPECT_EQ(channel_->Count("saveAcievement"), 1u) << "the achievements still follow";
    for (const auto& row : app().m_lMonthIncome)
        for (std::int64_t cell : row) EXPECT_EQ(cell, 0);
}

TEST_F(HostCallsTest, ComputersWinSendsNothing) {
    app().setComWinResult();
    EXPECT_TRUE(channel_->Calls().empty());
}

TEST_F(HostCallsTest, LevelUpSendsTheLevelBoardAndTheLevelAchievements) {
    app().m_iUserLevel = 8;
    app().m_lUserMoney = 50000;
    app().set_com_pasan();
    std::vector<Sent> want = {{"SendLeaderBoard", 3, 9}};
    // Every level achievement gets the new level as its value, and a single save closes the batch.
    for (int id : {5, 9, 10, 15, 20, 21, 26}) want.push_back({"SendAchievement", id, 9});
    want.push_back({"saveAcievement", 0, 0});
    EXPECT_EQ(Sends(), want);
}

TEST_F(HostCallsTest, PersonsBankruptcySendsNothing) {
    app().set_user_pasan();
    EXPECT_TRUE(channel_->Calls().empty());
}

TEST_F(HostCallsTest, ValuesAboveTheMoneyLimitAreSentCapped) {
    // Only a damaged record holds such values; the host still never sees
    // more than the limit, nor a negative amount.
    app().m_lUserMoney = std::numeric_limits<std::int64_t>::max();
    // The negative total tests the lower bound, sent as 0; the two maximum values test the upper
    // one.
    app().m_lTotalGainMoney = -5;
    app().resultMoney = std::numeric_limits<std::int64_t>::max();
    app().setUserWinResult();
    const std::vector<Sent> boards = Boards();
    // Entry 0 is the win count, so the capped amounts are at 1 to 3, and the list must be long
    // enough before they are read.
    ASSERT_GE(boards.size(), 4u);
    EXPECT_EQ(boards[1], (Sent{"SendLeaderBoard", 5, AppManager::kMoneyLimit}));
    EXPECT_EQ(boards[2], (Sent{"SendLeaderBoard", 6, 0}));
    EXPECT_EQ(boards[3], (Sent{"SendLeaderBoard", 1, AppManager::kMoneyLimit}));
}

// A plain TEST, since the fixture would install its recording channel. The level and the win must
// still be counted when there is no host to report to.
TEST(HostCallsWithoutChannel, EconomyRunsWithNoHostInstalled) {
    HostBridge::ScopedChannel none(nullptr);
    TempWritableDir dir;
    auto app = AppManagerTestPeer::Make();
    app->m_iUserLevel = 1;
    app->set_com_pasan();
    app->setUserWinResult();
    EXPECT_EQ(app->m_iUserLevel, 2);
    EXPECT_EQ(app->m_iWin, 1);
}

}  // namespace
}  // namespace profile_test

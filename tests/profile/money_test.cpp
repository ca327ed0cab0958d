/*
 * Checks the money and the statistics of a profile: adding and taking amounts, moving winnings
 * between the person and the computer, bankruptcy on either side, undoing a win by a push, and the
 * monthly income. The tests write the fields directly, call one step and compare the fields it
 * touches. Amounts have to stay between 0 and the limit, and counters must stop at the ends of
 * their type. The round's outcome reaches the statistics through resultMoney and resultPoints, and
 * rankYear and rankMonth pick the monthly cell.
 */
#include <limits>

#include "profile_test_support.h"

namespace profile_test {
namespace {

constexpr std::int64_t kLimit = AppManager::kMoneyLimit;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

using MoneyTest = ProfileTest;

TEST_F(MoneyTest, AddingToThePersonRaisesTheTotalsAndStopsAtTheLimit) {
    struct Case {
        std::int64_t user, totalGain, gain, add;
        std::int64_t wantUser, wantTotalGain, wantGain, wantBest;
    };
    // The best amount starts at 0 in each case, so a 0 in the last column shows that the call left
    // it alone. At kLimit - 10 the person gains just 10, yet both totals rise by the full 100.
    // Someone already at the limit gets nothing, and then the totals do not rise either.
    const Case cases[] = {
        {10000, 0, 0, 5000, 15000, 5000, 5000, 15000},
        {10000, 7, 3, 0, 10000, 7, 3, 0},                                   // nothing to add
        {10000, 7, 3, -50, 10000, 7, 3, 0},                                 // negative amounts are ignored
        {kLimit, 7, 3, 1, kLimit, 7, 3, 0},                                 // already at the limit
        {kLimit - 10, 0, 0, 100, kLimit, 100, 100, kLimit},                 // the sum stops at the limit
        {5, kLimit - 1, kLimit - 1, kMax, kLimit, kLimit, kLimit, kLimit},  // no total wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        app().m_lUserMoney = c.user;
        app().m_lTotalGainMoney = c.totalGain;
        app().m_lGainMoney = c.gain;
        app().m_lBestUserMoney = 0;
        app().fn_Add_User_Money(c.add);
        EXPECT_EQ(app().m_lUserMoney, c.wantUser);
        EXPECT_EQ(app().m_lTotalGainMoney, c.wantTotalGain);
        EXPECT_EQ(app().m_lGainMoney, c.wantGain);
        EXPECT_EQ(app().m_lBestUserMoney, c.wantBest);
    }
}

TEST_F(MoneyTest, BestMoneyHeldNeverGoesDown) {
    app().m_lUserMoney = 100;
    app().m_lBestUserMoney = 5000;
    // 100 + 100 = 200 stays below the best of 5000. The next call makes 10200, which replaces it.
    app().fn_Add_User_Money(100);
    EXPECT_EQ(app().m_lBestUserMoney, 5000);
    app().fn_Add_User_Money(10000);
    EXPECT_EQ(app().m_lBestUserMoney, 10200);
}

TEST_F(MoneyTest, TakingFromThePersonTakesAtMostWhatIsHeld) {
    struct Case {
        std::int64_t user, gain, lost, take;
        std::int64_t wantUser, wantGain, wantLost;
    };
    // Only what is really taken counts as lost: with 2000 held and 3000 asked, the loss is 2000.
    // In the second row the gain would fall to 1000 - 3000 = -2000 and is held at 0. The last row
    // starts from the lowest gain, where a plain subtraction would overflow.
    const Case cases[] = {
        {10000, 8000, 0, 3000, 7000, 5000, 3000},
        {10000, 1000, 5, 3000, 7000, 0, 3005},  // the gain since staking stops at 0
        {2000, 0, 0, 3000, 0, 0, 2000},         // more than held
        {0, 0, 0, 3000, 0, 0, 0},               // nothing held
        {500, 0, 0, -1, 500, 0, 0},
        {kMax, std::numeric_limits<std::int64_t>::min(), kLimit, kMax, 0, 0, kLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.take);
        app().m_lUserMoney = c.user;
        app().m_lGainMoney = c.gain;
        app().m_lTotalLostMoney = c.lost;
        app().fn_Del_User_Money(c.take);
        EXPECT_EQ(app().m_lUserMoney, c.wantUser);
        EXPECT_EQ(app().m_lGainMoney, c.wantGain);
        EXPECT_EQ(app().m_lTotalLostMoney, c.wantLost);
    }
}

TEST_F(MoneyTest, ComputerBalanceMovesWithinZeroAndTheLimit) {
    app().m_lComMoney = kLimit - 5;
    app().fn_Add_Com_Money(100);
    EXPECT_EQ(app().m_lComMoney, kLimit);
    app().fn_Add_Com_Money(100);
    EXPECT_EQ(app().m_lComMoney, kLimit);
    app().m_lComMoney = 300;
    app().fn_Del_Com_Money(1000);
    EXPECT_EQ(app().m_lComMoney, 0);
    // A balance of exactly 0 counts as bankrupt.
    EXPECT_TRUE(app().fn_Com_Pasan_Check());
}

TEST_F(MoneyTest, WinningsMoveOnlyWhatTheLoserHolds) {
    app().m_lUserMoney = 10000;
    app().m_lComMoney = 30000;
    // The result is the amount really moved, not the amount asked for: the computer holds 30000,
    // so 30000 of the 50000 change sides and the sum of both balances stays 40000.
    EXPECT_EQ(app().fn_Add_User_WinMoney(50000), 30000);
    EXPECT_EQ(app().m_lUserMoney, 40000);
    EXPECT_EQ(app().m_lComMoney, 0);
    EXPECT_TRUE(app().fn_Com_Pasan_Check());
    EXPECT_FALSE(app().fn_User_Pasan_Check());
    EXPECT_EQ(app().fn_Add_User_WinMoney(100), 0) << "a broke computer pays nothing";

    EXPECT_EQ(app().fn_Add_Com_WinMoney(45000), 40000);
    EXPECT_EQ(app().m_lUserMoney, 0);
    EXPECT_EQ(app().m_lComMoney, 40000);
    // What the person pays to the computer is also counted as lost money.
    EXPECT_EQ(app().m_lTotalLostMoney, 40000);
    EXPECT_TRUE(app().fn_User_Pasan_Check());
    EXPECT_EQ(app().fn_Add_Com_WinMoney(0), 0);
    EXPECT_EQ(app().fn_Add_Com_WinMoney(-5), 0);
}

TEST_F(MoneyTest, ComputerBankruptcyRaisesTheLevelRestakesAndSaves) {
    app().m_iUserLevel = 3;
    app().m_lUserMoney = 72000;
    app().m_lComMoney = 0;
    app().m_lGainMoney = 30000;
    app().m_lPointStake = 700;
    app().m_iLevelGames = 9;
    app().m_iLevelWin = 5;
    app().m_iLevelLose = 4;
    app().m_iComBankrupt = 2;
    app().set_com_pasan();

    EXPECT_EQ(app().m_iUserLevel, 4);
    EXPECT_EQ(app().m_iComBankrupt, 3);
    // The new stake of the computer is 10000 times the level after the rise, 4 * 10000. Staking
    // before raising the level would give 30000.
    EXPECT_EQ(app().m_lComMoney, 40000);
    EXPECT_EQ(app().m_lGainMoney, 0);
    // The money held at the rise is kept as the level money, the amount that set_user_pasan later
    // hands back.
    EXPECT_EQ(app().m_lUserLevelMoney, 72000);
    EXPECT_EQ(app().m_lPointStake, 100);
    EXPECT_EQ(app().m_iLevelGames, 0);
    EXPECT_EQ(app().m_iLevelWin, 0);
    EXPECT_EQ(app().m_iLevelLose, 0);

    // No Save is called here, so the values loaded below show that set_com_pasan saves by itself.
    auto saved = AppManagerTestPeer::Make();
    ASSERT_EQ(saved->Load(), 1);
    EXPECT_EQ(saved->m_iUserLevel, 4);
    EXPECT_EQ(saved->m_lComMoney, 40000);
}

TEST_F(MoneyTest, PersonBankruptcyRestoresTheLevelMoneyKeepsTheLevelAndSaves) {
    app().m_iUserLevel = 6;
    app().m_lUserLevelMoney = 25000;
    app().m_lUserMoney = 0;
    app().m_lComMoney = 95000;
    app().m_lGainMoney = 10;
    app().set_user_pasan();

    EXPECT_EQ(app().m_iUserBankrupt, 1);
    EXPECT_EQ(app().m_lUserMoney, 25000);
    // The computer is staked anew for level 6, 6 * 10000; its 95000 are replaced, not added to.
    EXPECT_EQ(app().m_lComMoney, 60000);
    EXPECT_EQ(app().m_lGainMoney, 0);
    EXPECT_EQ(app().m_iUserLevel, 6);
    auto saved = AppManagerTestPeer::Make();
    ASSERT_EQ(saved->Load(), 1);
    EXPECT_EQ(saved->m_lUserMoney, 25000);
}

TEST_F(MoneyTest, RestakeOfTheHighestLevelDoesNotOverflow) {
    app().m_iUserLevel = std::numeric_limits<std::int32_t>::max();
    app().set_com_money();
    // The product is 21474836470000, far above 32 bits, so the level must be widened before it is
    // multiplied.
    EXPECT_EQ(app().m_lComMoney, static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) * 10000);
    app().set_lv_up();
    EXPECT_EQ(app().m_iUserLevel, std::numeric_limits<std::int32_t>::max());
}

// One push: the money won in the last round, what the person holds now, and what goes back to the
// computer, which is the smaller of the two.
struct PushCase {
    std::int64_t won, held;
    std::int64_t wantBack;
};

class PushTest : public ProfileTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, GivesTheWinBackAndDoublesTheNextRound) {
    const PushCase c = GetParam();
    app().m_lUserMoney = c.held;
    app().m_lComMoney = 20000;
    app().m_iTotalGames = 10;
    app().m_iWin = 6;
    app().m_iWinStreak = 3;
    app().m_iBestWinStreak = 5;
    app().m_lMonthIncome[8][0] = 5000;
    app().resultMoney = c.won;
    // The count rises from 2 to 3, which takes the multiplier given by getIntValue(2) from 2^3 = 8
    // to 2^4 = 16.
    app().pushCount = 2;

    EXPECT_EQ(app().set_push(), c.wantBack);
    EXPECT_EQ(app().m_lUserMoney, c.held - c.wantBack);
    EXPECT_EQ(app().m_lComMoney, 20000 + c.wantBack);
    EXPECT_EQ(app().m_lTotalLostMoney, c.wantBack);
    // The pushed round is taken out of the statistics again: games, wins and the streak each go
    // down by one.
    EXPECT_EQ(app().m_iTotalGames, 9);
    EXPECT_EQ(app().m_iWin, 5);
    EXPECT_EQ(app().m_iWinStreak, 2);
    EXPECT_EQ(app().m_iBestWinStreak, 5) << "not a new best: kept";
    EXPECT_EQ(app().m_iPush, 1);
    EXPECT_EQ(app().pushCount.load(), 3);
    EXPECT_EQ(app().m_lMonthIncome[8][0], 5000) << "the monthly income is not undone";
}

// The cases are a win given back in full, one cut to the 3000 still held, one with nothing held,
// and a round that won nothing.
INSTANTIATE_TEST_SUITE_P(Amounts, PushTest,
                         ::testing::Values(PushCase{5000, 15000, 5000}, PushCase{5000, 3000, 3000},
                                           PushCase{5000, 0, 0}, PushCase{0, 9000, 0}));

TEST_F(MoneyTest, PushAfterANewBestStreakLowersTheBestToo) {
    app().m_iWinStreak = 8;
    app().m_iBestWinStreak = 8;
    // The flag says that the last win set the best streak, so undoing that win has to lower the
    // best from 8 to 7 as well. Without it the best is kept, as in the push cases above.
    app().newBestStreak = true;
    app().set_push();
    EXPECT_EQ(app().m_iWinStreak, 7);
    EXPECT_EQ(app().m_iBestWinStreak, 7);
}

TEST_F(MoneyTest, CountersAtTheEdgeOfTheirRangeDoNotWrap) {
    constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
    // Taking one from the lowest value would wrap to the highest, so the push has to leave these
    // counters where they are.
    app().m_iTotalGames = kMin32;
    app().m_iWin = kMin32;
    app().m_iWinStreak = kMin32;
    app().m_iPush = kMax32;
    app().set_push();
    EXPECT_EQ(app().m_iTotalGames, kMin32);
    EXPECT_EQ(app().m_iWin, kMin32);
    EXPECT_EQ(app().m_iPush, kMax32);

    app().m_iWin = kMax32;
    app().m_iLevelWin = kMax32;
    app().m_iWinStreak = kMax32;
    app().setUserWinResult();
    app().m_iLose = kMax32;
    // Set only after setUserWinResult, because a win puts the losing streak back to 0 and the edge
    // would not be tested.
    app().m_iLoseStreak = kMax32;
    app().setComWinResult();
    EXPECT_EQ(app().m_iWin, kMax32);
    EXPECT_EQ(app().m_iLose, kMax32);
    EXPECT_EQ(app().m_iLoseStreak, kMax32);
}

TEST_F(MoneyTest, StakeAndMonthlyBoardIds) {
    EXPECT_EQ(app().get_seed_money(1), 100);
    EXPECT_EQ(app().get_seed_money(57), 100);
    // The id is the year times 100 plus the month counted from 1: row 8 is 2016 + 8 = 2024 and
    // month 11 is December, giving 202412.
    EXPECT_EQ(app().get_leaderboard_id(8, 11), 202412);
    EXPECT_EQ(app().get_leaderboard_id(0, 0), 201601);
    EXPECT_EQ(app().get_leaderboard_id(10, 11), 202612);
    EXPECT_EQ(app().get_leaderboard_id(15, 0), 203101);
}

TEST_F(MoneyTest, ThisMonthsIncomeReadsTheCurrentRankingCell) {
    app().m_lMonthIncome[8][2] = 777;
    // 2024 - 2016 gives row 8, and rankMonth counts from 0 like the columns.
    app().rankYear = 2024;
    app().rankMonth = 2;
    EXPECT_EQ(app().fn_get_this_month_get_money(), 777);
    app().m_lMonthIncome[10][2] = 888;
    app().rankYear = 2026;
    EXPECT_EQ(app().fn_get_this_month_get_money(), 888) << "today's year has its row";
    // 2032 would be row 16 and 2015 row -1, both outside the rows 0 to 15. The answer is then 0
    // and no cell is read.
    app().rankYear = 2032;
    EXPECT_EQ(app().fn_get_this_month_get_money(), 0) << "a year without a row";
    app().rankYear = 2015;
    EXPECT_EQ(app().fn_get_this_month_get_money(), 0);
}

TEST_F(MoneyTest, WinStatisticsAndBestRecords) {
    app().rankYear = 2024;
    app().rankMonth = 5;
    app().resultMoney = 3000;
    app().resultPoints = 12;
    app().m_iLoseStreak = 4;
    app().setUserWinResult();
    EXPECT_EQ(app().m_iWin, 1);
    EXPECT_EQ(app().m_iLevelWin, 1);
    EXPECT_EQ(app().m_iWinStreak, 1);
    EXPECT_EQ(app().m_iLoseStreak, 0);
    EXPECT_EQ(app().m_iBestWinStreak, 1);
    // The streak flag is set even by the first win, unlike the flags for money and points below.
    EXPECT_TRUE(app().newBestStreak);
    EXPECT_EQ(app().m_lBestGainMoney, 3000);
    EXPECT_EQ(app().m_lBestGainScore, 12);
    EXPECT_FALSE(app().newBestMoney) << "the first win of a profile is no new record";
    EXPECT_FALSE(app().newBestScore);
    EXPECT_EQ(app().m_lMonthIncome[8][5], 3000);

    app().resultMoney = 9000;
    // 10 points are below the best of 12, so money and points are judged separately: this win sets
    // a record for one of them only.
    app().resultPoints = 10;
    app().setUserWinResult();
    EXPECT_TRUE(app().newBestMoney);
    EXPECT_FALSE(app().newBestScore);
    EXPECT_EQ(app().m_lBestGainScore, 12);
    // The cell adds up the wins of the month, 3000 + 9000.
    EXPECT_EQ(app().m_lMonthIncome[8][5], 12000);

    app().setComWinResult();
    EXPECT_EQ(app().m_iLose, 1);
    EXPECT_EQ(app().m_iLevelLose, 1);
    EXPECT_EQ(app().m_iWinStreak, 0);
    EXPECT_EQ(app().m_iLoseStreak, 1);
    // The two wins made a best of 2; the loss ends the running streak and leaves the best alone.
    EXPECT_EQ(app().m_iBestWinStreak, 2);
}

TEST_F(MoneyTest, MonthlyIncomeStopsAtTheLimitAndSkipsYearsWithoutARow) {
    app().rankYear = 2024;
    app().rankMonth = 11;
    app().m_lMonthIncome[8][11] = kLimit - 1;
    app().resultMoney = 100;
    app().setUserWinResult();
    EXPECT_EQ(app().m_lMonthIncome[8][11], kLimit);

    app().rankYear = 2032;
    // resultMoney is still 100, but 2032 has no row, so this win must not land in any cell; the
    // checks below cover the later rows and the cell filled before.
    app().setUserWinResult();
    for (int row = 9; row < 16; ++row)
        for (int m = 0; m < 12; ++m) EXPECT_EQ(app().m_lMonthIncome[row][m], 0);
    EXPECT_EQ(app().m_lMonthIncome[8][11], kLimit);
}

}  // namespace
}  // namespace profile_test

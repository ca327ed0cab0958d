/*
 * Checks what ending and starting a round do to the profile and the manager's counters. Most tests
 * fill the manager's win fields directly and call setGameResult, which keeps settlement apart from
 * scoring. The amount is score times money factor times stake, held to what the loser owns, and
 * the result and statistics are recorded along with it. Event payments move money by the same cap
 * without ending the round. init_start is the other half: it turns the counts left by earlier
 * rounds into factors for the next one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board_fixture.h"
#include "profile/wall_clock.h"
#include "profile_sandbox.h"

namespace {

// Player 0 is the person, with m_lUserMoney, and player 1 the computer, with m_lComMoney. Unless a
// test changes them they start with 100000 and 30000, at a stake of 100 per point.
class Settlement : public BoardFixture {
  protected:
    ProfileSandbox sandbox;
    AppManager* app = AppManager::GetInstance();

    void SetUp() override {
        BoardFixture::SetUp();
        ProfileSandbox::Reset(100000, 30000);
        // A count left by an earlier test would multiply the factors of this one.
        gm->nagariCount = 0;
        gm->firstPlayer = 0;
    }
    // This runs after a failed assertion too, so a pinned clock does not leak into the next test.
    void TearDown() override { WallClock::Unpin(); }

    // The mover wins with a fixed score and money factor.
    void Win(int player, int score, int moneyMulti) {
        // setGameResult takes the winner from current and the amounts from the win fields, so they
        // have to be set before the call. winDetail is left alone, which lets a test fill it
        // beforehand.
        gm->current = player;
        gm->winScore = score;
        gm->moneyMultiWin = moneyMulti;
        gm->totalMultiWin = moneyMulti;
        gm->setGameResult();
    }
};

struct SettleCase {
    const char* name;
    int winner;
    std::int64_t user, com;
    int score, multi;
    std::int64_t moved;
    // 0 if the person wins and 2 if the computer does, plus 1 when the loser is left with nothing.
    int kind;
};

class SettleCases : public Settlement, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleCases, MovesMoneyCappedAtTheLosersBalance) {
    const SettleCase& c = GetParam();
    ProfileSandbox::Reset(c.user, c.com);
    Win(c.winner, c.score, c.multi);
    EXPECT_EQ(app->resultMoney, c.moved) << c.name;
    EXPECT_EQ(app->resultKind, c.kind) << c.name;
    // What one side gains the other loses, so one sign serves both balances. resultPoints is not
    // capped: 50 x 10 stays 500 points, worth 50000, even when just 30000 can move.
    const std::int64_t sign = c.winner == 0 ? 1 : -1;
    EXPECT_EQ(app->m_lUserMoney, c.user + sign * c.moved) << c.name;
    EXPECT_EQ(app->m_lComMoney, c.com - sign * c.moved) << c.name;
    EXPECT_EQ(app->resultPoints, static_cast<std::int64_t>(c.score) * c.multi) << c.name;
    EXPECT_EQ(app->resultStake, 100);
    EXPECT_EQ(gm->gameResult, c.winner);
    EXPECT_EQ(gm->firstPlayer, c.winner);
    EXPECT_EQ(app->m_iTotalGames, 1);
    EXPECT_EQ(app->m_iLevelGames, 1);
    EXPECT_EQ(app->m_iWin, c.winner == 0 ? 1 : 0);
    EXPECT_EQ(app->m_iLose, c.winner == 1 ? 1 : 0);
}

// The cap is tried at its edge: 7 x 1 x 100 = 700 is exactly what the computer has, and the kind
// is 1 although nothing was cut off. A computer that is already broke pays 0 and still gives kind
// 1, so the kind follows the loser's final balance and not the amount moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettleCases,
    ::testing::Values(SettleCase{"person wins", 0, 100000, 30000, 10, 2, 2000, 0},
                      SettleCase{"person wins more than the computer holds", 0, 100000, 30000, 50, 10, 30000,
                                 1},
                      SettleCase{"person takes the computer's last coin", 0, 100000, 700, 7, 1, 700, 1},
                      SettleCase{"computer wins", 1, 100000, 30000, 7, 4, 2800, 2},
                      SettleCase{"computer wins all the person has", 1, 5000, 30000, 25, 8, 5000, 3},
                      SettleCase{"nothing to win", 0, 100000, 30000, 0, 4, 0, 0},
                      SettleCase{"computer already broke", 0, 100000, 0, 9, 1, 0, 1}),
    [](const auto& tested) {
        std::string name = tested.param.name;
        for (char& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(Settlement, HugeFactorsSaturateInsteadOfOverflowing) {
    // The points, about 4.6e18, fit in 64 bits, but times a stake of 1e9 they do not. The product
    // has to stop at the 64-bit limit, after which the computer's 9e18 is the cap. The person
    // starts with 1000 so that the new balance fits as well.
    ProfileSandbox::Reset(1000, 9000000000000000000LL);
    app->m_lPointStake = 1000000000;
    Win(0, 2147483647, 2147483647);
    EXPECT_EQ(app->resultPoints, 2147483647LL * 2147483647LL);
    EXPECT_EQ(app->resultMoney, 9000000000000000000LL);
    EXPECT_EQ(app->resultKind, 1);
    EXPECT_EQ(app->m_lComMoney, 0);
    gm->winScore = 2147483647;
    gm->moneyMultiWin = 2147483647;
    // This balance is just below the 64-bit limit of about 9.223e18, so getting it back shows that
    // the product stopped at the limit and did not wrap to something smaller.
    app->m_lComMoney = 9220000000000000000LL;
    EXPECT_EQ(gm->getGostopMoney(), 9220000000000000000LL);
}

TEST_F(Settlement, RecordsTheResultAndSaves) {
    gm->pushMulti = 4;
    // Set beforehand so that a settlement which leaves the flags untouched fails the checks below.
    app->newBestMoney = app->newBestScore = app->newBestStreak = true;
    app->roundInProgress = 1;
    gm->nagariCount = 2;
    // Entries 1 to 4 are the bright, animal, junk and go baks. A factor of 2 adds one to its
    // counter; the 1 for junk leaves that counter at 0.
    gm->winDetail[1] = 2;
    gm->winDetail[2] = 2;
    gm->winDetail[3] = 1;
    gm->winDetail[4] = 2;
    gm->current = 0;
    gm->winScore = 9;
    gm->totalMultiWin = 8;
    gm->moneyMultiWin = 32;
    gm->setGameResult();
    EXPECT_EQ(app->resultMoneyMulti, 32);
    EXPECT_EQ(app->resultTotalMulti, 8);
    EXPECT_EQ(app->resultScore, 9);
    EXPECT_EQ(app->resultPushMulti, 4);
    // 28800 is below the computer's 30000, so the cap does not come into play.
    EXPECT_EQ(app->resultMoney, 9 * 32 * 100);
    EXPECT_EQ(gm->nagariCount, 0);
    EXPECT_EQ(app->m_iBrightBak, 1);
    EXPECT_EQ(app->m_iAnimalBak, 1);
    EXPECT_EQ(app->m_iJunkBak, 0);
    EXPECT_EQ(app->m_iGoBak, 1);
    EXPECT_EQ(app->m_iWinStreak, 1);
    // The first win of a profile sets records without announcing them.
    EXPECT_FALSE(app->newBestMoney);
    EXPECT_FALSE(app->newBestScore);
    EXPECT_EQ(app->roundInProgress, 0);
    EXPECT_TRUE(sandbox.saved());
}

TEST_F(Settlement, ComputerWinCountsNoBaks) {
    // The factor is present, but the bak counters record the person's wins, so a computer win
    // leaves them alone.
    gm->winDetail[1] = 2;
    Win(1, 7, 1);
    EXPECT_EQ(app->m_iBrightBak, 0);
    EXPECT_EQ(app->m_iLoseStreak, 1);
    EXPECT_EQ(gm->firstPlayer, 1);
}

TEST_F(Settlement, PlayTimeIsAdded) {
    // The clock is pinned before timerStart so that the elapsed time is exactly the advance: 90000
    // milliseconds add 90 seconds to the 100 already recorded.
    WallClock::Pin(1760000000);
    app->m_lTotalPlayTime = 100;
    app->timerStart();
    WallClock::Advance(90 * 1000);
    Win(0, 7, 1);
    EXPECT_EQ(app->m_lTotalPlayTime, 190);
}

// A record read from a damaged file may hold any value: the round's counters
// and the play time stop at their limit instead of overflowing.
TEST_F(Settlement, CountersAtTheirLimitStayThere) {
    constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    app->m_iTotalGames = app->m_iLevelGames = kMax32;
    app->m_iBrightBak = app->m_iGoBak = app->m_iAnimalBak = app->m_iJunkBak = kMax32;
    app->m_lTotalPlayTime = kMax64;
    // All four baks have to apply in this win, or their counters would stay at the limit without
    // being put to the test.
    for (int k = 1; k <= 4; ++k) gm->winDetail[k] = 2;
    WallClock::Pin(1760000000);
    app->timerStart();
    WallClock::Advance(90 * 1000);
    Win(0, 7, 1);
    EXPECT_EQ(app->m_iTotalGames, kMax32);
    EXPECT_EQ(app->m_iLevelGames, kMax32);
    EXPECT_EQ(app->m_iBrightBak, kMax32);
    EXPECT_EQ(app->m_iGoBak, kMax32);
    EXPECT_EQ(app->m_iAnimalBak, kMax32);
    EXPECT_EQ(app->m_iJunkBak, kMax32);
    EXPECT_EQ(app->m_lTotalPlayTime, kMax64);
    EXPECT_EQ(app->resultMoney, 700);
}

TEST_F(Settlement, EventPaymentsMoveCappedMoney) {
    EXPECT_EQ(gm->getResultEventMoney(TURN_EVENT_DOUBLE_PPEOK), 1400);
    EXPECT_EQ(gm->getResultEventMoney(TURN_EVENT_NONE), 0);
    // setResultEvent returns what was really moved, and the balances run on from call to call:
    // 100000 + 700 - 1400 + 500 = 99800 for the person at the end.
    EXPECT_EQ(gm->setResultEvent(gm->getResultEventMoney(TURN_EVENT_FIRST_PPEOK), 0), 700);
    EXPECT_EQ(app->m_lUserMoney, 100700);
    EXPECT_EQ(app->m_lComMoney, 29300);
    EXPECT_EQ(gm->setResultEvent(1400, 1), 1400);
    EXPECT_EQ(app->m_lUserMoney, 99300);
    app->m_lComMoney = 500;
    EXPECT_EQ(gm->setResultEvent(700, 0), 500);
    EXPECT_EQ(app->m_lComMoney, 0);
    // A negative amount and an unknown player move nothing, which the final balance confirms.
    EXPECT_EQ(gm->setResultEvent(-700, 1), 0);
    EXPECT_EQ(gm->setResultEvent(700, 2), 0);
    EXPECT_EQ(app->m_lUserMoney, 99800);
}

TEST_F(Settlement, StopAndPresidentMoneyAreCappedByTheComputer) {
    gm->winScore = 10;
    gm->moneyMultiWin = 3;
    // Stop money follows the score, 10 x 3 x 100 = 3000, while president money counts 7 points
    // whatever winScore holds. Both calls just work out an amount: after the first capped answer
    // the computer's 1000 is still there for the second.
    EXPECT_EQ(gm->getGostopMoney(), 3000);
    EXPECT_EQ(gm->getPresidentMoney(), 7 * 100 * 3);
    app->m_lComMoney = 1000;
    EXPECT_EQ(gm->getGostopMoney(), 1000);
    EXPECT_EQ(gm->getPresidentMoney(), 1000);
}

TEST_F(Settlement, RoundStartTakesItsFactors) {
    // The fields get stale values so that init_start has to replace them. The counts 2 and 3
    // become the factors 4 and 8, while attendBonus is taken over as it stands.
    gm->firstPlayer = 1;
    gm->nagariCount = 2;
    app->pushCount = 3;
    app->attendBonus = 5;
    gm->askKind = 7;
    gm->dpiChoice = 2;
    gm->gameResult = 0;
    gm->players[0]->goCount = 3;
    gm->scoreSoundStep[0] = gm->scoreSoundStep[1] = 5;
    gm->take[1][0] = 7;
    gm->turnEvent = TURN_EVENT_FIRST_JJOK;
    gm->stealCount = 2;
    gm->init_start();
    EXPECT_EQ(gm->current, 1);
    EXPECT_EQ(gm->scoreSoundStep[0], 0);
    EXPECT_EQ(gm->scoreSoundStep[1], 0);
    // The last play of the previous round leaves nothing behind.
    EXPECT_EQ(gm->take[1][0], NO_CARD);
    EXPECT_EQ(gm->turnEvent, TURN_EVENT_NONE_PENDING);
    EXPECT_EQ(gm->stealCount, 0);
    EXPECT_EQ(gm->nagariMulti, 4);
    EXPECT_EQ(gm->pushMulti, 8);
    EXPECT_EQ(gm->attendMulti, 5);
    EXPECT_EQ(gm->askKind, -1);
    for (int arg : gm->askArg) EXPECT_EQ(arg, -1);
    EXPECT_EQ(gm->gameResult, -1);
    EXPECT_EQ(gm->dpiChoice, 0);
    EXPECT_EQ(gm->players[0]->goCount, 0);
    EXPECT_EQ(card->cursor, 50);
    EXPECT_TRUE(card->isClean());
    // The round factors reach the winner's evaluation.
    gm->setWinScoreInfo(1, 7);
    EXPECT_EQ(gm->winDetail[6], 4);
    // The new round has no goes or shakes yet, so 160 comes from the three round factors alone.
    EXPECT_EQ(gm->moneyMultiWin, 4 * 8 * 5);
}

TEST_F(Settlement, DrawnRoundsDoubleUntilADecidedRound) {
    // init_start reads the count without changing it, so draws in a row give 2 and then 4. The win
    // below sets the count back to 0.
    gm->nagariCount = 0;
    gm->init_start();
    EXPECT_EQ(gm->nagariMulti, 1);
    gm->nagariCount += 1;  // the table counts a drawn round
    gm->init_start();
    EXPECT_EQ(gm->nagariMulti, 2);
    gm->nagariCount += 1;
    gm->init_start();
    EXPECT_EQ(gm->nagariMulti, 4);
    Win(0, 7, 4);
    gm->init_start();
    EXPECT_EQ(gm->nagariMulti, 1);
}

TEST_F(Settlement, EngineIsWiredToTheProfile) {
    EXPECT_EQ(gm->app, AppManager::GetInstance());
    EXPECT_EQ(gm->card, CGameCard::GetInstance());
    EXPECT_EQ(gm->get_player(0), gm->players[0]);
    // An index beyond the two players gives null, which a caller has to check for.
    EXPECT_EQ(gm->get_player(2), nullptr);
}

}  // namespace

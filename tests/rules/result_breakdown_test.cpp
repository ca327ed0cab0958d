// The figures of a settled round as the result screen reads them: taken from
// the winner's evaluation, the factors that applied, and a payout stopped at
// the loser's money.

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "rules/result_breakdown.h"

namespace {

struct BreakdownCase {
    const char* name;
    int kwang, ten, line, pi, go, score;
    int detail[MULTI_DETAIL_COUNT];
    int push, attend;
    std::int64_t paid;
    // expected
    bool fixedScore;
    std::int64_t worth;
    bool capped;
};

class Breakdown : public BoardFixture, public ::testing::WithParamInterface<BreakdownCase> {};

TEST_P(Breakdown, ComesFromTheWinnersEvaluationAndTheMoneyMoved) {
    const BreakdownCase& c = GetParam();
    gm->winPlayer = PLAYER_USER;
    gm->winKwang = c.kwang, gm->winTen = c.ten, gm->winLine = c.line, gm->winPi = c.pi, gm->winGo = c.go;
    gm->winScore = c.score;
    int total = 1;
    for (int i = 0; i < MULTI_DETAIL_COUNT; ++i) total *= (gm->winDetail[i] = c.detail[i]);
    gm->totalMultiWin = total;
    gm->moneyMultiWin = total * c.push * c.attend;
    gm->pushMulti = c.push;
    gm->attendMulti = c.attend;
    gm->get_player(PLAYER_USER)->goCount = c.go;
    gm->get_player(PLAYER_USER)->shakeCount = 1;

    const S_RESULT_BREAKDOWN b = MakeResultBreakdown(*gm, c.paid, 100);
    EXPECT_EQ(b.fixedScore, c.fixedScore);
    EXPECT_EQ(b.score, c.score);
    if (c.fixedScore) {
        EXPECT_EQ(b.kwang + b.ten + b.line + b.pi + b.go, 0);
    } else {
        EXPECT_EQ(b.kwang, c.kwang);
        EXPECT_EQ(b.ten, c.ten);
        EXPECT_EQ(b.line, c.line);
        EXPECT_EQ(b.pi, c.pi);
        EXPECT_EQ(b.go, c.go);
    }
    int product = 1;
    for (int i = 0; i <= FACTOR_PRESIDENT; ++i) {
        EXPECT_EQ(b.factor[i], c.detail[i]) << "factor " << i;
        product *= b.factor[i];
    }
    EXPECT_EQ(product, gm->totalMultiWin);
    EXPECT_EQ(b.factor[FACTOR_PUSH], c.push);
    EXPECT_EQ(b.factor[FACTOR_ATTEND], c.attend);
    EXPECT_EQ(b.goCount, c.go);
    EXPECT_EQ(b.shakeCount, 1);
    EXPECT_EQ(b.worth, c.worth);
    EXPECT_EQ(b.paid, c.paid);
    EXPECT_EQ(b.capped, c.capped);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Breakdown,
    ::testing::Values(
        // 7 points, bright bak and one shake: 7 x 4 x 100.
        BreakdownCase{
            "BakAndShake", 3, 0, 4, 0, 0, 7, {1, 2, 1, 1, 1, 2, 1, 1}, 1, 1, 2800, false, 2800, false},
        // The same round against a loser holding 500.
        BreakdownCase{"Capped", 3, 0, 4, 0, 0, 7, {1, 2, 1, 1, 1, 2, 1, 1}, 1, 1, 500, false, 2800, true},
        // Three gos (x2, 3 points), junk bak, a drawn round before, pushed
        // once and a double attendance day: 10 x 2 x 2 x 2 x 2 x 2 x 100.
        BreakdownCase{
            "GosPushAttend", 0, 2, 0, 5, 3, 10, {2, 1, 1, 2, 1, 1, 2, 1}, 2, 2, 32000, false, 32000, false},
        // A president win: a fixed 7 points, nothing by class.
        BreakdownCase{"Event", 0, 0, 0, 0, 0, 7, {1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 700, true, 700, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

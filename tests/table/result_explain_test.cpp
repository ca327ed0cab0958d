// The words of the result's explanation, from a breakdown: every class, only
// the factors that applied, and the payout line for a winner and a loser.

#include <gtest/gtest.h>

#include "table/result_explain.h"

namespace {

// Baseline that the tests adjust: the class points add up to the score, 3 + 1 + 4 + 2 + 1 = 11,
// and 11 at a stake of 100 gives 1100. Worth and paid are equal, so no payout is cut short until a
// test changes them.
S_RESULT_BREAKDOWN Round() {
    S_RESULT_BREAKDOWN b;
    b.kwang = 3, b.ten = 1, b.line = 4, b.pi = 2, b.go = 1, b.score = 11;
    b.stake = 100;
    b.worth = b.paid = 1100;
    return b;
}

TEST(ResultExplain, PointsByClassOrAFixedScore) {
    EXPECT_EQ(result_explain::PointsLine(Round()), "광 3점 · 열끗 1점 · 띠 4점 · 피 2점 · 고 1점 = 11점");
    // With a fixed score the line gives only the total, with no classes listed.
    S_RESULT_BREAKDOWN event;
    event.fixedScore = true;
    event.score = 7;
    EXPECT_EQ(result_explain::PointsLine(event), "특수 승리 7점");
}

TEST(ResultExplain, OnlyTheFactorsThatApplied) {
    struct Case {
        const char* name;
        std::vector<std::pair<RESULT_FACTOR, int>> factors;
        int gos, shakes;
        const char* line;
    };
    // The expected total is the product of the factors shown, as in 2 x 2 x 4 = 16. Junk bak is
    // set before bright bak yet printed after it, so the order of the words does not follow the
    // order of setting.
    const Case cases[] = {
        {"none", {}, 0, 0, "배수 없음 = 1배"},
        {"baks and shake",
         {{FACTOR_JUNK_BAK, 2}, {FACTOR_BRIGHT_BAK, 2}, {FACTOR_SHAKE_BOMB, 4}},
         0,
         2,
         "광박 x2 · 피박 x2 · 흔들기/폭탄 2번 x4 = 16배"},
        {"gos, go bak, animal bak, drawn rounds, president",
         {{FACTOR_GO, 4},
          {FACTOR_GO_BAK, 2},
          {FACTOR_ANIMAL_BAK, 2},
          {FACTOR_NAGARI, 2},
          {FACTOR_PRESIDENT, 2}},
         4,
         0,
         "4고 x4 · 멍박 x2 · 고박 x2 · 나가리 x2 · 총통 x2 = 64배"},
        // The push and the attendance bonus have their own lines on the frame.
        {"push and attendance", {{FACTOR_PUSH, 2}, {FACTOR_ATTEND, 3}}, 0, 0, "배수 없음 = 1배"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh breakdown for each case keeps one case's factors out of the next.
        S_RESULT_BREAKDOWN b = Round();
        for (const auto& [f, v] : c.factors) b.factor[f] = v;
        b.goCount = c.gos;
        b.shakeCount = c.shakes;
        EXPECT_EQ(result_explain::FactorsLine(b), c.line);
    }
}

TEST(ResultExplain, APayoutStoppedAtTheLosersMoneySaysSo) {
    S_RESULT_BREAKDOWN b = Round();
    EXPECT_EQ(result_explain::CappedLine(b, true), "");
    // An empty capped line is left out of the list, not added as a blank entry.
    EXPECT_EQ(result_explain::Lines(b, true).size(), 2u);
    // 21600 is worded as 2만1600, that is 2 x 10000 + 1600, while 8600 stays plain digits.
    b.worth = 21600;
    b.paid = 8600;
    b.capped = true;
    EXPECT_EQ(result_explain::CappedLine(b, true), "상대의 돈이 모자라 2만1600냥 중 8600냥만 받았습니다");
    EXPECT_EQ(result_explain::CappedLine(b, false), "가진 돈이 모자라 2만1600냥 중 8600냥만 잃었습니다");
    const std::vector<std::string> lines = result_explain::Lines(b, false);
    // Stops the test here on a wrong size, since the next line reads index 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], result_explain::CappedLine(b, false));
}

}  // namespace

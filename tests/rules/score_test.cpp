/*
 * Checks how a captured pile becomes points and how those points are multiplied when a round is
 * won. The tests lay pictures into a player's piles with Pile, which adds to what is already
 * there, and then ask for the result. In the factor tests player 0 is the winner: both players'
 * point fields are refreshed first, then set_game_multi fills one factor per index and the two
 * products, totalMulti and moneyMulti. The last tests follow the same numbers through the manager
 * into its win fields.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using V = std::vector<int>;

// One pile and the points that a single card type must give for it. The name becomes the test's
// name, so it has to stay unique once other characters have turned into underscores.
struct PointCase {
    const char* name;
    V pile;  // pictures captured by player 0
    int type;
    int points;
};

class Points : public BoardFixture, public ::testing::WithParamInterface<PointCase> {};

TEST_P(Points, FromThePile) {
    const PointCase& c = GetParam();
    Pile(0, c.pile);
    EXPECT_EQ(gm->players[0]->get_score_by_type(c.type), c.points) << c.name;
}

// Animals and ribbons pay 1 from the fifth card, junk 1 from the tenth, and sets come on top:
// seven animals with the birds give 7 - 4 = 3 plus 5, so 8. In the case with picture 50, eight
// singles, 2 for picture 41 and 3 for picture 50 make 13 junk, and 13 - 9 = 4. The rain picture,
// 44, lowers three brights from 3 to 2 but costs nothing among four.
INSTANTIATE_TEST_SUITE_P(
    Cases, Points,
    ::testing::Values(
        PointCase{"two brights", {0, 8}, TYPE_KWANG, 0},
        PointCase{"three brights", {0, 8, 28}, TYPE_KWANG, 3},
        PointCase{"three with rain", {0, 8, 44}, TYPE_KWANG, 2},
        PointCase{"four brights", {0, 8, 28, 40}, TYPE_KWANG, 4},
        PointCase{"four with rain", {0, 8, 28, 44}, TYPE_KWANG, 4},
        PointCase{"five brights", {0, 8, 28, 40, 44}, TYPE_KWANG, 15},
        PointCase{"four animals", {16, 20, 24, 36}, TYPE_TEN, 0},
        PointCase{"five animals", {16, 20, 24, 36, 45}, TYPE_TEN, 1},
        PointCase{"birds alone", {4, 12, 29}, TYPE_TEN, 5},
        PointCase{"seven animals with birds", {4, 12, 29, 16, 20, 24, 36}, TYPE_TEN, 8},
        PointCase{"september animal counts", {32, 16, 20, 24, 36}, TYPE_TEN, 1},
        PointCase{"four ribbons", {1, 13, 21, 46}, TYPE_LINE, 0},
        PointCase{"five ribbons", {1, 13, 21, 33, 46}, TYPE_LINE, 1},
        PointCase{"red set", {1, 5, 9}, TYPE_LINE, 3},
        PointCase{"blue and grass sets", {21, 33, 37, 13, 17, 25}, TYPE_LINE, 2 + 3 + 3},
        PointCase{"plain ribbon only counts", {1, 5, 46, 13, 21}, TYPE_LINE, 1},
        PointCase{"nine junk", {2, 3, 6, 7, 10, 11, 14, 15, 18}, TYPE_PI, 0},
        PointCase{"ten junk", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, TYPE_PI, 1},
        PointCase{"eight single, a double, bonus 50", {2, 3, 6, 7, 10, 11, 14, 15, 41, 50}, TYPE_PI, 4},
        PointCase{"unknown type", {2}, 7, 0}),
    [](const auto& tested) {
        std::string name = tested.param.name;
        for (char& ch : name) {
            // Spaces and commas are not accepted in a generated test name. The cast is needed
            // because isalnum is undefined for a negative char.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(BoardFixture, ScoreBreakdownFields) {
    // Three brights with rain give 2, the birds 5, the red set 3 and two goes 2, so 12. Three
    // animals and three ribbons are too few to add anything by count.
    Pile(0, {0, 8, 44, 4, 12, 29, 1, 5, 9});
    gm->players[0]->goCount = 2;
    EXPECT_EQ(gm->players[0]->get_game_score(), 2 + 5 + 3 + 0 + 2);
    EXPECT_EQ(gm->players[0]->cntKwang, 3);
    EXPECT_EQ(gm->players[0]->bonusBird, 5);
    EXPECT_EQ(gm->players[0]->bonusRed, 3);
    EXPECT_EQ(gm->players[0]->bonusBlue, 0);
    EXPECT_EQ(gm->players[0]->get_eff_gwang(), 13);
    // The third argument puts animal picture 32 among the junk, where it counts 2. get_score_pi
    // runs before the read so that cntPi reflects the new card.
    Pile(0, {32}, true);
    gm->players[0]->get_score_pi();
    EXPECT_EQ(gm->players[0]->cntPi, 2);
}

// Factor indices: 0 goes, 1 bright bak, 2 animal bak, 3 junk bak, 4 go bak, 5 shakes, 6 drawn
// rounds, 7 president. Push and attend have no index here and enter moneyMulti but not totalMulti.
class Factors : public BoardFixture {
  protected:
    CGamePlayer* winner() { return gm->players[0]; }
    CGamePlayer* loser() { return gm->players[1]; }
    // Evaluates the winner at `score` after refreshing its point fields.
    void Evaluate(int score, int nagari = 1, int push = 1, int attend = 1) {
        // The loser is refreshed too, since the baks depend on what the loser holds. The score
        // passed on is independent of the pile, so a test can keep the pile and move the score
        // across 7.
        winner()->get_game_score();
        loser()->get_game_score();
        winner()->set_game_multi(loser(), score, nagari, push, attend);
    }
    int F(int index) const { return gm->players[0]->get_game_multi_detail(index); }
};

TEST_F(Factors, AllOneForAPlainWin) {
    Pile(0, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31});  // 16 junk: 7 points
    // The loser holds enough junk to escape the junk bak, so factor 3 stays 1 although the winner
    // scores with junk.
    Pile(1, {0, 34, 35, 38, 39, 42, 43, 47});                               // a bright and 9 junk
    Evaluate(7);
    for (int i = 0; i < MULTI_DETAIL_COUNT; ++i) EXPECT_EQ(F(i), 1) << i;
    EXPECT_EQ(winner()->totalMulti, 1);
    EXPECT_EQ(winner()->moneyMulti, 1);
    // Index 8 lies past the last factor and answers 0.
    EXPECT_EQ(F(8), 0);
}

TEST_F(Factors, GoFactor) {
    // The first two goes do not multiply; after that the factor is 2 to the power of goes minus 2,
    // so five goes give 8.
    const int expected[] = {1, 1, 1, 2, 4, 8, 16};
    for (int gos = 0; gos <= 6; ++gos) {
        winner()->goCount = gos;
        Evaluate(3);
        EXPECT_EQ(F(0), expected[gos]) << gos;
    }
    winner()->goCount = 60;
    Evaluate(3);
    EXPECT_EQ(F(0), 2147483647);
}

TEST_F(Factors, BrightBak) {
    Pile(0, {0, 8, 28});
    Evaluate(7);
    EXPECT_EQ(F(1), 2);
    Evaluate(6);
    EXPECT_EQ(F(1), 1);  // below 7 the baks never apply
    Pile(1, {40});
    Evaluate(7);
    EXPECT_EQ(F(1), 1);
    ResetBoard({});
    Pile(0, {0, 8});  // brights without bright points
    Evaluate(9);
    EXPECT_EQ(F(1), 1);
}

TEST_F(Factors, AnimalBak) {
    // Six animals with the birds are worth 2 + 5 = 7 points and still leave the factor at 1: the
    // seventh animal doubles, not the points.
    Pile(0, {4, 12, 29, 16, 20, 24});
    Evaluate(7);
    EXPECT_EQ(F(2), 1);
    Pile(0, {36});
    Evaluate(7);
    EXPECT_EQ(F(2), 2);
    Evaluate(6);
    EXPECT_EQ(F(2), 1);
}

TEST_F(Factors, JunkBakBoundaries) {
    // Ten junk give the winner the junk point this bak requires. It hits a loser with 1 to 7 junk
    // and spares an empty pile. Pictures 41 and 47 count 2 and picture 50 counts 3, so together
    // they make 7, and one more single makes 8.
    Pile(0, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19});
    struct Case {
        V loserPile;
        int factor;
    };
    const Case cases[] = {{{}, 1},
                          {{22}, 2},
                          {{22, 23, 26, 27, 30, 31, 34}, 2},
                          {{22, 23, 26, 27, 30, 31, 47}, 1},
                          {{41, 47, 50}, 2},
                          {{41, 47, 50, 22}, 1}};
    for (const Case& c : cases) {
        // The loser's junk slots are emptied by hand: Pile would add to the previous case, and
        // ResetBoard would take the winner's pile as well.
        for (auto& e : loser()->gainPi) e = S_GAIN_CARD{NO_CARD, 0};
        for (int pic : c.loserPile) loser()->insert_card_pi(Tag(pic), CARD_INFO[pic].value);
        Evaluate(7);
        EXPECT_EQ(F(3), c.factor) << loser()->get_pi_count(true, -1);
    }
    // No junk points of the winner: no junk bak.
    ResetBoard({});
    Pile(0, {2});
    Pile(1, {3});
    Evaluate(8);
    EXPECT_EQ(F(3), 1);
}

TEST_F(Factors, GoBak) {
    loser()->goCount = 1;
    Evaluate(7);
    EXPECT_EQ(F(4), 2);
    Evaluate(6);
    EXPECT_EQ(F(4), 1);
    loser()->goCount = 0;
    Evaluate(9);
    EXPECT_EQ(F(4), 1);
}

TEST_F(Factors, ShakesDrawnRoundsPresidentAndMoneyFactors) {
    winner()->shakeCount = 2;
    winner()->presidentMulti = 4;
    // Two shakes give 4, so the total is 4 x 8 x 4 = 128 and the money factor 128 x 2 x 3 = 768.
    Evaluate(3, 8, 2, 3);
    EXPECT_EQ(F(5), 4);
    EXPECT_EQ(F(6), 8);
    EXPECT_EQ(F(7), 4);
    EXPECT_EQ(winner()->totalMulti, 4 * 8 * 4);
    EXPECT_EQ(winner()->moneyMulti, 4 * 8 * 4 * 2 * 3);
    // A president factor of 0 counts as 1; taken literally it would wipe out the whole product.
    winner()->presidentMulti = 0;
    Evaluate(3);
    EXPECT_EQ(F(7), 1);
}

TEST_F(Factors, ProductsSaturateInsteadOfOverflowing) {
    winner()->goCount = 20;     // 2^18
    winner()->shakeCount = 20;  // 2^20
    winner()->presidentMulti = 1 << 20;
    // The factors in the total multiply to 2 to the 78th, more than 64 bits hold, so the product
    // has to be limited on the way and not just at the end.
    Evaluate(30, 1 << 20, 512, 10);
    EXPECT_EQ(winner()->totalMulti, 2147483647);
    EXPECT_EQ(winner()->moneyMulti, 2147483647);
    winner()->shakeCount = 40;
    Evaluate(3);
    EXPECT_EQ(F(5), 2147483647);
}

TEST_F(BoardFixture, GoThreshold) {
    // The first go needs 7 points. A go called at 8 raises the bar for the player on turn, so the
    // next needs 9, and a later call at 5 does not lower it. Player index 2 is refused.
    EXPECT_FALSE(gm->isGoScore(0, 6));
    EXPECT_TRUE(gm->isGoScore(0, 7));
    gm->current = 0;
    gm->playerSetGoSelect(8);
    EXPECT_FALSE(gm->isGoScore(0, 8));
    EXPECT_TRUE(gm->isGoScore(0, 9));
    gm->playerSetGoSelect(5);
    EXPECT_EQ(gm->players[0]->goScore, 8);
    EXPECT_FALSE(gm->isGoScore(2, 9));
}

TEST_F(BoardFixture, DrawnRoundAndPushFactors) {
    const int expected[] = {1, 2, 4, 8, 16};
    for (int n = 0; n < 5; ++n) {
        gm->nagariCount = n;
        EXPECT_EQ(gm->getNagariMulti(), expected[n]);
        EXPECT_EQ(gm->getPushMulti(n), expected[n]);
    }
    // A negative count is treated as none, and 40 would need 2 to the 40th, so it stops at the
    // 32-bit limit.
    gm->nagariCount = -3;
    EXPECT_EQ(gm->getNagariMulti(), 1);
    EXPECT_EQ(gm->getPushMulti(-1), 1);
    gm->nagariCount = 40;
    EXPECT_EQ(gm->getNagariMulti(), 2147483647);
    gm->nagariCount = 0;
}

TEST_F(BoardFixture, WinScoreInfoFromThePiles) {
    Pile(0, {0, 8, 28, 4, 12, 29, 16, 20, 24, 36});
    Pile(1, {22});
    CGamePlayer* p = gm->players[0];
    p->goCount = 4;
    // With a second argument of 0, setWinScoreInfo works from the player's own score and piles, so
    // score is filled in first.
    p->score = p->get_game_score();
    gm->pushMulti = 2;
    gm->attendMulti = 3;
    gm->setWinScoreInfo(0, 0);
    EXPECT_EQ(gm->winPlayer, 0);
    EXPECT_EQ(gm->winKwang, 3);
    EXPECT_EQ(gm->winTen, 3 + 5);
    EXPECT_EQ(gm->winBird, 5);
    EXPECT_EQ(gm->winGo, 4);
    EXPECT_EQ(gm->winScore, 3 + 8 + 4);
    // go 4, bright bak, animal bak, no junk points, go bak none.
    EXPECT_EQ(gm->winDetail[0], 4);
    EXPECT_EQ(gm->winDetail[1], 2);
    EXPECT_EQ(gm->winDetail[2], 2);
    EXPECT_EQ(gm->winDetail[3], 1);
    // 4 x 2 x 2 = 16; push 2 and attend 3 raise the money factor alone, to 96.
    EXPECT_EQ(gm->totalMultiWin, 16);
    EXPECT_EQ(gm->moneyMultiWin, 16 * 2 * 3);
}

TEST_F(BoardFixture, WinScoreInfoWithAFixedScore) {
    Pile(1, {0, 8, 28});
    // A score other than 0 replaces the one from the piles: player 1 holds three brights, yet
    // winKwang stays 0.
    gm->setWinScoreInfo(1, 21);
    EXPECT_EQ(gm->players[1]->score, 21);
    EXPECT_EQ(gm->winScore, 21);
    EXPECT_EQ(gm->winKwang, 0);
    EXPECT_EQ(gm->winPlayer, 1);
    EXPECT_EQ(gm->totalMultiWin, gm->players[1]->totalMulti);
}

}  // namespace

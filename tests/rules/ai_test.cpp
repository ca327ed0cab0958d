/*
 * Checks the computer player's choices: which card to play, which of two to take, whether to go,
 * and two that use no random number. The random choices seed the generator from the current second
 * plus aiCounter, which then goes up by one. The tests therefore pin the clock and either repeat
 * the draw by hand to get the exact answer or count outcomes over many seeds. The pin outlives a
 * test's fixture, so TearDown lifts it.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "profile/wall_clock.h"

namespace {

class ComputerOpponent : public BoardFixture {
  protected:
    void TearDown() override { WallClock::Unpin(); }
    // The number of cards dealt here is the bound of the card index: the tests below expect the
    // draw modulo 9 or 6 for hands of that size.
    void ComHand(int cards) {
        for (int i = 0; i < cards; ++i) gm->playerOwnSetTag(PLAYER_COM, Tag(i * 4), -1);
    }
};

TEST_F(ComputerOpponent, OneCardIsAlwaysTheFirst) {
    ComHand(1);
    for (int s = 0; s < 50; ++s) {
        WallClock::Pin(1760000000 + s);
        EXPECT_EQ(gm->getAICard(), 0);
    }
    // With no card dealt after the reset the answer is still 0, so an index of 0 does not prove
    // that there is a card to play.
    ResetBoard({});
    EXPECT_EQ(gm->getAICard(), 0);
}

TEST_F(ComputerOpponent, CardIndexStaysInTheHand) {
    ComHand(7);
    bool seen[7] = {};
    for (int s = 0; s < 400; ++s) {
        WallClock::Pin(1760000000 + s);
        const int index = gm->getAICard();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        seen[index] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

// Second 1760001234 and counter 41 give the seed 1760001275. Seeding with 99 just before the call
// shows that the decision ignores the generator's earlier state.
TEST_F(ComputerOpponent, EveryDecisionReseedsWithTimePlusCounter) {
    ComHand(9);
    WallClock::Pin(1760001234);
    gm->aiCounter = 41;
    Random::setSeed(1760001234 + 41);
    const int expected = Random::next() % 9;
    Random::setSeed(99);  // whatever ran before does not matter
    EXPECT_EQ(gm->getAICard(), expected);
    EXPECT_EQ(gm->aiCounter, 42);
    gm->getAISelCard(0);
    gm->getAIGo();
    EXPECT_EQ(gm->aiCounter, 44);
    // Neither of these draws a number.
    gm->getAIDpi();
    gm->getAIPresident();
    EXPECT_EQ(gm->aiCounter, 44);
}

// Each random decision seeds the generator with the second plus the counter
// and draws exactly one number from it.
TEST_F(ComputerOpponent, DecisionsDrawFromTheirOwnSeed) {
    const std::int64_t now = 1760002000;
    WallClock::Pin(now);
    ComHand(6);
    for (int counter : {0, 7, 123}) {
        for (int userScore : {2, 4, 6}) {
            gm->players[PLAYER_USER]->score = userScore;
            Random::setSeed(now + counter);
            const std::int32_t cardDraw = Random::next();
            // Each call raises the counter by one, so the three draws use counter, counter + 1 and
            // counter + 2. The calls below must keep the same order: card, selection, go.
            Random::setSeed(now + counter + 1);
            const std::int32_t sel = Random::next();
            Random::setSeed(now + counter + 2);
            const std::int32_t go = Random::next() % 100;
            // Above 4 points only draws from 90 up mean go, about one in ten; at exactly 4 it is
            // half of them, and below 4 it is certain.
            const bool expectGo = userScore > 4 ? go >= 90 : userScore == 4 ? go >= 50 : true;

            gm->aiCounter = counter;
            EXPECT_EQ(gm->getAICard(), cardDraw % 6) << counter;
            EXPECT_EQ(gm->getAISelCard(1), (sel % 1000) % 2) << counter;
            EXPECT_EQ(gm->getAIGo(), expectGo) << counter << " " << userScore;
            EXPECT_EQ(gm->aiCounter, counter + 3);
        }
    }
}

// The clock is not pinned, so either answer may come. The lowest int is written as a difference
// because 2147483648 does not fit an int literal.
TEST_F(ComputerOpponent, CounterWrapsInsteadOfOverflowing) {
    gm->aiCounter = 2147483647;
    const int answer = gm->getAISelCard(0);
    EXPECT_TRUE(answer == 0 || answer == 1);
    EXPECT_EQ(gm->aiCounter, -2147483647 - 1);
}

// With the second fixed, only the counter separates the 200 seeds.
TEST_F(ComputerOpponent, ChoicesWithinOneSecondDiffer) {
    WallClock::Pin(1760005000);
    int differing = 0;
    for (int i = 0; i < 100; ++i) {
        const int a = gm->getAISelCard(0);
        const int b = gm->getAISelCard(1);
        ASSERT_TRUE(a == 0 || a == 1);
        ASSERT_TRUE(b == 0 || b == 1);
        if (a != b) ++differing;
    }
    EXPECT_GT(differing, 10);
}

struct GoCase {
    int userScore;
    int minGo, maxGo;  // gos out of 1000 decisions
};

// The bounds leave room around the expected 500 gos at 4 points and 100 above it; below 4 no
// refusal is allowed.
TEST_F(ComputerOpponent, GoDependsOnThePersonsScore) {
    const GoCase cases[] = {{-3, 1000, 1000}, {0, 1000, 1000}, {3, 1000, 1000},
                            {4, 400, 600},    {5, 50, 160},    {12, 50, 160}};
    for (const GoCase& c : cases) {
        gm->players[PLAYER_USER]->score = c.userScore;
        int gos = 0;
        for (int i = 0; i < 1000; ++i) {
            WallClock::Pin(1760100000 + i * 13);
            gos += gm->getAIGo() ? 1 : 0;
        }
        EXPECT_GE(gos, c.minGo) << c.userScore;
        EXPECT_LE(gos, c.maxGo) << c.userScore;
    }
}

// The answer depends on the second modulo 1000: 499 gives false, 500 to 999 true, and 1760001000
// starts again at 0.
TEST_F(ComputerOpponent, PresidentByTheClock) {
    struct Case {
        std::int64_t now;
        bool playOn;
    };
    for (const Case& c : {Case{1760000000, false}, Case{1760000499, false}, Case{1760000500, true},
                          Case{1760000999, true}, Case{1760001000, false}}) {
        WallClock::Pin(c.now);
        EXPECT_EQ(gm->getAIPresident(), c.playOn) << c.now;
    }
}

TEST_F(ComputerOpponent, SeptemberAnimalIsAlwaysDoubleJunk) {
    EXPECT_TRUE(gm->getAIDpi());
}

}  // namespace

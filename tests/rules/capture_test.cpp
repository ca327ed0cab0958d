/*
 * Moves cards into the two capture piles and checks what follows: bright effects, set progress,
 * junk owed and stolen, turn events, player stats and questions. The tests call the manager's
 * methods one at a time instead of playing a turn, so each one sets `current`, `stealCount` or
 * `dpiChoice` itself when the method needs it. Cards are named by picture and turned into tags
 * through the fixture, whose SetUp empties the table before every test. Results are read from the
 * public fields of the manager, its players and the card table.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using V = std::vector<int>;
using Capture = BoardFixture;

// `brights` are captured in the order given, and `effect` is what `kwangEffect` must hold after
// the last one.
struct BrightCase {
    V brights;
    int effect;
};

TEST_F(Capture, BrightEffectFollowsTheBrightsHeld) {
    const BrightCase cases[] = {
        {{0}, 0},
        {{0, 8}, 0},
        {{0, 8, 28}, 3},
        {{0, 8, 44}, 2},
        {{0, 8, 28, 40}, 4},
        {{0, 8, 28, 44}, 4},
        {{0, 8, 28, 40, 44}, 5},
    };
    for (const BrightCase& c : cases) {
        // Without this reset the brights of the previous case would still lie in player 1's pile
        // and raise the count.
        ResetBoard({});
        for (int pic : c.brights) EXPECT_GE(gm->playerGainSetTag(1, Tag(pic), pic, TYPE_KWANG), 0);
        // Picture 44 is the rain bright: as one of three it lowers the effect from 3 to 2, but
        // among four it makes no difference.
        EXPECT_EQ(gm->kwangEffect, c.effect) << c.brights.size();
        EXPECT_TRUE(card->is_out_card_unit(c.brights.back()));
    }
}

// The return value is the entry's index in the pile, while the set counter moves separately.
// Ribbon 46 belongs to no set, so it lands at index 2 and the grass count stays at 2.
TEST_F(Capture, RibbonsAndBirdsAreTrackedAsSets) {
    EXPECT_EQ(gm->playerGainSetTag(0, Tag(13), 13, TYPE_LINE), 0);
    EXPECT_EQ(gm->playerGainSetTag(0, Tag(17), 17, TYPE_LINE), 1);
    EXPECT_EQ(card->jokbo[JOKBO_GRASS].pending, 1);
    EXPECT_EQ(gm->playerGainSetTag(0, Tag(46), 46, TYPE_LINE), 2);
    EXPECT_EQ(card->jokbo[JOKBO_GRASS].count, 2);
    EXPECT_EQ(gm->playerGainSetTag(1, Tag(29), 29, TYPE_TEN), 0);
    EXPECT_EQ(card->jokbo[JOKBO_BIRD].owner, 1);
    EXPECT_EQ(gm->players[0]->gainLine[2].value, 0);
    EXPECT_EQ(gm->kwangEffect, 0);
}

// With `dpiChoice` at 2 the September animal is filed as junk worth 2 and the bird set is not
// touched; with 1 it stays an animal. Other cards keep their catalogue type.
TEST_F(Capture, SeptemberAnimalAsDoubleJunk) {
    gm->dpiChoice = 2;
    EXPECT_EQ(gm->getGainType(Tag(32)), TYPE_PI);
    EXPECT_EQ(gm->gainTakenCard(0, Tag(32)), 0);
    EXPECT_EQ(gm->players[0]->gainPi[0].value, 2);
    EXPECT_EQ(card->jokbo[JOKBO_BIRD].state, 0);
    EXPECT_TRUE(card->is_out_card_unit(32));
    gm->dpiChoice = 1;
    EXPECT_EQ(gm->getGainType(Tag(32)), TYPE_TEN);
    EXPECT_EQ(gm->getGainType(Tag(44)), TYPE_KWANG);
    EXPECT_EQ(gm->getGainType(NO_CARD), -1);
}

TEST_F(Capture, CapturedBonusCardsOweJunk) {
    EXPECT_EQ(gm->gainTakenCard(0, Tag(50)), 0);
    EXPECT_EQ(gm->gainTakenCard(0, Tag(2)), 1);
    EXPECT_EQ(gm->stealCount, 1);
    // Bonus card 50 is worth 3 and picture 2 is worth 1, which makes 4.
    EXPECT_EQ(gm->players[0]->get_pi_count(true, -1), 4);
    EXPECT_FALSE(card->is_out_card_unit(48));
    // Tag 60 has no picture, 9 is no pile type and 2 is no player; each is refused with -1.
    EXPECT_EQ(gm->gainTakenCard(0, 60), -1);
    EXPECT_EQ(gm->playerGainSetTag(0, Tag(3), 3, 9), -1);
    EXPECT_EQ(gm->playerGainSetTag(2, Tag(3), 3, TYPE_PI), -1);
}

// A sweep takes an empty floor and at least one card still in the mover's hand. The three parts
// try both conditions met, a card on the floor, and an empty hand.
TEST_F(Capture, SweepNeedsCardsLeftInHand) {
    gm->current = 0;
    Hand(0, {5});
    EXPECT_TRUE(gm->checkSweep());
    EXPECT_EQ(gm->sweepFlag, 1);
    EXPECT_EQ(gm->stealCount, 1);

    gm->resetPlay();
    Floor(3, {12});
    EXPECT_FALSE(gm->checkSweep());

    ResetBoard({});
    EXPECT_FALSE(gm->checkSweep());
    EXPECT_EQ(gm->sweepFlag, 0);
}

TEST_F(Capture, TwoOwedJunkFromADoubleAndASingle) {
    gm->current = 0;
    Pile(1, {2, 41});
    gm->stealCount = 2;
    // The result is junk value, not a number of cards: the double 41 alone settles a debt of 2,
    // and the single stays behind.
    EXPECT_EQ(gm->stealOwedPi(), 2);
    EXPECT_EQ(PilePics(0, TYPE_PI), (V{41}));
    EXPECT_EQ(PilePics(1, TYPE_PI), (V{2}));
    EXPECT_EQ(gm->players[1]->getPiTag(0), Tag(2));
}

TEST_F(Capture, StealStopsWhenTheOpponentHasNoJunk) {
    gm->current = 1;
    Pile(0, {6});
    gm->stealCount = 3;
    // Three are owed but the pile holds one single, so the steal ends at 1.
    EXPECT_EQ(gm->stealOwedPi(), 1);
    EXPECT_EQ(PilePics(1, TYPE_PI), (V{6}));
    EXPECT_TRUE(PilePics(0, TYPE_PI).empty());
    EXPECT_EQ(gm->stealPi(1, 0, 1), -1);
    // Naming the same player on both sides takes nothing, even though player 1 now holds a card.
    EXPECT_EQ(gm->stealPi(1, 1, 1), -1);
}

TEST_F(Capture, StolenPileIsCompacted) {
    gm->current = 0;
    Pile(1, {2, 6, 41, 10});
    gm->stealCount = 2;
    gm->stealOwedPi();
    // The double (third entry) went; the rest closed up.
    EXPECT_EQ(PilePics(1, TYPE_PI), (V{2, 6, 10}));
    // Picture 10 moved down from index 3 to index 2.
    EXPECT_EQ(gm->players[1]->getPiTag(2), Tag(10));
}

// `result` is the code handed to `set_result_back_popup`; `event` is the `turnEvent` expected from
// it, with -1 for none.
struct EventStep {
    int result;
    int event;
};

struct EventCase {
    const char* name;
    std::vector<EventStep> turns;  // one entry per turn of the mover
    int ppeokCount;
};

class TurnEvents : public BoardFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(TurnEvents, FollowTheMoversTurns) {
    const EventCase& c = GetParam();
    gm->current = 1;
    for (size_t turn = 0; turn < c.turns.size(); ++turn) {
        // The order matters: the play is reset, the result is judged, and only then does the turn
        // counter go up, so the first step is judged while the counter is still 0.
        gm->resetPlay();
        gm->set_result_back_popup(c.turns[turn].result);
        EXPECT_EQ(gm->turnEvent, c.turns[turn].event) << c.name << " turn " << turn;
        gm->setTurnCnt();
    }
    EXPECT_EQ(gm->players[1]->ppeokCount, c.ppeokCount) << c.name;
    EXPECT_EQ(gm->players[0]->ppeokCount, 0);
}

// Ppeoks on turns 0, 1 and 2 give events 0, 1 and 4, whereas a third one with gaps between gives
// 3. A ppeok on the second turn counts for event 1 only if the first turn had one too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnEvents,
    ::testing::Values(EventCase{"ppeoks on the first three turns", {{1, 0}, {1, 1}, {1, 4}}, 3},
                      EventCase{"third ppeok later", {{1, 0}, {-1, -1}, {1, -1}, {-1, -1}, {1, 3}}, 3},
                      EventCase{"two in a row later pay nothing", {{-1, -1}, {-1, -1}, {1, -1}, {1, -1}}, 2},
                      EventCase{"second turn ppeok alone", {{-1, -1}, {1, -1}, {1, -1}}, 2},
                      EventCase{"first ttadak", {{2, 2}, {2, -1}}, 0},
                      EventCase{"first jjok", {{0, 6}, {0, -1}}, 0},
                      EventCase{"self ppeok is no ppeok", {{100, -1}, {101, -1}}, 0}),
    [](const auto& tested) {
        std::string name = tested.param.name;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores, so spaces are replaced.
            // The cast is needed because `isalnum` is undefined for negative `char` values.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(Capture, StreakCountsOnlyConsecutivePpeoks) {
    gm->current = 0;
    CGamePlayer* p = gm->players[0];
    gm->set_result_back_popup(1);
    EXPECT_EQ(p->ppeokStreak, 1);
    gm->setTurnCnt();
    gm->set_result_back_popup(0);
    // Another result ends the streak, but the total for the round stays.
    EXPECT_EQ(p->ppeokStreak, 0);
    EXPECT_EQ(p->ppeokCount, 1);
    EXPECT_EQ(gm->getTurnCnt(), 1);
}

TEST_F(Capture, EventScores) {
    // Indexed by event number: the ppeok events 0, 1 and 4 from the turn cases pay 7, 14 and 21.
    const int expected[] = {7, 14, 7, 7, 21, 7, 7, 0, 7};
    for (int e = 0; e < TURN_EVENT_COUNT; ++e) EXPECT_EQ(gm->getEventScore(e), expected[e]) << e;
    EXPECT_EQ(gm->getEventScore(-1), 0);
    EXPECT_EQ(gm->getEventScore(9), 0);
}

TEST_F(Capture, PlayerStatsAndPresidentGo) {
    gm->current = 1;
    EXPECT_EQ(gm->updatePlayerStat(0), 1);
    EXPECT_EQ(gm->updatePlayerStat(1), 1);
    EXPECT_EQ(gm->updatePlayerStat(2), 1);
    EXPECT_EQ(gm->updatePlayerStat(3), -1);
    EXPECT_EQ(gm->getPlayerGoCount(1), 1);
    gm->setPresidentGo();
    EXPECT_EQ(gm->players[1]->presidentMulti, 2);
    gm->setPresidentGo();
    EXPECT_EQ(gm->players[1]->presidentMulti, 4);
    // Doubling 1 << 30 would give 2147483648, one more than an `int` can hold, so the multiplier
    // stops at the maximum.
    gm->players[1]->presidentMulti = 1 << 30;
    gm->setPresidentGo();
    EXPECT_EQ(gm->players[1]->presidentMulti, 2147483647);
}

TEST_F(Capture, QuestionsCarryTheirArguments) {
    gm->pop_set_go(2);
    EXPECT_EQ(gm->askKind, ASK_GO_STOP);
    EXPECT_EQ(gm->askArg[0], 2);
    gm->pop_set_president_badak(4);
    EXPECT_EQ(gm->askKind, ASK_PRESIDENT_BADAK);
    EXPECT_EQ(gm->askArg[0], 4);
    gm->current = 0;
    Hand(0, {36, 37, 38, 39});
    gm->playerOwnCardInfoUpdate(0);
    EXPECT_EQ(gm->askKind, ASK_PRESIDENT);
    // Pictures 36 to 39 are month 9, counted from zero: 36 / 4 = 9.
    EXPECT_EQ(gm->askArg[0], 9);
    gm->clearAsk();
    // The same four cards raise no second question, because the month has already been reported.
    gm->playerOwnCardInfoUpdate(0);
    EXPECT_EQ(gm->askKind, ASK_NONE);
}

}  // namespace

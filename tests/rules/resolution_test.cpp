/*
 * Lays out small boards by hand, plays one card through the engine's own steps and checks where
 * the cards end up. Boards are given as faces: four in a row, such as 8 to 11, share a month, and
 * 48 to 50 are bonus cards; the list given to ResetBoard is the order of the draws. Take list 0
 * receives what the played set captures and list 1 what the flipped card captures. Where two floor
 * cards could be taken, the engine leaves a marker in the list, and the test completes the capture
 * itself.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using V = std::vector<int>;

class Resolution : public BoardFixture {
  protected:
    // Each filler laid in a test gets its own tag. The numbering starts afresh for each test,
    // since the framework builds a new fixture.
    int nextFiller = FILLER_TAG_FIRST;

    // The table's play of one hand card: the played set leaves the hand
    // (a bomb leaves fillers), the draw pile is flipped until a month card
    // shows, and both cards are resolved against the floor.
    int PlayHand(int player, int handPic) { return PlayIndex(player, HandIndexOf(player, handPic)); }

    // Takes a place in the hand instead of a face, because a filler has no face to look up. The
    // order of the calls matters: each step reads the slots, positions and played set left by the
    // one before.
    int PlayIndex(int player, int index) {
        gm->current = player;
        // The board was just changed by hand, so what is recorded about the cards in both hands is
        // brought up to date before the play relies on it.
        gm->playerOwnCardInfoUpdate(0);
        gm->playerOwnCardInfoUpdate(1);
        gm->resetPlay();
        gm->processPlayCard(index);
        if (isFillerTag(gm->played[0].tag)) {
            gm->playerOwnRemoveTag(player, gm->played[0].handIndex);
        } else {
            int n = gm->posA, j = 0;
            for (const S_PLAY_CARD& e : gm->played) {
                if (e.tag < 0) continue;
                gm->playerOwnRemoveTag(player, e.handIndex);
                // The first card of the set leaves its place empty and each further one is
                // replaced by a filler in the same place, so a bomb of three leaves two. The card
                // has to be removed before the filler is set.
                if (j > 0) gm->playerOwnSetTag(player, nextFiller++, e.handIndex);
                ++n;
                ++j;
            }
            // posA moves past the cards just laid. On a slot with one card, a single played card
            // raises it from 1 to 2, and 2 is where a matching flip then lands.
            gm->posA = n;
        }
        int tag = card->move_card_cursor();
        // Bonus cards join the played set and the draw goes on, so a test's draw list must have a
        // month card after its bonus cards. Their hand index is -1 because they did not come from
        // the hand.
        while (card->isBonusCard(tag)) {
            gm->played[gm->posA] = S_PLAY_CARD{tag, -1};
            gm->posA += 1;
            tag = card->move_card_cursor();
        }
        // Read after the fillers are in, as they count as cards in hand: a bomb that empties the
        // hand of real cards is not the last play.
        const bool last = gm->players[player]->ownCount <= 0;
        gm->processPlayCard_Back(tag, last);
        return gm->set_play_result(last);
    }
};

TEST_F(Resolution, PpeokStaysOnTheFloor) {
    ResetBoard({10});
    Floor(0, {8});
    // Face 30 only keeps this from being the last play. Without it, the same three cards end in a
    // plain capture, as the next test shows.
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_PPEOK);
    EXPECT_EQ(FloorPics(0), (V{8, 9, 10}));
    EXPECT_EQ(card->ppeokOwner[0], 0);
    EXPECT_TRUE(TakePics(0).empty());
    EXPECT_TRUE(TakePics(1).empty());
    EXPECT_EQ(gm->stealCount, 0);
    EXPECT_EQ(gm->slotA, 0);
    EXPECT_EQ(gm->slotB, 0);
    // The flipped card lies on the played card, above the floor card.
    EXPECT_EQ(gm->posB, 2);
    EXPECT_EQ(gm->posA, 3);
}

TEST_F(Resolution, LastCardPairIsCapturedAndTheFlipStays) {
    ResetBoard({10});
    Floor(0, {8});
    Hand(0, {9});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    // The played card comes first in the list, then the floor cards from the top down. The flipped
    // 10 stays behind as the only card of its slot.
    EXPECT_EQ(TakePics(0), (V{9, 8}));
    EXPECT_TRUE(TakePics(1).empty());
    EXPECT_EQ(FloorPics(0), (V{10}));
    EXPECT_EQ(gm->stealCount, 0);
    EXPECT_EQ(card->ppeokOwner[0], -1);
}

TEST_F(Resolution, JjokCapturesBothAndStealsOne) {
    ResetBoard({10});
    // Face 20 is of another month, so the played 9 opens slot 1 and the flipped 10 lands on it.
    // Each of the two goes into its own list.
    Floor(0, {20});
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_JJOK);
    EXPECT_EQ(gm->slotA, 1);
    EXPECT_EQ(TakePics(0), (V{9}));
    EXPECT_EQ(TakePics(1), (V{10}));
    EXPECT_EQ(gm->stealCount, 1);
    EXPECT_TRUE(gm->strongFlip);
    EXPECT_TRUE(FloorPics(1).empty());
}

TEST_F(Resolution, JjokOnTheLastCardIsNoEvent) {
    ResetBoard({10});
    Hand(0, {9});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    EXPECT_EQ(TakePics(0), (V{9}));
    EXPECT_EQ(TakePics(1), (V{10}));
    EXPECT_EQ(gm->stealCount, 0);
    EXPECT_FALSE(gm->strongFlip);
}

TEST_F(Resolution, TtadakOnTheLastCardIsNoEvent) {
    ResetBoard({10});
    Floor(2, {8, 11});
    Hand(0, {9});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    // The pair on the floor would normally raise a choice, but the flipped 10 is of the same
    // month, so the four leave together and nothing is asked.
    EXPECT_EQ(TakePics(0), (V{9, 11, 8}));
    EXPECT_EQ(TakePics(1), (V{10}));
    EXPECT_EQ(gm->stealCount, 0);
    EXPECT_FALSE(gm->strongFlip);
    EXPECT_TRUE(FloorPics(2).empty());
}

TEST_F(Resolution, TtadakCapturesFour) {
    ResetBoard({10});
    Floor(2, {8, 11});
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_TTADAK);
    EXPECT_EQ(TakePics(0), (V{9, 11, 8}));
    EXPECT_EQ(TakePics(1), (V{10}));
    EXPECT_EQ(gm->stealCount, 1);
    EXPECT_TRUE(FloorPics(2).empty());
}

// One way of taking a stack with its fourth card. The cases vary who made the stack, which card
// completes it and whether the play is the last.
struct StackCase {
    const char* name;
    int stackOwner;  // ppeokOwner of the stack
    bool byFlip;     // the fourth card is the flipped one
    bool lastCard;   // the mover plays its last card
    // 100 and 101 report taking one's own stack by the played or the flipped card; -1 is a capture
    // without such an event.
    int result;
    int steal;
    // The owner is cleared only when taking one's own stack is reported. In the other cases the
    // record stays as it was: 1 for the opponent's stack, 0 for one's own on the last card.
    int ownerAfter;
};

class EatStack : public Resolution, public ::testing::WithParamInterface<StackCase> {};

TEST_P(EatStack, TakesTheWholeStack) {
    const StackCase& c = GetParam();
    // When the flip completes the stack, 11 is drawn and the unrelated 30 is played; otherwise 11
    // is played and the unrelated 20 is drawn.
    ResetBoard({c.byFlip ? 11 : 20});
    Floor(0, {8, 9, 48, 10});  // a ppeok stack with a bonus card laid on it
    card->ppeokOwner[0] = c.stackOwner;
    Hand(0, {c.byFlip ? 30 : 11});
    if (!c.lastCard) Hand(0, {40});
    EXPECT_EQ(PlayHand(0, c.byFlip ? 30 : 11), c.result) << c.name;
    const int list = c.byFlip ? 1 : 0;
    // The bonus card leaves with the stack at its own height, between 10 and 9.
    EXPECT_EQ(TakePics(list), (V{11, 10, 48, 9, 8})) << c.name;
    EXPECT_EQ(gm->stealCount, c.steal) << c.name;
    EXPECT_EQ(card->ppeokOwner[0], c.ownerAfter) << c.name;
    EXPECT_EQ(gm->strongFlip, c.byFlip && !c.lastCard) << c.name;
    EXPECT_TRUE(FloorPics(0).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EatStack,
    ::testing::Values(StackCase{"self ppeok by the played card", 0, false, false, 100, 1, -1},
                      StackCase{"self ppeok by the flipped card", 0, true, false, 101, 1, -1},
                      StackCase{"opponent's stack", 1, false, false, -1, 1, 1},
                      StackCase{"dealt stack", -1, true, false, -1, 1, -1},
                      StackCase{"own stack on the last card", 0, false, true, -1, 0, 0}));

TEST_F(Resolution, UnlikeCandidatesAskWhichToTake) {
    ResetBoard({20});
    Floor(3, {0, 1});
    Hand(0, {2, 30});
    EXPECT_EQ(PlayHand(0, 2), PLAY_RESULT_NONE);
    // Faces 0 and 1 are not alike, so the capture stops here with a marker in place of a card, and
    // the played card lies neither on the floor nor in the list.
    EXPECT_EQ(gm->take[0][0], TAKE_CHOICE_MARKER);
    EXPECT_EQ(FloorPics(3), (V{0, 1}));  // the played card waits with the choice
    EXPECT_TRUE(gm->pop_set_select_card(0));
    EXPECT_EQ(gm->askKind, ASK_SELECT_CARD);
    EXPECT_EQ(gm->askArg[0], 0);
    EXPECT_EQ(gm->askArg[1], 1);
    // The marker has to go before the capture is completed, since it occupies the first place of
    // the list.
    gm->take[0][0] = NO_CARD;
    // The last argument is the position of the chosen card in the slot: 0 takes face 0, the bottom
    // one.
    gm->play_result_to_get(0, gm->slotA, 0);
    EXPECT_EQ(TakePics(0), (V{2, 0}));
    // The taken card leaves a hole at the bottom. Face 1 moves down to position 0 only when the
    // blanks are closed up.
    EXPECT_EQ(card->get_tag_on_badak(3, 0), -1);
    card->set_arrange_badak_blank();
    EXPECT_EQ(FloorPics(3), (V{1}));
    EXPECT_EQ(card->get_pic_on_badak(3, 0), 1);
}

TEST_F(Resolution, AlikeCandidatesNeedNoQuestion) {
    ResetBoard({20});
    Floor(3, {2, 3});
    Hand(0, {0, 30});
    PlayHand(0, 0);
    // The marker is set for alike cards too. The difference lies in pop_set_select_card, which
    // returns false and asks nothing, so the caller can take either one.
    EXPECT_EQ(gm->take[0][0], TAKE_CHOICE_MARKER);
    EXPECT_FALSE(gm->pop_set_select_card(0));
    EXPECT_EQ(gm->askKind, ASK_NONE);
    gm->take[0][0] = NO_CARD;
    gm->play_result_to_get(0, gm->slotA, 1);
    EXPECT_EQ(TakePics(0), (V{0, 3}));
    EXPECT_EQ(FloorPics(3), (V{2}));
}

TEST_F(Resolution, FlippedCardCanAskToo) {
    ResetBoard({2});
    Floor(5, {0, 1});
    Hand(0, {30, 31});
    EXPECT_EQ(PlayHand(0, 30), PLAY_RESULT_NONE);
    EXPECT_TRUE(TakePics(0).empty());
    // The same procedure on the flip's side: list 1 holds the marker and slotB names the slot,
    // while the played 30 matched nothing and list 0 is empty.
    EXPECT_EQ(gm->take[1][0], TAKE_CHOICE_MARKER);
    EXPECT_EQ(gm->slotB, 5);
    EXPECT_TRUE(gm->pop_set_select_card(1));
    gm->take[1][0] = NO_CARD;
    gm->play_result_to_get(1, gm->slotB, 1);
    EXPECT_EQ(TakePics(1), (V{2, 1}));
}

TEST_F(Resolution, FlippedBonusIsCapturedWithThePlayedCard) {
    ResetBoard({49, 20});
    Floor(0, {8});
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    EXPECT_EQ(TakePics(0), (V{49, 9, 8}));
    EXPECT_EQ(FloorPics(1), (V{20}));
}

TEST_F(Resolution, FlippedBonusGoesStraightToTheMoverOnAnEmptySlot) {
    ResetBoard({49, 50, 20});
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    // The played 9 matched nothing and stays on the floor, but the bonus cards drawn on it do not
    // wait there with it.
    EXPECT_EQ(TakePics(0), (V{49, 50}));
    EXPECT_EQ(FloorPics(0), (V{9}));
    EXPECT_EQ(FloorPics(1), (V{20}));
}

TEST_F(Resolution, FlippedBonusStaysInAPpeok) {
    ResetBoard({48, 10});
    Floor(0, {8});
    Hand(0, {9, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_PPEOK);
    // The bonus card keeps its place in the stack between the played and the flipped card, so
    // whoever takes the stack later gets it too.
    EXPECT_EQ(FloorPics(0), (V{8, 9, 48, 10}));
    EXPECT_TRUE(TakePics(0).empty());
}

TEST_F(Resolution, BombOfThreeTakesTheFourth) {
    ResetBoard({20});
    Floor(6, {11});
    Hand(0, {8, 9, 10, 30});
    EXPECT_EQ(PlayHand(0, 9), PLAY_RESULT_NONE);
    EXPECT_TRUE(gm->bombPlay);
    EXPECT_TRUE(gm->strongPlay);
    // The card picked from the hand comes last of the played set, just before the floor card.
    EXPECT_EQ(TakePics(0), (V{10, 8, 9, 11}));
    EXPECT_EQ(gm->stealCount, 1);
    // Two fillers take the places of the cards played beyond the first.
    EXPECT_EQ(gm->players[0]->ownCount, 3);
    int fillers = 0;
    for (const S_OWN_CARD& e : gm->players[0]->own) fillers += isFillerTag(e.tag) ? 1 : 0;
    EXPECT_EQ(fillers, 2);
}

TEST_F(Resolution, BombOfTwoOnTwoTakesAllWithoutAChoice) {
    ResetBoard({20});
    Floor(4, {44, 45});
    Hand(0, {46, 47, 30});
    EXPECT_EQ(PlayHand(0, 46), PLAY_RESULT_NONE);
    // A single 46 on this unlike pair would have to ask. The bomb takes both floor cards, so there
    // is nothing to choose.
    EXPECT_NE(gm->take[0][0], TAKE_CHOICE_MARKER);
    EXPECT_EQ(TakePics(0), (V{47, 46, 45, 44}));
    EXPECT_EQ(gm->stealCount, 1);
}

TEST_F(Resolution, FillerOnlyFlips) {
    ResetBoard({9});
    Floor(0, {8});
    // The filler is set before the hand is dealt so that it lies at index 0, which PlayIndex then
    // plays.
    gm->playerOwnSetTag(0, 60, -1);
    Hand(0, {30});
    EXPECT_EQ(PlayIndex(0, 0), PLAY_RESULT_NONE);
    // The filler is given the free slot 1 but lays nothing there, so the slot is still empty after
    // the turn.
    EXPECT_EQ(gm->slotA, 1);
    EXPECT_EQ(TakePics(1), (V{9, 8}));
    EXPECT_TRUE(TakePics(0).empty());
    EXPECT_TRUE(FloorPics(1).empty());
}

// With every slot taken a filler has nowhere to go; the bonus cards flipped
// onto it must still reach the mover.
TEST_F(Resolution, BonusFlippedOntoAFillerWithAFullFloorIsKept) {
    ResetBoard({49, 13});
    // Each of the twelve slots holds one month, so no slot is free for the filler, while the
    // flipped 13 still finds 12 in slot 3.
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) Floor(s, {s * 4});
    gm->playerOwnSetTag(0, 60, -1);
    Hand(0, {30});
    PlayIndex(0, 0);
    EXPECT_EQ(gm->slotA, -1);
    EXPECT_EQ(TakePics(0), (V{49}));
    EXPECT_EQ(TakePics(1), (V{13, 12}));
}

// A filler lays nothing on the floor. When it took the only free slot and the
// flipped card's month is not on the floor, the flipped card must still find
// a place: the slot the filler left empty.
struct LastFreeSlotCase {
    const char* name;
    V draws;        // bonus cards first, then the month card
    V takenPlayed;  // what the played set's list ends with
};

class FlipAfterFiller : public Resolution, public ::testing::WithParamInterface<LastFreeSlotCase> {};

TEST_P(FlipAfterFiller, TakesTheSlotTheFillerLeftEmpty) {
    const LastFreeSlotCase& c = GetParam();
    ResetBoard(c.draws);
    // Only slot 11 stays free, and face 44 belongs to the one month not on the floor.
    for (int s = 0; s < BADAK_SLOT_COUNT - 1; ++s) Floor(s, {s * 4});  // months 1..11
    gm->playerOwnSetTag(0, 60, -1);
    Hand(0, {1});
    EXPECT_EQ(PlayIndex(0, 0), PLAY_RESULT_NONE) << c.name;
    EXPECT_EQ(gm->slotA, 11) << c.name;
    EXPECT_EQ(gm->slotB, 11) << c.name;
    // Position 0 shows that the filler took up no height in the slot.
    EXPECT_EQ(gm->posB, 0) << c.name;
    EXPECT_EQ(FloorPics(11), (V{44})) << c.name;
    EXPECT_EQ(TakePics(0), c.takenPlayed) << c.name;
    EXPECT_TRUE(TakePics(1).empty()) << c.name;
    EXPECT_EQ(gm->stealCount, 0) << c.name;
    for (int s = 0; s < BADAK_SLOT_COUNT - 1; ++s) EXPECT_EQ(FloorPics(s), (V{s * 4})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FlipAfterFiller,
                         ::testing::Values(LastFreeSlotCase{"plain flip", {44}, {}},
                                           LastFreeSlotCase{"bonus flipped first", {49, 44}, {49}}));

TEST_F(Resolution, PlayedCardOnAHighStackLandsStrong) {
    ResetBoard({20});
    Floor(1, {8, 9, 10});
    Hand(0, {11, 30});
    // The steps stop before the flip, because the landing position and the strength of the play
    // are settled by processPlayCard alone.
    gm->current = 0;
    gm->playerOwnCardInfoUpdate(0);
    gm->resetPlay();
    gm->processPlayCard(HandIndexOf(0, 11));
    EXPECT_EQ(gm->posA, 3);
    // A single card counts as a strong play here because it lands on three others; it is no bomb.
    EXPECT_TRUE(gm->strongPlay);
    EXPECT_FALSE(gm->bombPlay);
}

TEST_F(Resolution, TakeListsHoldTheLargestCapture) {
    // The whole played set with three bonus cards onto a full stack: nothing
    // is dropped.
    ResetBoard({});
    for (int p = 0; p < BADAK_POS_COUNT; ++p) card->floor[0][p] = p;
    for (int k = 0; k < PLAYED_CAPACITY; ++k) gm->played[k] = S_PLAY_CARD{8 + k, -1};
    // Position -1 chooses no single card, so the whole slot is taken along with the whole played
    // set.
    gm->play_result_to_get(0, 0, -1);
    int held = 0;
    for (int t : gm->take[0]) held += isRealTag(t) ? 1 : 0;
    EXPECT_EQ(held, PLAYED_CAPACITY + BADAK_POS_COUNT);
}

}  // namespace

/*
 * Checks what a player object works out about its hand and how its capture piles are filled,
 * counted and robbed. `cplayer_set_card_info` compares the hand with the floor and stores a kind,
 * the number of cards of the same month and the matching floor slot in every entry. `isPlayShake`
 * is tested on that summary, so the hand and floor are laid out first and the summary is refreshed
 * after each change. The pile tests insert cards in a known order, because results are given as
 * indexes into the pile.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

class HandSummary : public BoardFixture {
  protected:
    CGamePlayer* me() { return gm->players[0]; }
    // The picture must be in the hand: `HandIndexOf` gives -1 otherwise, which is no valid index
    // into `own`.
    int KindOf(int pic) { return me()->own[HandIndexOf(0, pic)].kind; }
    int SameOf(int pic) { return me()->own[HandIndexOf(0, pic)].sameMonth; }
    int DestOf(int pic) { return me()->own[HandIndexOf(0, pic)].destSlot; }
};

TEST_F(HandSummary, PresidentIsReportedOncePerRound) {
    Hand(0, {20, 21, 22, 23, 0, 5, 9, 14});
    // The result is the month of the four cards, counted from zero: 20 / 4 = 5.
    EXPECT_EQ(me()->cplayer_set_card_info(true), 5);
    for (int pic : {20, 21, 22, 23}) {
        EXPECT_EQ(KindOf(pic), OWN_PRESIDENT) << pic;
        EXPECT_EQ(SameOf(pic), 4) << pic;
    }
    EXPECT_EQ(KindOf(0), OWN_NORMAL);
    // Only the report is used up. The cards keep their kind on later calls.
    EXPECT_EQ(me()->cplayer_set_card_info(true), -1);
    EXPECT_EQ(KindOf(20), OWN_PRESIDENT);
}

// Passing false leaves the four cards normal and does not use up the report, so the next call with
// true still returns month 5.
TEST_F(HandSummary, PresidentWaitsForTheTurnOfItsOwner) {
    Hand(0, {20, 21, 22, 23});
    EXPECT_EQ(me()->cplayer_set_card_info(false), -1);
    EXPECT_EQ(KindOf(20), OWN_NORMAL);
    EXPECT_EQ(me()->cplayer_set_card_info(true), 5);
}

// The lower month is reported first, and the other four are marked as waiting. The second call
// reports month 10 and gives them the full kind; after that nothing is left to report.
TEST_F(HandSummary, SecondPresidentMonthComesAtTheNextCall) {
    Hand(0, {20, 21, 22, 23, 40, 41, 42, 43});
    EXPECT_EQ(me()->cplayer_set_card_info(true), 5);
    EXPECT_EQ(KindOf(40), OWN_PRESIDENT_OTHER);
    EXPECT_EQ(me()->cplayer_set_card_info(true), 10);
    EXPECT_EQ(KindOf(40), OWN_PRESIDENT);
    EXPECT_EQ(me()->cplayer_set_card_info(true), -1);
}

TEST_F(HandSummary, ThreeOfAMonthNotOnTheFloorIsAShake) {
    Hand(0, {8, 9, 10, 30});
    me()->cplayer_set_card_info(true);
    // The kind is the same as for a bomb. Only the missing floor slot, -1 below, tells a shake
    // apart.
    EXPECT_EQ(KindOf(8), OWN_BOMB);
    EXPECT_EQ(SameOf(9), 3);
    EXPECT_EQ(DestOf(10), -1);
    EXPECT_TRUE(gm->isPlayShake(0, HandIndexOf(0, 9)));
    // The question carries the three pictures of the month, and -1 closes the list.
    EXPECT_EQ(gm->askArg[0], 8);
    EXPECT_EQ(gm->askArg[1], 9);
    EXPECT_EQ(gm->askArg[2], 10);
    EXPECT_EQ(gm->askArg[3], -1);
    EXPECT_FALSE(gm->isPlayShake(0, HandIndexOf(0, 30)));
}

TEST_F(HandSummary, ThreeWithTheFourthOnTheFloorIsABombNotAShake) {
    Floor(6, {11});
    Hand(0, {8, 9, 10});
    me()->cplayer_set_card_info(true);
    EXPECT_EQ(KindOf(8), OWN_BOMB);
    // The fourth card lies in slot 6, so the entries point there and `isPlayShake` refuses.
    EXPECT_EQ(DestOf(8), 6);
    EXPECT_FALSE(gm->isPlayShake(0, HandIndexOf(0, 8)));
}

TEST_F(HandSummary, TwoInHandWithTwoOnTheFloorIsABomb) {
    Floor(2, {44, 45, 49});  // a bonus card on the stack does not count
    Floor(3, {24});
    Hand(0, {46, 47, 25, 3});
    me()->cplayer_set_card_info(true);
    EXPECT_EQ(KindOf(46), OWN_BOMB);
    EXPECT_EQ(KindOf(47), OWN_BOMB);
    EXPECT_EQ(DestOf(46), 2);
    // Two in hand with one on the floor is an ordinary card.
    Hand(0, {26});
    // The summary has to be refreshed here, as adding picture 26 does not update the entries
    // already held.
    me()->cplayer_set_card_info(true);
    EXPECT_EQ(KindOf(25), OWN_NORMAL);
    EXPECT_EQ(SameOf(25), 2);
    EXPECT_EQ(DestOf(25), 3);
    EXPECT_EQ(KindOf(3), OWN_NORMAL);
}

TEST_F(HandSummary, BonusFillerAndPlayedEntries) {
    Hand(0, {49, 12});
    // Tag 60 has no picture but still takes up a place in the hand, which is why `ownCount` is 3
    // after one of the four entries is removed.
    gm->playerOwnSetTag(0, 60, -1);
    gm->playerOwnSetTag(0, Tag(13), -1);
    gm->playerOwnRemoveTag(0, 3);
    EXPECT_EQ(me()->ownCount, 3);
    me()->cplayer_set_card_info(true);
    EXPECT_EQ(me()->own[0].kind, OWN_BONUS);
    EXPECT_EQ(me()->own[2].kind, OWN_FILLER);
    EXPECT_EQ(me()->own[3].tag, PLAYED_TAG);
    EXPECT_EQ(me()->own[3].kind, -1);
    EXPECT_EQ(me()->own[3].destSlot, -1);
    // Picture 13 shares the month of picture 12 but has already been played, so only the card
    // itself is counted.
    EXPECT_EQ(me()->own[1].sameMonth, 1);
    // Neither filler nor played place counts as a card of a type or set.
    EXPECT_EQ(me()->getOwnTypeCnt(TYPE_PI), 1);
    // The one animal is picture 12, which is also the bird counted below. The one junk card is the
    // bonus card.
    EXPECT_EQ(me()->getOwnTypeCnt(TYPE_TEN), 1);
    EXPECT_EQ(me()->getOwnTypeCnt(TYPE_LINE), 0);
    EXPECT_EQ(me()->getOwnClassCnt(JOKBO_BIRD), 1);
    EXPECT_EQ(me()->getOwnClassCnt(JOKBO_GRASS), 0);
}

TEST_F(HandSummary, HandCountFollowsRealCardsOnly) {
    EXPECT_EQ(gm->playerOwnSetTag(0, Tag(1), -1), 0);
    EXPECT_EQ(gm->playerOwnSetTag(0, Tag(2), -1), 1);
    // A given position is used as it is, leaving entries 2 to 4 empty. Tag 70 raises the count to
    // 3 although it has no picture.
    EXPECT_EQ(gm->playerOwnSetTag(0, 70, 5), 5);
    EXPECT_EQ(gm->playerOwnCountCard(0), 3);
    gm->playerOwnRemoveTag(0, 5);
    gm->playerOwnRemoveTag(0, 5);  // already empty: the count does not drift
    EXPECT_EQ(gm->playerOwnCountCard(0), 2);
    EXPECT_EQ(gm->playerOwnGetTag(0, 0), Tag(1));
    // The hand has entries 0 to 9, so 10 is refused for reading and, in the next line, for
    // writing.
    EXPECT_EQ(gm->playerOwnCardInfoGet(0, 10, 0), -1);
    EXPECT_EQ(gm->playerOwnSetTag(0, Tag(3), 10), -1);
}

using Piles = BoardFixture;

TEST_F(Piles, EleventhAnimalIsRefused) {
    CGamePlayer* p = gm->players[0];
    // Plain numbers serve as tags here, since only the capacity matters. Each insert returns its
    // index, and the one after the last is refused without overwriting entry 9.
    for (int i = 0; i < GAIN_TEN_CAPACITY; ++i) EXPECT_EQ(p->insert_card_ten(i, 0), i);
    EXPECT_EQ(p->insert_card_ten(40, 0), -1);
    EXPECT_EQ(p->countGain(TYPE_TEN), 10);
    EXPECT_EQ(p->getGainValue(TYPE_TEN, 9, 0), 9);
    for (int i = 0; i < GAIN_KWANG_CAPACITY; ++i) p->insert_card_kwang(i, 0);
    EXPECT_EQ(p->insert_card_kwang(9, 0), -1);
}

TEST_F(Piles, ArrangeClosesGapsKeepingOrder) {
    CGamePlayer* p = gm->players[0];
    Pile(0, {2, 3, 6, 7, 10});
    p->set_player_steal_card_by_index(TYPE_PI, 0);
    // Index 2 still means picture 6, because taking entry 0 left a gap and did not shift the pile.
    p->set_player_steal_card_by_index(TYPE_PI, 2);
    // With the first entry empty no last card is found, although three remain. The pile has to be
    // arranged before its end is read.
    EXPECT_EQ(p->get_last_tag(TYPE_PI), -1);
    // True means that something moved. The second call finds no gap, and 7 is no pile type, so
    // both of those give false.
    EXPECT_TRUE(p->arrangeCard(TYPE_PI));
    EXPECT_EQ(PilePics(0, TYPE_PI), (std::vector<int>{3, 7, 10}));
    EXPECT_EQ(p->getPiTag(0), Tag(3));
    EXPECT_EQ(p->getPiTag(2), Tag(10));
    EXPECT_EQ(p->getPiTag(3), -1);
    EXPECT_EQ(p->get_last_tag(TYPE_PI), Tag(10));
    EXPECT_FALSE(p->arrangeCard(TYPE_PI));
    EXPECT_FALSE(p->arrangeCard(7));
}

TEST_F(Piles, CountsWithAndWithoutStopTag) {
    Pile(0, {2, 41, 50, 3});
    Pile(0, {1, 5, 13});
    CGamePlayer* p = gm->players[0];
    EXPECT_EQ(p->get_pi_count(true, -1), 1 + 2 + 3 + 1);
    EXPECT_EQ(p->get_pi_count(false, -1), 4);
    // The stop tag is included in the count: 1 + 2 + 3 = 6, and the last single is left out.
    EXPECT_EQ(p->get_pi_count(true, Tag(50)), 6);
    EXPECT_EQ(p->_get_count_getcard(TYPE_PI, false, Tag(41)), 2);
    EXPECT_EQ(p->_get_count_getcard(TYPE_LINE, false, Tag(5)), 2);
    // Ribbons are counted one each even when values are asked for. Their catalogue values 1, 1 and
    // 3 would add up to 5.
    EXPECT_EQ(p->_get_count_getcard(TYPE_LINE, true, -1), 3);
    EXPECT_EQ(gm->playerGainCountCard(0, TYPE_LINE, false, -1), 3);
    EXPECT_EQ(gm->playerGainGetLastCardTag(0, TYPE_LINE), Tag(13));
    EXPECT_EQ(gm->playerGainGetTag(0, TYPE_LINE, 1), Tag(5));
    EXPECT_EQ(p->getGainValue(9, 0, 0), -1);
}

// `want` is the junk value owed, and `expectedPic` is the picture that should be chosen from
// `pile`.
struct PiStealCase {
    const char* name;
    std::vector<int> pile;  // pictures in pile order
    int want;
    int expectedPic;  // -1: nothing to take
};

class PiSteal : public BoardFixture, public ::testing::WithParamInterface<PiStealCase> {};

TEST_P(PiSteal, ChoosesTheCardThatCoversTheDebt) {
    const PiStealCase& c = GetParam();
    CGamePlayer* p = gm->players[1];
    for (int pic : c.pile) p->insert_card_pi(Tag(pic), pic == 32 ? 2 : CARD_INFO[pic].value);
    const int index = p->getCheckCardIndexFromPi(c.want);
    // The index is tested first, because -1 must not be used to read `gainPi`.
    EXPECT_EQ(index < 0 ? -1 : card->pics[p->gainPi[index].tag], c.expectedPic) << c.name;
    EXPECT_EQ(gm->get_index_stealable_card(1, TYPE_PI, c.want), index);
}

// A card of exactly the value owed comes first, and among equals the last in the pile. Failing
// that, a debt of 3 takes a double, a debt of 2 takes a single before a triple, and a debt of 1
// takes a larger card only when there is no single.
INSTANTIATE_TEST_SUITE_P(Cases, PiSteal,
                         ::testing::Values(PiStealCase{"nothing owed", {2, 41}, 0, -1},
                                           PiStealCase{"empty pile", {}, 1, -1},
                                           PiStealCase{"only a double for one", {41}, 1, 41},
                                           PiStealCase{"double for two", {2, 41}, 2, 41},
                                           PiStealCase{"single for one", {2, 41, 50}, 1, 2},
                                           PiStealCase{"last single", {2, 3, 41}, 1, 3},
                                           PiStealCase{"triple for three", {2, 41, 50}, 3, 50},
                                           PiStealCase{"double for three without a triple", {2, 41}, 3, 41},
                                           PiStealCase{"single for two without a double", {2, 50}, 2, 2},
                                           PiStealCase{"triple as last resort", {50}, 1, 50},
                                           PiStealCase{"last double", {41, 47, 6}, 2, 47},
                                           PiStealCase{"september animal as double", {32}, 2, 32}),
                         [](const auto& tested) {
                             std::string name = tested.param.name;
                             for (char& ch : name) {
                                 // "nothing owed" becomes "nothing_owed", a form the test
                                 // framework accepts.
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST_F(Piles, StealFromOtherPilesTakesTheLastEntry) {
    Pile(1, {0, 8});
    CGamePlayer* p = gm->players[1];
    EXPECT_EQ(p->getCheckCardIndex(TYPE_KWANG), 1);
    EXPECT_EQ(p->getCheckCardIndex(TYPE_TEN), -1);
    EXPECT_EQ(p->getCheckCardIndex(TYPE_PI), -1);
    // Brights have no junk value to match, so the wanted amount of 5 changes nothing and the last
    // entry is chosen.
    EXPECT_EQ(gm->get_index_stealable_card(1, TYPE_KWANG, 5), 1);
    EXPECT_EQ(gm->set_steal_card_by_index(1, TYPE_KWANG, 1), Tag(8));
    // -1 is what the search returns for an empty pile, so it can be passed on here and takes
    // nothing.
    EXPECT_EQ(gm->set_steal_card_by_index(1, TYPE_KWANG, -1), -1);
    EXPECT_EQ(gm->set_steal_card_by_index(1, 9, 0), -1);
    EXPECT_EQ(PilePics(1, TYPE_KWANG), (std::vector<int>{0}));
}

}  // namespace

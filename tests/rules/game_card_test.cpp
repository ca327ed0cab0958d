/*
 * Checks the card table apart from the deck: the 12 floor slots with 8 positions each, the record
 * of months already out, and the progress of the four card sets. Every test begins with the empty
 * table from the fixture. `Floor` writes tags straight into the slots, so a layout does not depend
 * on the placing methods under test. The calls then place, move or look up cards, and -1 means
 * that there is no such slot, position or card.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using FloorSlots = BoardFixture;

TEST_F(FloorSlots, TagsStackInTheirSlot) {
    EXPECT_EQ(card->set_tag_to_badak(Tag(0), -1), 0);
    // With slot -1 the card opens the lowest empty slot, and the result is that slot's number.
    // With a slot given, as in the next call, the result is the position inside it.
    EXPECT_EQ(card->set_tag_to_badak(Tag(8), -1), 1);
    EXPECT_EQ(card->set_tag_to_badak(Tag(1), 0), 1);
    EXPECT_EQ(FloorPics(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(card->get_count_badak_pos_card(0), 2);
    // Here 2 is the lowest empty slot; in the next line it is the lowest free position within slot
    // 0.
    EXPECT_EQ(card->get_empty_badak(), 2);
    EXPECT_EQ(card->get_empty_badak_array(0), 2);
    EXPECT_EQ(card->get_pic_on_badak(1, 0), 8);
    EXPECT_EQ(card->remove_tag_on_badak(0, 0), Tag(0));
    // The card at position 1 does not slide down when the one below it leaves.
    EXPECT_EQ(card->get_tag_on_badak(0, 0), -1);
    EXPECT_EQ(card->get_pic_on_badak(0, 0), -1);
}

TEST_F(FloorSlots, FullFloorAndFullSlotStoreNothing) {
    // One card of each month, pictures 0, 4, 8 up to 44, fills all the slots.
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) Floor(s, {s * 4});
    EXPECT_EQ(card->get_empty_badak(), -1);
    EXPECT_EQ(card->set_tag_to_badak(Tag(49), -1), -1);
    // The refused card must not end up on top of slot 0 instead.
    EXPECT_EQ(card->get_count_badak_pos_card(0), 1);

    // Fills positions 1 to 7. Picture 4 also lies in slot 1, which does no harm here because only
    // occupied places are counted.
    for (int p = 1; p < BADAK_POS_COUNT; ++p) card->floor[0][p] = Tag(p);
    EXPECT_EQ(card->get_empty_badak_array(0), -1);
    EXPECT_EQ(card->set_tag_to_badak(Tag(48), 0), -1);
    EXPECT_EQ(card->get_count_badak_pos_card(0), 8);
}

// Slot -1, slot 12 and position 8 lie just outside the array. Counts answer 0 and lookups answer
// -1, without reading the floor.
TEST_F(FloorSlots, SlotNumbersOutsideTheFloor) {
    EXPECT_EQ(card->get_empty_badak_array(-1), -1);
    EXPECT_EQ(card->get_empty_badak_array(12), -1);
    EXPECT_EQ(card->get_count_badak_pos_card(12), 0);
    EXPECT_EQ(card->get_count_badak_pos_card_except_bonus(-1), 0);
    EXPECT_EQ(card->get_tag_on_badak(12, 0), -1);
    EXPECT_EQ(card->remove_tag_on_badak(0, 8), -1);
}

// Picture 49 sits on two cards of month 4, so the plain count is 3 and the month count is 2.
TEST_F(FloorSlots, BonusCardsDoNotCountAsMonthCards) {
    Floor(4, {16, 17, 49});
    EXPECT_EQ(card->get_count_badak_pos_card(4), 3);
    EXPECT_EQ(card->get_count_badak_pos_card_except_bonus(4), 2);
}

TEST_F(FloorSlots, CleanOnlyWhenEveryPlaceIsEmpty) {
    EXPECT_TRUE(card->isClean());
    // This is the very last place on the floor, so a scan that ended one slot or position early
    // would miss it.
    card->floor[11][7] = Tag(3);
    EXPECT_FALSE(card->isClean());
}

// `allowEmpty` permits an empty slot when the month is not on the floor. `exceptSlot` is left out
// of the search, with -1 leaving out none.
struct DestCase {
    const char* name;
    int pic;
    bool allowEmpty;
    int exceptSlot;
    int expected;
};

class DestBadak : public BoardFixture, public ::testing::WithParamInterface<DestCase> {};

// Floor: slots 0, 2 and 4 empty, slot 1 holds March (pic 8), slot 3 May
// (pic 17), slots 5..10 later months, slot 11 empty.
TEST_P(DestBadak, FindsTheSlotOfTheMonth) {
    Floor(1, {8});
    Floor(3, {17});
    // Slot 5 gets picture 24 and slot 10 gets picture 44, months 6 to 11, so none of them matches
    // a picture used in the cases.
    for (int s = 5; s < BADAK_SLOT_COUNT - 1; ++s) Floor(s, {(s + 1) * 4});
    const DestCase& c = GetParam();
    EXPECT_EQ(card->get_dest_badak(Tag(c.pic), c.allowEmpty, c.exceptSlot), c.expected) << c.name;
}

// A matching month wins over a lower empty slot: picture 16 goes to slot 3 although slot 0 is
// free. With slot 1 left out, picture 9 finds no other card of its month and falls back to slot 0.
// Bonus cards get no slot even when empty ones are allowed.
INSTANTIATE_TEST_SUITE_P(Cases, DestBadak,
                         ::testing::Values(DestCase{"month on the floor", 9, false, -1, 1},
                                           DestCase{"month in a later slot", 16, true, -1, 3},
                                           DestCase{"month absent, no empty wanted", 0, false, -1, -1},
                                           DestCase{"month absent, lowest empty", 0, true, -1, 0},
                                           DestCase{"lowest empty skipped", 0, true, 0, 2},
                                           DestCase{"own slot skipped", 9, true, 1, 0},
                                           DestCase{"bonus card", 48, true, -1, -1},
                                           DestCase{"another bonus", 50, false, -1, -1}),
                         [](const auto& tested) {
                             std::string name = tested.param.name;
                             for (char& ch : name) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             // The names must also stay different from one another after the
                             // replacement, as each one identifies a test.
                             return name;
                         });

// The whole floor is empty and empty slots are allowed, so only the lack of a picture can cause
// the -1.
TEST_F(FloorSlots, DestOfFacelessTags) {
    EXPECT_EQ(card->get_dest_badak(-1, true, -1), -1);
    EXPECT_EQ(card->get_dest_badak(51, true, -1), -1);
    EXPECT_EQ(card->get_dest_badak(PLAYED_TAG, true, -1), -1);
}

TEST_F(FloorSlots, MoveBadakCardUsesPositionsOneToThree) {
    Floor(0, {0});
    Floor(1, {1});
    Floor(2, {2});
    Floor(3, {3});
    // The first argument is the slot that receives the card, the second the slot that gives it up.
    // The result is the position where the card lands.
    EXPECT_EQ(card->move_badak_card(0, 1), 1);
    EXPECT_EQ(card->move_badak_card(0, 2), 2);
    EXPECT_EQ(card->move_badak_card(0, 3), 3);
    EXPECT_EQ(FloorPics(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(FloorPics(1).empty());
    Floor(4, {16});
    // Positions 1 to 3 are taken, so the move is refused and the card stays in slot 4 instead of
    // being lost.
    EXPECT_EQ(card->move_badak_card(0, 4), -1);
    EXPECT_EQ(FloorPics(4), (std::vector<int>{16}));
}

// For each slot, a card at position 1 drops to an empty position 0. Nothing above it follows, so
// slot 5 ends with cards at 0 and 2 and a new gap at 1.
TEST_F(FloorSlots, ArrangeBlankClosesOneGapAtTheBottom) {
    card->floor[2][1] = Tag(9);
    card->floor[5][1] = Tag(21);
    card->floor[5][2] = Tag(22);
    card->floor[7][2] = Tag(29);
    card->set_arrange_badak_blank();
    EXPECT_EQ(card->get_pic_on_badak(2, 0), 9);
    EXPECT_EQ(card->get_tag_on_badak(2, 1), -1);
    EXPECT_EQ(card->get_pic_on_badak(5, 0), 21);
    EXPECT_EQ(card->get_tag_on_badak(5, 1), -1);
    EXPECT_EQ(card->get_pic_on_badak(5, 2), 22);
    // Only position 1 is looked at.
    EXPECT_EQ(card->get_tag_on_badak(7, 0), -1);
    EXPECT_EQ(card->get_pic_on_badak(7, 2), 29);
}

TEST_F(FloorSlots, OutMonths) {
    // 13 / 4 = 3, so the one call marks month 3 and with it pictures 12 to 15.
    card->set_out_card_unit(13);
    EXPECT_TRUE(card->is_out_card_unit(12));
    EXPECT_TRUE(card->is_out_card_unit(15));
    EXPECT_FALSE(card->is_out_card_unit(16));
    // 50 / 4 = 12 is past the last month entry, so a bonus card must leave the record alone.
    card->set_out_card_unit(50);
    EXPECT_FALSE(card->is_out_card_unit(50));
    for (int m = 0; m < MONTH_COUNT; ++m) EXPECT_EQ(card->outMonth[m], m == 3 ? 1 : 0);
}

using SetTracking = BoardFixture;

// The first card starts the set with its owner and a count of 1. The second and third raise
// `count` to 2 and 3, and `pending` stays one behind it.
TEST_F(SetTracking, ThreeRedRibbonsBySamePlayer) {
    card->setJokboInfo(1, TYPE_LINE, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].state, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].owner, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].pending, 0);
    card->setJokboInfo(1, TYPE_LINE, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].count, 2);
    EXPECT_EQ(card->jokbo[JOKBO_RED].pending, 1);
    card->setJokboInfo(1, TYPE_LINE, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].count, 3);
    EXPECT_EQ(card->jokbo[JOKBO_RED].pending, 2);
}

// A card taken by the other player sets the state to -2 for good. The first owner and the count of
// 1 remain, and later cards no longer change them.
TEST_F(SetTracking, OtherPlayerFreezesTheSet) {
    card->setJokboInfo(0, TYPE_LINE, 1);
    card->setJokboInfo(1, TYPE_LINE, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].state, -2);
    EXPECT_EQ(card->jokbo[JOKBO_RED].owner, 0);
    EXPECT_EQ(card->jokbo[JOKBO_RED].count, 1);
    card->setJokboInfo(0, TYPE_LINE, 1);
    EXPECT_EQ(card->jokbo[JOKBO_RED].state, -2);
    EXPECT_EQ(card->jokbo[JOKBO_RED].count, 1);
}

TEST_F(SetTracking, AnnouncedSetsChangeNoMore) {
    // Both values are end states: a further card of the set leaves the state and the count of 2 as
    // they were.
    for (int state : {2, -1}) {
        card->jokbo[JOKBO_BLUE] = S_JOKBO_INFO{state, 0, 2, 0};
        card->setJokboInfo(0, TYPE_LINE, 2);
        EXPECT_EQ(card->jokbo[JOKBO_BLUE].state, state);
        EXPECT_EQ(card->jokbo[JOKBO_BLUE].count, 2);
    }
}

TEST_F(SetTracking, EachCardFindsItsSet) {
    struct Case {
        int type, value, set;
    };
    for (const Case& c : {Case{TYPE_LINE, 1, JOKBO_RED}, Case{TYPE_LINE, 2, JOKBO_BLUE},
                          Case{TYPE_LINE, 3, JOKBO_GRASS}, Case{TYPE_TEN, TEN_BIRD, JOKBO_BIRD}}) {
        // Without the reset the sets started by earlier cases would still be at state 1 and fail
        // the inner check.
        ResetBoard({});
        card->setJokboInfo(0, c.type, c.value);
        for (int set = 0; set < JOKBO_COUNT; ++set) EXPECT_EQ(card->jokbo[set].state, set == c.set ? 1 : 0);
    }
}

TEST_F(SetTracking, CardsOutsideTheSetsChangeNothing) {
    card->setJokboInfo(0, TYPE_TEN, 0);
    card->setJokboInfo(0, TYPE_TEN, TEN_SEPTEMBER);
    card->setJokboInfo(0, TYPE_LINE, 0);
    // Brights and junk can carry value 1 just like a red ribbon, so the type has to be checked
    // along with the value.
    card->setJokboInfo(0, TYPE_KWANG, 1);
    card->setJokboInfo(0, TYPE_PI, 1);
    for (const S_JOKBO_INFO& set : card->jokbo) {
        EXPECT_EQ(set.state, 0);
        EXPECT_EQ(set.count, 0);
    }
}

}  // namespace

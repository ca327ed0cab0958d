// Placement without a story: a restored round puts every sprite where the
// engine state says, hands re-arrange and compact, floor slots spread, badges
// count, bomb fillers take their hand place.

#include <gtest/gtest.h>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

using PlaceTest = CardLayerTest;

// Moves the floor card at (slot, pos) into a capture pile of player p.
int Capture(CGameManager* gm, CGameCard* deck, int p, int slot, int pos) {
    // Only engine state changes here and no layer call is made, so loadCard has to find the card
    // in its new pile by itself. The tag comes from the removal, which therefore has to run before
    // the pile is filled.
    const int tag = deck->remove_tag_on_badak(slot, pos);
    gm->playerGainSetTag(p, tag, deck->get_pic_by_tag(tag), gm->getGainType(tag));
    return tag;
}

TEST_F(PlaceTest, LoadCardPlacesTheDealtRoundFromTheEngine) {
    Deal();
    // Two floor cards go to the person's piles, one to the computer's.
    std::vector<std::pair<int, int>> floorCards;
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
        for (int j = 0; j < BADAK_POS_COUNT; ++j)
            if (deck->get_tag_on_badak(s, j) >= 0) floorCards.emplace_back(s, j);
    // The next three lines index the first three entries, so a shorter list has to end the test
    // here.
    ASSERT_GE(floorCards.size(), 3u);
    const int got0 = Capture(gm, deck, 0, floorCards[0].first, floorCards[0].second);
    const int got1 = Capture(gm, deck, 0, floorCards[1].first, floorCards[1].second);
    const int got2 = Capture(gm, deck, 1, floorCards[2].first, floorCards[2].second);
    // A bomb filler from an earlier play sits in the person's hand slot 4.
    gm->playerOwnRemoveTag(0, 4);
    // The slot is emptied before the filler goes in. Tag 57 is chosen above the first filler tag,
    // 51, so that the renumbering done by loadCard shows up in the checks below.
    gm->playerOwnSetTag(0, 57, 4);

    layer->loadCard();

    int floorSeen = 0;
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        for (int j = 0; j < BADAK_POS_COUNT; ++j) {
            const int tag = deck->get_tag_on_badak(s, j);
            if (tag < 0) continue;
            SCOPED_TRACE(tag);
            ++floorSeen;
            EXPECT_TRUE(Near(Card(tag)->getPosition(), CNodeCard::getBadakPosition(s, j)));
            EXPECT_FLOAT_EQ(Card(tag)->getScale(), 0.7f);
            // A floor card lies face up, so its sprite must show the 196 by 288 cell that belongs
            // to its picture.
            const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(tag));
            EXPECT_TRUE(SameRect(FaceRect(tag), face.origin.x, face.origin.y, 196, 288));
            // Floor cards keep to the depth band from 251 to 9999, and hand cards start at 10000.
            // A hand card is therefore drawn over the floor whatever the order inside each band.
            EXPECT_GE(Card(tag)->getLocalZOrder(), 251);
            EXPECT_LT(Card(tag)->getLocalZOrder(), 10000);
        }
    }
    // Five floor cards are left after the three captures. The count also keeps the loop above from
    // passing without having looked at a card.
    EXPECT_EQ(floorSeen, 5);

    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < OWN_CAPACITY; ++s) {
            const int tag = gm->playerOwnGetTag(p, s);
            // The trace number joins player and slot: 104 is the computer's slot 4.
            SCOPED_TRACE(p * 100 + s);
            ASSERT_GE(tag, 0);
            ASSERT_NE(Card(tag), nullptr);
            EXPECT_TRUE(Near(Card(tag)->getPosition(), CNodeCard::getOwnPosition(p, s)));
            EXPECT_FLOAT_EQ(Card(tag)->getScale(), p == 0 ? 0.78f : 0.55f);
            EXPECT_GE(Card(tag)->getLocalZOrder(), 10000);
            if (p == 1) {
                // The back is the cell at column 8, row 5 of the card sheet: 8 * 196 = 1568 and 5
                // * 288 = 1440.
                EXPECT_TRUE(SameRect(FaceRect(tag), 1568, 1440, 196, 288)) << "computer cards stay hidden";
            }
        }
    }
    // The filler was made anew with the first filler tag, in the same place.
    EXPECT_EQ(gm->playerOwnGetTag(0, 4), 51);
    // The person's filler has a cell of its own, in the same column as the back but at row 3,
    // since 3 * 288 = 864. The engine's hand slot was rewritten too, so sprite and engine agree on
    // tag 51.
    EXPECT_TRUE(SameRect(FaceRect(51), 1568, 864, 196, 288));
    EXPECT_EQ(Card(57), nullptr);

    const int got[] = {got0, got1, got2};
    const int owner[] = {0, 0, 1};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(got[k]);
        const int c = gm->getGainType(got[k]);
        int index = -1;
        // A captured card's place depends on its index within its class. Two of the cards may have
        // landed in the same class, so the index is looked up in the engine and not assumed to be
        // 0.
        for (int i = 0; i < 28; ++i)
            if (gm->playerGainGetTag(owner[k], c, i) == got[k]) index = i;
        ASSERT_GE(index, 0);
        EXPECT_TRUE(Near(Card(got[k])->getPosition(), CNodeCard::getGainPosition(owner[k], c, index)));
        EXPECT_FLOAT_EQ(Card(got[k])->getScale(), 0.5f);
        // Badge tags run from 500 with four classes per player: the person's class 3 is 503 and
        // the computer's class 2 is 506.
        fw::Node* badge = layer->cardLayer->getChildByTag(500 + 4 * owner[k] + c);
        EXPECT_TRUE(badge->isVisible());
    }
    // Cards still in the pile stay there, face down.
    const int next = deck->cursor;
    ASSERT_GE(next, 0);
    // Each pile card rests 2 units above the one with the next lower tag, so tag 10 lies at 1072 +
    // 20 = 1092.
    EXPECT_TRUE(Near(Card(next)->getPosition(), {540, static_cast<float>(1072 + 2 * next)}));
    EXPECT_TRUE(SameRect(FaceRect(next), 1568, 1440, 196, 288));
}

TEST_F(PlaceTest, LoadCardKeepsEveryCardSpriteExactlyOnce) {
    Deal();
    gm->playerOwnRemoveTag(1, 2);
    // Two fillers with tags 60 and 61 stand in for hand cards. They must come back as 51 and 52,
    // and the second load must use those same two numbers again and not go on to 53.
    gm->playerOwnSetTag(1, 60, 2);
    gm->playerOwnRemoveTag(1, 5);
    gm->playerOwnSetTag(1, 61, 5);
    layer->loadCard();
    layer->loadCard();  // twice: nothing is left over from the first time
    std::vector<int> seen(1000, 0);
    // Tags from 500 up belong to badges and other nodes, and untagged nodes are negative. The
    // filter leaves both out and also keeps the index inside the vector.
    for (const auto& child : layer->cardLayer->getChildren())
        if (child->getTag() >= 0 && child->getTag() < 500) ++seen[static_cast<size_t>(child->getTag())];
    for (int tag = 0; tag < CARD_COUNT; ++tag) EXPECT_EQ(seen[static_cast<size_t>(tag)], 1) << tag;
    EXPECT_EQ(seen[51], 1);
    EXPECT_EQ(seen[52], 1);
    EXPECT_EQ(seen[53], 0);
    EXPECT_EQ(seen[60] + seen[61], 0);
    EXPECT_EQ(gm->playerOwnCountCard(1), 10);
}

TEST_F(PlaceTest, LoadCardRebuildsBakBrightAndSetMarks) {
    CGamePlayer* com = gm->get_player(1);
    com->bakMark[2] = true;
    com->bakMark[3] = true;
    // Three brights with the rain bright for the person.
    for (int pic : {0, 8, 44}) gm->playerGainSetTag(0, TagOf(pic), pic, TYPE_KWANG);
    // In these entries the first value is the state (1 pending, -1 cancelled, 2 completed), the
    // second is the player whose anchor gets the mark, and the third is the number of cards taken.
    // Blue is thus looked for under player 1 although its state is negative.
    deck->jokbo[JOKBO_RED] = {1, 0, 2, 0};    // two of three, pending shown
    deck->jokbo[JOKBO_BLUE] = {-1, 1, 2, 0};  // cancelled after two
    deck->jokbo[JOKBO_GRASS] = {2, 1, 3, 0};  // completed
    deck->jokbo[JOKBO_BIRD] = {1, 0, 1, 0};   // one card only: nothing

    layer->loadCard();

    // Returns the first sprite under the anchor with this tag. Null stands for a missing anchor as
    // well as an empty one, and more children would go unnoticed, so blue, which has two, is read
    // directly below.
    auto only = [&](int tag) -> fw::Sprite* {
        fw::Node* anchor = layer->cardLayer->getChildByTag(tag);
        if (!anchor || anchor->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<fw::Sprite*>(anchor->getChildren().front().get());
    };
    fw::Sprite* junkBak = only(CNodeCard::getBakMarkTag(1, 2));
    ASSERT_NE(junkBak, nullptr);
    // Mark cells are 296 by 120, two to a row. Cell n starts at column n % 2, row n / 2, so mark 2
    // is at (0, 120) and mark 3 at (296, 120).
    EXPECT_TRUE(SameRect(junkBak->getTextureRect(), 0, 120, 296, 120));
    EXPECT_FLOAT_EQ(junkBak->getScale(), 0.44f);
    fw::Sprite* goBak = only(CNodeCard::getBakMarkTag(1, 3));
    ASSERT_NE(goBak, nullptr);
    EXPECT_TRUE(SameRect(goBak->getTextureRect(), 296, 120, 296, 120));
    EXPECT_EQ(only(CNodeCard::getBakMarkTag(1, 0)), nullptr);

    // Three brights count as code 2 and not 3 because picture 44 is among them.
    EXPECT_EQ(gm->get_kwang_eff_cnt(0), 2);
    fw::Sprite* bright = only(CNodeCard::getKwangMarkTag(0));
    ASSERT_NE(bright, nullptr);
    EXPECT_TRUE(SameRect(bright->getTextureRect(), 0, 360, 296, 120));
    EXPECT_FLOAT_EQ(bright->getScale(), 0.44f);
    EXPECT_EQ(only(CNodeCard::getKwangMarkTag(1)), nullptr);

    fw::Sprite* red = only(CNodeCard::getDanMarkTag(0, JOKBO_RED));
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(SameRect(red->getTextureRect(), 0, 240, 296, 120));  // pending cell 4
    fw::Node* blueAnchor = layer->cardLayer->getChildByTag(CNodeCard::getDanMarkTag(1, JOKBO_BLUE));
    // A cancelled set keeps its pending mark and gets the cross as a later child, so the cross is
    // drawn on top. The child order matters here.
    ASSERT_EQ(blueAnchor->getChildrenCount(), 2u);
    auto* bluePending = dynamic_cast<fw::Sprite*>(blueAnchor->getChildren()[0].get());
    auto* blueCross = dynamic_cast<fw::Sprite*>(blueAnchor->getChildren()[1].get());
    EXPECT_TRUE(SameRect(bluePending->getTextureRect(), 296, 240, 296, 120));  // pending cell 5
    EXPECT_TRUE(SameRect(blueCross->getTextureRect(), 0, 480, 296, 120));
    fw::Sprite* grass = only(CNodeCard::getDanMarkTag(1, JOKBO_GRASS));
    ASSERT_NE(grass, nullptr);
    EXPECT_TRUE(SameRect(grass->getTextureRect(), 0, 240, 296, 120));  // completed row 2
    EXPECT_EQ(only(CNodeCard::getDanMarkTag(0, JOKBO_BIRD)), nullptr);
    // The marks carry the reduced size; the anchors stay at full size so a
    // later effect on them is not reduced twice.
    EXPECT_FLOAT_EQ(red->getScale(), 0.44f);
    EXPECT_FLOAT_EQ(blueAnchor->getScale(), 1.0f);
}

struct BrightCodeCase {
    std::vector<int> pics;
    int code;
};

TEST_F(PlaceTest, BrightCodeOfAPlayersBrights) {
    // Picture 44 lowers the code only when exactly three brights are held. With four the code is 4
    // with or without it, and two brights give 0.
    const BrightCodeCase cases[] = {
        {{0, 8}, 0},         {{0, 8, 28}, 3},     {{0, 8, 44}, 2},
        {{0, 8, 28, 44}, 4}, {{0, 8, 28, 40}, 4}, {{0, 8, 28, 40, 44}, 5},
    };
    for (const BrightCodeCase& c : cases) {
        // Without this reset the brights of one case would still be held in the next, and the
        // codes would climb.
        gm->get_player(1)->init();
        for (int pic : c.pics) gm->playerGainSetTag(1, TagOf(pic), pic, TYPE_KWANG);
        EXPECT_EQ(gm->get_kwang_eff_cnt(1), c.code) << c.pics.size();
        // The effect of the capture and the mark of a restored round are one rule.
        EXPECT_EQ(gm->kwangEffect, c.code) << c.pics.size();
    }
}

// The compact row gives each slot 108 units, starting at x = 54, and leaves gaps for empty slots.
// Slot 4 is at 54 + 432 = 486 and slot 9 at 54 + 972 = 1026, although only three cards are held.
TEST_F(PlaceTest, CompactRowCountsSlotNumbers) {
    gm->playerOwnSetTag(0, 3, 0);
    gm->playerOwnSetTag(0, 4, 4);
    gm->playerOwnSetTag(0, 5, 9);
    layer->setViewOwnCard(true);
    EXPECT_TRUE(layer->compactHand);
    Run(layer->GetSpeed(0.15f) + 2 * kFrame);
    EXPECT_TRUE(Near(Card(3)->getPosition(), {54, 88}));
    EXPECT_TRUE(Near(Card(4)->getPosition(), {486, 88}));
    EXPECT_TRUE(Near(Card(5)->getPosition(), {1026, 88}));
    EXPECT_FLOAT_EQ(Card(5)->getScale(), 0.55f);

    layer->setViewOwnCard(false);
    EXPECT_TRUE(layer->compactHand) << "stays compact until the cards are back";
    // The flag may drop only when the return move is over. Three frames before the end it must
    // still be set, and five frames later, two past the end, it must be clear.
    Run(layer->GetSpeed(0.15f) - 3 * kFrame);
    EXPECT_TRUE(layer->compactHand);
    Run(5 * kFrame);
    EXPECT_FALSE(layer->compactHand);
    EXPECT_TRUE(Near(Card(5)->getPosition(), {388, 344}));
    EXPECT_FLOAT_EQ(Card(5)->getScale(), 0.78f);
}

TEST_F(PlaceTest, CompactHandStopsTheMatchMarkBlinking) {
    gm->playerOwnSetTag(0, 3, 0);
    layer->set_sprite_card_match(3, 0);
    fw::Node* mark = layer->getSpriteCardImageByTag(3)->getChildByTag(4);
    ASSERT_NE(mark, nullptr);
    layer->setViewOwnCard(true);
    Run(0.5);
    // The blinking action is stopped and the opacity put back to 255, so the mark does not stay
    // frozen half faded. Once the hand is back in its normal rows the blinking starts again.
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(mark->getOpacity(), 255);
    layer->setViewOwnCard(false);
    Run(0.5);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);
    EXPECT_LT(mark->getOpacity(), 255);
}

TEST_F(PlaceTest, ArrangeUsesTheCompactRowWhileCompact) {
    // The flag is set by hand, without a move to the compact row, to show that arranging reads it
    // for its target. Slot 2 lies at 54 + 216 = 270 in both hands; only the height differs.
    layer->compactHand = true;
    layer->set_sprite_player_arrange(0, 0, 8, 2);
    layer->set_sprite_player_arrange(0, 1, 9, 2);
    Run(layer->GetSpeed(0.2f) + 2 * kFrame);
    EXPECT_TRUE(Near(Card(8)->getPosition(), {270, 88}));
    EXPECT_TRUE(Near(Card(9)->getPosition(), {270, 1986}));
}

TEST_F(PlaceTest, ArrangeMovesAfterTheScaledDelay) {
    app->m_iGameSpeed = 3;
    layer->set_sprite_player_arrange(1.0f, 0, 8, 7);
    // Speed 3 shortens times to 0.7 of their value, the delay as well as the move: 1.0 becomes 0.7
    // and 0.2 becomes 0.14. Two frames before the delay ends, card 8 is still in the pile at 1072
    // + 16 = 1088.
    Run(0.7 - 2 * kFrame);
    EXPECT_TRUE(Near(Card(8)->getPosition(), {540, 1088}));
    Run(0.14 + 4 * kFrame);
    EXPECT_TRUE(Near(Card(8)->getPosition(), {84, 344}));
}

TEST_F(PlaceTest, FloorArrangeAndRepack) {
    layer->set_sprite_badak_arrange(0.3f, 0.3f, 10, 4, 2);
    EXPECT_EQ(Card(10)->getLocalZOrder(), 251);
    // The card is enlarged first so that the scale check proves a reset and does not just find a
    // value that was there before.
    Card(11)->setScale(1.22f);
    layer->set_sprite_badak_arrange_result(11, 9, 3);
    EXPECT_FLOAT_EQ(Card(11)->getScale(), 0.7f);
    Run(layer->GetSpeed(0.6f) + 2 * kFrame);
    EXPECT_TRUE(Near(Card(10)->getPosition(), {756, 1358}));
    EXPECT_TRUE(Near(Card(11)->getPosition(), {904, 1050}));
    EXPECT_LT(Card(10)->getLocalZOrder(), 10000) << "a floor card is not raised above the hands";
}

TEST_F(PlaceTest, JunkRowPlacedAtOnce) {
    // No time is run after the call although 5 is passed as its first argument, so the card has to
    // be in place when the call returns.
    layer->set_arrange_move_pi(5.0f, 1, 20, 8);
    EXPECT_TRUE(Near(Card(20)->getPosition(), {868, 1804}));
}

TEST_F(PlaceTest, FloorSlotSpreadsAndRestacks) {
    deck->floor[9][0] = 30;
    deck->floor[9][1] = 31;
    // Position 2 stays empty on purpose. Stacked cards are 18 units apart and spread ones 22, and
    // both count from the position number, so the card at 3 moves between 850 + 54 = 904 and 850 +
    // 66 = 916.
    deck->floor[9][3] = 32;
    layer->loadCard();
    layer->setViewBadakCard(true, 9);
    EXPECT_TRUE(Near(Card(30)->getPosition(), {850, 1104}));
    EXPECT_TRUE(Near(Card(31)->getPosition(), {872, 1082}));
    EXPECT_TRUE(Near(Card(32)->getPosition(), {916, 1038}));
    layer->setViewBadakCard(false, 9);
    EXPECT_TRUE(Near(Card(31)->getPosition(), {868, 1086}));
    EXPECT_TRUE(Near(Card(32)->getPosition(), {904, 1050}));
}

TEST_F(PlaceTest, BadgeCountsUntilTheClassScores) {
    fw::Sprite* badge = dynamic_cast<fw::Sprite*>(layer->cardLayer->getChildByTag(500 + 4 + 2));
    auto* label = dynamic_cast<fw::Label*>(badge->getChildByTag(512));
    int last = -1;
    for (int pic : {1, 5, 21}) {  // three ribbons, not yet scoring
        last = TagOf(pic);
        gm->playerGainSetTag(1, last, pic, TYPE_LINE);
    }
    layer->updateCardNum(1, 2, last);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(Near(badge->getPosition(), {594, 1782}));
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(label->getTextColor().r, 255);
    EXPECT_TRUE(SameRect(badge->getTextureRect(), 0, 0, 40, 40));

    for (int pic : {25, 33}) {  // five ribbons score one point
        last = TagOf(pic);
        gm->playerGainSetTag(1, last, pic, TYPE_LINE);
    }
    layer->updateCardNum(1, 2, last);
    // Once the class scores, the label changes from the number of cards to the points, with dark
    // text and the second badge cell. The badge still stands at the place for five cards.
    EXPECT_EQ(label->getString(), std::to_string(gm->get_player(1)->get_score_by_type(2)));
    EXPECT_EQ(label->getTextColor().r, 0);
    EXPECT_TRUE(SameRect(badge->getTextureRect(), 40, 0, 40, 40));
    EXPECT_TRUE(Near(badge->getPosition(), CNodeCard::getCardNumPostion(1, 2, 5)));

    layer->updateCardNum(1, 2, -1);
    EXPECT_FALSE(badge->isVisible()) << "tag -1 hides the badge even with cards in the class";
}

TEST_F(PlaceTest, JunkBadgeCountsDoubleJunkTwice) {
    gm->playerGainSetTag(0, TagOf(2), 2, TYPE_PI);
    gm->playerGainSetTag(0, TagOf(41), 41, TYPE_PI);  // double junk
    // The class comes first here and the player second, the reverse of updateCardNum, and the
    // badge updated is that of the other player: passing 1 changes badge 503, the person's.
    layer->updateCardNumOppo(3, 1);
    auto* badge = layer->cardLayer->getChildByTag(503);
    EXPECT_TRUE(badge->isVisible());
    // The plain junk card counts 1 and the double one 2, which makes 3.
    EXPECT_EQ(dynamic_cast<fw::Label*>(badge->getChildByTag(512))->getString(), "3");
    // Placed by the two cards held, not by their value.
    EXPECT_TRUE(Near(badge->getPosition(), CNodeCard::getCardNumPostion(0, 3, 2)));
    // A class without cards stays hidden.
    layer->updateCardNum(0, 0, -1);
    EXPECT_FALSE(layer->cardLayer->getChildByTag(500)->isVisible());
}

TEST_F(PlaceTest, BadgeOfAnUnknownPlayerOrClassTouchesNoOtherBadge) {
    gm->playerGainSetTag(1, TagOf(2), 2, TYPE_PI);
    layer->updateCardNum(0, 4, TagOf(2));  // would be the computer's bright badge
    // Plain tag arithmetic would give 504 for class 4 of player 0, the same as class 0 of player
    // 1. Player 2 would give 508 and player -1 with class 3 would give 499, both outside the badge
    // range.
    layer->updateCardNum(2, 0, TagOf(2));
    layer->updateCardNum(-1, 3, TagOf(2));
    for (int tag = 500; tag < 508; ++tag)
        EXPECT_FALSE(layer->cardLayer->getChildByTag(tag)->isVisible()) << tag;
}

TEST_F(PlaceTest, BombFillerTakesTheHandPlace) {
    gm->playerOwnRemoveTag(1, 6);
    const int tag = layer->make_card_bomb(1, 6);
    EXPECT_EQ(tag, 51);
    EXPECT_EQ(gm->playerOwnGetTag(1, 6), 51);
    EXPECT_TRUE(Near(Card(51)->getPosition(), {702, 1986}));
    EXPECT_FLOAT_EQ(Card(51)->getScale(), 0.55f);
    EXPECT_TRUE(SameRect(FaceRect(51), 1568, 1440, 196, 288)) << "the computer's filler shows its back";
    const int mine = layer->make_card_bomb(0, 8);
    // Both players draw filler tags from one counter, so the person's filler follows the
    // computer's 51 and the next one will be 53.
    EXPECT_EQ(mine, 52);
    EXPECT_TRUE(SameRect(FaceRect(52), 1568, 864, 196, 288));
    EXPECT_FLOAT_EQ(Card(52)->getScale(), 0.78f);
    EXPECT_EQ(layer->nextBombTag, 53);
}

}  // namespace
}  // namespace cardtest

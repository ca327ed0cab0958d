// The card sheet, the table positions, the tag and z-order rules, the speed
// factor and the sprites a round starts with.

#include <gtest/gtest.h>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

// A pic number and the top left corner of its cell on the sheet.
struct CellCase {
    int pic;
    float x, y;
};

// Pics 0 to 47 fill rows of eight cells of 196 by 288: pic 13 is column 5, row 1, so {980, 288}.
// Pics 48 to 50 stand below each other in the ninth column, and any other number tested gives the
// back.
TEST(CardSheet, FaceCellOfEveryKindOfPic) {
    const CellCase cases[] = {
        {0, 0, 0},       {7, 1372, 0},    {8, 0, 288},      {13, 980, 288},   {47, 1372, 1440}, {48, 1568, 0},
        {49, 1568, 288}, {50, 1568, 576}, {-1, 1568, 1440}, {51, 1568, 1440},  // no face: the back
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.pic);
        EXPECT_TRUE(SameRect(CNodeCard::cardFaceRect(c.pic), c.x, c.y, 196, 288));
    }
}

// The special cells fill the rest of the ninth column, x 1568, and the tenth, x 1764. The match
// marks are in reverse order: variant 1 is at 288, above variant 0 at 576.
TEST(CardSheet, FixedCells) {
    EXPECT_TRUE(SameRect(CNodeCard::fillerRect(), 1568, 864, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::bombMarkRect(), 1568, 1152, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::backRect(), 1568, 1440, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::shadowRect(), 1764, 0, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::matchMarkRect(1), 1764, 288, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::matchMarkRect(0), 1764, 576, 196, 288));
    EXPECT_TRUE(SameRect(CNodeCard::shakeMarkRect(), 1764, 864, 196, 288));
}

// A computed place and the place wanted, with a name for the failure message.
struct PointCase {
    const char* what;
    fw::Vec2 got, want;
};

// Each floor card is moved by {18, -18} from the one below, so slot 9 position 3 is {850 + 54,
// 1104 - 54}; the spread form uses 22. The person's hand has seven cards to a row, 152 apart.
// Capture piles step 20 to the right, with seven junk cards or five of another class to a row: the
// computer's junk 15 is row 2, column 1, so {848 + 20, 1834 - 60}. A badge sits {28, -52} from the
// last card, which for 8 cards is index 7.
TEST(TablePositions, ExactPlaces) {
    const PointCase cases[] = {
        {"floor 0 pos 0", CNodeCard::getBadakPosition(0, 0), {100, 1394}},
        {"floor 9 pos 3", CNodeCard::getBadakPosition(9, 3), {904, 1050}},
        {"floor 2 pos 1", CNodeCard::getBadakPosition(2, 1), {118, 796}},
        {"floor 5 pos 2", CNodeCard::getBadakPosition(5, 2), {1016, 1358}},
        {"floor 11 pos 7", CNodeCard::getBadakPosition(11, 7), {1084, 1068}},
        {"floor 8 pos 0", CNodeCard::getBadakPosition(8, 0), {230, 1104}},
        {"spread 9 pos 3", CNodeCard::getBadakSpreadPosition(9, 3), {916, 1038}},
        {"person 0", CNodeCard::getOwnPosition(0, 0), {84, 120}},
        {"person 6", CNodeCard::getOwnPosition(0, 6), {996, 120}},
        {"person 7", CNodeCard::getOwnPosition(0, 7), {84, 344}},
        {"person 9", CNodeCard::getOwnPosition(0, 9), {388, 344}},
        {"computer 0", CNodeCard::getOwnPosition(1, 0), {54, 1986}},
        {"computer 9", CNodeCard::getOwnPosition(1, 9), {1026, 1986}},
        {"compact 4", CNodeCard::getCompactPosition(4), {486, 88}},
        {"person bright 0", CNodeCard::getGainPosition(0, 0, 0), {62, 458}},
        {"person ribbon 4", CNodeCard::getGainPosition(0, 2, 4), {606, 458}},
        {"person ribbon 5", CNodeCard::getGainPosition(0, 2, 5), {526, 418}},
        {"person junk 7", CNodeCard::getGainPosition(0, 3, 7), {848, 418}},
        {"person junk 6", CNodeCard::getGainPosition(0, 3, 6), {968, 458}},
        {"computer animal 5", CNodeCard::getGainPosition(1, 1, 5), {248, 1804}},
        {"person animal 9", CNodeCard::getGainPosition(0, 1, 9), {328, 418}},
        {"computer bright 4", CNodeCard::getGainPosition(1, 0, 4), {142, 1834}},
        {"computer ribbon 7", CNodeCard::getGainPosition(1, 2, 7), {566, 1804}},
        {"computer junk 15", CNodeCard::getGainPosition(1, 3, 15), {868, 1774}},
        {"badge computer 3 ribbons", CNodeCard::getCardNumPostion(1, 2, 3), {594, 1782}},
        {"badge person 8 junk", CNodeCard::getCardNumPostion(0, 3, 8), {876, 366}},
        {"badge person 1 bright", CNodeCard::getCardNumPostion(0, 0, 1), {90, 406}},
        {"badge computer 6 animals", CNodeCard::getCardNumPostion(1, 1, 6), {276, 1752}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.got.x, c.want.x);
        EXPECT_FLOAT_EQ(c.got.y, c.want.y);
    }
}

TEST(TablePositions, OutOfRangeArgumentsStayOnTheTable) {
    // A slot or class outside the tables takes the nearest one instead of
    // reading past the end.
    EXPECT_TRUE(Near(CNodeCard::getBadakPosition(12, 0), CNodeCard::getBadakPosition(11, 0)));
    EXPECT_TRUE(Near(CNodeCard::getBadakPosition(-1, 1), CNodeCard::getBadakPosition(0, 1)));
    // Class 4 is read as class 3, the junk.
    EXPECT_TRUE(Near(CNodeCard::getGainPosition(0, 4, 0), CNodeCard::getGainPosition(0, 3, 0)));
}

// The first eight slots split at 4, but the last four alternate, so a plain comparison of slot
// numbers will not do. The half decides to which side a played card approaches.
TEST(TablePositions, HalvesOfTheTable) {
    for (int slot : {0, 1, 2, 3, 8, 10}) EXPECT_TRUE(CNodeCard::isLeftBadakSlot(slot)) << slot;
    for (int slot : {4, 5, 6, 7, 9, 11}) EXPECT_FALSE(CNodeCard::isLeftBadakSlot(slot)) << slot;
}

// Three blocks that must not overlap: sets from 1000 and baks from 1008, each plus 4 * player +
// kind, then brights at 1016 + player. That makes the 18 tags 1000 to 1017.
TEST(MarkTags, ByPlayerAndKind) {
    EXPECT_EQ(CNodeCard::getDanMarkTag(0, 0), 1000);
    EXPECT_EQ(CNodeCard::getDanMarkTag(0, 3), 1003);
    EXPECT_EQ(CNodeCard::getDanMarkTag(1, 0), 1004);
    EXPECT_EQ(CNodeCard::getDanMarkTag(1, 3), 1007);
    EXPECT_EQ(CNodeCard::getBakMarkTag(0, 0), 1008);
    EXPECT_EQ(CNodeCard::getBakMarkTag(0, 3), 1011);
    EXPECT_EQ(CNodeCard::getBakMarkTag(1, 2), 1014);
    EXPECT_EQ(CNodeCard::getBakMarkTag(1, 3), 1015);
    EXPECT_EQ(CNodeCard::getKwangMarkTag(0), 1016);
    EXPECT_EQ(CNodeCard::getKwangMarkTag(1), 1017);
}

// A speed option and the factor that durations are multiplied by; a smaller factor is a faster
// game.
struct SpeedCase {
    int option;
    float factor;
};

// An option outside 0 to 3 falls back to 0.2, the factor of option 0, so a bad profile value
// cannot stop the game or make it run backwards.
TEST(SpeedFactor, ByOption) {
    const SpeedCase cases[] = {{0, 0.2f}, {1, 0.3f}, {2, 0.5f}, {3, 0.7f}, {7, 0.2f}, {-1, 0.2f}, {4, 0.2f}};
    for (const SpeedCase& c : cases) EXPECT_FLOAT_EQ(CNodeCard::SpeedFactor(c.option), c.factor) << c.option;
}

using LayoutTest = CardLayerTest;

// The option is read at each call, so a change applies to the next duration without rebuilding the
// layer: 0.3 * 0.5 = 0.15, then 0.3 * 0.2 = 0.06.
TEST_F(LayoutTest, GetSpeedReadsTheProfileOption) {
    app->m_iGameSpeed = 2;
    EXPECT_FLOAT_EQ(layer->GetSpeed(0.3f), 0.15f);
    app->m_iGameSpeed = 7;
    EXPECT_FLOAT_EQ(layer->GetSpeed(0.3f), 0.06f);
    app->m_iGameSpeed = 3;
    EXPECT_FLOAT_EQ(layer->GetSpeed(1.0f), 0.7f);
}

// Journeys, badges and marks all reach their sprites through this child, so it has to exist as
// soon as the layer is built.
TEST_F(LayoutTest, BuildMakesTheCardLayerUnderEffects) {
    ASSERT_NE(layer->cardLayer, nullptr);
    EXPECT_EQ(layer->cardLayer->getParent(), layer);
    EXPECT_EQ(layer->cardLayer->getTag(), 0);
    EXPECT_EQ(layer->cardLayer->getLocalZOrder(), 1);
    EXPECT_TRUE(layer->cardLayer->isVisible());
    EXPECT_NE(layer->cardSheet, nullptr);
}

// The pile rises by 2 for each tag and the z-order equals the tag, so the highest tag lies on top:
// card 50 is at 1072 + 100 = 1172.
TEST_F(LayoutTest, NewRoundLeavesEveryCardFaceDownInThePile) {
    for (int i = 0; i < CARD_COUNT; ++i) {
        SCOPED_TRACE(i);
        fw::Sprite* card = Card(i);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(Near(card->getPosition(), {540, static_cast<float>(1072 + 2 * i)}));
        EXPECT_FLOAT_EQ(card->getScale(), 0.7f);
        EXPECT_EQ(card->getLocalZOrder(), i);
        EXPECT_FLOAT_EQ(card->getRotation(), 0);
        EXPECT_TRUE(SameRect(FaceRect(i), 1568, 1440, 196, 288));
        fw::Node* shadow = card->getChildByTag(9000);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getOpacity(), 150);
        // The shadow comes first, so the face is drawn over it.
        EXPECT_EQ(card->getChildrenInDrawOrder().front(), shadow);
    }
    // The first tag after the deck belongs to bomb fillers, and a new round has none yet. Looking
    // up an absent card gives null.
    EXPECT_EQ(Card(CARD_COUNT), nullptr);
    EXPECT_EQ(layer->getSpriteCardImageByTag(77), nullptr);
}

// The eight badges have tags 500 to 507, four for each player in the order of the card classes.
// Order 900 puts them above resting cards yet below those in flight, which start at 10000.
TEST_F(LayoutTest, BadgesStartHiddenWithTheirLabel) {
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(p * 4 + c);
            auto* badge = dynamic_cast<fw::Sprite*>(layer->cardLayer->getChildByTag(500 + 4 * p + c));
            ASSERT_NE(badge, nullptr);
            EXPECT_FALSE(badge->isVisible());
            EXPECT_EQ(badge->getLocalZOrder(), 900);
            EXPECT_EQ(badge->getOpacity(), 200);
            EXPECT_TRUE(SameRect(badge->getTextureRect(), 0, 0, 40, 40));
            auto* label = dynamic_cast<fw::Label*>(badge->getChildByTag(512));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "0");
            // The middle of the 40 by 40 badge.
            EXPECT_TRUE(Near(label->getPosition(), {20, 20}));
        }
    }
}

// Anchors are empty, visible nodes that give a mark its place; a mark is shown by adding a child.
// The bright anchor 1016 shares its place with bak anchor 1008, and 1017 with 1012.
TEST_F(LayoutTest, MarkAnchorsAtTheirPlaces) {
    struct AnchorCase {
        int tag;
        fw::Vec2 at;
    };
    const AnchorCase cases[] = {
        {1000, {500, 458}},  {1001, {588, 458}},  {1002, {676, 458}}, {1003, {326, 458}},
        {1004, {500, 1834}}, {1007, {326, 1834}}, {1008, {96, 458}},  {1009, {320, 458}},
        {1010, {900, 458}},  {1011, {540, 612}},  {1012, {96, 1834}}, {1014, {900, 1834}},
        {1015, {540, 1614}}, {1016, {96, 458}},   {1017, {96, 1834}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.tag);
        fw::Node* anchor = layer->cardLayer->getChildByTag(c.tag);
        ASSERT_NE(anchor, nullptr);
        EXPECT_TRUE(Near(anchor->getPosition(), c.at));
        EXPECT_EQ(anchor->getLocalZOrder(), 1000);
        EXPECT_TRUE(anchor->isVisible());
        EXPECT_EQ(anchor->getChildrenCount(), 0u);
    }
}

// The face is chosen by the pic the deck holds for the tag, not by the tag itself. A filler is
// outside the deck and gets its own cell.
TEST_F(LayoutTest, DisplayTurnsTheFaceByPicOrFiller) {
    const int tag = 12;
    layer->sprite_func_card_display(Card(tag));
    const fw::Rect want = CNodeCard::cardFaceRect(deck->get_pic_by_tag(tag));
    EXPECT_TRUE(SameRect(FaceRect(tag), want.origin.x, want.origin.y, 196, 288));
    const int filler = layer->make_card_bomb(0, 3);
    layer->sprite_func_card_display(Card(filler));
    EXPECT_TRUE(SameRect(FaceRect(filler), 1568, 864, 196, 288));
}

// One counter, 251 at the start of a round, hands out rising orders so that the card touched last
// is on top. Raising a card adds 10000 to the value, while laying it on the floor uses the value
// as it is.
TEST_F(LayoutTest, ZOrderRules) {
    fw::Sprite* card = Card(5);
    layer->sprite_func_card_zorder_up(card);
    EXPECT_EQ(card->getLocalZOrder(), 251 + 10000);
    EXPECT_EQ(layer->zCounter, 252);
    layer->set_sprite_badak_arrange(0, 0, 6, 0, 0);
    EXPECT_EQ(Card(6)->getLocalZOrder(), 252);
    EXPECT_EQ(layer->zCounter, 253);
    layer->onSpriteAniGet(Card(7));
    // The capture pile advances the counter from 253 to 254 and puts the card one above that.
    EXPECT_EQ(Card(7)->getLocalZOrder(), 255);
    EXPECT_EQ(layer->zCounter, 254);
    const int filler = layer->make_card_bomb(1, 2);
    EXPECT_EQ(filler, 51);
    // A filler's order comes from its tag and not from the counter: 51 + 10000.
    EXPECT_EQ(Card(filler)->getLocalZOrder(), 51 + 10000);
    EXPECT_EQ(layer->make_card_bomb(1, 3), 52);
}

// Every counter and flag is first moved off its starting value, so a reset that was forgotten
// shows up.
TEST_F(LayoutTest, InitCardResetsCountersAndRebuildsSprites) {
    layer->sprite_func_card_zorder_up(Card(1));
    layer->make_card_bomb(0, 0);
    layer->seedCounter = 40;
    layer->compactHand = true;
    Card(3)->setPosition(10, 10);
    layer->initCard();
    EXPECT_EQ(layer->zCounter, 251);
    EXPECT_EQ(layer->nextBombTag, 51);
    EXPECT_EQ(layer->seedCounter, 0);
    EXPECT_EQ(layer->readyRounds, 0);
    EXPECT_FALSE(layer->compactHand);
    // The filler made above is gone too, which frees tag 51 for the next one.
    EXPECT_EQ(Card(51), nullptr);
    EXPECT_TRUE(Near(Card(3)->getPosition(), {540, 1078}));
    // 51 cards, 8 badges, 18 mark anchors.
    EXPECT_EQ(layer->cardLayer->getChildrenCount(), 51u + 8u + 18u);
}

}  // namespace
}  // namespace cardtest

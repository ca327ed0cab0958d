// Card journeys: where a card is at each stage, that it reaches its target
// after the length the journey reports and not before, its flips, shadows,
// landing effects, sounds and the completion callbacks into the screen.

#include <gtest/gtest.h>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

using JourneyTest = CardLayerTest;

// One play from a hand to the floor, with the values it must produce. The approach point lies
// towards the middle of the table and on the player's side of the target: {118 + 112, 796 - 120}
// for the person's left slot, {230 + 112, 1104 + 120} for the computer's. A right slot subtracts
// the 112 instead, and fan 2 takes off another 432, so 1016 becomes 472.
struct PlayCase {
    const char* what;
    int speed;
    int player;
    int slot, pos, fan;
    bool strong;
    float delay;
    fw::Vec2 approach, dest;
    // Unscaled seconds at the approach point: 0.3 for the person, 0.6 for the computer, whose card
    // also has to be turned over.
    float hold;
    int landingSound;  // 3 empty, 2 on cards, 8 strong
};

// The reported length is the unscaled sum of delay, 0.15 approach, hold and drop: the bomb row
// gives 0.3 + 0.15 + 0.3 + 0.05 = 0.8. The time on the clock is that sum put through GetSpeed, so
// the runs scale each part while the length check does not.
TEST_F(JourneyTest, PlayToFloorPassesTheApproachAndLandsAfterItsLength) {
    const PlayCase cases[] = {
        {"person left slot on cards", 0, 0, 2, 1, 0, false, 0, {230, 676}, {118, 796}, 0.3f, 2},
        {"bomb third card right slot", 1, 0, 5, 2, 2, true, 0.3f, {472, 1238}, {1016, 1358}, 0.3f, 8},
        {"computer onto empty slot", 2, 1, 8, 0, 0, true, 0.15f, {342, 1224}, {230, 1104}, 0.6f, 3},
        {"computer right slot on cards", 3, 1, 9, 1, 0, false, 0, {756, 1206}, {868, 1086}, 0.6f, 2},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share card 20, so each starts from a rebuilt pile, and the sounds are cleared
        // because the counts below are per row.
        layer->initCard();
        Run(kFrame);
        runner().audio().clear();
        // Each row takes another speed option, which proves the timing under all four factors.
        app->m_iGameSpeed = c.speed;
        const int tag = 20;
        const float drop = c.pos == 0 ? 0.1f : 0.05f;
        const float length =
            layer->actionMoveCardPlayerToBadak(c.delay, c.player, tag, c.slot, c.pos, c.fan, c.strong);
        EXPECT_FLOAT_EQ(length, c.delay + 0.15f + c.hold + drop);
        fw::Sprite* card = Card(tag);
        // At the approach point, lifted, during the hold.
        Run(layer->GetSpeed(c.delay + 0.15f) + 2 * kFrame);
        EXPECT_TRUE(Near(card->getPosition(), c.approach))
            << card->getPositionX() << "," << card->getPositionY();
        EXPECT_FLOAT_EQ(card->getScale(), 1.22f);
        // Orders from 10000 up lift a travelling card above those at rest.
        EXPECT_GE(card->getLocalZOrder(), 10000);
        EXPECT_TRUE(Near(card->getChildByTag(9000)->getPosition(), {40, -40}));
        // Not landed just before its length.
        Run(layer->GetSpeed(c.hold) - 4 * kFrame);
        // The runs so far add up to delay + 0.15 + hold less two frames, so the drop has not
        // begun. The next run brings the total to the whole length plus two frames.
        EXPECT_FALSE(Near(card->getPosition(), c.dest));
        EXPECT_EQ(SoundCount(c.landingSound), 0);
        Run(layer->GetSpeed(drop) + 4 * kFrame);
        EXPECT_TRUE(Near(card->getPosition(), c.dest));
        EXPECT_FLOAT_EQ(card->getScale(), 0.7f);
        EXPECT_TRUE(Near(card->getChildByTag(9000)->getPosition(), {0, 0}));
        EXPECT_EQ(SoundCount(5), 1);
        EXPECT_EQ(SoundCount(c.landingSound), 1);
        const float tilt = card->getRotation();
        if (c.pos == 0) {
            EXPECT_FLOAT_EQ(tilt, 0);
        } else {
            // A card laid on others is tilted 1 to 5 degrees to either side; the first card of a
            // slot lies straight.
            EXPECT_GE(std::fabs(tilt), 1.0f);
            EXPECT_LE(std::fabs(tilt), 5.0f);
        }
        // The computer's card is turned face up by the flip; the person's face
        // was already shown and stays whatever it was.
        if (c.player == 1) {
            const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(tag));
            EXPECT_TRUE(SameRect(FaceRect(tag), face.origin.x, face.origin.y, 196, 288));
            EXPECT_FLOAT_EQ(card->getOrbitAngle(), 360);
        } else {
            // The back still shows because nothing here turned the person's card over before it
            // was played.
            EXPECT_TRUE(SameRect(FaceRect(tag), 1568, 1440, 196, 288));
        }
    }
}

TEST_F(JourneyTest, PlayClearsTheHandMarksFirst) {
    layer->set_sprite_card_match_nothing(14);
    layer->set_sprite_card_match(14, 1);
    // No frame runs between this call and the checks, so the mark and the grey tint must be gone
    // when the call returns, not when the card takes off.
    layer->actionMoveCardPlayerToBadak(0, 0, 14, 3, 0, 0, false);
    fw::Sprite* face = layer->getSpriteCardImageByTag(14);
    EXPECT_EQ(face->getChildrenCount(), 0u);
    EXPECT_EQ(face->getColor().r, 255);
}

TEST_F(JourneyTest, FlipFromThePileTurnsAndLands) {
    struct FlipCase {
        int pos;
        bool strong;
        int sound;
    };
    const FlipCase cases[] = {{0, true, 3}, {0, false, 3}, {2, false, 2}, {2, true, 8}};
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.pos * 10 + c.strong);
        layer->initCard();
        Run(kFrame);
        runner().audio().clear();
        const int tag = 40;
        // Card 40 rests at 1072 + 2 * 40 = 1152 in the pile and is raised 240 above that.
        const fw::Vec2 lift{540, 1072 + 80 + 240};
        const float drop = c.pos == 0 ? 0.1f : 0.05f;
        const float length = layer->actionMoveCardBackToBadak(0.2f, tag, 6, c.pos, c.strong);
        EXPECT_FLOAT_EQ(length, 0.2f + 0.15f + 0.5f + drop + 0.15f);
        Run(layer->GetSpeed(0.35f) + 2 * kFrame);
        EXPECT_TRUE(Near(Card(tag)->getPosition(), lift));
        // This stops two frames before the drop starts; the run after it ends two frames past the
        // landing.
        Run(layer->GetSpeed(0.5f) - 4 * kFrame);
        EXPECT_FALSE(Near(Card(tag)->getPosition(), CNodeCard::getBadakPosition(6, c.pos)));
        Run(layer->GetSpeed(drop) + 4 * kFrame);
        EXPECT_TRUE(Near(Card(tag)->getPosition(), CNodeCard::getBadakPosition(6, c.pos)));
        const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(tag));
        EXPECT_TRUE(SameRect(FaceRect(tag), face.origin.x, face.origin.y, 196, 288));
        EXPECT_EQ(SoundCount(c.sound), 1);
        // An empty slot gives the empty-slot effect, whatever the strong flag.
        if (c.pos == 0) {
            EXPECT_EQ(SoundCount(8), 0);
        }
    }
}

// Both cards leave after the 0.1 delay and fly for 0.15. The take-off sound is counted once per
// card, and the arrival is bracketed between one frame before 0.25 and three frames after it.
TEST_F(JourneyTest, DealToHandShowsOnlyThePersonsFace) {
    layer->actionMoveCardBackToPlayer(0.1f, 0, 50, 8);
    layer->actionMoveCardBackToPlayer(0.1f, 1, 49, 3);
    Run(layer->GetSpeed(0.1f) + 2 * kFrame);
    EXPECT_EQ(SoundCount(5), 2);
    Run(layer->GetSpeed(0.15f) - 3 * kFrame);
    EXPECT_FALSE(Near(Card(50)->getPosition(), {236, 344}));
    Run(4 * kFrame);
    EXPECT_TRUE(Near(Card(50)->getPosition(), {236, 344}));
    EXPECT_FLOAT_EQ(Card(50)->getScale(), 0.78f);
    EXPECT_TRUE(Near(Card(49)->getPosition(), {378, 1986}));
    EXPECT_FLOAT_EQ(Card(49)->getScale(), 0.55f);
    const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(50));
    EXPECT_TRUE(SameRect(FaceRect(50), face.origin.x, face.origin.y, 196, 288));
    // The computer's card keeps its back, or the person could read the other hand.
    EXPECT_TRUE(SameRect(FaceRect(49), 1568, 1440, 196, 288));
    EXPECT_TRUE(Near(Card(50)->getChildByTag(9000)->getPosition(), {0, 0}));
}

TEST_F(JourneyTest, DealToFloorShowsTheFace) {
    layer->actionMoveCardBackToBadakAtDeal(0, 48, 10, 0);
    Run(layer->GetSpeed(0.1f) + 2 * kFrame);
    EXPECT_TRUE(Near(Card(48)->getPosition(), {338, 1194}));
    EXPECT_FLOAT_EQ(Card(48)->getScale(), 0.7f);
    const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(48));
    EXPECT_TRUE(SameRect(FaceRect(48), face.origin.x, face.origin.y, 196, 288));
    // Landing does not lower the order: just after its arrival the card is still in the raised
    // band.
    EXPECT_GE(Card(48)->getLocalZOrder(), 10000);
}

// With no delay the card travels for 0.3, rests for 0.2 and only then reports to the screen,
// passing player, tag and hand slot.
TEST_F(JourneyTest, BonusCardShownInFrontCallsTheScreenOnce) {
    // The person's card in hand slot 5 (x 844 > 540) comes up and inwards.
    Card(30)->setPosition(CNodeCard::getOwnPosition(0, 5));
    // The tint stands for a hint left on the card; the journey must restore the colour as it
    // starts.
    Card(30)->setColor({150, 150, 150});
    layer->actionMoveCardPlayerToFront(0, 30, 5);
    EXPECT_EQ(Card(30)->getColor().g, 255);
    EXPECT_EQ(SoundCount(5), 1);
    Run(layer->GetSpeed(0.3f) + 2 * kFrame);
    EXPECT_TRUE(Near(Card(30)->getPosition(), {732, 456}));
    EXPECT_FLOAT_EQ(Card(30)->getScale(), 1.0f);
    EXPECT_TRUE(Near(Card(30)->getChildByTag(9000)->getPosition(), {40, -40}));
    EXPECT_EQ(screen->count("onResPlayBonusCard"), 0);
    Run(layer->GetSpeed(0.2f));
    ASSERT_EQ(screen->count("onResPlayBonusCard"), 1);
    EXPECT_EQ(screen->calls[0].player, 0);
    EXPECT_EQ(screen->calls[0].tag, 30);
    EXPECT_EQ(screen->calls[0].arg, 5);
    // The long extra run would expose a callback that repeats.
    Run(1.0);
    EXPECT_EQ(screen->count("onResPlayBonusCard"), 1);
}

// The computer's card needs a flip of 0.3 between the move and the rest, so its callback comes at
// 0.3 + 0.3 + 0.2 = 0.8 instead of 0.5. The checks stand three frames before that moment and one
// frame after it.
TEST_F(JourneyTest, ComputerBonusCardFlipsInFrontBeforeTheCallback) {
    layer->actionMoveCardPlayerToFront(1, 31, 2);
    Run(layer->GetSpeed(0.3f + 0.3f + 0.2f) - 3 * kFrame);
    EXPECT_EQ(screen->count("onResPlayBonusCard"), 0);
    EXPECT_TRUE(Near(Card(31)->getPosition(), {560, 1656}));
    Run(4 * kFrame);
    EXPECT_EQ(screen->count("onResPlayBonusCard"), 1);
    const fw::Rect face = CNodeCard::cardFaceRect(deck->get_pic_by_tag(31));
    EXPECT_TRUE(SameRect(FaceRect(31), face.origin.x, face.origin.y, 196, 288));
}

// A filler takes the same 0.5 as the person's bonus card, but its sprite is removed at the end and
// the screen is told to go on with the pile flip instead of a bonus card. Sound 4, which goes with
// the smoke of a steal, must stay silent here.
TEST_F(JourneyTest, BombFillerVanishesInSilentSmokeAndTheFlipFollows) {
    const int filler = layer->make_card_bomb(0, 2);
    layer->actionMoveCardPlayerToFront(0, filler, 0);
    Run(layer->GetSpeed(0.5f) + 2 * kFrame);
    EXPECT_EQ(Card(filler), nullptr);
    EXPECT_EQ(screen->count("game_play_card_back"), 1);
    EXPECT_EQ(screen->count("onResPlayBonusCard"), 0);
    EXPECT_EQ(SoundCount(4), 0);
    ASSERT_EQ(Effects().size(), 1u);  // the smoke
    EXPECT_TRUE(Near(Effects()[0]->getPosition(), {500, 456}));
    // By now the smoke must have removed itself, and the flip must not have been asked for again.
    Run(1.0);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(screen->count("game_play_card_back"), 1);
}

TEST_F(JourneyTest, CaptureArrivesAndRefreshesTheBadge) {
    gm->current = 1;
    const int tag = TagOf(2);  // a junk card
    // A tilt as left by a floor landing; the capture pile needs the card straight again.
    Card(tag)->setRotation(4);
    // The game state takes the card first, because the journey needs the returned index to find
    // its place in the pile.
    const int index = gm->playerGainSetTag(1, tag, 2, TYPE_PI);
    layer->actionMoveCardToPlayerGet(0.35f, 1, tag, TYPE_PI, index, false);
    Run(layer->GetSpeed(0.35f + 0.3f) - 3 * kFrame);
    EXPECT_FALSE(Near(Card(tag)->getPosition(), {848, 1834}));
    EXPECT_EQ(SoundCount(5), 1);
    Run(4 * kFrame);
    EXPECT_TRUE(Near(Card(tag)->getPosition(), {848, 1834}));
    EXPECT_FLOAT_EQ(Card(tag)->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(Card(tag)->getRotation(), 0);
    // Badge tags are 500 + 4 * player + class, so 507 counts the computer's junk.
    EXPECT_FALSE(layer->cardLayer->getChildByTag(507)->isVisible()) << "the badge waits for the arrival";
    Run(layer->GetSpeed(0.05f) + 2 * kFrame);
    EXPECT_TRUE(layer->cardLayer->getChildByTag(507)->isVisible());
    EXPECT_LT(Card(tag)->getLocalZOrder(), 10000);
    EXPECT_EQ(SoundCount(4), 0);
}

// Pic 32 can count as an animal or as junk. With the choice at 2 the junk badge 503 appears and
// the animal badge 501 stays hidden.
TEST_F(JourneyTest, SeptemberAnimalKeptAsDoubleJunkCountsAsJunk) {
    gm->current = 0;
    gm->dpiChoice = 2;
    const int tag = TagOf(32);
    const int index = gm->playerGainSetTag(0, tag, 32, TYPE_PI);
    layer->actionMoveCardToPlayerGet(0, 0, tag, TYPE_PI, index, false);
    Run(layer->GetSpeed(0.35f) + 3 * kFrame);
    EXPECT_TRUE(layer->cardLayer->getChildByTag(503)->isVisible());
    EXPECT_FALSE(layer->cardLayer->getChildByTag(501)->isVisible());
    EXPECT_EQ(layer->getCardClass(tag), TYPE_PI);
    // The class follows the present choice and is not fixed at the capture: the same card answers
    // differently as soon as the choice changes.
    gm->dpiChoice = 1;
    EXPECT_EQ(layer->getCardClass(tag), TYPE_TEN);
}

// At the end of the delay the smoke, its sound and the victim's lower count come together; the
// thief's own badge waits for the arrival, 0.35 later.
TEST_F(JourneyTest, StealSmokesAtTheStartAndRefreshesTheVictimsBadge) {
    gm->current = 0;
    const int a = TagOf(6), b = TagOf(7);
    gm->playerGainSetTag(1, a, 6, TYPE_PI);
    gm->playerGainSetTag(1, b, 7, TYPE_PI);
    layer->loadCard();
    EXPECT_EQ(dynamic_cast<fw::Label*>(layer->cardLayer->getChildByTag(507)->getChildByTag(512))->getString(),
              "2");
    // The engine hands b over to the person.
    const int from = gm->get_player(1)->get_index_player_stealable_card(TYPE_PI, 1);
    const int stolen = gm->set_steal_card_by_index(1, TYPE_PI, from);
    const int index = gm->playerGainSetTag(0, stolen, deck->get_pic_by_tag(stolen), TYPE_PI);
    // Taken before the journey starts, since the smoke belongs where the card lay and not where it
    // is going.
    const fw::Vec2 start = Card(stolen)->getPosition();
    layer->actionMoveCardToPlayerGet(0.5f, 0, stolen, TYPE_PI, index, true);
    Run(layer->GetSpeed(0.5f) - 2 * kFrame);
    EXPECT_EQ(SoundCount(4), 0);
    Run(4 * kFrame);
    EXPECT_EQ(SoundCount(4), 1);
    ASSERT_FALSE(Effects().empty());
    EXPECT_TRUE(Near(Effects()[0]->getPosition(), start));
    EXPECT_EQ(dynamic_cast<fw::Label*>(layer->cardLayer->getChildByTag(507)->getChildByTag(512))->getString(),
              "1");
    Run(layer->GetSpeed(0.35f) + 2 * kFrame);
    EXPECT_TRUE(layer->cardLayer->getChildByTag(503)->isVisible());
}

// Two journeys in sequence, as the screen would chain them: the first callback permits the gain,
// and the second journey then takes the card to its pile. The second callback comes at 0.3 + 0.05,
// together with the badge.
TEST_F(JourneyTest, PresentedBonusGoesToThePileThenTheScreenHearsOnce) {
    gm->current = 0;
    const int tag = TagOf(49);
    layer->actionMoveCardPlayerToFront(0, tag, 3);
    Run(layer->GetSpeed(0.5f) + 2 * kFrame);
    ASSERT_EQ(screen->count("onResPlayBonusCard"), 1);
    const int index = gm->playerGainSetTag(0, tag, 49, TYPE_PI);
    // The first journey has already played sound 5, which would spoil the next count.
    runner().audio().clear();
    layer->actionMoveCardToPlayerGetBonus(0, tag, 3, TYPE_PI, index);
    EXPECT_EQ(SoundCount(5), 1);
    Run(layer->GetSpeed(0.3f) + kFrame);
    EXPECT_TRUE(Near(Card(tag)->getPosition(), CNodeCard::getGainPosition(0, 3, index)));
    EXPECT_TRUE(Near(Card(tag)->getChildByTag(9000)->getPosition(), {0, 0}));
    EXPECT_EQ(screen->count("onResMoveBonusCard"), 0);
    Run(layer->GetSpeed(0.05f) + 2 * kFrame);
    ASSERT_EQ(screen->count("onResMoveBonusCard"), 1);
    // The list still holds the first callback at its front, so the new one is read from the back.
    EXPECT_EQ(screen->calls.back().tag, tag);
    EXPECT_EQ(screen->calls.back().arg, 3);
    EXPECT_TRUE(layer->cardLayer->getChildByTag(503)->isVisible());
    Run(1.0);
    EXPECT_EQ(screen->count("onResMoveBonusCard"), 1);
}

// Tilts come from a counter that each landing advances and initCard sets back to 0, so the same
// landings give the same five angles in every round.
TEST_F(JourneyTest, LandingTiltsRepeatFromRoundToRound) {
    std::vector<float> first, second;
    for (std::vector<float>* tilts : {&first, &second}) {
        layer->initCard();
        for (int k = 0; k < 5; ++k) {
            // Position 1 matters: on an empty slot the tilts would all be 0 and the comparison
            // would prove nothing.
            layer->onAddCardBadak(Card(k), {100, 100}, 1);
            tilts->push_back(Card(k)->getRotation());
        }
        EXPECT_EQ(layer->seedCounter, 5);
    }
    EXPECT_EQ(first, second);
}

// Every started action may end in a call to the screen, so removal has to stop them all; one left
// running would use a layer that is gone.
TEST_F(JourneyTest, PendingJourneysDieWithTheLayer) {
    layer->actionMoveCardPlayerToFront(1, 31, 2);
    layer->actionMoveCardPlayerToBadak(0, 1, 20, 4, 1, 0, true);
    layer->setReadyCard_Ani();
    layer->effAni_Stop([this] { screen->calls.push_back({"stop"}); });
    // Two frames let the journeys get under way, so they are cut off in mid-course.
    Run(2 * kFrame);
    layer->removeFromParent(true);
    layer = nullptr;
    Run(3.0);
    EXPECT_TRUE(screen->calls.empty());
}

// Here the layer lives on and only its cards are replaced. An old callback would report a card of
// the previous round into the new one.
TEST_F(JourneyTest, PendingJourneysDieWhenTheRoundIsRebuilt) {
    layer->actionMoveCardPlayerToFront(0, 33, 2);
    layer->actionMoveCardToPlayerGetBonus(0, 34, 1, TYPE_PI, 0);
    Run(2 * kFrame);
    layer->initCard();
    Run(2.0);
    EXPECT_TRUE(screen->calls.empty());
    // Back in the pile at 1072 + 2 * 33 = 1138, with no old movement pulling it away.
    EXPECT_TRUE(Near(Card(33)->getPosition(), {540, 1138}));
}

// Callers can still time their next step by the length when no sprite has the tag: the flip gives
// 0.15 + 0.5 + 0.1 + 0.15 = 0.9. A callback, in contrast, is never sent for such a card.
TEST_F(JourneyTest, JourneysOfAMissingCardDoNothingButReportTheirLength) {
    EXPECT_FLOAT_EQ(layer->actionMoveCardPlayerToBadak(0.1f, 1, 700, 0, 1, 0, false),
                    0.1f + 0.15f + 0.6f + 0.05f);
    EXPECT_FLOAT_EQ(layer->actionMoveCardBackToBadak(0, 700, 0, 0, false), 0.9f);
    layer->actionMoveCardPlayerToFront(0, 700, 0);
    Run(1.0);
    EXPECT_TRUE(screen->calls.empty());
}

}  // namespace
}  // namespace cardtest

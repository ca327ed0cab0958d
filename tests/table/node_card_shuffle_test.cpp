// The draw-pile shuffle at the start of a round: three scatters, the
// gathering, its length, its sounds and its exact end.

#include <gtest/gtest.h>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

using ShuffleTest = CardLayerTest;

TEST_F(ShuffleTest, EndsOnceAfterItsLengthWithEveryCardInThePile) {
    for (int speed : {0, 1, 2, 3}) {
        SCOPED_TRACE(speed);
        // One layer runs all four speeds, so cards, calls and sounds are cleared before each pass.
        layer->initCard();
        screen->calls.clear();
        Run(kFrame);
        runner().audio().clear();
        app->m_iGameSpeed = speed;
        WallClock::ScopedPin pin(1700000000);
        // Only the 0.1 parts follow the game speed; the 0.2 and 0.3 are fixed. With times cut to
        // 0.7 the length is 3 * 0.27 + 0.37 = 1.18 seconds.
        const double length = 3 * (layer->GetSpeed(0.1f) + 0.2) + layer->GetSpeed(0.1f) + 0.3;
        layer->setReadyCard_Ani();
        // Scattered inside the box while it runs.
        Run(0.2 + kFrame);
        for (int i = 0; i < CARD_COUNT; ++i) {
            const fw::Vec2 at = Card(i)->getPosition();
            EXPECT_GE(at.x, 300);
            EXPECT_LT(at.x, 780);
            EXPECT_GE(at.y, 900);
            EXPECT_LT(at.y, 1500);
        }
        // This stops three frames before the end, and the next run goes three frames past it.
        Run(length - 0.2 - 4 * kFrame);
        EXPECT_EQ(screen->count("onEndReadyCard"), 0);
        Run(6 * kFrame);
        EXPECT_EQ(screen->count("onEndReadyCard"), 1);
        EXPECT_EQ(layer->readyRounds, 3);
        // The counter rises by one per card and scatter: 3 * 51 = 153. The same value in every
        // pass shows that initCard starts it afresh.
        EXPECT_EQ(layer->seedCounter, 153);
        EXPECT_EQ(SoundCount(5), 4);
        for (int i = 0; i < CARD_COUNT; ++i) {
            EXPECT_TRUE(Near(Card(i)->getPosition(), {540, static_cast<float>(1072 + 2 * i)}, 0)) << i;
            EXPECT_FLOAT_EQ(Card(i)->getRotation(), 0);
            EXPECT_EQ(Card(i)->getNumberOfRunningActions(), 0u);
        }
        Run(2.0);
        EXPECT_EQ(screen->count("onEndReadyCard"), 1);
    }
}

TEST_F(ShuffleTest, ScatterFollowsTheSeededGenerator) {
    WallClock::ScopedPin pin(1234567);
    layer->seedCounter = 7;
    layer->setReadyCard_Ani();
    Run(0.2 + 2 * kFrame);
    for (int i : {0, 17, 50}) {
        // The seed is the pinned time plus 2 * i plus the counter, which starts at 7 and has risen
        // by i when card i is reached. Card 17 gets 1234567 + 34 + 7 + 17 = 1234625.
        Random::setSeed(1234567 + 2 * i + 7 + i);
        // The order of the draws matters: rotation first, then x, then y.
        const int a = Random::next(), b = Random::next(), c = Random::next();
        EXPECT_TRUE(Near(Card(i)->getPosition(),
                         {static_cast<float>(300 + b % 480), static_cast<float>(900 + c % 600)}))
            << i;
        EXPECT_FLOAT_EQ(Card(i)->getRotation(), static_cast<float>(a % 360)) << i;
    }
}

TEST_F(ShuffleTest, EndSnapsCardsWhateverMovesWereRunning) {
    // The ten-second move must be stopped as well as overruled, or the card would drift away again
    // during the half second below. Card 4 belongs at 1072 + 8 = 1080.
    Card(4)->runAction(fw::MoveTo::create(10, {0, 0}));
    Card(4)->setRotation(33);
    layer->onReadyCard_Finish();
    EXPECT_TRUE(Near(Card(4)->getPosition(), {540, 1080}, 0));
    EXPECT_FLOAT_EQ(Card(4)->getRotation(), 0);
    Run(0.5);
    EXPECT_TRUE(Near(Card(4)->getPosition(), {540, 1080}, 0));
    EXPECT_EQ(screen->count("onEndReadyCard"), 1);
}

}  // namespace
}  // namespace cardtest

// A dealt round laid out from the engine, drawn headless: every card shows at
// its place. With PF_CARD_SCREENSHOT_DIR set the pictures are kept there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "draw/draw.h"
#include "node_card_test_support.h"

namespace cardtest {
namespace {

class TableScreenshot : public CardLayerTest {
  protected:
    void SetUp() override {
        // The base fixture has to be set up first, because the background is attached to its
        // screen.
        CardLayerTest::SetUp();
        CDraw* draw = CDraw::GetInstance();
        fw::Sprite* bg =
            draw->createSpriteWithTexture(screen, draw->GetTexture("qvImage/game/", "game_bg_1.jpg"),
                                          {0, 0, 1080, 1920}, ALIGN_LEFT, -1, -1);
        // Depth -1 puts the background under the card layer. If no sprite could be made, the tests
        // go on without one.
        if (bg) bg->setLocalZOrder(-1);
    }
    void Save(const char* name) {
        // Both tests call Save before they read pixels, and the frame is captured there even when
        // no directory is set.
        if (const char* dir = std::getenv("PF_CARD_SCREENSHOT_DIR")) {
            EXPECT_TRUE(runner().screenshot(std::string(dir) + "/" + name));
        } else {
            runner().capture();
        }
    }
    // The card's face is drawn where the card lies: over a grid of points
    // inside the face, the screen shows the face's own colours on average.
    void ExpectCardDrawn(int tag) {
        fw::Sprite* card = Card(tag);
        ASSERT_NE(card, nullptr);
        fw::Sprite* face = layer->getSpriteCardImageByTag(tag);
        const float s = card->getScale();
        const fw::Rect r = face->getTextureRect();
        double diff = 0;
        int n = 0;
        // Five columns and five rows give 25 points, kept away from the card's edges.
        for (int u = 30; u <= 166; u += 34) {
            for (int v = 40; v <= 248; v += 52) {
                // The offsets are taken from the face's centre (98, 144) and scaled with the card.
                // Texture rows count downwards and the screen upwards, hence 144 - v: at scale 0.7
                // the point (30, 40) lies 47.6 left of and 72.8 above the centre. Rotation is not
                // considered, so the card must lie upright.
                const fw::Vec2 at = card->getPosition() +
                                    fw::Vec2{static_cast<float>(u - 98) * s, static_cast<float>(144 - v) * s};
                const fw::Color4B got = runner().readDesignPixel(at.x, at.y);
                const fw::Color4B want = face->getTexture()->pixelAt(static_cast<int>(r.origin.x) + u,
                                                                     static_cast<int>(r.origin.y) + v);
                diff += std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
                ++n;
            }
        }
        // The sum covers three channels per point, so this is the mean error of one channel. A
        // mean lets a few points differ, for example through scaling, while a wrong or missing
        // face exceeds 30.
        EXPECT_LT(diff / (3 * n), 30) << tag;
    }
};

TEST_F(TableScreenshot, DealtRoundWithPilesAndABanner) {
    Deal();
    // The person took two floor cards, the computer one.
    int taken = 0;
    for (int s = 0; s < BADAK_SLOT_COUNT && taken < 3; ++s) {
        const int tag = deck->get_tag_on_badak(s, 0);
        if (tag < 0) continue;
        // At most one card is taken from each slot, the one at position 0. The first two go to
        // player 0 and the third to player 1.
        deck->remove_tag_on_badak(s, 0);
        const int p = taken < 2 ? 0 : 1;
        gm->playerGainSetTag(p, tag, deck->get_pic_by_tag(tag), gm->getGainType(tag));
        ++taken;
    }
    layer->loadCard();
    Run(kFrame);
    Save("table_dealt.png");
    // Slots whose first card was captured return a negative tag and are skipped.
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
        if (deck->get_tag_on_badak(s, 0) >= 0) ExpectCardDrawn(deck->get_tag_on_badak(s, 0));
    for (int h = 0; h < OWN_CAPACITY; ++h) ExpectCardDrawn(gm->playerOwnGetTag(0, h));

    layer->setViewOwnCard(true);
    layer->effAni_Go(2, nullptr);
    Run(0.4);
    Save("table_compact_go.png");
    fw::Sprite* banner = Effects().front();
    const fw::Color4B px = runner().readDesignPixel(540, 1112);
    const fw::Rect r = banner->getTextureRect();
    const fw::Color4B want =
        banner->getTexture()->pixelAt(static_cast<int>(r.origin.x + 170), static_cast<int>(r.origin.y + 112));
    // The pixel is compared only where the banner is nearly opaque. Elsewhere the table behind it
    // would mix into the colour.
    if (want.a > 200) {
        EXPECT_NEAR(px.r, want.r, 40);
        EXPECT_NEAR(px.g, want.g, 40);
    }

    layer->setViewOwnCard(false);
    layer->effAni_GamePop(1, 12345, 2);
    // Half a second is past the 0.3 the popup needs to show its content and well before it goes,
    // so the picture has the texts in it.
    Run(0.5);
    Save("table_money_pop.png");
}

TEST_F(TableScreenshot, ShuffleThenDealAsTheTableDoes) {
    app->m_iGameSpeed = 1;
    layer->setReadyCard_Ani();
    Run(2.0);
    // Dealing may start only after the shuffle has ended, since its end puts every card back in
    // the pile.
    ASSERT_EQ(screen->count("onEndReadyCard"), 1);
    // Four batches: 4 to the floor, then 5 + 5 to the hands, twice.
    for (int batch = 0; batch < 2; ++batch) {
        for (int k = 0; k < 4; ++k) {
            const int t = deck->move_card_cursor();
            // With -1 the engine picks the slot, and the sprite is then sent to the slot it
            // returned.
            const int slot = deck->set_tag_to_badak(t, -1);
            layer->actionMoveCardBackToBadakAtDeal(0.1f * static_cast<float>(k + 1), t, slot, 0);
        }
        Run(layer->GetSpeed(0.6f));
        float delay = 0.1f;
        // The loop starts with the player after firstPlayer: if that is 0, player 1 gets five
        // cards and then player 0. The delay runs on across both hands, from 0.1 to about 1.0. Two
        // batches of 4 + 10 cards make the 28 sounds counted at the end.
        for (int p = gm->firstPlayer + 1; p <= gm->firstPlayer + 2; ++p) {
            for (int k = 0; k < 5; ++k, delay += 0.1f) {
                const int t = deck->move_card_cursor();
                const int h = gm->playerOwnSetTag(p % 2, t, -1);
                layer->actionMoveCardBackToPlayer(delay, p % 2, t, h);
            }
        }
        Run(layer->GetSpeed(1.2f));
    }
    Run(0.2);
    Save("table_after_deal.png");
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        for (int j = 0; j < BADAK_POS_COUNT; ++j) {
            const int t = deck->get_tag_on_badak(s, j);
            if (t < 0) continue;
            EXPECT_TRUE(Near(Card(t)->getPosition(), CNodeCard::getBadakPosition(s, j))) << t;
            ExpectCardDrawn(t);
        }
    }
    for (int p = 0; p < 2; ++p) {
        for (int h = 0; h < OWN_CAPACITY; ++h) {
            const int t = gm->playerOwnGetTag(p, h);
            EXPECT_TRUE(Near(Card(t)->getPosition(), CNodeCard::getOwnPosition(p, h))) << t;
            // The computer's cards are checked for their place only.
            if (p == 0) ExpectCardDrawn(t);
        }
    }
    // The rest of the pile never moved.
    for (int t = 0; t <= deck->cursor; ++t)
        EXPECT_TRUE(Near(Card(t)->getPosition(), {540, static_cast<float>(1072 + 2 * t)})) << t;
    // One move sound per dealt card, after the four of the shuffle.
    EXPECT_EQ(SoundCount(5), 4 + 28);
}

}  // namespace
}  // namespace cardtest

// Score marks beside the capture piles (sets, baks, brights), the climbing
// score sound, and the hint marks on the person's hand cards.

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "node_card_test_support.h"

namespace cardtest {
namespace {

// Finds marks through their anchors, since a mark is known by the anchor it hangs on.
class MarkTest : public CardLayerTest {
  protected:
    fw::Node* Anchor(int tag) { return layer->cardLayer->getChildByTag(tag); }
    // Gives the i-th child, or null when the anchor has fewer. A cancel cross is child 1, because
    // it is added after the mark it covers.
    fw::Sprite* Mark(int tag, size_t i = 0) {
        fw::Node* a = Anchor(tag);
        if (!a || a->getChildrenCount() <= i) return nullptr;
        return dynamic_cast<fw::Sprite*>(a->getChildren()[i].get());
    }
    // Fetches the sheet the way the drawing code does, so a mark's texture can be compared by
    // pointer.
    fw::Texture* Sheet(const char* file) { return CDraw::GetInstance()->GetTexture("qvImage/effect/", file); }
};

// A bright code and the top of its cell.
struct BrightCase {
    int code;
    float y;
};

// Codes 3 to 5 take the cells from the top, 120 apart, while 1 and 2 share the fourth. Code 6 has
// no cell and yields null.
TEST_F(MarkTest, BrightMarkCellByCode) {
    const BrightCase cases[] = {{3, 0}, {4, 120}, {5, 240}, {2, 360}, {1, 360}};
    for (const BrightCase& c : cases) {
        fw::Sprite* mark = layer->make_kwang_sprite(Anchor(1016), c.code);
        ASSERT_NE(mark, nullptr) << c.code;
        EXPECT_EQ(mark->getTexture(), Sheet("game_eff_5.png"));
        EXPECT_TRUE(SameRect(mark->getTextureRect(), 0, c.y, 296, 120)) << c.code;
        EXPECT_EQ(Anchor(1016)->getChildrenCount(), 1u) << "the old mark is replaced";
        EXPECT_TRUE(Near(mark->getPosition(), {0, 0}));
    }
    EXPECT_EQ(layer->make_kwang_sprite(Anchor(1016), 6), nullptr);
}

// Pending sets use cells 4 to 7 of a sheet two cells wide, so kind 2 is cell 6 at {0, 360}.
// Completed sets have a sheet of one column, and baks use cells 0 to 3.
TEST_F(MarkTest, SetAndBakCells) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        fw::Sprite* pending = layer->make_dan_sprite(Anchor(1000 + k), k, true);
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->getTexture(), Sheet("game_eff_2.png"));
        const fw::Rect p = CNodeCard::gridCell(4 + k, 296, 120, 2);
        EXPECT_TRUE(SameRect(pending->getTextureRect(), p.origin.x, p.origin.y, 296, 120));
        fw::Sprite* done = layer->make_dan_sprite(Anchor(1000 + k), k, false);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->getTexture(), Sheet("game_eff_4.png"));
        EXPECT_TRUE(SameRect(done->getTextureRect(), 0, 120.0f * static_cast<float>(k), 296, 120));
        // The completed mark has taken the place of the pending one instead of lying over it.
        EXPECT_EQ(Anchor(1000 + k)->getChildrenCount(), 1u);
        fw::Sprite* bak = layer->make_bak_sprite(Anchor(1008 + k), k);
        ASSERT_NE(bak, nullptr);
        const fw::Rect b = CNodeCard::gridCell(k, 296, 120, 2);
        EXPECT_TRUE(SameRect(bak->getTextureRect(), b.origin.x, b.origin.y, 296, 120));
    }
    // The cross goes over the pending mark, which stays.
    layer->make_dan_sprite(Anchor(1001), 1, true);
    fw::Sprite* cross = layer->make_dan_cancel_sprite(Anchor(1001));
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(SameRect(cross->getTextureRect(), 0, 480, 296, 120));
    EXPECT_EQ(Anchor(1001)->getChildrenCount(), 2u);
    // Kinds run from 0 to 3; the next one gives no sprite.
    EXPECT_EQ(layer->make_dan_sprite(Anchor(1001), 4, true), nullptr);
    EXPECT_EQ(layer->make_bak_sprite(Anchor(1008), 4), nullptr);
}

// The mark grows from nothing to full size, then shrinks to 0.44 by 0.8 seconds, when the callback
// comes. These runs do not go through GetSpeed: the effect takes real seconds whatever the game
// speed.
TEST_F(MarkTest, BrightEffectOnTheMoversAnchorEndsSmallThenCalls) {
    gm->current = 1;
    int calls = 0;
    layer->effAni_Kwang(4, [&] { ++calls; });
    fw::Sprite* mark = Mark(1017);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(SameRect(mark->getTextureRect(), 0, 120, 296, 120));
    EXPECT_FLOAT_EQ(mark->getScale(), 0);
    EXPECT_EQ(Sounds(), std::vector<int>{17});
    Run(0.5);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
    Run(0.3 - 2 * kFrame);
    EXPECT_EQ(calls, 0);
    Run(4 * kFrame);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.44f);
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Mark(1017), mark) << "the mark stays beside the pile";
}

// The returned length is 0.8 for a delay of 0.8 and also for one of 0.5. It covers the effect
// alone, so a caller has to add the delay itself.
TEST_F(MarkTest, SetEffectWaitsItsDelayAndReportsItsLength) {
    gm->current = 0;
    EXPECT_FLOAT_EQ(layer->effAni_Dan(JOKBO_GRASS, true, 0.8f), 0.8f);
    fw::Sprite* mark = Mark(1002);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(SameRect(mark->getTextureRect(), 0, 360, 296, 120));
    Run(0.8 - 2 * kFrame);
    // The sprite exists from the start of the delay but is hidden, and its sound waits with it.
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(Sounds().empty());
    Run(3 * kFrame);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(Sounds(), std::vector<int>{10});
    Run(0.8);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.44f);

    // A completed set climbs the score sound after its delay.
    runner().audio().clear();
    EXPECT_FLOAT_EQ(layer->effAni_Dan(JOKBO_BIRD, false, 0.5f), 0.8f);
    EXPECT_TRUE(SameRect(Mark(1003)->getTextureRect(), 0, 360, 296, 120));
    // The cell is also at 360 for the pending mark checked above, so only the sheet tells the two
    // apart.
    EXPECT_EQ(Mark(1003)->getTexture(), Sheet("game_eff_4.png"));
    Run(0.5 + 2 * kFrame);
    EXPECT_EQ(Sounds(), std::vector<int>{17});
}

// The owner is passed in, since the player who breaks up a set need not be the one collecting it.
TEST_F(MarkTest, CancelCrossGrowsOverTheOwnersPendingMark) {
    layer->effAni_Dan(JOKBO_RED, true, 0);
    // Lets the pending mark finish, so the cross is laid over a mark at its final size.
    Run(1.0);
    layer->effAni_Dan_Cancel(0, JOKBO_RED);
    ASSERT_EQ(Anchor(1000)->getChildrenCount(), 2u);
    fw::Sprite* cross = Mark(1000, 1);
    EXPECT_FLOAT_EQ(cross->getScale(), 0);
    Run(0.2 + 2 * kFrame);
    EXPECT_FLOAT_EQ(cross->getScale(), 0.44f);
}

// The size on screen is the product of mark and anchor scale. If restoring shrank the anchor as
// well, the mark would come out at 0.44 * 0.44, about 0.19. The restored mark must also be
// replaced, not covered.
TEST_F(MarkTest, SetCompletedAfterARestoredRoundIsDrawnAtMarkSize) {
    deck->jokbo[JOKBO_RED] = {1, 0, 2, 0};
    layer->loadCard();
    gm->current = 0;
    layer->effAni_Dan(JOKBO_RED, false, 0);
    Run(1.0);
    fw::Sprite* mark = Mark(1000);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(Anchor(1000)->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(mark->getScale() * Anchor(1000)->getScale(), 0.44f);
}

// The sound is 17 plus the step, with the step held between 0 and 8: 40 plays 25 and -5 plays 17.
// The corrected step is what counts on, so after -5 it stands at 1.
TEST_F(MarkTest, DamagedScoreStepPlaysTheNearestSound) {
    gm->current = 1;
    gm->scoreSoundStep[1] = 40;
    layer->PlayEffScore(0);
    gm->scoreSoundStep[1] = -5;
    layer->PlayEffScore(0);
    EXPECT_EQ(Sounds(), (std::vector<int>{25, 17}));
    EXPECT_EQ(gm->scoreSoundStep[1], 1);
}

// Eleven calls go past the end of the nine sounds: the step stops at 8 and sound 25 repeats.
TEST_F(MarkTest, ScoreSoundClimbsToTheNinthAndStays) {
    gm->current = 0;
    for (int i = 0; i < 11; ++i) layer->PlayEffScore(0);
    EXPECT_EQ(Sounds(), (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24, 25, 25, 25}));
    EXPECT_EQ(gm->scoreSoundStep[0], 8);
    EXPECT_EQ(gm->scoreSoundStep[1], 0) << "each player climbs on his own";
    runner().audio().clear();
    gm->current = 1;
    layer->PlayEffScore(0.3f);
    EXPECT_TRUE(Sounds().empty());
    Run(0.3 + 2 * kFrame);
    EXPECT_EQ(Sounds(), std::vector<int>{17});
}

// The marks go to the loser, player 1. A value of 2 in winDetail calls for a mark, and the flags
// are one place lower: entry 1 sets bakMark[0] and entry 3 sets bakMark[2].
TEST_F(MarkTest, BakMarksShownOnceForThePlayerAtRisk) {
    gm->winPlayer = 0;
    for (auto& f : gm->winDetail) f = 1;
    gm->winDetail[1] = 2;  // bright bak
    gm->winDetail[3] = 2;  // junk bak
    // The loser needs a junk card here, because a junk bak without one is taken back at once.
    gm->playerGainSetTag(1, TagOf(2), 2, TYPE_PI);
    layer->setBak_Mark_by_ScoreInfo(0);
    CGamePlayer* com = gm->get_player(1);
    EXPECT_TRUE(com->bakMark[0]);
    EXPECT_FALSE(com->bakMark[1]);
    EXPECT_TRUE(com->bakMark[2]);
    EXPECT_FALSE(com->bakMark[3]);
    ASSERT_NE(Mark(1012), nullptr);
    EXPECT_TRUE(SameRect(Mark(1012)->getTextureRect(), 0, 0, 296, 120));
    ASSERT_NE(Mark(1014), nullptr);
    EXPECT_TRUE(SameRect(Mark(1014)->getTextureRect(), 0, 120, 296, 120));
    EXPECT_EQ(Mark(1013), nullptr);
    EXPECT_EQ(Mark(1008), nullptr) << "the winner gets no mark";
    Run(0.8 + 2 * kFrame);
    EXPECT_FLOAT_EQ(Mark(1014)->getScale(), 0.44f);
    // Kept so that the second call can be shown to leave the very same sprite in place.
    fw::Sprite* shown = Mark(1014);
    layer->setBak_Mark_by_ScoreInfo(1);
    EXPECT_EQ(Mark(1014), shown) << "a flag already set shows no second mark";
}

// Neither the flag nor the sprite may remain; a flag left set would keep the mark from being shown
// later.
TEST_F(MarkTest, JunkBakWithoutJunkIsWithdrawnAtOnce) {
    gm->winPlayer = 1;
    for (auto& f : gm->winDetail) f = 1;
    gm->winDetail[3] = 2;
    layer->setBak_Mark_by_ScoreInfo(0);
    EXPECT_FALSE(gm->get_player(0)->bakMark[2]);
    EXPECT_EQ(Mark(1010), nullptr);
}

// The marks are lifted one after another as the player's cards and score grow. A bak lifted by
// cards clears its flag and plays sound 4; one lifted by the score goes silently and keeps its
// flag.
TEST_F(MarkTest, CaptureWithdrawsMarksThatNoLongerApply) {
    gm->current = 1;
    CGamePlayer* com = gm->get_player(1);
    for (bool& f : com->bakMark) f = true;
    // Drawn directly, without the growing effect, so that the only effect and sound counted later
    // come from the withdrawal.
    for (int k = 0; k < 4; ++k) layer->make_bak_sprite(Anchor(1012 + k), k);
    com->goScore = 0;
    // Now holds a bright and 3 junk; a score of 5 is no go score.
    gm->playerGainSetTag(1, TagOf(0), 0, TYPE_KWANG);
    for (int pic : {2, 3, 6}) gm->playerGainSetTag(1, TagOf(pic), pic, TYPE_PI);
    layer->chkBak_Mark(5);
    EXPECT_FALSE(com->bakMark[0]);
    EXPECT_EQ(Mark(1012), nullptr);
    EXPECT_TRUE(com->bakMark[2]);
    EXPECT_NE(Mark(1014), nullptr);
    EXPECT_NE(Mark(1013), nullptr);
    EXPECT_NE(Mark(1015), nullptr);
    EXPECT_EQ(Sounds(), std::vector<int>{4});
    ASSERT_EQ(Effects().size(), 1u);
    // The smoke rises where the bright bak mark stood.
    EXPECT_TRUE(Near(Effects()[0]->getPosition(), {96, 1834}));

    // A go score takes the animal and go bak marks away; their flags stay.
    runner().audio().clear();
    layer->chkBak_Mark(7);
    EXPECT_EQ(Mark(1013), nullptr);
    EXPECT_EQ(Mark(1015), nullptr);
    // A flag that stays set stops the same mark from being drawn again.
    EXPECT_TRUE(com->bakMark[1]);
    EXPECT_TRUE(com->bakMark[3]);
    EXPECT_TRUE(Sounds().empty());

    // Eight junk points lift the junk bak.
    for (int pic : {7, 10, 11, 14, 15}) gm->playerGainSetTag(1, TagOf(pic), pic, TYPE_PI);
    layer->chkBak_Mark(7);
    EXPECT_FALSE(com->bakMark[2]);
    EXPECT_EQ(Mark(1014), nullptr);
    EXPECT_EQ(Sounds(), std::vector<int>{4});
}

// All hints hang on the face sprite under the same tag 4, so set_sprite_card_init has to clear one
// before the next can be checked.
TEST_F(MarkTest, HandHints) {
    const int tag = 9;
    fw::Sprite* face = layer->getSpriteCardImageByTag(tag);
    layer->set_sprite_card_match_nothing(tag);
    EXPECT_EQ(face->getColor().r, 150);
    EXPECT_EQ(face->getColor().b, 150);

    for (int variant : {0, 1}) {
        layer->set_sprite_card_init(tag);
        EXPECT_EQ(face->getColor().r, 255);
        layer->set_sprite_card_match(tag, variant);
        auto* mark = dynamic_cast<fw::Sprite*>(face->getChildByTag(4));
        ASSERT_NE(mark, nullptr);
        const fw::Rect want = CNodeCard::matchMarkRect(variant);
        EXPECT_TRUE(SameRect(mark->getTextureRect(), 1764, want.origin.y, 196, 288));
        EXPECT_FLOAT_EQ(want.origin.y, variant == 0 ? 576 : 288);
        EXPECT_TRUE(Near(mark->getPosition(), {98, 144}));
        // The mark fades out in one second and back in the next.
        Run(1.0);
        EXPECT_LT(mark->getOpacity(), 10);
        Run(1.0);
        EXPECT_GT(mark->getOpacity(), 245);
    }
    layer->set_sprite_card_init(tag);
    layer->set_sprite_card_match(tag, 2);
    // Variant 2 has no mark, and the call leaves the face bare.
    EXPECT_EQ(face->getChildrenCount(), 0u);

    layer->set_sprite_card_mark_bomb(tag, 4);
    auto* bomb = dynamic_cast<fw::Sprite*>(face->getChildByTag(4));
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(SameRect(bomb->getTextureRect(), 1568, 1152, 196, 288));
    // The bomb mark sits 100 above the middle of the face, which is {98, 144}.
    EXPECT_TRUE(Near(bomb->getPosition(), {98, 244}));
    Run(0.8);
    // It pulses between full size and 0.8, taking 0.8 seconds each way.
    EXPECT_NEAR(bomb->getScale(), 0.8f, 0.01f);
    Run(0.8);
    EXPECT_NEAR(bomb->getScale(), 1.0f, 0.01f);

    layer->set_sprite_card_init(tag);
    EXPECT_EQ(face->getChildrenCount(), 0u);
    // A count of -1 selects the shake mark in place of the bomb mark.
    layer->set_sprite_card_mark_bomb(tag, -1);
    auto* shake = dynamic_cast<fw::Sprite*>(face->getChildByTag(4));
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(SameRect(shake->getTextureRect(), 1764, 864, 196, 288));
    EXPECT_FLOAT_EQ(shake->getRotation(), 15);
    Run(0.8);
    // The mark rocks from 15 to -15 degrees and back, 0.8 seconds each way; the tolerance allows
    // for the frame on which the run stops.
    EXPECT_NEAR(shake->getRotation(), -15, 0.5);
    Run(0.8);
    EXPECT_NEAR(shake->getRotation(), 15, 0.5);
}

}  // namespace
}  // namespace cardtest

// Table effects: the cell of each effect sheet for each argument, where the
// effect stands, how long it lasts, that it removes itself, that its callback
// runs once, and its sound.

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "node_card_test_support.h"

namespace cardtest {
namespace {

// Starts each table effect through `layer` and steps the clock to see what appears, when it
// changes and when it is gone. A test takes the sprite the effect has just added and compares its
// sheet cell, place and draw order before time moves on. Effects with a callback get the one from
// Count(), which raises `calls`, and ExpectCallbackAfter then reads that counter. The counter and
// the recorded sounds carry over between effects, so loops that check them clear them before each
// case.
class EffectTest : public CardLayerTest {
  protected:
    fw::Texture* Sheet(const char* file) { return CDraw::GetInstance()->GetTexture("qvImage/effect/", file); }
    // The only effect sprite now on the layer.
    fw::Sprite* OnlyEffect() {
        std::vector<fw::Sprite*> all = Effects();
        // A count other than one fails here without stopping the test, so callers still need their
        // own null check before using the result.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
    int calls = 0;
    // The callback counts instead of setting a flag, so a second run shows up. It captures the
    // fixture, which must outlive the effect.
    CNodeCard::Callback Count() {
        return [this] { ++calls; };
    }
    // Runs until just before `length`, checks the callback has not run, then
    // past it and checks it ran once and the banner is gone.
    void ExpectCallbackAfter(double length) {
        // The check straddles the expected moment: it stops three frames early, then runs five,
        // ending two frames past `length`. That allows for frame rounding.
        Run(length - 3 * kFrame);
        EXPECT_EQ(calls, 0);
        Run(5 * kFrame);
        EXPECT_EQ(calls, 1);
        // A further second gives a repeated callback time to show itself.
        Run(1.0);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(Effects().empty());
    }
};

struct GoCase {
    int count;
    float x, y;
};

TEST_F(EffectTest, GoBannerCellByCount) {
    // The sheet is three cells wide and a count uses cell count - 1. Count 5 is cell 4, so column
    // 1, row 1, at (340, 224). Counts above nine stay on the last cell, and zero or less on the
    // first.
    const GoCase cases[] = {{1, 0, 0},     {2, 340, 0},    {3, 680, 0}, {4, 0, 224},
                            {5, 340, 224}, {6, 680, 224},  {7, 0, 448}, {8, 340, 448},
                            {9, 680, 448}, {12, 680, 448}, {0, 0, 0},   {-3, 0, 0}};
    for (const GoCase& c : cases) {
        SCOPED_TRACE(c.count);
        calls = 0;
        layer->effAni_Go(c.count, Count());
        fw::Sprite* banner = OnlyEffect();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getTexture(), Sheet("game_eff_0.png"));
        EXPECT_TRUE(SameRect(banner->getTextureRect(), c.x, c.y, 340, 224));
        EXPECT_TRUE(Near(banner->getPosition(), {540, 1112}));
        EXPECT_EQ(banner->getLocalZOrder(), 50000);
        // No frame has run yet, so the banner is still hidden at scale zero.
        EXPECT_FLOAT_EQ(banner->getScale(), 0);
        EXPECT_FALSE(banner->isVisible());
        Run(0.2 + 2 * kFrame);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_FLOAT_EQ(banner->getScale(), 1.0f);
        // Time is measured from here, after the 0.2 seconds of growth, so the callback is due
        // about 0.7 seconds after the start.
        ExpectCallbackAfter(0.5);
    }
}

struct BannerCase {
    const char* what;
    // Wrapping each call gives effects with different parameters one signature, so a single loop
    // can run them all.
    std::function<void(CNodeCard*, CNodeCard::Callback)> start;
    int cell;
    int sound;  // -1 none
    // Seconds from the start of the effect to its callback.
    double length;
};

TEST_F(EffectTest, RoundEndBanners) {
    const BannerCase cases[] = {
        {"stop", [](CNodeCard* l, CNodeCard::Callback fn) { l->effAni_Stop(fn); }, 0, 27, 0.7},
        {"drawn", [](CNodeCard* l, CNodeCard::Callback fn) { l->effAni_Nagari(fn); }, 1, 14, 0.7},
        {"president", [](CNodeCard* l, CNodeCard::Callback fn) { l->effAni_President(fn, true); }, 2, -1,
         0.8},
        {"three ppeok", [](CNodeCard* l, CNodeCard::Callback fn) { l->effAni_3Puk(fn, false); }, 3, -1, 0.8},
        {"three in a row", [](CNodeCard* l, CNodeCard::Callback fn) { l->effAni_3Puk(fn, true); }, 4, -1,
         0.8},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        runner().audio().clear();
        c.start(layer, Count());
        fw::Sprite* banner = OnlyEffect();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getTexture(), Sheet("game_eff_1.png"));
        const fw::Rect want = CNodeCard::gridCell(c.cell, 460, 224, 2);
        EXPECT_TRUE(SameRect(banner->getTextureRect(), want.origin.x, want.origin.y, 460, 224));
        EXPECT_TRUE(Near(banner->getPosition(), {540, 1112}));
        EXPECT_EQ(banner->getLocalZOrder(), 50000);
        if (c.sound >= 0) {
            // Comparing the whole list also fails on an extra or repeated sound.
            EXPECT_EQ(Sounds(), std::vector<int>{c.sound});
        } else {
            EXPECT_TRUE(Sounds().empty());
        }
        ExpectCallbackAfter(c.length);
    }
}

TEST_F(EffectTest, PresidentBannerFadesInWhereItStands) {
    // With no callback the effect must still run to its end and remove itself.
    layer->effAni_President(nullptr, false);
    fw::Sprite* banner = OnlyEffect();
    ASSERT_NE(banner, nullptr);
    // At 0.1 seconds the fade is under way, so opacity lies strictly between its limits; by 0.35
    // seconds it is full.
    Run(0.1);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_GT(banner->getOpacity(), 0);
    EXPECT_LT(banner->getOpacity(), 255);
    Run(0.25);
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_TRUE(Near(banner->getPosition(), {540, 1112}));
    Run(1.0);
    EXPECT_TRUE(Effects().empty());
}

struct BadakCase {
    int kind;
    int slot, pos;
    float x, y;
    int sound;
};

TEST_F(EffectTest, FloorEventBadges) {
    // The first four rows keep slot and position fixed and vary the kind: kinds 2 and 3 stand 30
    // units further left than 0 and 1. The last two vary the place.
    const BadakCase cases[] = {
        {0, 5, 2, 1004, 1358, 13}, {1, 5, 2, 1004, 1358, 9}, {2, 5, 2, 974, 1358, 11},
        {3, 5, 2, 974, 1358, 12},  {1, 0, 1, 154, 1376, 9},  {2, 9, 3, 940, 1050, 11},
    };
    for (const BadakCase& c : cases) {
        // Kinds repeat in the table, so the slot is mixed in: kind 2 at slot 9 traces as 209.
        SCOPED_TRACE(c.kind * 100 + c.slot);
        runner().audio().clear();
        // This effect takes no callback; it returns its duration, which the runs below compare
        // with the badge's real lifetime.
        EXPECT_FLOAT_EQ(layer->effAni_Badak(c.kind, 0, c.slot, c.pos), 0.7f);
        fw::Sprite* badge = OnlyEffect();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getTexture(), Sheet("game_eff_3.png"));
        const fw::Rect want = CNodeCard::gridCell(c.kind, 244, 144, 2);
        EXPECT_TRUE(SameRect(badge->getTextureRect(), want.origin.x, want.origin.y, 244, 144));
        EXPECT_TRUE(Near(badge->getPosition(), {c.x, c.y}));
        EXPECT_EQ(badge->getLocalZOrder(), 1000);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(Sounds(), std::vector<int>{c.sound});
        Run(0.7 - 3 * kFrame);
        EXPECT_EQ(Effects().size(), 1u);
        Run(5 * kFrame);
        EXPECT_TRUE(Effects().empty());
    }
}

TEST_F(EffectTest, UnknownFloorEventShowsNothing) {
    // Kinds on either side of 0 to 3, and then a slot out of range with a valid kind, must all
    // return zero duration.
    EXPECT_FLOAT_EQ(layer->effAni_Badak(4, 0, 5, 2), 0);
    EXPECT_FLOAT_EQ(layer->effAni_Badak(-1, 0, 5, 2), 0);
    EXPECT_FLOAT_EQ(layer->effAni_Badak(1, 0, 12, 0), 0);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Sounds().empty());
}

struct HitCase {
    const char* what;
    std::function<void(CNodeCard*)> start;
    float flashScale;  // 0: no flash
    int sound;
};

TEST_F(EffectTest, LandingHits) {
    const HitCase cases[] = {
        {"empty", [](CNodeCard* l) { l->effAni_Hit_Empty(300, 800); }, 0, 3},
        {"hit", [](CNodeCard* l) { l->effAni_Hit(300, 800); }, 1.0f, 2},
        {"big", [](CNodeCard* l) { l->effAni_Hit_Big(300, 800); }, 1.5f, 8},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        runner().audio().clear();
        c.start(layer);
        EXPECT_EQ(Sounds(), std::vector<int>{c.sound});
        fw::Sprite* spark = nullptr;
        fw::Sprite* flash = nullptr;
        // Sprites are told apart by texture, so their order does not matter. Anything that is not
        // the spark counts as the flash, so the empty hit also fails on a stray sprite.
        for (fw::Sprite* s : Effects())
            (s->getTexture() == Sheet("game_eff_hit_ani.png") ? spark : flash) = s;
        ASSERT_NE(spark, nullptr);
        // The spark stands (52, 100) away from the hit point, while the flash sits exactly on it.
        EXPECT_TRUE(Near(spark->getPosition(), {352, 900}));
        EXPECT_FALSE(spark->isVisible());
        if (c.flashScale > 0) {
            ASSERT_NE(flash, nullptr);
            EXPECT_EQ(flash->getTexture(), Sheet("game_eff_hit.png"));
            EXPECT_TRUE(Near(flash->getPosition(), {300, 800}));
            EXPECT_FLOAT_EQ(flash->getScale(), c.flashScale);
            // The waits go through GetSpeed so that they follow the layer's own timing.
            Run(layer->GetSpeed(0.2f) + 2 * kFrame);
            EXPECT_EQ(Effects().size(), 1u) << "the flash is gone, the spark still fades";
        } else {
            EXPECT_EQ(flash, nullptr);
        }
        Run(layer->GetSpeed(0.3f) + 2 * kFrame);
        EXPECT_TRUE(Effects().empty());
    }
}

TEST_F(EffectTest, SmokePlaysNineFramesThenGoes) {
    layer->effAni_Smog({400, 700}, true);
    EXPECT_EQ(Sounds(), std::vector<int>{4});
    fw::Sprite* smog = OnlyEffect();
    ASSERT_NE(smog, nullptr);
    EXPECT_EQ(smog->getLocalZOrder(), 50000);
    Run(kFrame);
    EXPECT_EQ(smog->getTexture(), Sheet("game_eff_smog.png"));
    EXPECT_TRUE(SameRect(smog->getTextureRect(), 0, 0, 320, 320));
    Run(0.85 - kFrame);
    // The ninth frame is cell 8 of a sheet three cells wide: column 2, row 2, at (640, 640).
    EXPECT_TRUE(SameRect(smog->getTextureRect(), 640, 640, 320, 320));
    Run(0.1);
    EXPECT_TRUE(Effects().empty());
    runner().audio().clear();
    layer->effAni_Smog({400, 700}, false);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(EffectTest, SweepFlashBlinksUnderTheCards) {
    layer->effAni_Clean(Count());
    EXPECT_EQ(Sounds(), std::vector<int>{26});
    fw::Sprite* hit = OnlyEffect();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getLocalZOrder(), 0);
    EXPECT_LT(hit->getLocalZOrder(), layer->cardLayer->getLocalZOrder());
    EXPECT_FLOAT_EQ(hit->getScale(), 3.0f);
    EXPECT_TRUE(Near(hit->getPosition(), {540, 1112}));
    // The blink is sampled at 0.2, 0.35 and 0.45 seconds: shown, hidden, shown again.
    Run(0.2);
    EXPECT_TRUE(hit->isVisible());
    Run(0.15);
    EXPECT_FALSE(hit->isVisible());
    Run(0.1);
    EXPECT_TRUE(hit->isVisible());
    // 0.45 seconds have already run, so only the rest of the 0.7 is left to wait.
    ExpectCallbackAfter(0.7 - 0.45);
}

TEST_F(EffectTest, CallbackRunsEvenWithoutTheBannerImage) {
    fw::FileUtils::getInstance()->setAssetRoot(runner().writableDir() + "/nothing/");
    // Changing the root is not enough, since a texture already cached would still be found.
    fw::Director::getInstance()->getTextureCache()->removeAllTextures();
    layer->effAni_Stop(Count());
    EXPECT_TRUE(Effects().empty());
    ExpectCallbackAfter(0.7);
    layer->effAni_President(Count(), false);
    Run(1.0);
    // The counter is not reset between the two effects, so each has added one.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace cardtest

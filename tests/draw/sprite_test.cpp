/*
 * Checks the CDraw builders for sprites, empty containers, blinds and frame strips by building
 * nodes and reading back their properties, their draw order and, for blinds, rendered pixels. The
 * fixture writes a 64 by 32 picture, loads it through CDraw and hangs a parent node on the scene;
 * the tests then attach their sprites to that parent or straight to the scene. Time passes when a
 * test asks for it, through frames() or runner().step(), so animations and delayed calls can be
 * sampled at chosen moments.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "draw_test_support.h"

namespace {

using drawtest::AssetDirTest;

// The low hex digit sets the horizontal anchor and the high digit the vertical one, each on its
// own: 0x21 has right (0x01) and vertical centre (0x20), giving {1, 0.5}. With no bit set an axis
// stays at 0, so 0x00 is left-bottom.
TEST(AnchorTest, AlignmentBitsGiveTheAnchor) {
    struct Case {
        int align;
        float ax, ay;
    };
    const Case cases[] = {
        {0x00, 0, 0}, {0x01, 1, 0},    {0x02, 0.5f, 0},    {0x03, 0.5f, 0},  // centre wins over right
        {0x10, 0, 1}, {0x20, 0, 0.5f}, {0x30, 0, 0.5f},                      // centre wins over top
        {0x11, 1, 1}, {0x21, 1, 0.5f}, {0x22, 0.5f, 0.5f}, {0x12, 0.5f, 1}, {0x33, 0.5f, 0.5f},
    };
    // No fixture is used here: the anchor lookup needs neither a scene nor files.
    CDraw* draw = CDraw::GetInstance();
    for (const Case& c : cases) {
        auto align = static_cast<ALIGN_TYPE>(c.align);
        EXPECT_EQ(draw->getAnchorPoint(align), (fw::Vec2{c.ax, c.ay})) << std::hex << c.align;
        EXPECT_EQ(CDraw::_getAnchorPoint(align), draw->getAnchorPoint(align)) << std::hex << c.align;
    }
    // The named constants must match the raw values in the table. Left and bottom are 0, so they
    // add nothing to a mask and cannot be tested for with a bitwise AND.
    EXPECT_EQ(ALIGN_CENTER, ALIGN_HCENTER | ALIGN_VCENTER);
    EXPECT_EQ(ALIGN_LEFT, 0);
    EXPECT_EQ(ALIGN_BOTTOM, 0);
    EXPECT_EQ(ALIGN_RIGHT | ALIGN_VCENTER, 0x21);
}

// Gives each test a loaded sheet and an empty parent already attached to the scene. The base SetUp
// has to run first, because write(), draw() and scene() rely on it. If the sheet fails to load,
// the fatal assertion keeps the test body from running with a null texture. Both members are plain
// pointers and own nothing.
class SpriteTest : public AssetDirTest {
  protected:
    void SetUp() override {
        AssetDirTest::SetUp();
        write("qvImage/game/sheet.png", noisyPng(64, 32, 1));
        sheet_ = draw()->GetTexture("qvImage/game/", "sheet.png");
        ASSERT_NE(sheet_, nullptr);
        parent_ = fw::Node::create();
        scene()->addChild(parent_);
    }
    fw::Texture* sheet_ = nullptr;
    fw::Node* parent_ = nullptr;
};

// Negative tags fall back to kInvalidTag while 0 is kept. For the z-order, -999 and -1000 mean
// unset and give 0, but -998 and above are taken literally, so -1 is a usable z-order here.
TEST_F(SpriteTest, FullFormAppliesEachArgumentByItsRule) {
    struct Case {
        int tag, z;
        float scale;
        int expectTag, expectZ;
    };
    const Case cases[] = {
        {-1, -999, 1.0f, fw::Node::kInvalidTag, 0},  // unset tag, default z-order, scale untouched
        {-7, -1000, 1.0f, fw::Node::kInvalidTag, 0},
        {0, -998, 0.5f, 0, -998},  // −998 is a real z-order
        {42, 3, 2.0f, 42, 3},
        {5, -1, 1.5f, 5, -1},
    };
    for (const Case& c : cases) {
        // Visibility is passed as false because a new sprite is visible by default, which would
        // hide a dropped argument.
        fw::Sprite* s = draw()->createSpriteWithTexture(parent_, sheet_, {16, 8, 20, 10}, ALIGN_LEFT, c.tag,
                                                        c.z, false, c.scale);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), parent_);
        EXPECT_EQ(s->getTag(), c.expectTag) << c.tag;
        EXPECT_EQ(s->getLocalZOrder(), c.expectZ) << c.z;
        EXPECT_EQ(s->getScaleX(), c.scale);
        EXPECT_EQ(s->getScaleY(), c.scale);
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(s->getAnchorPoint(), (fw::Vec2{0, 0}));  // the sprite's own default is the centre
        EXPECT_EQ(s->getTextureRect(), (fw::Rect{16, 8, 20, 10}));
        EXPECT_EQ(s->getContentSize(), (fw::Size{20, 10}));
        EXPECT_EQ(s->getTexture(), sheet_);
    }
    // Five cases must leave five children: a repeated or invalid tag does not replace an earlier
    // sprite.
    EXPECT_EQ(parent_->getChildrenCount(), std::size(cases));
}

// The sprites are created in a different order from their z-orders, so insertion order alone would
// fail. Drawing goes -998, -1, 0, 10, where the 0 belongs to mid, whose -999 counts as unset.
TEST_F(SpriteTest, ZOrderIsInPlaceWhenTheSpriteIsAdded) {
    fw::Sprite* back = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 4, 4}, ALIGN_CENTER, 1, -998);
    fw::Sprite* mid = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 4, 4}, ALIGN_CENTER, 2, -999);
    fw::Sprite* front = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 4, 4}, ALIGN_CENTER, 3, 10);
    fw::Sprite* first = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 4, 4}, ALIGN_CENTER, 4, -1);
    auto order = parent_->getChildrenInDrawOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], back);
    EXPECT_EQ(order[1], first);
    EXPECT_EQ(order[2], mid);
    EXPECT_EQ(order[3], front);
    EXPECT_EQ(parent_->getChildByTag(3), front);
}

TEST_F(SpriteTest, PositionFormLeavesTagAndZOrderAndPlacesTheSprite) {
    fw::Sprite* s = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 32, 16}, fw::Vec2{540, 960},
                                                    ALIGN_RIGHT | ALIGN_TOP);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPosition(), (fw::Vec2{540, 960}));
    EXPECT_EQ(s->getTag(), fw::Node::kInvalidTag);
    EXPECT_EQ(s->getLocalZOrder(), 0);
    // With anchor {1, 1} the 32 by 16 sprite at {540, 960} has its lower left corner at 540 - 32 =
    // 508 and 960 - 16 = 944.
    EXPECT_EQ(s->getAnchorPoint(), (fw::Vec2{1, 1}));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getScale(), 1.0f);
    // Right-top anchor: the sprite hangs below and left of its position.
    EXPECT_EQ(s->getBoundingBox(), (fw::Rect{508, 944, 32, 16}));

    fw::Sprite* hidden = draw()->createSpriteWithTexture(parent_, sheet_, {0, 0, 8, 8}, fw::Vec2{1, 2},
                                                         ALIGN_CENTER, false, 3.0f);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getScale(), 3.0f);
}

// Both overloads must accept the null that GetTexture returns for an absent file, hand back null
// and leave the parent untouched, so callers can pass a lookup result straight on and check the
// sprite afterwards.
TEST_F(SpriteTest, MissingTextureGivesNoSpriteAndAddsNothing) {
    fw::Texture* missing = draw()->GetTexture("qvImage/game/", "nothing.png");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(draw()->createSpriteWithTexture(parent_, missing, {0, 0, 4, 4}, ALIGN_CENTER, 1, 1), nullptr);
    EXPECT_EQ(draw()->createSpriteWithTexture(parent_, missing, {0, 0, 4, 4}, fw::Vec2{1, 1}, ALIGN_CENTER),
              nullptr);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);
}

TEST_F(SpriteTest, DefaultSpriteIsAnEmptyContainer) {
    fw::Sprite* box = draw()->makeDefaultSprite(parent_, 30, 40, false, 9, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), parent_);
    EXPECT_EQ(box->getTexture(), nullptr);
    EXPECT_EQ(box->getPosition(), (fw::Vec2{30, 40}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getTag(), 9);
    EXPECT_EQ(box->getLocalZOrder(), 3);

    // Here a z-order of -1 ends up as 0, unlike in createSpriteWithTexture, where -1 is kept. Code
    // that moves from one builder to the other must allow for this.
    fw::Sprite* plain = draw()->makeDefaultSprite(parent_, -5, 7, true, -1, -1);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->getTag(), fw::Node::kInvalidTag);
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    // z-order set after adding still orders the drawing.
    auto order = parent_->getChildrenInDrawOrder();
    // plain was added after box but has z-order 0 against 3, so it is drawn first.
    EXPECT_EQ(order.front(), plain);
    EXPECT_EQ(order.back(), box);
}

// The helpers must tolerate a null sprite, since the builders return null when a texture is
// missing. Hiding an already hidden sprite changes nothing.
TEST_F(SpriteTest, VisibilityHelpers) {
    CDraw* d = draw();
    d->SetSpriteVisible(nullptr, true);
    d->SetSpriteVisible(nullptr, false);
    d->spriteVisible(nullptr);
    fw::Sprite* s = d->makeDefaultSprite(parent_, 0, 0, true);
    d->SetSpriteVisible(s, false);
    EXPECT_FALSE(s->isVisible());
    d->SetSpriteVisible(s, false);
    EXPECT_FALSE(s->isVisible());
    d->SetSpriteVisible(s, true);
    EXPECT_TRUE(s->isVisible());
    // spriteVisible serves as a node callback of a delayed call.
    s->setVisible(false);
    // The sprite hangs below the scene, so its delayed call advances with the frames. Three frames
    // fall short of the 0.1 s delay and the sprite stays hidden; seven in total pass it.
    d->delay_and_callfuncN(s, 0.1f, [d](fw::Node* n) { d->spriteVisible(n); });
    frames(3);
    EXPECT_FALSE(s->isVisible());
    frames(4);
    EXPECT_TRUE(s->isVisible());
}

// The three blinds overlap and rely on creation order: white first, the half-transparent black
// over it, then red on top. Another order would change the colours read below.
TEST_F(SpriteTest, BlindCoversExactlyItsRectangleInItsColour) {
    fw::DrawNode* white = draw()->make_blind(scene(), 0, 0, 1080, 1920, {1, 1, 1, 1});
    fw::DrawNode* dim = draw()->make_blind(scene(), 0, 0, 1080, 1920, {0, 0, 0, 0.5f});
    fw::DrawNode* red = draw()->make_blind(scene(), 100, 200, 300, 400, {1, 0, 0, 1});
    ASSERT_NE(white, nullptr);
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getParent(), scene());
    EXPECT_EQ(red->shapeCount(), 1u);
    EXPECT_EQ(red->getLineWidth(), 2.0f);
    // The scene must be rendered before any pixel can be read back.
    runner().capture();
    // Allows a difference of 2 per channel for rounding in blending, and leaves alpha out of the
    // comparison.
    auto near = [](fw::Color4B got, fw::Color4B want) {
        return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
               std::abs(got.b - want.b) <= 2;
    };
    // Half-transparent black over white gives 255 * 0.5 = 127.5, hence 128. The red blind spans x
    // 100 to 400 and y 200 to 600; the probes sit 3 units inside its corners and 4 units outside
    // its edges, clear of edge rounding.
    const fw::Color4B red4{255, 0, 0, 255}, grey{128, 128, 128, 255};
    // Inside the red rectangle, near its four corners and in the middle.
    for (fw::Vec2 p :
         {fw::Vec2{103, 203}, fw::Vec2{397, 203}, fw::Vec2{397, 597}, fw::Vec2{103, 597}, fw::Vec2{250, 400}})
        EXPECT_TRUE(near(runner().readDesignPixel(p.x, p.y), red4)) << p.x << "," << p.y;
    // Just outside each edge: white dimmed by half-transparent black, no border drawn.
    for (fw::Vec2 p :
         {fw::Vec2{96, 400}, fw::Vec2{404, 400}, fw::Vec2{250, 196}, fw::Vec2{250, 604}, fw::Vec2{900, 1800}})
        EXPECT_TRUE(near(runner().readDesignPixel(p.x, p.y), grey)) << p.x << "," << p.y;
}

// Frame i takes column i % 3 and row i / 3, shifted by the start offset {10, 20}: frame 5 lies at
// {650, 340}. These cells reach far beyond the 64 by 32 sheet, so the rectangles must come from
// the arguments alone, without clamping to the texture.
TEST_F(SpriteTest, FrameStripIsCutRowByRow) {
    fw::Animation* a = draw()->eff_make_animation(sheet_, 9, 320, 320, 3, 1, 0.1f, 10, 20);
    ASSERT_NE(a, nullptr);
    const auto& frames = a->getFrames();
    ASSERT_EQ(frames.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(frames[i].rect, (fw::Rect{10.0f + 320.0f * static_cast<float>(i % 3),
                                            20.0f + 320.0f * static_cast<float>(i / 3), 320, 320}))
            << i;
        EXPECT_EQ(frames[i].texture.get(), sheet_);
    }
    EXPECT_EQ(a->getLoops(), 1u);
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.1f);

    // With two columns of 8 by 4 cells, frame 4 is in column 0 of row 2, which gives {0, 8}. The
    // last row is left half filled.
    fw::Animation* two = draw()->eff_make_animation(sheet_, 5, 8, 4, 2, 3, 0.05f, 0, 0);
    ASSERT_EQ(two->getFrames().size(), 5u);
    EXPECT_EQ(two->getFrames()[4].rect, (fw::Rect{0, 8, 8, 4}));
    EXPECT_EQ(two->getLoops(), 3u);
    // Zero columns leaves no way to split an index into row and column, so both builders return
    // null, and callers must check before running the action.
    EXPECT_EQ(draw()->eff_make_animation(sheet_, 9, 320, 320, 0, 1, 0.1f, 0, 0), nullptr);
    EXPECT_EQ(draw()->eff_make_animate(sheet_, 9, 320, 320, 0, 1, 0.1f, 0, 0), nullptr);
}

TEST_F(SpriteTest, AnimatePlaysTheStripOnTheSprite) {
    fw::Sprite* smoke =
        draw()->createSpriteWithTexture(scene(), sheet_, {0, 0, 320, 320}, fw::Vec2{540, 960}, ALIGN_CENTER);
    fw::Animate* play = draw()->eff_make_animate(sheet_, 9, 320, 320, 3, 1, 0.1f, 0, 0);
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->getDuration(), 0.9f);
    smoke->runAction(play);
    // Samples are taken in the middle of a frame's 0.1 s, away from the switch, so rounding cannot
    // pick a neighbour: 0.35 s falls in frame 3, and 0.4 s more reaches 0.75 s in frame 7, at
    // column 1 of row 2.
    runner().step(0.35);
    EXPECT_EQ(smoke->getTextureRect(), (fw::Rect{0, 320, 320, 320}));  // frame 3: first of the second row
    runner().step(0.4);
    EXPECT_EQ(smoke->getTextureRect(), (fw::Rect{320, 640, 320, 320}));  // frame 7 at 0.75 s
}

// A null texture is treated differently from zero columns: the animation is still built with all
// nine rectangles.
TEST_F(SpriteTest, MissingStripTextureShowsNothingAndDoesNotCrash) {
    fw::Animation* a = draw()->eff_make_animation(nullptr, 9, 320, 320, 3, 1, 0.1f, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getFrames().size(), 9u);
    EXPECT_EQ(a->getFrames()[8].rect, (fw::Rect{640, 640, 320, 320}));
    fw::Sprite* smoke = draw()->makeDefaultSprite(scene(), 540, 960);
    smoke->runAction(draw()->eff_make_animate(nullptr, 9, 320, 320, 3, 1, 0.1f, 0, 0));
    runner().step(0.45);
    EXPECT_EQ(smoke->getTexture(), nullptr);
    // Renders while the strip is running, to prove that drawing copes with a sprite without
    // texture.
    runner().capture();
    // The total of 1.45 s is past the strip's 0.9 s, so the finished action must have been dropped
    // from the sprite.
    runner().step(1.0);
    EXPECT_EQ(smoke->getNumberOfRunningActions(), 0u);
}

}  // namespace

/*
 * Makes labels through CDraw's text functions and checks their anchor, colour, place and parent,
 * and for one label the pixels. The forms without a parent return an unattached label, the others
 * add it to the parent. A font that cannot be loaded gives null and leaves the parent as it was.
 */
#include <gtest/gtest.h>

#include "draw/draw.h"
#include "framework/font_cache.h"
#include "framework/test_support.h"

namespace {

// Labels use the game's real font under the build's asset directory.
class LabelTest : public fwtest::HeadlessTest {
  protected:
    CDraw* draw() { return CDraw::GetInstance(); }
};

TEST_F(LabelTest, TrueTypeLabelTakesAnchorColourAndPosition) {
    const fw::Color4B gold{255, 200, 40, 255};
    fw::Label* l =
        draw()->DrawText("맞고 10,000원", 900, 1500, "font/font.ttf", 40, gold, ALIGN_RIGHT | ALIGN_TOP);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), nullptr);
    EXPECT_EQ(l->getString(), "맞고 10,000원");
    // The alignment becomes the anchor: right and top give {1, 1}, so 900, 1500 is the upper right
    // corner of the text.
    EXPECT_EQ(l->getAnchorPoint(), (fw::Vec2{1, 1}));
    EXPECT_EQ(l->getTextColor(), gold);
    EXPECT_EQ(l->getPosition(), (fw::Vec2{900, 1500}));
    EXPECT_FLOAT_EQ(l->getFontSize(), 40.0f);
    // Sized by its text, no fixed box.
    EXPECT_EQ(l->getDimensions(), (fw::Size{}));
    // Loose lower bounds, because the exact size depends on the font.
    EXPECT_GT(l->getContentSize().width, 40.0f);
    EXPECT_GT(l->getContentSize().height, 20.0f);
}

TEST_F(LabelTest, ParentFormAddsTheLabel) {
    fw::Node* parent = fw::Node::create();
    scene()->addChild(parent);
    fw::Label* l = draw()->DrawText(parent, "점수", 10, 20, "font/font.ttf", 24, {0, 0, 0, 255}, ALIGN_LEFT);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), parent);
    // ALIGN_LEFT alone leaves the vertical anchor at 0, so y is the lower edge.
    EXPECT_EQ(l->getAnchorPoint(), (fw::Vec2{0, 0}));
    // Text drawn in its colour where the label lies.
    fw::Label* big =
        draw()->DrawText(scene(), "■■■■", 100, 100, "font/font.ttf", 120, {255, 0, 0, 255}, ALIGN_LEFT);
    ASSERT_NE(big, nullptr);
    // The pixels below are read from this captured frame, so the label has to be in the scene by
    // now.
    runner().capture();
    fw::Rect box = big->getBoundingBox();
    bool sawRed = false;
    for (float x = box.minX(); x < box.maxX() && !sawRed; x += 4)
        for (float y = box.minY(); y < box.maxY() && !sawRed; y += 4) {
            fw::Color4B c = runner().readDesignPixel(x, y);
            // The limits leave room for blended edges; one red sample is enough and ends both
            // loops.
            sawRed = c.r > 200 && c.g < 40 && c.b < 40;
        }
    EXPECT_TRUE(sawRed);
}

TEST_F(LabelTest, MissingFontGivesNoLabelAndAddsNothing) {
    fw::Node* parent = fw::Node::create();
    scene()->addChild(parent);
    EXPECT_EQ(draw()->DrawText("x", 0, 0, "font/missing.ttf", 30, {}, ALIGN_CENTER), nullptr);
    EXPECT_EQ(draw()->DrawText(parent, "x", 0, 0, "font/missing.ttf", 30, {}, ALIGN_CENTER), nullptr);
    // A file that is not a font is as good as none.
    EXPECT_EQ(draw()->DrawText(parent, "x", 0, 0, "sounds/eff_button.mp3", 30, {}, ALIGN_CENTER), nullptr);
    EXPECT_EQ(draw()->DrawText(nullptr, "x", 0, 0, "font/missing.ttf", 30, {}, ALIGN_CENTER), nullptr);
    // Two of the calls above named this parent, and neither may leave a child behind.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(LabelTest, SystemFontFollowsWhatThePlatformHas) {
    fw::Node* parent = fw::Node::create();
    scene()->addChild(parent);
    // The machine may lack this font, so the test asks the font lookup first and expects a label
    // exactly when the font is found.
    bool hasFont = !fw::FontCache::findSystemFont("NanumSquareRound").empty();
    fw::Label* l = draw()->DrawTextWithSystem(parent, "안내", 50, 60, "NanumSquareRound", 30, {1, 2, 3, 255},
                                              ALIGN_VCENTER);
    EXPECT_EQ(l != nullptr, hasFont);
    EXPECT_EQ(parent->getChildrenCount(), hasFont ? 1u : 0u);
    if (l) {
        // Only the vertical axis is centred; the horizontal anchor stays at the left edge.
        EXPECT_EQ(l->getAnchorPoint(), (fw::Vec2{0, 0.5f}));
        EXPECT_EQ(l->getTextColor(), (fw::Color4B{1, 2, 3, 255}));
        EXPECT_EQ(l->getPosition(), (fw::Vec2{50, 60}));
        EXPECT_EQ(l->getParent(), parent);
    }
    fw::Label* alone = draw()->DrawTextWithSystem("안내", 1, 2, "NanumSquareRound", 30, {}, ALIGN_CENTER);
    EXPECT_EQ(alone != nullptr, hasFont);
    if (alone) {
        EXPECT_EQ(alone->getParent(), nullptr);
    }
}

}  // namespace

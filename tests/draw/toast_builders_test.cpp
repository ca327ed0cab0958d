/*
 * Checks the app-level builders: toasts with their fades and network error texts, card sprites cut
 * from a sheet, and the money line. A toast call returns nothing, so the tests find the result
 * with toastsOn() on the expected parent and then step frames to follow it from transparent to
 * removed. Cards and money labels are returned directly and compared with tables of expected
 * cells, texts and colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builders_test_support.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "profile/vexo_util.h"

namespace {

using buildertest::BuilderTest;
using buildertest::toastsOn;

// Adds helpers for looking into a toast. A toast counts as shown when it is visible and its
// displayed opacity is above 0, because it can be in the tree before its fade begins.
class ToastTest : public BuilderTest {
  protected:
    // The toast's one label.
    static fw::Label* textOf(fw::Sprite* toast) {
        // Anything but exactly one child gives null, as does a child that is not a label, so
        // callers assert the result before using it.
        if (toast->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<fw::Label*>(toast->getChildren()[0].get());
    }
    static bool shown(fw::Sprite* toast) { return toast->isVisible() && toast->getDisplayedOpacity() > 0; }
};

TEST_F(ToastTest, ToastIsItsPictureWithCentredWhiteText) {
    // The numbers are the hold time and then the delay before the fade in.
    app()->showImgToast(layer(), "배판 시작!", 1.0f, 0.5f);
    std::vector<fw::Sprite*> toasts = toastsOn(layer());
    ASSERT_EQ(toasts.size(), 1u);
    fw::Sprite* toast = toasts[0];
    EXPECT_EQ(toast->getTexture(), draw()->GetTexture("qvImage/menu/", "toast.png"));
    EXPECT_EQ(toast->getTextureRect(), (fw::Rect{0, 0, 1080, 100}));
    EXPECT_EQ(toast->getPosition(), (fw::Vec2{540, 340}));
    EXPECT_EQ(toast->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
    // The toast is attached at once but fully transparent, so it stays unseen during the delay and
    // the fade has 0 to rise from.
    EXPECT_EQ(toast->getOpacity(), 0);
    fw::Label* text = textOf(toast);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "배판 시작!");
    EXPECT_EQ(text->getPosition(), (fw::Vec2{540, 48}));
    EXPECT_FLOAT_EQ(text->getFontSize(), 40);
    EXPECT_EQ(text->getTextColor(), (fw::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(text->getContentSize(), (fw::Size{1080, 100}));
    // The text must sit in the middle of the label's own 1080 by 100 box, at {540, 50}. This is
    // separate from the label's position in the toast, where y is 48.
    fw::Rect r = text->getTextRect();
    EXPECT_NEAR(r.minX() + r.size.width / 2, 540, 0.5f);
    EXPECT_NEAR(r.minY() + r.size.height / 2, 50, 0.5f);
}

TEST_F(ToastTest, ToastWaitsFadesInHoldsFadesOutAndLeaves) {
    app()->showImgToast(layer(), "안내", 1.0f, 0.5f);
    fw::Sprite* toast = toastsOn(layer()).at(0);
    // The toast is removed from its parent at the end; this reference keeps it alive so that
    // getParent() can still be read afterwards.
    fw::RefPtr<fw::Sprite> keep(toast);
    fw::Label* text = textOf(toast);
    ASSERT_NE(text, nullptr);
    // Times since the call: delay 0.5, fade in to 0.7, hold to 1.7, fade out to 1.9.
    frames(framesOf(0.45));
    EXPECT_FALSE(shown(toast));
    // The label has no fade of its own to check: its displayed opacity must follow that of the
    // toast.
    EXPECT_EQ(text->getDisplayedOpacity(), 0);
    frames(framesOf(0.15));  // 0.6: fading in
    EXPECT_TRUE(toast->isVisible());
    EXPECT_GT(toast->getOpacity(), 0);
    EXPECT_LT(toast->getOpacity(), 255);
    frames(framesOf(0.15));  // 0.75
    EXPECT_EQ(toast->getOpacity(), 255);
    EXPECT_EQ(text->getDisplayedOpacity(), 255);
    // Each fade takes 0.2 s. The samples keep at least 0.05 s away from every change of phase, so
    // rounding to whole frames does not matter.
    frames(framesOf(0.9));  // 1.65: still held
    EXPECT_EQ(toast->getOpacity(), 255);
    EXPECT_EQ(toast->getParent(), layer());
    frames(framesOf(0.15));  // 1.8: fading out
    EXPECT_GT(toast->getOpacity(), 0);
    EXPECT_LT(toast->getOpacity(), 255);
    EXPECT_EQ(toast->getParent(), layer());
    frames(framesOf(0.15));  // 1.95
    EXPECT_EQ(toast->getParent(), nullptr);
    EXPECT_TRUE(toastsOn(layer()).empty());
}

// A null parent must add nothing, not even to the running scene, while the form without a parent
// uses that scene. Finding a single toast with the second text proves both.
TEST_F(ToastTest, ToastWithoutParentOrOnTheRunningScene) {
    app()->showImgToast(nullptr, "x", 1.0f, 0);
    app()->showImgToast("장면", 1.0f, 0);
    std::vector<fw::Sprite*> toasts = toastsOn(scene());
    ASSERT_EQ(toasts.size(), 1u);
    ASSERT_NE(textOf(toasts[0]), nullptr);
    EXPECT_EQ(textOf(toasts[0])->getString(), "장면");
    // Without a delay the toast lasts 0.2 + 1.0 + 0.2 = 1.4 s, so it is gone by 1.5 s.
    runner().step(1.5);
    EXPECT_TRUE(toastsOn(scene()).empty());
}

// Codes are matched exactly: 100 and 10 have a text, while the neighbour 101, zero and negative
// codes show nothing.
TEST_F(ToastTest, NetworkErrorCodesChooseTheirToast) {
    struct Case {
        int code;
        const char* text;  // null: no toast
    };
    const Case cases[] = {
        {100, "네트워크 연결을 확인해 주세요."},
        {10, "영상 로드 실패.다시 시도해 주세요."},
        {7, nullptr},
        {0, nullptr},
        {-1, nullptr},
        {101, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        app()->showImgToastNetError(c.code);
        std::vector<fw::Sprite*> toasts = toastsOn(scene());
        if (!c.text) {
            EXPECT_TRUE(toasts.empty());
            continue;
        }
        ASSERT_EQ(toasts.size(), 1u);
        fw::Sprite* toast = toasts[0];
        ASSERT_NE(textOf(toast), nullptr);
        EXPECT_EQ(textOf(toast)->getString(), c.text);
        // Delay 0.5, hold 1.6: shown from 0.7 to 2.3, gone at 2.5.
        frames(framesOf(0.45));
        EXPECT_FALSE(shown(toast));
        frames(framesOf(0.3));  // 0.75
        EXPECT_EQ(toast->getOpacity(), 255);
        frames(framesOf(1.5));  // 2.25
        EXPECT_EQ(toast->getOpacity(), 255);
        frames(framesOf(0.3));  // 2.55
        // The toast must also be gone before the next code is tried, as every case counts toasts
        // on the same scene.
        EXPECT_TRUE(toastsOn(scene()).empty());
    }
}

// Faces 0 to 47 fill eight columns of 196 by 288 cells row by row: 21 is column 5, row 2, so {980,
// 576}. Faces 48 to 50 break that rule and run down a ninth column at x 1568.
TEST_F(BuilderTest, CardSpriteShowsTheCellOfItsFace) {
    struct Case {
        int pic;
        float cellX, cellY;
    };
    const Case cases[] = {
        {0, 0, 0},        {7, 1372, 0},  {8, 0, 288},     {21, 980, 576},
        {47, 1372, 1440}, {48, 1568, 0}, {49, 1568, 288}, {50, 1568, 576},
    };
    fw::Texture* sheet = draw()->GetTexture("qvImage/game/", "game_card.png");
    ASSERT_NE(sheet, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic);
        fw::Sprite* card = app()->make_sprite_card(c.pic, 300, 700, 0.7f);
        ASSERT_NE(card, nullptr);
        // The card comes back without a parent; the caller has to add it to a node.
        EXPECT_EQ(card->getParent(), nullptr);
        EXPECT_EQ(card->getTexture(), sheet);
        EXPECT_EQ(card->getTextureRect(), (fw::Rect{c.cellX, c.cellY, 196, 288}));
        EXPECT_EQ(card->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(card->getScaleX(), 0.7f);
        EXPECT_FLOAT_EQ(card->getScaleY(), 0.7f);
        EXPECT_EQ(card->getPosition(), (fw::Vec2{300, 700}));
    }
    fw::Sprite* full = app()->make_sprite_card(3, 10, 20, 1.0f);
    ASSERT_NE(full, nullptr);
    EXPECT_FLOAT_EQ(full->getScale(), 1.0f);
    // A face beyond the sheet is no crash and no integer overflow: it names a cell off the sheet.
    fw::Sprite* wild = app()->make_sprite_card(2147483647, 0, 0, 1.0f);
    ASSERT_NE(wild, nullptr);
    // Six rows of 288 end at 1728. By the eight-column rule this face would be on row 268435455,
    // and that row times 288 no longer fits a 32-bit int.
    EXPECT_GT(wild->getTextureRect().minY(), 1728);
}

// The gain flag picks both the leading word and the colour. Amounts keep at most two units:
// 123456789 becomes 1억2345만 and the last 6789 is dropped, while 0 is still written as 0냥.
TEST_F(BuilderTest, MoneyLineNamesGainOrExpenseInItsColour) {
    struct Case {
        long long amount;
        bool gain;
        bool stopWord;
        int fontSize;
        const char* text;
        fw::Color4B colour;
    };
    const Case cases[] = {
        {12345, true, true, 68, "수입 1만2345냥", {255, 240, 0, 255}},
        {12345, false, false, 70, "지출 1만2345냥", {240, 80, 80, 255}},
        {123456789, true, false, 68, "수입 1억2345만냥", {255, 240, 0, 255}},
        {0, false, true, 50, "지출 0냥", {240, 80, 80, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh frame for each case keeps the child count below free of labels from earlier
        // cases.
        fw::Node* frame = fw::Node::create();
        layer()->addChild(frame);
        fw::Label* money =
            app()->make_sprite_get_money(frame, c.amount, c.gain, 540, 288, c.fontSize, c.stopWord);
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->getParent(), frame);
        EXPECT_EQ(money->getString(), c.text);
        // The literal pins the wording and this line ties it to the shared formatter, so a change
        // in either one shows up.
        EXPECT_EQ(money->getString(), std::string(c.gain ? "수입 " : "지출 ") +
                                          VexoUtil::SetDigitNumText(c.amount, 1, 2, true, 1));
        EXPECT_EQ(money->getTextColor(), c.colour);
        EXPECT_FLOAT_EQ(money->getFontSize(), static_cast<float>(c.fontSize));
        EXPECT_EQ(money->getPosition(), (fw::Vec2{540, 288}));
        EXPECT_EQ(money->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
        ASSERT_EQ(frame->getChildrenCount(), c.stopWord ? 2u : 1u);
        if (c.stopWord) {
            // The returned label is the money line, but the stop word is the first child. It
            // stands 80 above the money (288 + 80 = 368) and keeps size 50 and white whatever the
            // font size or gain flag.
            auto* word = dynamic_cast<fw::Label*>(frame->getChildren()[0].get());
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->getString(), "스톱 시");
            EXPECT_EQ(word->getPosition(), (fw::Vec2{540, 368}));
            EXPECT_FLOAT_EQ(word->getFontSize(), 50);
            EXPECT_EQ(word->getTextColor(), (fw::Color4B{255, 255, 255, 255}));
            EXPECT_EQ(word->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
        }
        frame->removeFromParent();
    }
}

}  // namespace

/*
 * Builds popups, button rows and a toast through AppManager and checks their geometry, timing,
 * touch records and pixels. A popup is a container sprite without a picture, whose two halves wait
 * off the screen until the opening slides them together and calls back. A button row adds labels
 * to a parent and appends touch records to a table. Labels are placed in the popup's coordinates
 * and records in screen coordinates, so the two agree only while the popup stands where the
 * builder expects it. The last test repeats the calls without assets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "builders_test_support.h"
#include "draw/button_labels.h"
#include "draw/select_menu.h"
#include "draw_test_support.h"
#include "framework/label.h"
#include "framework/sprite.h"

namespace {

using buildertest::BuilderTest;

// Chooses the builders that makePop and makeRow call, so that one test body covers both sizes.
enum class Pop { Medium, Small };

struct PopCase {
    Pop pop;
    const char* image;
    float centreY;
    // The height of the popup and of one half. The picture holds the halves one above the other,
    // so the right half is cut from this height downwards.
    float height;
};
const PopCase kPops[] = {
    {Pop::Medium, "m_pop_back.png", 1100, 648},
    {Pop::Small, "s_pop_back.png", 960, 320},
};

class PopupTest : public BuilderTest {
  protected:
    fw::Sprite* makePop(Pop pop) {
        return pop == Pop::Medium ? app()->make_sprite_m_pop_default(layer())
                                  : app()->make_sprite_s_pop_default(layer());
    }
    // The parameter unused is passed on so that a test can show it has no effect on the row.
    void makeRow(Pop pop, fw::Node* parent, S_SELECT_MENU_TABLE* menu, int a, int b, int unused, int yBase) {
        if (pop == Pop::Medium)
            app()->make_popup_button(parent, menu, a, b, unused, yBase);
        else
            app()->make_popup_s_button(parent, menu, a, b, unused, yBase);
    }
};

TEST_F(PopupTest, BackgroundsWaitWithTheirHalvesOutsideTheScreen) {
    for (const PopCase& c : kPops) {
        SCOPED_TRACE(c.image);
        fw::Sprite* box = makePop(c.pop);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), layer());
        EXPECT_EQ(box->getTag(), 5001);
        EXPECT_TRUE(box->isVisible());
        // The container draws nothing itself, yet it needs its full size, because the halves and
        // buttons are placed relative to its lower left corner.
        EXPECT_EQ(box->getTexture(), nullptr);
        EXPECT_EQ(box->getPosition(), (fw::Vec2{540, c.centreY}));
        EXPECT_EQ(box->getContentSize(), (fw::Size{1080, c.height}));
        // Its lower edge on the screen is where the buttons' touch boxes are measured from.
        EXPECT_EQ(box->convertToWorldSpace({0, 0}), (fw::Vec2{0, c.centreY - c.height / 2}));

        fw::Texture* picture = draw()->GetTexture("qvImage/menu/", c.image);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(box->getChildrenCount(), 2u);
        // The halves are told apart by tag: 5002 comes in from the left, 5003 from the right.
        auto* left = dynamic_cast<fw::Sprite*>(box->getChildByTag(5002));
        auto* right = dynamic_cast<fw::Sprite*>(box->getChildByTag(5003));
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Each half is 1080 wide and centred on its position, so -540 covers -1080 to 0 and 1620
        // covers 1080 to 2160, just beyond the screen's edges.
        EXPECT_EQ(left->getPosition(), (fw::Vec2{-540, c.height / 2}));
        EXPECT_EQ(right->getPosition(), (fw::Vec2{1620, c.height / 2}));
        EXPECT_EQ(left->getTextureRect(), (fw::Rect{0, 0, 1080, c.height}));
        EXPECT_EQ(right->getTextureRect(), (fw::Rect{0, c.height, 1080, c.height}));
        for (fw::Sprite* half : {left, right}) {
            EXPECT_EQ(half->getTexture(), picture);
            EXPECT_EQ(half->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
            EXPECT_TRUE(half->isVisible());
            // Wholly off the screen before the popup opens.
            fw::Rect r = half->getWorldBoundingBox();
            EXPECT_TRUE(r.maxX() <= 0 || r.minX() >= 1080) << r.minX() << ".." << r.maxX();
        }
    }
}

TEST_F(PopupTest, OpeningSlidesTheHalvesTogetherThenCallsBack) {
    for (const PopCase& c : kPops) {
        SCOPED_TRACE(c.image);
        fw::Sprite* box = makePop(c.pop);
        int calls = 0;
        app()->make_open_ani_pop(box, [&calls] { ++calls; });
        fw::Node* left = box->getChildByTag(5002);
        fw::Node* right = box->getChildByTag(5003);
        frames(6);  // 0.1 s: ease-out is ahead of a linear slide
        // Halfway through the 0.2 s slide the eased progress is 0.5 to the power 1/2.8, about
        // 0.78, so the left half is near x = 303, where a linear slide would be at 0. The right
        // half mirrors it near 777.
        const float expectedLeft = -540 + 1080 * std::pow(0.5f, 1 / 2.8f);
        EXPECT_NEAR(left->getPositionX(), expectedLeft, 1.0f);
        EXPECT_NEAR(right->getPositionX(), 1080 - expectedLeft, 1.0f);
        EXPECT_FLOAT_EQ(left->getPositionY(), c.height / 2);
        frames(6);  // 0.2 s
        EXPECT_EQ(left->getPosition(), (fw::Vec2{540, c.height / 2}));
        EXPECT_EQ(right->getPosition(), (fw::Vec2{540, c.height / 2}));
        // That is 17 frames in all. The halves met at frame 12, and the callback is due 0.1 s
        // later, at frame 18.
        frames(5);  // 0.283 s
        EXPECT_EQ(calls, 0);
        frames(1);  // 0.3 s
        EXPECT_EQ(calls, 1);
        // More frames show that the callback does not repeat and the halves stay in place.
        frames(30);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(left->getPosition(), (fw::Vec2{540, c.height / 2}));
        box->removeFromParent();
    }
}

TEST_F(PopupTest, ClosingBeforeTheOpeningEndsDropsTheCallback) {
    fw::Sprite* box = app()->make_sprite_m_pop_default(layer());
    int calls = 0;
    app()->make_open_ani_pop(box, [&calls] { ++calls; });
    // At 0.167 s the halves are still moving and the callback is eight frames away; removing the
    // popup has to drop it, as its captures may belong to a screen that is closing.
    frames(10);
    box->removeFromParent();
    frames(60);
    EXPECT_EQ(calls, 0);
    // Without a popup the callback is dropped, not run at once, so a caller cannot count on it
    // after a failed build.
    app()->make_open_ani_pop(nullptr, [&calls] { ++calls; });
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(PopupTest, DefaultButtonIsItsLabelCentredInAFixedBox) {
    fw::Label* l = app()->make_default_button(layer(), 16, 300, 400);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), layer());
    EXPECT_EQ(l->getString(), "스톱");
    EXPECT_EQ(l->getTextColor(), (fw::Color4B{240, 80, 80, 255}));
    EXPECT_FLOAT_EQ(l->getFontSize(), 70);
    // The path may carry the asset root in front, so only its last 13 characters, the length of
    // "font/font.ttf", are compared.
    EXPECT_EQ(l->getFontPath().substr(l->getFontPath().size() - 13), "font/font.ttf");
    EXPECT_EQ(l->getPosition(), (fw::Vec2{300, 400}));
    EXPECT_EQ(l->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
    // The box does not depend on the text, which lets the touch records use fixed numbers. Its
    // middle is at 168, 40, where the rendered text is checked next.
    EXPECT_EQ(l->getContentSize(), (fw::Size{336, 80}));
    // The rendered text sits in the middle of the box both ways.
    fw::Rect text = l->getTextRect();
    EXPECT_GT(text.size.width, 0);
    EXPECT_NEAR(text.minX() + text.size.width / 2, 168, 0.5f);
    EXPECT_NEAR(text.minY() + text.size.height / 2, 40, 0.5f);
    // The format entry is shown as it stands; its screen fills in the number.
    fw::Label* push = app()->make_default_button(layer(), 19, 0, 0);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->getString(), "%d배 밀기");
}

TEST_F(PopupTest, DefaultButtonOutsideTheTableMakesNothing) {
    // The table has 28 entries, 0 to 27, so 28 is the first index past its end.
    for (int index : {-1, 28, 100}) {
        EXPECT_EQ(app()->make_default_button(layer(), index, 540, 110), nullptr) << index;
    }
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

struct ButtonSpec {
    const char* text;
    float x, y;  // the label in the popup's coordinates
    // The touch box on the screen: x plus and minus 168, and the popup's lower edge plus y, plus
    // and minus 40. For the medium popup the lower edge is 1100 - 324 = 776, so y = 110 gives 846
    // to 926.
    int left, right, bottom, top;
};

struct RowCase {
    const char* name;
    Pop pop;
    // The first two are label indices, with -1 for no button, and yBase moves the row up from its
    // usual 110 above the popup's lower edge.
    int first, second, unused, yBase;
    std::vector<ButtonSpec> buttons;
};

TEST_F(PopupTest, ButtonRowsPlaceLabelsAndTheirTouchRecords) {
    // A single button is centred at 540; a pair stands at 276 and 804. The small popup's lower
    // edge is 960 - 160 = 800, so its row at 110 gives 870 to 950. When the first index is -1 the
    // second is not used either, and the row stays empty.
    const RowCase cases[] = {
        {"one stop button", Pop::Medium, 16, -1, 0, 0, {{"스톱", 540, 110, 372, 708, 846, 926}}},
        {"animal or double junk",
         Pop::Medium,
         17,
         18,
         0,
         20,
         {{"열끗", 276, 130, 108, 444, 866, 946}, {"쌍피", 804, 130, 636, 972, 866, 946}}},
        {"fifth argument ignored", Pop::Medium, 16, -1, 12345, 0, {{"스톱", 540, 110, 372, 708, 846, 926}}},
        {"first label missing", Pop::Medium, -1, 5, 0, 0, {}},
        {"small popup",
         Pop::Small,
         27,
         26,
         0,
         0,
         {{"취소", 276, 110, 108, 444, 870, 950}, {"종료", 804, 110, 636, 972, 870, 950}}},
        {"small popup, one button", Pop::Small, 9, -1, 0, -30, {{"확인", 540, 80, 372, 708, 840, 920}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Node* parent = fw::Node::create();
        layer()->addChild(parent);
        S_SELECT_MENU_TABLE menu;
        menu.Clear();
        // The row is appended after what the table already holds.
        ASSERT_TRUE(menu.Append({nullptr, 1, 2, 3, 4, -1, 1.0f, 1.0f}));
        makeRow(c.pop, parent, &menu, c.first, c.second, c.unused, c.yBase);
        // The record put in beforehand counts as one, so the row's records start at index 1.
        ASSERT_EQ(menu.count, static_cast<int>(1 + c.buttons.size()));
        ASSERT_EQ(parent->getChildrenCount(), c.buttons.size());
        // The earlier record must come through unchanged.
        EXPECT_EQ(menu.menu[0].left, 1);
        EXPECT_EQ(menu.menu[0].top, 4);
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            const ButtonSpec& b = c.buttons[i];
            SCOPED_TRACE(b.text);
            const S_SELECT_MENU& r = menu.menu[i + 1];
            // Children are listed in the order they were added, so child i belongs to record i +
            // 1.
            auto* label = dynamic_cast<fw::Label*>(parent->getChildren()[i].get());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(r.node, label);
            EXPECT_EQ(label->getString(), b.text);
            EXPECT_EQ(label->getPosition(), (fw::Vec2{b.x, b.y}));
            EXPECT_EQ(label->getContentSize(), (fw::Size{336, 80}));
            EXPECT_EQ(r.left, b.left);
            EXPECT_EQ(r.right, b.right);
            EXPECT_EQ(r.bottom, b.bottom);
            EXPECT_EQ(r.top, b.top);
            EXPECT_EQ(r.pressEffect, 0);
            EXPECT_FLOAT_EQ(r.scale, 1.0f);
            EXPECT_FLOAT_EQ(r.pressedScale, 0.95f);
        }
        parent->removeFromParent();
    }
}

TEST_F(PopupTest, TouchBoxIsTheLabelsBoxOnTheScreen) {
    for (const PopCase& c : kPops) {
        SCOPED_TRACE(c.image);
        for (int yBase : {0, 20, -40}) {
            // The parent is a real popup here, so the label's world box includes the popup's own
            // place, and a popup moved without its touch numbers would fail.
            fw::Sprite* box = makePop(c.pop);
            S_SELECT_MENU_TABLE menu;
            menu.Clear();
            makeRow(c.pop, box, &menu, 14, 15, 0, yBase);
            ASSERT_EQ(menu.count, 2);
            for (int i = 0; i < menu.count; ++i) {
                const S_SELECT_MENU& r = menu.menu[i];
                ASSERT_NE(r.node, nullptr);
                // The framework works this box out from the node tree, independently of the
                // numbers the builder wrote into the record.
                fw::Rect onScreen = r.node->getWorldBoundingBox();
                EXPECT_FLOAT_EQ(onScreen.minX(), static_cast<float>(r.left)) << yBase;
                EXPECT_FLOAT_EQ(onScreen.maxX(), static_cast<float>(r.right)) << yBase;
                EXPECT_FLOAT_EQ(onScreen.minY(), static_cast<float>(r.bottom)) << yBase;
                EXPECT_FLOAT_EQ(onScreen.maxY(), static_cast<float>(r.top)) << yBase;
                // And the framework agrees that a touch inside the record's box lands on the label.
                EXPECT_TRUE(r.node->hitTest({static_cast<float>(r.left + 1), static_cast<float>(r.top - 1)}));
            }
            box->removeFromParent();
        }
    }
}

TEST_F(PopupTest, FullTableTakesNoMoreButtonsAndIsNotOverrun) {
    struct Guarded {
        S_SELECT_MENU_TABLE table;
        // These words lie behind the table in the same struct, so a record written past its end
        // would change them.
        std::int32_t after[4];
    } g{};
    // The struct starts zeroed, and a stray zero would not show, so the words get another value
    // first.
    for (auto& w : g.after) w = 0x5A5A5A5A;
    g.table.Clear();
    fw::Node* parent = fw::Node::create();
    layer()->addChild(parent);
    // Nine rows of two and one single button leave room for one record: a
    // row of two then gets its left button only.
    for (int row = 0; row < 9; ++row) app()->make_popup_button(parent, &g.table, 14, 15, 0, row);
    app()->make_popup_button(parent, &g.table, 16, -1, 0, 50);
    // Nine pairs and one single button make 19 records of the 20 that fit.
    EXPECT_EQ(g.table.count, 19);
    app()->make_popup_button(parent, &g.table, 14, 15, 0, 100);
    EXPECT_EQ(g.table.count, 20);
    // On a full table both builders have to leave the count alone and make no label.
    app()->make_popup_button(parent, &g.table, 14, 15, 0, 200);
    app()->make_popup_s_button(parent, &g.table, 16, -1, 0, 300);
    EXPECT_EQ(g.table.count, 20);
    for (auto w : g.after) EXPECT_EQ(w, 0x5A5A5A5A);
    // Every button made has its record; none was made without one.
    ASSERT_EQ(parent->getChildrenCount(), 20u);
    // Record i and child i have to match, which fails if a label was added without a record or in
    // another order.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(g.table.menu[i].node, parent->getChildren()[i].get()) << i;
    // Record 18 is the single button with yBase 50: 776 + 110 + 50 - 40 = 896. Record 19 is the
    // left one of the cut pair with yBase 100, which gives 946.
    EXPECT_EQ(g.table.menu[18].left, 372);
    EXPECT_EQ(g.table.menu[18].bottom, 896);
    EXPECT_EQ(g.table.menu[19].left, 108);
    EXPECT_EQ(g.table.menu[19].bottom, 946);

    // A damaged count is no room at all.
    S_SELECT_MENU_TABLE damaged;
    damaged.Clear();
    // A negative count used as an index would write in front of the array. The builder neither
    // uses it nor repairs it.
    damaged.count = -3;
    app()->make_popup_button(parent, &damaged, 16, -1, 0, 0);
    EXPECT_EQ(damaged.count, -3);
    EXPECT_EQ(parent->getChildrenCount(), 20u);
}

TEST_F(PopupTest, MissingParentOrTableMakesNothing) {
    S_SELECT_MENU_TABLE menu;
    menu.Clear();
    // Without a parent no record is written, and without a table no label is made.
    app()->make_popup_button(nullptr, &menu, 16, 14, 0, 0);
    app()->make_popup_s_button(nullptr, &menu, 16, -1, 0, 0);
    EXPECT_EQ(menu.count, 0);
    app()->make_popup_button(layer(), nullptr, 16, 14, 0, 0);
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

// The popup over its blind with two buttons and a toast, as a screen shows it.
TEST_F(PopupTest, OpenPopupWithButtonsAndToastIsDrawn) {
    draw()->make_blind(layer(), 0, 0, 1080, 1920, {0, 0, 0, 0.6f});
    fw::Sprite* box = app()->make_sprite_m_pop_default(layer());
    S_SELECT_MENU_TABLE menu;
    menu.Clear();
    app()->make_popup_button(box, &menu, 14, 16, 0, 0);
    app()->make_open_ani_pop(box, [] {});
    app()->showImgToast(layer(), "네트워크 연결을 확인해 주세요.", 3.0f, 0);
    // Half a second is past the 0.3 s opening and within the toast's 3 s, so both are on the
    // screen when the frame is captured.
    runner().step(0.5);
    runner().capture();
    // The screenshot is for looking at and is written only on request; the checks below read the
    // captured frame.
    if (const char* dir = std::getenv("PF_SHOT_DIR")) runner().screenshot(std::string(dir) + "/popup.png");

    // Each button's text shows in its own colour inside its touch box.
    for (int i = 0; i < 2; ++i) {
        const S_SELECT_MENU& r = menu.menu[i];
        // Records follow the order of the call above: entry 14 is yellow, entry 16 red.
        fw::Color4B colour = GetButtonLabel(i == 0 ? 14 : 16)->colour;
        bool seen = false;
        // Records and readDesignPixel use the same coordinates, so the touch box can be scanned as
        // it is. Every second point is tried until one has the label's colour.
        for (int x = r.left; x < r.right && !seen; x += 2)
            for (int y = r.bottom; y < r.top && !seen; y += 2)
                seen = buildertest::near(
                    runner().readDesignPixel(static_cast<float>(x), static_cast<float>(y)), colour, 24);
        EXPECT_TRUE(seen) << "button " << i;
    }
    // White toast text inside the toast's strip, none in the same strip below it.
    auto countWhite = [this](float y0) {
        // Samples every third point of a strip 100 high across the full width, 360 columns by 34
        // rows.
        int n = 0;
        for (int x = 0; x < 1080; x += 3)
            for (float y = y0; y < y0 + 100; y += 3)
                if (buildertest::near(runner().readDesignPixel(static_cast<float>(x), y),
                                      {255, 255, 255, 255}, 20))
                    ++n;
        return n;
    };
    // The toast's text lies between 290 and 390. The equally high strip from 150 has to be empty,
    // which shows that the white counted comes from the toast.
    EXPECT_GT(countWhite(290), 20);
    EXPECT_EQ(countWhite(150), 0);
    // The blind dims what lies outside the popup: nothing there is brighter than dim.
    fw::Color4B outside = runner().readDesignPixel(540, 1600);
    // The sampled point at y = 1600 is above the popup, whose upper edge is at 1100 + 324 = 1424.
    // The sum stays under 330, an average of 110 for each channel.
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 110);
}

// With no pictures and no font the builders hand back what they could make and never crash.
class MissingAssetsTest : public drawtest::AssetDirTest {
  protected:
    AppManager* app() { return AppManager::GetInstance(); }
};

TEST_F(MissingAssetsTest, BuildersDegradeToEmptyContainersAndNullNodes) {
    fw::Node* layer = fw::Node::create();
    scene()->addChild(layer);
    fw::Sprite* box = app()->make_sprite_m_pop_default(layer);
    // The container does not depend on its picture, so callers still get a node to attach to, only
    // without halves.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 5001);
    EXPECT_EQ(box->getChildrenCount(), 0u);
    fw::Sprite* small = app()->make_sprite_s_pop_default(layer);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getChildrenCount(), 0u);
    int calls = 0;
    // With no halves to slide, the callback still has to come, or whatever waits for the popup to
    // open would never start.
    app()->make_open_ani_pop(box, [&calls] { ++calls; });

    EXPECT_EQ(app()->make_default_button(box, 9, 540, 110), nullptr);
    S_SELECT_MENU_TABLE menu;
    menu.Clear();
    app()->make_popup_button(box, &menu, 17, 18, 0, 0);
    // The touch areas still work without their labels.
    ASSERT_EQ(menu.count, 2);
    // A missing font gives a record with a null node but the usual box, 276 - 168 = 108 on the
    // left and 804 + 168 = 972 on the right. Code that uses a record's node has to allow for null.
    EXPECT_EQ(menu.menu[0].node, nullptr);
    EXPECT_EQ(menu.menu[0].left, 108);
    EXPECT_EQ(menu.menu[1].right, 972);
    EXPECT_EQ(box->getChildrenCount(), 0u);

    EXPECT_EQ(app()->make_sprite_card(49, 100, 100, 0.5f), nullptr);
    app()->showImgToast(layer, "x", 1.0f, 0);
    app()->showImgToastNetError(100);
    // Both the layer and the scene are searched, since the network error call names no parent.
    EXPECT_TRUE(buildertest::toastsOn(layer).empty());
    EXPECT_TRUE(buildertest::toastsOn(scene()).empty());
    EXPECT_EQ(app()->make_sprite_get_money(layer, 5000, true, 540, 288, 68, true), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 2u);  // the two popup containers only

    runner().step(0.5);
    EXPECT_EQ(calls, 1);
    // Drawing the empty containers has to get through as well; no pixels are compared.
    runner().capture();
}

}  // namespace

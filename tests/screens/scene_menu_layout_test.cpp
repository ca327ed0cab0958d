/*
 * Checks what the menu shows on entry: where each sprite stands before and after it slides in,
 * which piece of which picture it uses, the touch boxes, the attendance strip and its toast, the
 * income label and the background. Tests set the app's fields first and enter afterwards, because
 * the menu takes these values in while it is being built. Loops over several cases call
 * start(hour), which gives a fresh profile and sets the clock. The helpers find nodes that carry
 * no tag, by the row their picture is cut from or by their label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/draw.h"
#include "screens/scene_menu_test_support.h"

namespace {

using menutest::MenuTest;

struct PlacedCase {
    int tag;
    // Selects the parent to search, and with it the origin of both positions: the three selectors
    // belong to the panel and are placed relative to it.
    bool inPanel;
    const char* picture;
    fw::Rect rect;
    // Just outside the screen for the nodes that slide in. The panel is 1080 wide, so its centre
    // at -540 puts its right edge at 0, and the start button is 800 wide, so 1480 puts its left
    // edge at 1080. The selectors have the same position twice because they travel with the panel.
    fw::Vec2 created;
    fw::Vec2 settled;
};

// Profile of the fixture: speed 1, sound on, background automatic (0).
const PlacedCase kPlaced[] = {
    {1, false, "main_bg_1.jpg", {0, 0, 1080, 1920}, {540, 960}, {540, 960}},
    {0, false, "main.png", {0, 0, 368, 640}, {-184, 1460}, {126, 1460}},
    {2, false, "main.png", {368, 0, 800, 272}, {1480, 1600}, {720, 1600}},
    {3, false, "main.png", {368, 272, 800, 292}, {1480, 1314}, {720, 1314}},
    {4, false, "set.png", {0, 0, 1080, 820}, {-540, 710}, {540, 710}},
    {8, false, "main.png", {0, 640, 196, 204}, {132, -102}, {132, 158}},
    {9, false, "main.png", {196, 640, 196, 204}, {336, -102}, {336, 158}},
    {10, false, "main.png", {392, 640, 196, 204}, {540, -102}, {540, 158}},
    {11, false, "main.png", {588, 640, 196, 204}, {744, -102}, {744, 158}},
    {12, false, "main.png", {784, 640, 196, 204}, {948, -102}, {948, 158}},
    {5, true, "set.png", {180, 1204, 180, 88}, {550, 356}, {550, 356}},
    {6, true, "set.png", {0, 1292, 364, 88}, {458, 242}, {458, 242}},
    {7, true, "set.png", {0, 1380, 236, 88}, {394, 128}, {394, 128}},
};

void ExpectPlaced(CSceneMenu* menu, const PlacedCase& c, bool settled) {
    SCOPED_TRACE("tag " + std::to_string(c.tag) + (settled ? " settled" : " created"));
    fw::Node* parent = c.inPanel ? menu->getChildByTag(CSceneMenu::kTagPanel) : menu;
    ASSERT_NE(parent, nullptr);
    auto* s = dynamic_cast<fw::Sprite*>(parent->getChildByTag(c.tag));
    // A failed ASSERT leaves this helper alone. The caller's loop goes on with the next row, and
    // the trace above tells which one failed.
    ASSERT_NE(s, nullptr);
    // Compares textures by identity, which relies on CDraw returning the same texture whenever the
    // same picture is asked for.
    EXPECT_EQ(s->getTexture(), CDraw::GetInstance()->GetTexture("qvImage/menu/", c.picture));
    EXPECT_EQ(s->getTextureRect().origin, c.rect.origin);
    EXPECT_EQ(s->getTextureRect().size, c.rect.size);
    const fw::Vec2 at = settled ? c.settled : c.created;
    EXPECT_FLOAT_EQ(s->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(s->getPositionY(), at.y);
    EXPECT_EQ(s->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
}

TEST_F(MenuTest, EveryNodeIsCreatedInPlaceAndSlidesToItsSpot) {
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildByTag(CSceneMenu::kTagBackground)->getLocalZOrder(), -1);
    // Must come before any further step, since the nodes leave their starting places as soon as
    // the animation runs.
    for (const PlacedCase& c : kPlaced) ExpectPlaced(menu, c, false);
    runner_->step(1.5);
    for (const PlacedCase& c : kPlaced) ExpectPlaced(menu, c, true);
}

TEST_F(MenuTest, CornerButtonAndTouchTableMatchTheLayout) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->menuTable.count, 12);
    // The corner button has no tag, so it can't be looked up under the menu and is reached through
    // its entry in the touch table.
    fw::Node* corner = menu->menuTable.menu[10].node;
    auto* s = dynamic_cast<fw::Sprite*>(corner);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTextureRect().origin, (fw::Vec2{980, 640}));
    EXPECT_EQ(s->getPosition(), (fw::Vec2{1010, 1850}));
    // Left, right, bottom and top of each box, in the order of the touch table. The start button,
    // 800 by 272 around (720, 1600), gives 320 to 1120 and 1464 to 1736.
    const int boxes[12][4] = {{320, 1120, 1464, 1736}, {320, 1120, 1168, 1460}, {276, 1008, 612, 700},
                              {276, 1008, 498, 586},   {276, 1008, 384, 472},   {32, 232, 56, 260},
                              {236, 436, 56, 260},     {440, 640, 56, 260},     {644, 844, 56, 260},
                              {848, 1048, 56, 260},    {940, 1080, 1780, 1920}, {276, 1008, 717, 781}};
    // -2 is this table's own mark for an entry without a node, as in the option rows, where no
    // button shrinks. -1 is the real tag of the untagged corner button.
    const int nodeTags[12] = {2, 3, -2, -2, -2, 8, 9, 10, 11, 12, -1, -2};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const S_SELECT_MENU& e = menu->menuTable.menu[i];
        EXPECT_EQ(e.left, boxes[i][0]);
        EXPECT_EQ(e.right, boxes[i][1]);
        EXPECT_EQ(e.bottom, boxes[i][2]);
        EXPECT_EQ(e.top, boxes[i][3]);
        if (nodeTags[i] == -2) {
            EXPECT_EQ(e.node, nullptr);
        } else {
            ASSERT_NE(e.node, nullptr);
            EXPECT_EQ(e.node->getTag(), nodeTags[i]);
            EXPECT_FLOAT_EQ(e.pressedScale, 0.95f);
        }
    }
}

// The stamps are the panel's untagged sprites; the lit one is cut from row 1012.
std::vector<fw::Sprite*> Stamps(CSceneMenu* menu, float rowY) {
    std::vector<fw::Sprite*> out;
    for (const auto& c : menu->getChildByTag(CSceneMenu::kTagPanel)->getChildren()) {
        auto* s = dynamic_cast<fw::Sprite*>(c.get());
        // Exact comparison of floats is fine here, because the rows are whole numbers that a float
        // holds exactly. The sprites come out in child order, so index d is day d.
        if (s && s->getTag() == fw::Node::kInvalidTag && s->getTextureRect().origin.y == rowY)
            out.push_back(s);
    }
    return out;
}

TEST_F(MenuTest, AttendanceStripHighlightsTheDayCappedAtSeven) {
    struct Case {
        int count;
        int litDay;  // -1: none
    };
    for (const Case c : {Case{3, 2}, Case{9, 6}, Case{7, 6}, Case{0, -1}, Case{1, 0}}) {
        SCOPED_TRACE(c.count);
        start(12);
        app->m_iAttendCount = c.count;
        CSceneMenu* menu = enter();
        ASSERT_NE(menu, nullptr);
        // The count is capped for display: 9 gives day 7, whose stamp has index 6, and 0 lights
        // nothing.
        EXPECT_EQ(menu->attendDay, c.count > 7 ? 7 : c.count);
        std::vector<fw::Sprite*> plain = Stamps(menu, 820);
        ASSERT_EQ(plain.size(), 7u);
        for (std::size_t d = 0; d < 7; ++d) {
            EXPECT_EQ(plain[d]->getTextureRect().origin.x, 144.0f * static_cast<float>(d));
            // Stamps are 144 apart both in the picture and on the panel: for d = 2 the piece
            // starts at 288 and the stamp stands at 108 + 288 = 396.
            EXPECT_EQ(plain[d]->getPosition(), (fw::Vec2{108.0f + 144.0f * static_cast<float>(d), 594}));
        }
        std::vector<fw::Sprite*> lit = Stamps(menu, 1012);
        if (c.litDay < 0) {
            EXPECT_TRUE(lit.empty());
        } else {
            ASSERT_EQ(lit.size(), 1u);
            const auto litDay = static_cast<std::size_t>(c.litDay);
            EXPECT_EQ(lit[0]->getTextureRect().origin.x, 144.0f * static_cast<float>(c.litDay));
            EXPECT_EQ(lit[0]->getPosition(), plain[litDay]->getPosition());
            // Drawn on top of its plain stamp.
            const auto& kids = menu->getChildByTag(CSceneMenu::kTagPanel)->getChildren();
            auto indexOf = [&](fw::Node* n) {
                for (size_t i = 0; i < kids.size(); ++i)
                    if (kids[i].get() == n) return i;
                return kids.size();
            };
            // With equal z-order the later child is drawn on top, so the lit stamp has to be added
            // after its plain one. This check and the next belong together.
            EXPECT_GT(indexOf(lit[0]), indexOf(plain[litDay]));
            EXPECT_EQ(lit[0]->getLocalZOrder(), plain[litDay]->getLocalZOrder());
        }
    }
}

TEST_F(MenuTest, IncomeButtonShowsThisMonthsIncome) {
    // June 2024: row 2024 − 2016, column 5.
    app->m_lMonthIncome[8][5] = 123456789;
    app->m_lMonthIncome[8][4] = 5;  // another month must not show
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    // Confirms that the clock and the table indices agree before the label is looked at. Months
    // count from 0, so June is column 5.
    ASSERT_EQ(app->fn_get_this_month_get_money(), 123456789);
    std::vector<fw::Label*> labels;
    menutest::CollectLabels(menu->getChildByTag(CSceneMenu::kTagIncome), labels);
    ASSERT_EQ(labels.size(), 1u);
    // The expected amount comes from the same formatting function, so this checks which number and
    // options the label uses, not the format itself. The next line keeps two empty amounts from
    // matching.
    const std::string amount = VexoUtil::SetDigitNumText(123456789, 1, 2, true, 1);
    EXPECT_FALSE(amount.empty());
    EXPECT_EQ(labels[0]->getString(), "이번달 수입 : " + amount);
    EXPECT_EQ(labels[0]->getPosition(), (fw::Vec2{422, 84}));
    EXPECT_EQ(labels[0]->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
}

TEST_F(MenuTest, BackgroundFollowsTheOptionOrTheHour) {
    struct Case {
        int hour;
        int setting;
        const char* picture;
    };
    // Setting 0 follows the hour, while 1 and 2 fix the day and night pictures. The last two rows
    // pair each fixed setting with the opposite hour to show that the option wins.
    for (const Case c : {Case{12, 0, "main_bg_1.jpg"}, Case{22, 0, "main_bg_2.jpg"},
                         Case{22, 1, "main_bg_1.jpg"}, Case{12, 2, "main_bg_2.jpg"}}) {
        SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.hour));
        start(c.hour);
        app->m_iBgSetting = c.setting;
        CSceneMenu* menu = enter();
        ASSERT_NE(menu, nullptr);
        auto* bg = dynamic_cast<fw::Sprite*>(menu->getChildByTag(CSceneMenu::kTagBackground));
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getTexture(), CDraw::GetInstance()->GetTexture("qvImage/menu/", c.picture));
    }
}

// The toast's text, or "" when none is shown.
std::string ToastText(CSceneMenu* menu) {
    std::vector<fw::Label*> labels;
    for (const auto& c : menu->getChildren()) {
        // The income button always has a label of its own, which would otherwise be taken for the
        // toast.
        if (c->getTag() == CSceneMenu::kTagIncome) continue;
        menutest::CollectLabels(c.get(), labels);
    }
    return labels.empty() ? "" : labels[0]->getString();
}

TEST_F(MenuTest, AttendanceToastByDay) {
    struct Case {
        int lastDayOffset;  // 0 today, -1 yesterday, 1 never attended
        int count;
        const char* text;
    };
    // Attending on the day after the last one goes on counting: 2 becomes day 3, and 8 becomes 9,
    // shown as 7. A gap of three days loses the run and gives the general invitation, and a second
    // entry on the same day shows nothing.
    const Case cases[] = {
        {1, 0, "매일매일 출석해서 보너스를 받으세요!"},
        {-1, 2, "3일차 출석보너스를 받았습니다!"},
        {-1, 8, "7일차 출석보너스를 받았습니다!"},
        {-3, 5, "매일매일 출석해서 보너스를 받으세요!"},
        {0, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        start(12);
        // A date of 0 stands for a player who never attended. The other offsets are turned into
        // the day numbers the app itself uses.
        app->m_iAttendDate = c.lastDayOffset == 1 ? 0 : app->GetCurrentDayInt(c.lastDayOffset);
        app->m_iAttendCount = c.count;
        CSceneMenu* menu = enter();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->attendNew, c.lastDayOffset != 0);
        // The toast is not there at the moment of entry. It must appear within the following 1.2
        // s, by which time the menu also takes input.
        EXPECT_EQ(ToastText(menu), "");
        runner_->step(1.2);
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
        EXPECT_EQ(ToastText(menu), c.text);
    }
}

TEST_F(MenuTest, BankruptSidesAreSettledBeforeTheMenuShows) {
    // Both sides have nothing left. The player is settled first and gets the level money of 400000
    // back.
    app->m_lUserMoney = 0;
    app->m_lUserLevelMoney = 400000;
    app->m_lComMoney = 0;
    app->m_iUserLevel = 2;
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(app->m_iUserBankrupt, 1);
    EXPECT_EQ(app->m_lUserMoney, 400000);
    EXPECT_GT(app->m_lComMoney, 0);
    // The player's bankruptcy refills the computer too, so it is not also levelled up.
    EXPECT_EQ(app->m_iComBankrupt, 0);
    EXPECT_EQ(app->m_iUserLevel, 2);

    // A fresh profile clears the bankruptcy counted above, so the second half sees the computer's
    // alone: its loss raises the level from 2 to 3 and leaves the player's count at 0.
    start(12);
    app->m_lComMoney = -5;
    app->m_iUserLevel = 2;
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(app->m_iComBankrupt, 1);
    EXPECT_EQ(app->m_iUserLevel, 3);
    EXPECT_EQ(app->m_iUserBankrupt, 0);
}

TEST_F(MenuTest, ScreenshotsByDayAndNight) {
    for (int hour : {12, 22}) {
        start(hour);
        // Gives the income label a long amount to draw in the pictures.
        app->m_lMonthIncome[8][5] = 987654321;
        ASSERT_NE(enterAndSettle(), nullptr);
        // The hour is part of the name so that the night picture does not replace the day one.
        const std::string path = runner_->writableDir() + "/menu_" + std::to_string(hour) + ".png";
        ASSERT_TRUE(runner_->screenshot(path));
        // The start button's centre is drawn (not the background's plain black of a missing sprite).
        runner_->capture();
        const fw::Color4B c = runner_->readDesignPixel(720, 1600);
        EXPECT_GT(int(c.r) + c.g + c.b, 0);
    }
}

}  // namespace

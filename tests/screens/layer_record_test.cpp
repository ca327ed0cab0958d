/*
 * Checks the records popup: the text, place and style of its rows, its slide-in, and how and when
 * it can be closed. Tests that need profile values write them to the app first, then open the
 * popup with the menu's records button and read the labels from the panel's children, where each
 * caption is followed by its value. Win rates are also checked through a static call with no
 * popup. The last test builds only the popup frame, on a plain parent layer and with a picture
 * that does not exist.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/label.h"
#include "framework/sprite.h"
#include "screens/layer_record.h"
#include "screens/popup_test_support.h"
#include "screens/stat_popup_frame.h"

namespace {

using popuptest::PopupTest;

// The button sits at (126, 170) on a panel 1668 high centred at y 958. The panel's bottom is 958 -
// 834 = 124, which puts the button at 124 + 170 = 294 on the screen.
constexpr fw::Vec2 kClose{126, 294};  // the close button on the screen
constexpr fw::Vec2 kRecordsButton{540, 158};

class RecordTest : public PopupTest {
  protected:
    // The records popup opened by its menu button.
    CLayerRecord* openFromMenu() {
        menu_ = enterAndSettle();
        if (!menu_) return nullptr;
        // No time is stepped after this touch, so the popup is returned before its slide-in and
        // does not take input yet. Tests that need input step past the first half second
        // themselves.
        runner_->touch(kRecordsButton.x, kRecordsButton.y);
        return dynamic_cast<CLayerRecord*>(menu_->getChildByTag(CSceneMenu::kTagRecordPopup));
    }
    // The value written beside a row's label.
    std::string valueOf(CLayerRecord* rec, const std::string& label) {
        std::vector<fw::Label*> labels;
        for (const auto& c : rec->panel->getChildren())
            if (auto* l = dynamic_cast<fw::Label*>(c.get())) labels.push_back(l);
        // Stops one short of the end because the value is read from i + 1. The first matching
        // caption wins; without a match the failure is recorded, the test goes on and "?" is
        // returned.
        for (size_t i = 0; i + 1 < labels.size(); ++i)
            if (labels[i]->getString() == label) return labels[i + 1]->getString();
        ADD_FAILURE() << "no row " << label;
        return "?";
    }
    CSceneMenu* menu_ = nullptr;
};

TEST_F(RecordTest, ANewProfileShowsNoGamesAndZeroRates) {
    CLayerRecord* rec = openFromMenu();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(menu_->state, CSceneMenu::kStateRecord);
    EXPECT_EQ(valueOf(rec, "총 게임수"), "0회");
    // With no games there is nothing to divide by, and the rate must still be written as 0.0%.
    EXPECT_EQ(valueOf(rec, "통산 승패(승률)"), "0승/0패(0.0%)");
    EXPECT_EQ(valueOf(rec, "현 레벨 승패(승률)"), "0승/0패(0.0%)");
    EXPECT_EQ(valueOf(rec, "한판 플레이타임(평균)"), "") << "a time of 0 has no text";
    EXPECT_EQ(valueOf(rec, "총 플레이타임"), "");
    EXPECT_EQ(valueOf(rec, "최고 점수"), "0점");
    EXPECT_EQ(valueOf(rec, "최다 연승"), "0연승");
    EXPECT_EQ(valueOf(rec, "피박"), "0회");
}

TEST_F(RecordTest, RatesAreTruncatedTenthsOfAPercent) {
    struct Case {
        std::int32_t wins, losses;
        const char* want;
    };
    // The largest counts check that the sum and the scaling do not overflow 32 bits: kMax wins and
    // 1 loss add up to 2147483648 games. That rate is just under 100% and must stay 99.9%, not
    // round up. A negative win count gives 0.0%, although -4 of -2 games would work out as 200%.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const Case& c :
         {Case{2, 1, "2승/1패(66.6%)"}, Case{1, 2, "1승/2패(33.3%)"}, Case{0, 5, "0승/5패(0.0%)"},
          Case{7, 0, "7승/0패(100.0%)"}, Case{1, 999, "1승/999패(0.1%)"},
          Case{kMax, 1, "2147483647승/1패(99.9%)"}, Case{kMax, kMax, "2147483647승/2147483647패(50.0%)"},
          Case{-4, 2, "-4승/2패(0.0%)"}}) {
        EXPECT_EQ(CLayerRecord::WinLossText(c.wins, c.losses), c.want) << c.wins << "/" << c.losses;
    }
}

TEST_F(RecordTest, EveryRowReadsTheProfileAtItsPlace) {
    app->m_iUserLevel = 12;
    app->m_lUserMoney = 123456789;
    app->m_lMonthIncome[8][5] = 7770000;  // June 2024, the fixture's month
    app->m_lTotalGainMoney = 55550000;
    app->m_lTotalLostMoney = 4440000;
    app->m_lBestGainMoney = 3330000;
    app->m_lBestGainScore = 88;
    app->m_iTotalGames = 3;
    // 557 seconds over 3 games: the total reads 9 minutes 17 seconds, and the average drops the
    // remainder of 2 to give 185, or 3 minutes 5 seconds.
    app->m_lTotalPlayTime = 3 * 185 + 2;
    app->m_iWin = 2;
    app->m_iLose = 1;
    app->m_iLevelWin = 1;
    app->m_iLevelLose = 1;
    app->m_iBestWinStreak = 6;
    app->m_iComBankrupt = 4;
    app->m_iUserBankrupt = 9;
    // Each counter gets its own number, so two swapped rows would show. Stats 17 to 38 fill rows
    // 15 to 36.
    for (int i = 0; i < 22; ++i) app->m_iStat(17 + i) = 100 + i;
    CLayerRecord* rec = openFromMenu();
    ASSERT_NE(rec, nullptr);

    auto money = [](std::int64_t v) { return VexoUtil::SetDigitNumText(v, 1, 2, true, 1); };
    struct Row {
        const char* label;
        std::string value;
        float y;
        int size;
        fw::Color4B colour;
    };
    const fw::Color4B orange{255, 170, 0, 255}, white{255, 255, 255, 255};
    // Rows are listed in the order the panel adds them, since the comparison below goes by index.
    // The first three are larger, orange and 46 apart; within the later groups the step is 36.
    std::vector<Row> rows = {
        {"레벨", "12", 1558, 36, orange},
        {"이번달 수입", money(7770000), 1512, 36, orange},
        {"현재 소지금", money(123456789), 1466, 36, orange},
        {"통산 수입", money(55550000), 1356, 30, white},
        {"통산 지출", money(4440000), 1320, 30, white},
        {"최고 수입", money(3330000), 1284, 30, white},
        {"최고 점수", "88점", 1248, 30, white},
        {"총 게임수", "3회", 1164, 30, white},
        {"총 플레이타임", "9분 17초", 1128, 30, white},
        {"한판 플레이타임(평균)", "3분 5초", 1092, 30, white},
        {"통산 승패(승률)", "2승/1패(66.6%)", 1056, 30, white},
        {"현 레벨 승패(승률)", "1승/1패(50.0%)", 1020, 30, white},
        {"최다 연승", "6연승", 984, 30, white},
        {"상대파산", "4회", 948, 30, white},
        {"파산", "9회", 912, 30, white},
    };
    // The captions come from the popup's own table, so for these rows the check is on order, value
    // and place rather than on wording. The last one stands at 832 - 36 * 21 = 76.
    for (int i = 0; i < 22; ++i)
        rows.push_back({CLayerRecord::kRowLabels[15 + i], std::to_string(100 + i) + "회",
                        832.f - 36 * static_cast<float>(i), 30, white});
    ASSERT_EQ(rows.size(), 37u);

    std::vector<fw::Label*> labels;
    for (const auto& c : rec->panel->getChildren())
        if (auto* l = dynamic_cast<fw::Label*>(c.get())) labels.push_back(l);
    // Two labels per row, 74 in all. A wrong count stops the test here, before the loop indexes by
    // 2 * i + 1.
    ASSERT_EQ(labels.size(), 2 * rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.label);
        fw::Label* label = labels[2 * i];
        fw::Label* value = labels[2 * i + 1];
        EXPECT_EQ(label->getString(), r.label);
        EXPECT_EQ(value->getString(), r.value);
        EXPECT_EQ(label->getPosition(), (fw::Vec2{290, r.y}));
        EXPECT_EQ(value->getPosition(), (fw::Vec2{1036, r.y}));
        EXPECT_EQ(label->getAnchorPoint(), (fw::Vec2{0, 0.5f})) << "left-aligned";
        EXPECT_EQ(value->getAnchorPoint(), (fw::Vec2{1, 0.5f})) << "right-aligned";
        EXPECT_EQ(label->getFontSize(), r.size);
        EXPECT_EQ(value->getTextColor(), r.colour);
    }
    runner_->step(0.6);
    shot("records.png");
}

TEST_F(RecordTest, PanelSlidesInAndTheCloseButtonAppearsAfterHalfASecond) {
    CLayerRecord* rec = openFromMenu();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->panel->getPosition(), (fw::Vec2{-540, 958}));
    fw::Node* close = nullptr;
    // Keeps the last sprite among the panel's children; the position check below confirms that it
    // is the close button.
    for (const auto& c : rec->panel->getChildren())
        if (dynamic_cast<fw::Sprite*>(c.get())) close = c.get();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(close->getPosition(), (fw::Vec2{126, 170}));
    // The slide is over by 0.35 s while the button is still hidden; 0.2 s more passes the half
    // second at which it appears.
    runner_->step(0.35);
    EXPECT_EQ(rec->panel->getPosition(), (fw::Vec2{540, 958}));
    EXPECT_FALSE(close->isVisible());
    runner_->step(0.2);
    EXPECT_TRUE(close->isVisible());
}

TEST_F(RecordTest, TouchesBeforeInputAndAfterCloseAreIgnoredAndCloseTakesThreeTenths) {
    CLayerRecord* rec = openFromMenu();
    ASSERT_NE(rec, nullptr);
    const int buttons = plays("eff_button.mp3");
    // Touches and back keys are repeated over 0.4 s, all before the popup takes input, so neither
    // the state nor the sound count may change.
    for (int i = 0; i < 4; ++i) {
        runner_->touch(kClose.x, kClose.y);
        runner_->pressBack();
        runner_->step(0.1);
    }
    EXPECT_EQ(rec->state, CVexoLayer::kStateBuilding);
    EXPECT_EQ(plays("eff_button.mp3"), buttons);
    runner_->step(0.15);
    ASSERT_EQ(rec->state, CVexoLayer::kStateInput);
    // Outside the close button nothing is taken.
    fw::Event event;
    fw::Touch touch;
    touch.location = {540, 900};
    EXPECT_FALSE(rec->onTouchBegan(touch, event));
    touch.location = {22, 192};  // the box's corner is inside
    EXPECT_TRUE(rec->onTouchBegan(touch, event));
    // The direct press had no matching release, so the pressed entry is cleared before a full
    // press and release is sent.
    rec->menuTable.pressed = -1;

    runner_->touchDown(kClose.x, kClose.y);
    // One sound comes from the direct press on the corner and one from this press; the release
    // adds none.
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 2);
    runner_->touchUp(kClose.x, kClose.y);
    EXPECT_EQ(rec->state, CVexoLayer::kStateLeaving);
    EXPECT_EQ(rec->choice, 0);
    runner_->touch(kClose.x, kClose.y);
    runner_->pressBack();
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 2) << "state 2 takes nothing";
    // Still attached after 0.25 s and gone after 0.35 s, which brackets the three tenths.
    runner_->step(0.25);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRecordPopup), rec);
    runner_->step(0.1);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRecordPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    EXPECT_FALSE(menu_->popupOpen);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
}

TEST_F(RecordTest, BackKeyClosesAtOnce) {
    CLayerRecord* rec = openFromMenu();
    ASSERT_NE(rec, nullptr);
    // Passes the half second in which the back key would be ignored.
    runner_->step(0.55);
    ASSERT_EQ(rec->state, CVexoLayer::kStateInput);
    const int buttons = plays("eff_button.mp3");
    // No step follows, so the popup must be gone by the time the key press returns, without the
    // wait that the close button has.
    runner_->pressBack();
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRecordPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr) << "the menu never saw the key";
}

}  // namespace

namespace {

using popuptest::ParentLayer;

// A missing panel picture still gives a panel of the same size to carry the
// texts, and the close area, so the popup can always be left.
TEST_F(PopupTest, AMissingPanelPictureStillGivesAPanelAndTheCloseArea) {
    ParentLayer* parent = enterParent();
    ASSERT_NE(parent, nullptr);
    S_SELECT_MENU_TABLE table;
    // The table is emptied first because the frame adds its close area to it; the count of 1 below
    // then comes from the frame alone.
    table.Clear();
    fw::Sprite* panel = stat_popup::BuildFrame(parent, "no_such_panel.png", stat_popup::kRecordTitleRect,
                                               {0.3f, 0.1f}, table);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), (fw::Size{1080, 1668}));
    EXPECT_EQ(panel->getParent(), parent);
    // Asserted before the entry is read, since menu[0] means something only once the close area
    // has been added.
    ASSERT_EQ(table.count, 1);
    EXPECT_EQ(table.menu[0].left, 22);
    EXPECT_EQ(table.menu[0].top, 400);
    // The substitute panel must slide in to the same resting place as one with a picture.
    runner_->step(0.35);
    EXPECT_EQ(panel->getPosition(), (fw::Vec2{540, 958}));
}

}  // namespace

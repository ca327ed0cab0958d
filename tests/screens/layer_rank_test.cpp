/*
 * Drives the ranking popup through the real menu with a pinned clock and simulated touches, then
 * checks the cells, texts, states and leaderboard requests that result. A test pins a local time,
 * opens the popup from the menu, waits until it takes input and touches years and months by screen
 * position. Years are rows of the income table counted from 2016 and months run from 0, so June
 * 2024 is [8][5], while its leaderboard request carries 202406. Income is written to the app
 * before the popup opens, and the host's call log is cleared before the touches whose requests are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/reference_image.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "screens/layer_rank.h"
#include "screens/popup_test_support.h"

namespace {

using popuptest::PopupTest;

// Both are screen points, as the runner's touches expect: the first opens the ranking from the
// menu, the second closes the popup once its panel has slid in.
constexpr fw::Vec2 kRankButton{720, 1314};
constexpr fw::Vec2 kClose{126, 294};

// Screen points of a year button and a month's button.
fw::Vec2 YearAt(int i) {
    // Buttons stack upwards in steps of 88, so button 0 stands at y 562 and button 8 at 562 + 704
    // = 1266. The index is the button's place, not its year: which year it shows depends on the
    // popup's firstYearIndex.
    return {106, 562.f + 88 * static_cast<float>(i)};
}
// Months run downwards, 104 apart: January is at 1380 + 52 = 1432 and June at 1380 - 520 + 52 =
// 912.
fw::Vec2 MonthAt(int i) {
    return {950, 1380.f - 104 * static_cast<float>(i) + 52};
}

class RankTest : public PopupTest {
  protected:
    // The ranking popup opened by its menu button at the given local time,
    // once it takes input.
    CLayerRank* openAt(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        // The clock is pinned before the menu is entered, so the menu and the popup both start
        // from this time. The pin holds while the runner steps, which lets the countdown checks
        // expect exact seconds.
        WallClock::Pin(WallClock::FromLocal(year, month, day, hour, minute, second));
        app->m_iAttendDate = app->GetCurrentDayInt(0);
        menu_ = enterAndSettle();
        if (!menu_) return nullptr;
        runner_->touch(kRankButton.x, kRankButton.y);
        // The touch adds the popup at once under its tag. The result is null when the menu or the
        // popup did not appear, so tests assert it before use.
        auto* rank = dynamic_cast<CLayerRank*>(menu_->getChildByTag(CSceneMenu::kTagRankPopup));
        // Touches are ignored for the first half second, so 0.55 s leaves the popup ready for
        // input.
        if (rank) runner_->step(0.55);
        return rank;
    }
    // A look is the vertical origin of the row's texture cell. The row is tagged with its month, 0
    // to 11, and carries its button as a child; both must be cut from the same height, and a
    // mismatch fails here with the month number.
    static int look(CLayerRank* rank, int month) {
        auto* row = dynamic_cast<fw::Sprite*>(rank->panel->getChildByTag(month));
        auto* button = dynamic_cast<fw::Sprite*>(row->getChildByTag(CLayerRank::kTagMonthButton));
        EXPECT_EQ(button->getTextureRect().origin.y, row->getTextureRect().origin.y) << month;
        return static_cast<int>(row->getTextureRect().origin.y);
    }
    static std::vector<int> looks(CLayerRank* rank) {
        std::vector<int> v;
        for (int m = 0; m < 12; ++m) v.push_back(look(rank, m));
        return v;
    }
    static std::string monthText(CLayerRank* rank, int month) {
        auto* label = dynamic_cast<fw::Label*>(
            rank->panel->getChildByTag(month)->getChildByTag(CLayerRank::kTagMonthText));
        // A missing label gives "?", which matches no expected text, so the caller's comparison
        // fails instead of reading through null.
        return label ? label->getString() : "?";
    }
    static std::string countdown(CLayerRank* rank) {
        auto* label = dynamic_cast<fw::Label*>(rank->panel->getChildByTag(CLayerRank::kTagCountdown));
        return label ? label->getString() : "?";
    }
    // The cell a year button shows.
    static fw::Rect yearCell(CLayerRank* rank, int i) {
        // Year buttons are children of the popup itself, tagged by place 0 to 8, while the month
        // rows hang on the panel.
        return dynamic_cast<fw::Sprite*>(rank->getChildByTag(i))->getTextureRect();
    }
    // Collects the first argument of each leaderboard request, year * 100 + month, in call order
    // since the host's log was last cleared.
    std::vector<std::int64_t> boardsAsked() {
        std::vector<std::int64_t> v;
        for (const HostCall& c : host_->CallsTo("CallLeaderBoard")) v.push_back(c.Arg(0));
        return v;
    }

    CSceneMenu* menu_ = nullptr;
};

// One letter per month keeps the expected rows below short enough to read from January to
// December.
constexpr int O = CLayerRank::kLookOpen, C = CLayerRank::kLookCurrent, X = CLayerRank::kLookLocked;

TEST_F(RankTest, TheCurrentMonthIsOpenWithItsLookAndTheNextIsLocked) {
    // Row 8 is 2016 + 8 = 2024 and column 5 is June, the month the clock is pinned to below.
    app->m_lMonthIncome[8][5] = 4560000;
    CLayerRank* rank = openAt(2024, 6, 12);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(menu_->state, CSceneMenu::kStateRank);
    EXPECT_EQ(rank->curYear, 2024);
    EXPECT_EQ(rank->curYearIndex, 8);
    EXPECT_EQ(rank->curMonth, 5);
    EXPECT_EQ(rank->shownYearIndex, 8);
    EXPECT_EQ(looks(rank), (std::vector<int>{O, O, O, O, O, C, X, X, X, X, X, X}));
    EXPECT_EQ(monthText(rank, 5), "6월 수입 : " + VexoUtil::SetDigitNumText(4560000, 1, 2, true, 1));
    // The nine buttons are 2016..2024 as they always were; 2024 is lit.
    for (int i = 0; i < 9; ++i) {
        const float lit = i == 8 ? 244.f : 0.f;
        // The year picture holds two years side by side, each with a plain cell and a lit one 244
        // to its right. Place 8 falls in column 0 of row 4, so its lit cell starts at (244, 352).
        EXPECT_EQ(yearCell(rank, i), (fw::Rect{static_cast<float>(i % 2) * 488.f + lit,
                                               static_cast<float>(i / 2) * 88.f, 244, 88}))
            << i;
        EXPECT_EQ(rank->getChildByTag(i)->getPosition(), YearAt(i)) << i;
    }

    host_->Clear();
    const int buttons = plays("eff_button.mp3");
    auto* button = rank->panel->getChildByTag(5)->getChildByTag(CLayerRank::kTagMonthButton);
    // Press and release are sent apart so that the grown scale can be read between them.
    runner_->touchDown(MonthAt(5).x, MonthAt(5).y);
    EXPECT_FLOAT_EQ(button->getScale(), 1.05f) << "the month button grows when pressed";
    runner_->touchUp(MonthAt(5).x, MonthAt(5).y);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(boardsAsked(), (std::vector<std::int64_t>{202406}));
    runner_->touch(MonthAt(6).x, MonthAt(6).y);
    runner_->touch(MonthAt(0).x, MonthAt(0).y);
    EXPECT_EQ(boardsAsked(), (std::vector<std::int64_t>{202406, 202401})) << "July is locked";
    // All three presses sound, the locked July included, though only June and January send a
    // request.
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 3);
    EXPECT_EQ(rank->state, CVexoLayer::kStateInput);
}

TEST_F(RankTest, TheFirstYearOpensOnlyNovemberAndDecember) {
    app->m_lMonthIncome[0][10] = 1000;
    CLayerRank* rank = openAt(2024, 6, 12);
    ASSERT_NE(rank, nullptr);
    runner_->touch(YearAt(0).x, YearAt(0).y);
    EXPECT_EQ(rank->shownYearIndex, 0);
    // Row 0 is 2016, whose first ten months stay locked even though they lie in the past.
    EXPECT_EQ(looks(rank), (std::vector<int>{X, X, X, X, X, X, X, X, X, X, O, O}));
    EXPECT_EQ(yearCell(rank, 0), (fw::Rect{244, 0, 244, 88}));
    // Choosing another year must also put the earlier choice back to its plain cell.
    EXPECT_EQ(yearCell(rank, 8), (fw::Rect{0, 352, 244, 88}));
    EXPECT_EQ(monthText(rank, 10), "11월 수입 : " + VexoUtil::SetDigitNumText(1000, 1, 2, true, 1));
    host_->Clear();
    for (int m : {0, 9, 10, 11}) runner_->touch(MonthAt(m).x, MonthAt(m).y);
    // January and October are touched too but add nothing, which fixes the border between months 9
    // and 10.
    EXPECT_EQ(boardsAsked(), (std::vector<std::int64_t>{201611, 201612}));
    // Another past year is open all through.
    runner_->touch(YearAt(3).x, YearAt(3).y);
    EXPECT_EQ(looks(rank), std::vector<int>(12, O));
    runner_->touch(MonthAt(0).x, MonthAt(0).y);
    // Place 3 is 2016 + 3 = 2019. The log was not cleared again, so the newest request is read
    // from its end.
    EXPECT_EQ(boardsAsked().back(), 201901);
}

TEST_F(RankTest, AYearLaterThanTheCurrentOneIsLockedThroughout) {
    CLayerRank* rank = openAt(2023, 3, 10);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->shownYearIndex, 7);
    EXPECT_EQ(looks(rank), (std::vector<int>{O, O, C, X, X, X, X, X, X, X, X, X}));
    // 2023 is row 7, so place 8 is 2024, a year still to come: it can be chosen, but none of its
    // months opens.
    runner_->touch(YearAt(8).x, YearAt(8).y);
    EXPECT_EQ(rank->shownYearIndex, 8);
    EXPECT_EQ(looks(rank), std::vector<int>(12, X));
    host_->Clear();
    for (int m = 0; m < 12; ++m) runner_->touch(MonthAt(m).x, MonthAt(m).y);
    EXPECT_TRUE(host_->CallsTo("CallLeaderBoard").empty());
}

TEST_F(RankTest, WhenTheMonthEndsTheCountdownMovesOnButThePageKeepsItsMonth) {
    // Opens 20 seconds before June ends, so that moving the clock carries a popup that is already
    // open into July.
    CLayerRank* rank = openAt(2024, 6, 30, 23, 59, 40);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(countdown(rank), "20초");
    WallClock::Pin(WallClock::FromLocal(2024, 7, 1, 0, 0, 5));
    // The step is just longer than the 0.3 s refresh, so the countdown gets to see the new time.
    runner_->step(0.35);
    EXPECT_EQ(app->rankMonth, 6) << "the ranking period was refreshed";
    EXPECT_EQ(app->rankEndTime, WallClock::FromLocal(2024, 8, 1));
    // From 5 s past midnight on 1 July to 1 August is 31 days less 5 s.
    EXPECT_EQ(countdown(rank), "30일 23시간 59분 55초");
    // June stays highlighted and July stays locked here, although app->rankMonth has already moved
    // to 6.
    EXPECT_EQ(rank->curMonth, 5);
    EXPECT_EQ(looks(rank), (std::vector<int>{O, O, O, O, O, C, X, X, X, X, X, X}));
    EXPECT_EQ(yearCell(rank, 8).origin.x, 244);
    host_->Clear();
    runner_->touch(MonthAt(6).x, MonthAt(6).y);
    EXPECT_TRUE(host_->CallsTo("CallLeaderBoard").empty());
    // The countdown keeps running every 0.3 s.
    WallClock::Pin(WallClock::FromLocal(2024, 7, 31, 23, 0, 0));
    runner_->step(0.35);
    EXPECT_EQ(countdown(rank), "1시간 0분 0초");
}

TEST_F(RankTest, December2026IsRecordedShownAndSent) {
    WallClock::Pin(WallClock::FromLocal(2026, 12, 24, 12));
    // The win below is booked before the menu is entered, so the ranking period is brought to the
    // pinned clock first.
    app->init_rank_time();
    // A win this month lands in the row of 2026.
    host_->Clear();
    app->resultMoney = 3000000;
    app->setUserWinResult();
    EXPECT_EQ(app->m_lMonthIncome[10][11], 3000000);
    // Stops the test when nothing was sent, because back() below needs at least one entry.
    ASSERT_FALSE(host_->CallsTo("SendLeaderBoard").empty());
    EXPECT_EQ(host_->CallsTo("SendLeaderBoard").back().Arg(0), 202612);
    EXPECT_EQ(host_->CallsTo("SendLeaderBoard").back().Arg(1), 3000000);

    CLayerRank* rank = openAt(2026, 12, 24);
    ASSERT_NE(rank, nullptr);
    const std::string money = VexoUtil::SetDigitNumText(3000000, 1, 2, true, 1);
    // The menu's income button and the popup's header read it.
    EXPECT_NE(popuptest::findLabel(menu_, "이번달 수입 : " + money), nullptr);
    std::vector<fw::Label*> header;
    // Only the panel's direct labels are gathered; the month texts sit one level deeper, under
    // their rows. Child order puts the caption at 0 and its value at 1, and the size check
    // protects both reads.
    for (const auto& c : rank->panel->getChildren())
        if (auto* l = dynamic_cast<fw::Label*>(c.get())) header.push_back(l);
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(header[1]->getString(), money);
    // The label on its line, the value 10 higher, both inside the band the
    // panel's picture draws behind them.
    EXPECT_EQ(header[0]->getString(), "이번달 수입");
    EXPECT_EQ(header[0]->getPositionY(), 1558);
    EXPECT_EQ(header[1]->getPositionY(), 1568);
    // Noon on 24 December leaves 7 days and 12 hours until midnight on 1 January.
    EXPECT_EQ(countdown(rank), "7일 12시간 0분 0초");

    EXPECT_EQ(rank->curYearIndex, 10);
    EXPECT_EQ(rank->firstYearIndex, 2) << "the nine years that end with 2026";
    EXPECT_EQ(looks(rank), (std::vector<int>{O, O, O, O, O, O, O, O, O, O, O, C}));
    EXPECT_EQ(monthText(rank, 11), "12월 수입 : " + money);
    // Buttons show 2018..2026, each with its own cell; 2026 is lit.
    for (int i = 0; i < 9; ++i) {
        // Place i now shows table row 2 + i. Place 8 is row 10, so 2026 lights the cell at x 0 +
        // 244 and y 5 * 88 = 440.
        const int row = 2 + i;
        const float lit = i == 8 ? 244.f : 0.f;
        EXPECT_EQ(yearCell(rank, i), (fw::Rect{static_cast<float>(row % 2) * 488.f + lit,
                                               static_cast<float>(row / 2) * 88.f, 244, 88}))
            << i;
    }
    host_->Clear();
    runner_->touch(MonthAt(11).x, MonthAt(11).y);
    EXPECT_EQ(boardsAsked(), (std::vector<std::int64_t>{202612}));
    // The first button is 2018 now: an ordinary past year, all open.
    runner_->touch(YearAt(0).x, YearAt(0).y);
    EXPECT_EQ(rank->shownYearIndex, 2);
    EXPECT_EQ(looks(rank), std::vector<int>(12, O));
    runner_->touch(MonthAt(0).x, MonthAt(0).y);
    EXPECT_EQ(boardsAsked().back(), 201801);
    // Goes back to 2026 so that the screenshot shows the current year.
    runner_->touch(YearAt(8).x, YearAt(8).y);
    shot("ranking_2026.png");
}

TEST_F(RankTest, YearsOutsideTheTableNeverReadOutsideIt) {
    struct Case {
        int year;
        int shown, first;
        std::vector<int> looks;
    };
    // The table runs from row 0, 2016, to row 15, 2031. A year before it shows row 0 with
    // everything locked, even November and December. A year after it shows row 15 with everything
    // open, and the nine buttons then start at 15 - 8 = 7.
    for (const Case& c :
         {Case{2015, 0, 0, std::vector<int>(12, X)}, Case{2032, 15, 7, std::vector<int>(12, O)},
          Case{2040, 15, 7, std::vector<int>(12, O)}}) {
        SCOPED_TRACE(c.year);
        CLayerRank* rank = openAt(c.year, 5, 5);
        ASSERT_NE(rank, nullptr);
        // -1 stands for a current year that has no row; this month's income must then read as 0
        // rather than index the table.
        EXPECT_EQ(rank->curYearIndex, -1);
        EXPECT_EQ(rank->shownYearIndex, c.shown);
        EXPECT_EQ(rank->firstYearIndex, c.first);
        EXPECT_EQ(looks(rank), c.looks);
        EXPECT_EQ(app->fn_get_this_month_get_money(), 0);
        host_->Clear();
        runner_->touch(MonthAt(0).x, MonthAt(0).y);
        // After the table the shown row is 2031, so January asks for 203101; before it January is
        // locked and asks for nothing.
        if (c.year > 2031) {
            EXPECT_EQ(boardsAsked(), (std::vector<std::int64_t>{203101}));
        } else {
            EXPECT_TRUE(boardsAsked().empty());
        }
        // Closes this popup before the next case enters the menu again with another year.
        runner_->pressBack();
    }
}

TEST_F(RankTest, TouchesWaitHalfASecondAndCloseOrBackReturnToTheMenu) {
    WallClock::Pin(WallClock::FromLocal(2024, 6, 12, 12));
    menu_ = enterAndSettle();
    ASSERT_NE(menu_, nullptr);
    runner_->touch(kRankButton.x, kRankButton.y);
    auto* rank = dynamic_cast<CLayerRank*>(menu_->getChildByTag(CSceneMenu::kTagRankPopup));
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->getLocalZOrder(), 1000);
    // The panel starts centred at -540, left of the screen, and has reached 540 by the check at
    // 0.45 s.
    EXPECT_EQ(rank->panel->getPosition(), (fw::Vec2{-540, 958}));
    const int buttons = plays("eff_button.mp3");
    // Neither the year touch nor the back key is taken this early, and neither may sound.
    runner_->touch(YearAt(0).x, YearAt(0).y);
    runner_->pressBack();
    runner_->step(0.45);
    runner_->touch(YearAt(0).x, YearAt(0).y);
    EXPECT_EQ(rank->shownYearIndex, 8);
    EXPECT_EQ(plays("eff_button.mp3"), buttons);
    EXPECT_EQ(rank->panel->getPosition(), (fw::Vec2{540, 958}));
    EXPECT_EQ(rank->getChildByTag(0)->getPosition(), YearAt(0));
    runner_->step(0.1);
    ASSERT_EQ(rank->state, CVexoLayer::kStateInput);

    runner_->touch(kClose.x, kClose.y);
    EXPECT_EQ(rank->state, CVexoLayer::kStateLeaving);
    runner_->touch(YearAt(0).x, YearAt(0).y);
    EXPECT_EQ(rank->shownYearIndex, 8) << "nothing taken while closing";
    // The popup is still attached after 0.25 s and gone after 0.35 s, which brackets the length of
    // the closing wait.
    runner_->step(0.25);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRankPopup), rank);
    runner_->step(0.1);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRankPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);

    // The back key closes at once; the menu does not ask to quit.
    runner_->touch(kRankButton.x, kRankButton.y);
    runner_->step(0.55);
    runner_->pressBack();
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagRankPopup), nullptr);
    EXPECT_EQ(menu_->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
    EXPECT_EQ(menu_->state, CVexoLayer::kStateInput);
}

// The ranking of June 2024 looks as its reference picture: months 1..5 open
// with their income, June highlighted, the rest locked, the income line and
// the countdown in the header band.
TEST_F(RankTest, ScreenshotInJune2024) {
    // Each month gets its own amount, from 1002345 in January to 6002345 in June, so a row showing
    // another month's income would change the picture.
    for (int m = 0; m < 6; ++m) app->m_lMonthIncome[8][m] = 1000000 * (m + 1) + 2345;
    // Pinning noon on 12 June also fixes the countdown text in the compared picture.
    CLayerRank* rank = openAt(2024, 6, 12);
    ASSERT_NE(rank, nullptr);
    const std::string path = runner_->writableDir() + "/ranking_2024.png";
    ASSERT_TRUE(runner_->screenshot(path));
    EXPECT_TRUE(reference::MatchesReference(path, "ranking_2024"));
    shot("ranking_2024.png");
}

}  // namespace

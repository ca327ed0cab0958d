/*
 * Shows income by month for a chosen year and opens the leaderboard of a chosen month. Init_Var
 * fixes the current date and the range of years, init_sprite_month builds the nodes and touch
 * tables, and proc_rank_time then keeps the countdown running by rescheduling itself.
 * shownYearIndex links the parts: a year button changes it, _update_page redraws buttons and rows
 * from it, and a month button uses it to pick the board. A touch is looked up in three tables, and
 * pressedTable carries the match from its beginning to its end.
 */
#include "screens/layer_rank.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "bridge/platform_addon.h"
#include "draw/draw.h"
#include "framework/actions_interval.h"
#include "framework/event.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "screens/stat_popup_frame.h"

namespace S = stat_popup;

namespace {

constexpr const char* kPanelPicture = "rank_pop_back.png";
constexpr const char* kYearPicture = "btn_year.png";
constexpr const char* kMonthPicture = "btn_month.png";
constexpr S::Slides kSlides{0.4f, 0.2f};

static_assert(CLayerRank::kYearRows ==
                  sizeof(S_SAVE_DATA::m_lMonthIncome) / sizeof(S_SAVE_DATA::m_lMonthIncome[0]),
              "one year row per row of the income table");

// Year buttons, children of the layer.
constexpr float kYearCellW = 244;
constexpr float kYearCellH = 88;
// Two cells of 244 side by side, the unlit and the lit picture of one year.
constexpr float kYearPairW = 488;
constexpr float kYearFromX = -104;
constexpr float kYearToX = 106;
constexpr int kYearY0 = 562;
constexpr int kYearStep = 88;
// The span of a button at rest: its centre 106 minus and plus half the cell width, 122, gives -16
// and 228.
constexpr int kYearLeft = -16;
constexpr int kYearRight = 228;
constexpr float kYearSlide = 0.2f;

// Texts on the panel.
constexpr int kTextSize = 36;
constexpr fw::Color4B kTextColour{255, 170, 0, 255};
constexpr int kLabelX = 290;
constexpr int kValueX = 1036;
constexpr int kIncomeY = 1558;
constexpr int kIncomeValueY = 1568;
constexpr int kCountdownY = 1484;

// Month rows, children of the panel; row i stands on l = 1380 − 104·i.
constexpr int kRowL0 = 1380;
constexpr int kRowStep = 104;
constexpr float kRowX = 668;
constexpr float kRowBelowL = 72;
constexpr float kRowW = 748;
constexpr float kRowH = 104;
constexpr float kMonthPicSize = 112;
constexpr fw::Vec2 kMonthPicAt{56, 52};
constexpr float kButtonW = 184;
constexpr fw::Vec2 kButtonAt{656, 52};
constexpr int kMonthTextX = 140;
constexpr int kMonthTextY = 34;
constexpr int kMonthTextSize = 34;
constexpr fw::Color4B kMonthTextColour{0, 0, 0, 255};
constexpr int kMonthLeft = 828;
constexpr int kMonthRight = 1072;
constexpr int kMonthTouchH = 108;
constexpr float kMonthPressedScale = 1.05f;

std::string Money(std::int64_t value) {
    return VexoUtil::SetDigitNumText(value, 1, 2, true, 1);
}

}  // namespace

// The order matters: the rows need the years set by Init_Var, and proc_rank_time writes into the
// countdown label made by init_sprite_month.
bool CLayerRank::init() {
    Init_Var();
    addTouchListener();
    addKeyListener();
    init_sprite_month();
    proc_rank_time();
    return true;
}

// Refreshes the ranking period before reading year and month from it, then chooses the first year
// to show and the nine rows that the buttons stand for.
void CLayerRank::Init_Var() {
    app->init_rank_time();
    curYear = app->rankYear;
    curYearIndex = app->get_rank_year_index(-1);
    curMonth = app->rankMonth;
    if (curYearIndex >= 0) {
        shownYearIndex = curYearIndex;
        // Row 10 (2026) gives first row 2, so the buttons show 2018 to 2026. Row 3 would give -5
        // and is held at 0, so the buttons show 2016 to 2024, later years included.
        firstYearIndex = std::max(0, curYearIndex - (kYearButtons - 1));
    } else if (curYear >= kFirstYear + kYearRows) {
        // Past the table's last year: every row is history.
        shownYearIndex = kYearRows - 1;
        // 16 rows less 9 buttons gives row 7, so the buttons cover 2023 to 2031.
        firstYearIndex = kYearRows - kYearButtons;
    } else {
        // A clock set before 2016 ends here; monthLook then locks every month, because each row's
        // year lies ahead of the current one.
        shownYearIndex = 0;
        firstYearIndex = 0;
    }
    closeTable.Clear();
    yearTable.Clear();
    monthTable.Clear();
    pressedTable = kPressedNone;
    panel = nullptr;
    state = kStateBuilding;
}

// Months count from 0. With the current date at year 2017 and month 3, row 1 has month 2 open,
// month 3 current and month 4 locked, while row 0 has just months 10 and 11 open.
int CLayerRank::monthLook(int yearIndex, int month) const {
    // By calendar year, so that a current year without a row still compares.
    const int year = kFirstYear + yearIndex;
    if (year > curYear) return kLookLocked;
    if (year < curYear) return yearIndex == 0 && month < kFirstOpenMonth ? kLookLocked : kLookOpen;
    if (month > curMonth) return kLookLocked;
    return month < curMonth ? kLookOpen : kLookCurrent;
}

// The ranges are tested before monthLook, which does not check them itself. The current month
// counts as open.
bool CLayerRank::isMonthOpen(int yearIndex, int month) const {
    return yearIndex >= 0 && yearIndex < kYearRows && month >= 0 && month < kMonths &&
           monthLook(yearIndex, month) != kLookLocked;
}

// Builds one row with the open look and an empty text; _update_page sets the real look and income.
// The parts are given tags because _update_page finds them by tag and no pointers to them are
// kept.
void CLayerRank::addMonthRow(int i) {
    fw::Texture* sheet = draw->GetTexture(S::kMenuDir, kMonthPicture);
    const int l = kRowL0 - kRowStep * i;
    fw::Sprite* row =
        draw->createSpriteWithTexture(panel, sheet, {0, kLookOpen, kRowW, kRowH},
                                      {kRowX, static_cast<float>(l) - kRowBelowL}, ALIGN_CENTER);
    fw::Sprite* button = nullptr;
    if (row) {
        row->setTag(i);
        fw::Label* text = draw->DrawText(row, "", kMonthTextX, kMonthTextY, S::kFont, kMonthTextSize,
                                         kMonthTextColour, ALIGN_LEFT);
        if (text) text->setTag(kTagMonthText);
        // The twelve month pictures lie side by side at the top of the sheet, 112 apart, so month
        // 3 starts at x 336.
        fw::Sprite* picture = draw->createSpriteWithTexture(
            row, sheet, {kMonthPicSize * static_cast<float>(i), 0, kMonthPicSize, kMonthPicSize}, kMonthPicAt,
            ALIGN_CENTER);
        if (picture) picture->setTag(kTagMonthPicture);
        button = draw->createSpriteWithTexture(row, sheet, {kRowW, kLookOpen, kButtonW, kRowH}, kButtonAt,
                                               ALIGN_CENTER);
        if (button) button->setTag(kTagMonthButton);
    }
    // Appended even when the row or button could not be made, so that entry i still stands for
    // month i.
    monthTable.Append(S_SELECT_MENU{button, kMonthLeft, kMonthRight, l, l + kMonthTouchH, button ? 0 : -1,
                                    1.0f, kMonthPressedScale});
}

// Creates all nodes first, then lets _update_page fill them in. Input waits 0.5 seconds, by which
// time the year buttons have finished their 0.2-second slide.
void CLayerRank::init_sprite_month() {
    panel = S::BuildFrame(this, kPanelPicture, S::kRankTitleRect, kSlides, closeTable);

    fw::Texture* years = draw->GetTexture(S::kMenuDir, kYearPicture);
    for (int i = 0; i < kYearButtons; ++i) {
        const int y = kYearY0 + kYearStep * i;
        fw::Sprite* button = draw->createSpriteWithTexture(this, years, {0, 0, kYearCellW, kYearCellH},
                                                           {kYearFromX, static_cast<float>(y)}, ALIGN_CENTER);
        if (button) {
            // These tags sit on the layer, while the month rows use 0 to 11 on the panel, so the
            // same numbers do not clash.
            button->setTag(i);
            button->runAction(fw::MoveTo::create(kYearSlide, {kYearToX, static_cast<float>(y)}));
        }
        // The area is fixed at the resting place and does not follow the slide; button 0 covers y
        // 518 to 606.
        yearTable.Append(S_SELECT_MENU{nullptr, kYearLeft, kYearRight, y - kYearStep / 2, y + kYearStep / 2,
                                       -1, 1.0f, 0.95f});
    }

    draw->DrawText(panel, "이번달 수입", kLabelX, kIncomeY, S::kFont, kTextSize, kTextColour, S::kLabelAlign);
    draw->DrawText(panel, Money(app->fn_get_this_month_get_money()), kValueX, kIncomeValueY, S::kFont,
                   kTextSize, kTextColour, S::kValueAlign);
    draw->DrawText(panel, "랭킹 종료까지 남은 시간", kLabelX, kCountdownY, S::kFont, kTextSize, kTextColour,
                   S::kLabelAlign);
    fw::Label* countdown =
        draw->DrawText(panel, "0", kValueX, kCountdownY, S::kFont, kTextSize, kTextColour, S::kValueAlign);
    if (countdown) countdown->setTag(kTagCountdown);

    for (int i = 0; i < kMonths; ++i) addMonthRow(i);

    _update_page();
    draw->delay_and_callfunc(this, kInputDelay, [this] { procNormal(); });
}

void CLayerRank::procNormal() {
    state = kStateInput;
}

// One step of the countdown, repeated every 0.3 seconds so that the shown second is never far
// behind the clock.
void CLayerRank::proc_rank_time() {
    std::int64_t now = WallClock::Now();
    // Once the period has ended, its end time is set anew before the remaining time is worked out.
    if (now >= app->rankEndTime) app->init_rank_time();
    // The clamp keeps an end already passed at 0 and makes the later cast to int fit.
    const std::int64_t left =
        std::clamp<std::int64_t>(app->rankEndTime - now, 0, std::numeric_limits<std::int32_t>::max());
    if (auto* label = dynamic_cast<fw::Label*>(panel ? panel->getChildByTag(kTagCountdown) : nullptr))
        label->setString(app->get_time_text(static_cast<int>(left)));
    draw->delay_and_callfunc(this, kCountdownPeriod, [this] { proc_rank_time(); });
}

// Redraws everything that depends on shownYearIndex by moving texture rectangles and replacing
// texts, without creating nodes. Nodes that could not be made are skipped.
void CLayerRank::_update_page() {
    for (int i = 0; i < kYearButtons; ++i) {
        auto* button = dynamic_cast<fw::Sprite*>(getChildByTag(i));
        if (!button) continue;
        const int row = yearIndexOfButton(i);
        const float lit = row == shownYearIndex ? kYearCellW : 0;
        // The sheet holds two years per line. Row 5, when shown, takes x 488 + 244 = 732 and y 2 ×
        // 88 = 176; unlit it takes x 488.
        button->setTextureRect({static_cast<float>(row % 2) * kYearPairW + lit,
                                static_cast<float>(row / 2) * kYearCellH, kYearCellW, kYearCellH});
    }
    // Guards the index into the income table used below.
    if (!panel || shownYearIndex < 0 || shownYearIndex >= kYearRows) return;
    for (int i = 0; i < kMonths; ++i) {
        auto* row = dynamic_cast<fw::Sprite*>(panel->getChildByTag(i));
        if (!row) continue;
        // monthLook's result is itself the y of the cell, so one number sets both the row's and
        // the button's picture.
        const float look = static_cast<float>(monthLook(shownYearIndex, i));
        row->setTextureRect({0, look, kRowW, kRowH});
        if (auto* button = dynamic_cast<fw::Sprite*>(row->getChildByTag(kTagMonthButton)))
            button->setTextureRect({kRowW, look, kButtonW, kRowH});
        if (auto* text = dynamic_cast<fw::Label*>(row->getChildByTag(kTagMonthText))) {
            char line[128];
            std::snprintf(line, sizeof line, "%d월 수입 : %s", i + 1,
                          Money(app->m_lMonthIncome[shownYearIndex][i]).c_str());
            text->setString(line);
        }
    }
}

// Both the button number and the table row it leads to must be in range. With first row 7, button
// 2 shows row 9, the year 2025.
void CLayerRank::_onTouchEnded_Year(int year) {
    const int row = yearIndexOfButton(year);
    if (year < 0 || year >= kYearButtons || row < 0 || row >= kYearRows) return;
    shownYearIndex = row;
    _update_page();
}

// A locked month does nothing here, although its button has already been pressed and has made its
// sound.
void CLayerRank::_onTouchEnded_Month(int month) {
    if (!isMonthOpen(shownYearIndex, month)) return;
    PlatformAddon::CallLeaderBoard(app->get_leaderboard_id(shownYearIndex, month));
}

// Tries the tables in the order close, year, month, and the first hit wins. FindAt just looks, so
// no entry is marked as pressed in a table that was missed.
bool CLayerRank::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const int x = static_cast<int>(touch.getLocation().x);
    const int y = static_cast<int>(touch.getLocation().y);
    for (const int kind : {kPressedClose, kPressedYear, kPressedMonth}) {
        S_SELECT_MENU_TABLE& table = tableOf(kind);
        const int i = table.FindAt(x, y);
        if (i < 0) continue;
        table.Press(i);
        pressedTable = kind;
        app->PlayDefaultButton();
        return true;
    }
    return false;
}

// Anything but the close and year kinds gives monthTable, so callers must rule out kPressedNone
// first.
S_SELECT_MENU_TABLE& CLayerRank::tableOf(int kind) {
    return kind == kPressedClose ? closeTable : kind == kPressedYear ? yearTable : monthTable;
}

// pressedTable is cleared before anything else, so each press is answered at most once, even when
// the release chooses nothing.
void CLayerRank::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput || pressedTable == kPressedNone) return;
    const int kind = pressedTable;
    pressedTable = kPressedNone;
    const int entry = tableOf(kind).Release();
    if (entry < 0) return;
    if (kind == kPressedClose) {
        stat_popup::LeaveByCloseButton(*this, kCloseDelay);
    } else if (kind == kPressedYear) {
        _onTouchEnded_Year(entry);
    } else {
        _onTouchEnded_Month(entry);
    }
}

void CLayerRank::onBackKey(fw::Event& event) {
    stat_popup::LeaveByBackKey(*this, event);
}

void CLayerRank::Move_Next() {
    // Stopping the actions ends the countdown too.
    closePopup();
}

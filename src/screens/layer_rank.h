#pragma once
// The monthly ranking popup of the main menu: this month's income, a live
// countdown to the month's end, nine year buttons and, for the chosen year,
// twelve month rows with the income of each month. An open month's button asks
// the host for that month's board (id yyyymm); months not begun are locked.

#include <cstdint>

#include "draw/select_menu.h"
#include "shell/vexo_layer.h"

namespace fw {
class Sprite;
}

class CLayerRank : public CVexoLayer {
  public:
    static constexpr float kInputDelay = 0.5f;
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kCountdownPeriod = 0.3f;

    static constexpr int kYearButtons = 9;
    static constexpr int kMonths = 12;
    // The years the income table has rows for, from 2016.
    static constexpr int kFirstYear = 2016;
    static constexpr int kYearRows = 16;
    // The ranking began in November of its first year.
    static constexpr int kFirstOpenMonth = 10;

    // Row looks: the y of the cell in btn_month.png.
    static constexpr int kLookOpen = 336;
    static constexpr int kLookCurrent = 440;
    static constexpr int kLookLocked = 544;

    // Tags: month rows 0..11 on the panel; inside a row the text, the month
    // picture and the button; the countdown on the panel.
    static constexpr int kTagMonthText = 13;
    static constexpr int kTagMonthPicture = 14;
    static constexpr int kTagMonthButton = 15;
    static constexpr int kTagCountdown = 16;

    // Which table holds the pressed entry.
    static constexpr int kPressedNone = -1;
    static constexpr int kPressedClose = 0;
    static constexpr int kPressedYear = 1;
    static constexpr int kPressedMonth = 2;

    bool init() override;
    void Init_Var();
    void init_sprite_month();
    void procNormal();
    void proc_rank_time();
    void _update_page();
    // Year button `year` (0..8) was released.
    void _onTouchEnded_Year(int year);
    void _onTouchEnded_Month(int month);
    // The touch table of a kPressed* kind.
    S_SELECT_MENU_TABLE& tableOf(int kind);
    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;

    // The look of a month of a row of the income table, and whether its board opens.
    int monthLook(int yearIndex, int month) const;
    bool isMonthOpen(int yearIndex, int month) const;
    // The income-table row shown by year button i.
    int yearIndexOfButton(int i) const { return firstYearIndex + i; }

    fw::Sprite* panel;
    S_SELECT_MENU_TABLE closeTable;
    S_SELECT_MENU_TABLE yearTable;
    S_SELECT_MENU_TABLE monthTable;
    // Which table holds the pressed entry (each table keeps its own pressed index).
    std::int32_t pressedTable;
    std::int32_t curYear;
    // -1 when the current year has no row in the income table.
    std::int32_t curYearIndex;
    std::int32_t curMonth;
    std::int32_t shownYearIndex;
    // The row of the first year button: the nine buttons show the nine years
    // that end with the current year, never a year before the table's first.
    std::int32_t firstYearIndex;

  protected:
    ~CLayerRank() override = default;

  private:
    void addMonthRow(int month);
};

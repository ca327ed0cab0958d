#pragma once
// The constant table of the menu popups: one row per kind, the game texts
// they show and where everything stands on the frame. Used by the popup and
// by its tests.

#include "draw/pop_button_row.h"
#include "framework/geometry.h"

namespace pop_menu_layout {

inline constexpr const char* kMenuDir = "qvImage/menu/";
inline constexpr const char* kFont = "font/font.ttf";
inline constexpr const char* kChartPicture = "chart.png";

inline constexpr int kScreenW = 1080;
inline constexpr int kScreenH = 1920;

// ---- Game texts by number ----
struct GameTextEntry {
    int number;
    const char* text;
};
inline constexpr GameTextEntry kGameTexts[] = {
    {1,
     "게임머니 환전 등 사행행위로 적발된\n이용자는 정보 보유 의무기간 동안\n게임머니 삭제 및 게임 계정이 "
     "정지될 "
     "수\n있습니다."},
    {2, "자가 이용제한"},
    {3, "영구정지 이용약관"},
    {4, "등급분류정보"},
    {5, "제 점수는요?"},
    {6, "신기록 달성!"},
    {7, "우리 모두 다함께!"},
    {25, "게임을 종료할까요?"},
    {26, "GooglePlay에 별점을 남겨주세요!"},
    {27, "한판 획득금액"},
    {28, "한판 획득점수"},
    {29, "게임을 주변에 전파해보세요!"},
};
// The empty text for a number the table does not have.
inline constexpr const char* GameText(int number) {
    for (const GameTextEntry& e : kGameTexts)
        if (e.number == number) return e.text;
    return "";
}
inline constexpr int kTextRoundMoney = 27;
inline constexpr int kTextRoundScore = 28;

// ---- One row per kind ----
enum class Frame { Medium, Small, None };
struct Row {
    int title;    // game text, -1 none
    int message;  // game text, -1 none
    int messageSize;
    int messageY;
    int buttonA;  // button label, -1: the three-button row
    int buttonB;  // button label, -1: one button
    Frame frame;
};
inline constexpr int kKindCount = 8;
inline constexpr Row kRows[kKindCount] = {
    {5, 26, 60, 332, -1, -1, Frame::Medium},  // review request
    {-1, 25, 60, 216, 27, 26, Frame::Small},  // exit question
    {4, -1, -1, -1, 10, -1, Frame::None},     // rating information (title and button not drawn)
    {6, -1, -1, -1, 10, 23, Frame::Medium},   // new money record
    {6, -1, -1, -1, 10, 23, Frame::Medium},   // new score record
    {7, 29, 60, 332, -1, -1, Frame::Medium},  // share request
    {3, 1, 60, 332, 9, -1, Frame::Medium},    // notice
    {2, -1, -1, -1, 26, -1, Frame::Medium},   // self-restriction
};
// A kind outside the table: a bare frame that can only be closed.
inline constexpr Row kUnknownRow{-1, -1, -1, -1, 10, -1, Frame::Medium};
inline constexpr const Row& RowOf(int kind) {
    return kind >= 0 && kind < kKindCount ? kRows[kind] : kUnknownRow;
}

// Sound index played when a kind opens, -1 none.
inline constexpr int OpeningSound(int kind) {
    switch (kind) {
        case 0:
        case 5:
            return 32;  // eff_result_popup.mp3
        case 3:
            return 30;  // eff_result_new1.mp3
        case 4:
            return 31;  // eff_result_new2.mp3
        default:
            return -1;
    }
}

// ---- Texts on the medium frame (frame coordinates) ----
inline constexpr int kCentreX = 540;
inline constexpr int kTitleY = 548;
inline constexpr int kTitleSize = 80;
inline constexpr int kRecordCaptionY = 366;
inline constexpr int kRecordCaptionSize = 50;
inline constexpr int kRecordValueY = 286;
inline constexpr int kRecordValueSize = 70;
inline constexpr fw::Color4B kWhite{255, 255, 255, 255};
inline constexpr fw::Color4B kYellow{255, 240, 0, 255};

// ---- The three-button row of the review and share requests ----
inline constexpr int kTripleCount = 3;
inline constexpr int kTripleX[kTripleCount] = {204, 540, 876};
// The row stands where every medium popup's buttons do.
inline constexpr int kButtonY = pop_button_row::kLabelY;
inline constexpr int kButtonHalfW = pop_button_row::kHalfWidth;
inline constexpr int kTripleBottom = pop_button_row::kMediumBottom;
inline constexpr int kTripleTop = pop_button_row::kMediumTop;
inline constexpr float kPressedScale = pop_button_row::kPressedScale;
inline constexpr int kLabelClose = 10;
inline constexpr int kLabelLater = 11;
inline constexpr int kLabelRate = 12;
inline constexpr int kLabelShare = 13;

// ---- Rating information ----
inline constexpr fw::Color4F kLicenseBlind{0, 0, 0, 0.6f};
inline constexpr fw::Rect kChartRect{0, 0, 856, 436};
inline constexpr fw::Vec2 kChartPos{616, 1594};

}  // namespace pop_menu_layout

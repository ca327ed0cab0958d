#pragma once
// Where the menu's pictures are cut from and where they stand. Shared by the
// build, the options and the touch handling, and by nothing else.

#include "framework/geometry.h"

namespace menu_layout {

inline constexpr const char* kDir = "qvImage/menu/";
inline constexpr const char* kMainPicture = "main.png";
inline constexpr const char* kSetPicture = "set.png";
// The opponent row's selected cells (its unselected slots are on the panel).
inline constexpr const char* kAiPicture = "set_ai.png";
inline constexpr const char* kBackgroundFormat = "main_bg_%d.jpg";
inline constexpr const char* kFont = "font/font.ttf";

inline constexpr fw::Rect kBackgroundRect{0, 0, 1080, 1920};
inline constexpr fw::Vec2 kBackgroundPos{540, 960};

struct Slide {
    fw::Rect rect;
    fw::Vec2 from;
    fw::Vec2 to;
};
inline constexpr Slide kSide{{0, 0, 368, 640}, {-184, 1460}, {126, 1460}};
inline constexpr Slide kStart{{368, 0, 800, 272}, {1480, 1600}, {720, 1600}};
inline constexpr Slide kIncome{{368, 272, 800, 292}, {1480, 1314}, {720, 1314}};
inline constexpr Slide kPanel{{0, 0, 1080, 820}, {-540, 710}, {540, 710}};
// Small button k: rectangle x 196·k, position x 132 + 204·k.
inline constexpr float kSmallRectStep = 196;
inline constexpr float kSmallRectY = 640;
inline constexpr float kSmallW = 196;
inline constexpr float kSmallH = 204;
inline constexpr float kSmallX0 = 132;
inline constexpr float kSmallXStep = 204;
inline constexpr float kSmallFromY = -102;
inline constexpr float kSmallToY = 158;
inline constexpr fw::Rect kCornerRect{980, 640, 140, 140};
inline constexpr fw::Vec2 kCornerPos{1010, 1850};

inline constexpr float kSlideSeconds = 0.2f;

// The income text on the ranking button.
inline constexpr const char* kIncomeFormat = "이번달 수입 : %s";
inline constexpr int kIncomeX = 422;
inline constexpr int kIncomeY = 84;
inline constexpr int kIncomeFontSize = 44;

// Attendance stamps, in panel coordinates.
inline constexpr int kStampDays = 7;
inline constexpr float kStampW = 144;
inline constexpr float kStampH = 192;
inline constexpr float kStampY0 = 820;
inline constexpr float kStampLitY = 1012;
inline constexpr float kStampX0 = 108;
inline constexpr float kStampY = 594;

// One option selector: the cell of value v is x cellW·v at rectY in set.png,
// shown at x x0 + step·v, y y in panel coordinates. A touch at screen x picks
// v = (x − touchX0) / touchStep.
struct Selector {
    int tag;
    int values;
    float cellW;
    float rectY;
    float cellH;
    float x0;
    float step;
    float y;
    int touchStep;
    const char* picture = kSetPicture;
};
inline constexpr int kTouchX0 = 276;
inline constexpr Selector kSpeed{5, 4, 180, 1204, 88, 366, 184, 356, 184};
inline constexpr Selector kSound{6, 2, 364, 1292, 88, 458, 368, 242, 368};
inline constexpr Selector kBackground{7, 3, 236, 1380, 88, 394, 248, 128, 248};
// The computer's strength, between the stamps' tray and the speed row.
inline constexpr Selector kAiStrength{17, 3, 236, 0, 64, 394, 248, 449, 248, kAiPicture};

inline constexpr fw::Rect SelectorRect(const Selector& s, int v) {
    return {s.cellW * static_cast<float>(v), s.rectY, s.cellW, s.cellH};
}
inline constexpr fw::Vec2 SelectorPos(const Selector& s, int v) {
    return {s.x0 + s.step * static_cast<float>(v), s.y};
}

// Touch boxes in screen coordinates, bounds inclusive, in hit-test order.
struct Box {
    int left, right, bottom, top;
};
inline constexpr int kEntryCount = 12;
inline constexpr Box kBoxes[kEntryCount] = {
    {320, 1120, 1464, 1736},  // start
    {320, 1120, 1168, 1460},  // income / ranking
    {276, 1008, 612, 700},    // speed
    {276, 1008, 498, 586},    // sound
    {276, 1008, 384, 472},    // background
    {32, 232, 56, 260},       // leaderboard
    {236, 436, 56, 260},      // achievements
    {440, 640, 56, 260},      // records
    {644, 844, 56, 260},      // store page
    {848, 1048, 56, 260},     // share
    {940, 1080, 1780, 1920},  // rating information
    {276, 1008, 717, 781},    // the computer's strength
};
inline constexpr float kPressedScale = 0.95f;

inline constexpr float kCrossDelay = 0.3f;
inline constexpr float kAniDelay = 0.2f;
inline constexpr float kStartDelay = 0.3f;
inline constexpr float kToastHold = 1.8f;
inline constexpr float kToastDelay = 0.3f;

}  // namespace menu_layout

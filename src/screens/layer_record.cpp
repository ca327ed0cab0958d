/*
 * Shows the player's saved statistics as one static page of label and value rows. init builds the
 * frame, and init_sprite_record formats each value from the profile and hands it to addRow
 * together with its index in kRowLabels. Nothing is refreshed afterwards. Input starts after a
 * short delay, and the popup is left by its close button or the back key.
 */
#include "screens/layer_record.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "draw/count_text.h"
#include "draw/draw.h"
#include "framework/event.h"
#include "framework/sprite.h"
#include "profile/vexo_util.h"
#include "screens/stat_popup_frame.h"

namespace S = stat_popup;

namespace {

constexpr const char* kPanelPicture = "statistics_pop_back.png";
constexpr S::Slides kSlides{0.3f, 0.1f};

constexpr int kLabelX = 290;
constexpr int kValueX = 1036;
constexpr int kHeaderSize = 36;
constexpr int kBodySize = 30;
constexpr fw::Color4B kHeaderColour{255, 170, 0, 255};
constexpr fw::Color4B kBodyColour{255, 255, 255, 255};
constexpr int kHeaderY[3] = {1558, 1512, 1466};
constexpr int kMoneyY[4] = {1356, 1320, 1284, 1248};
constexpr int kGamesY0 = 1164;
constexpr int kEventsY0 = 832;
constexpr int kRowStep = 36;
// The event rows show the profile's int32 counters from m_iGo on.
constexpr int kFirstEventLabel = 15;
constexpr int kFirstEventStat = 17;
constexpr int kEventCount = 22;

std::string Money(std::int64_t value) {
    return VexoUtil::SetDigitNumText(value, 1, 2, true, 1);
}

std::string Format(const char* pattern, long long value) {
    return CountText(pattern, value);
}

// A stored time too large for the duration text is shown as the largest it can say.
int Seconds(std::int64_t s) {
    // A negative time becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The order is fixed by the indexes in init_sprite_record: 0 to 2 are the header, 3 to 6 money and
// best score, 7 to 14 games, 15 to 36 events. Inserting a label shifts every later row.
const char* const CLayerRecord::kRowLabels[kRowLabelCount] = {
    "레벨",
    "이번달 수입",
    "현재 소지금",
    "통산 수입",
    "통산 지출",
    "최고 수입",
    "최고 점수",
    "총 게임수",
    "총 플레이타임",
    "한판 플레이타임(평균)",
    "통산 승패(승률)",
    "현 레벨 승패(승률)",
    "최다 연승",
    "상대파산",
    "파산",
    "고",
    "스톱",
    "밀기",
    "총통",
    "나가리",
    "5광",
    "4광",
    "3광",
    "비광",
    "고도리",
    "홍단",
    "청단",
    "초단",
    "쪽",
    "뻑",
    "자뻑",
    "따닥",
    "싹쓸",
    "광박",
    "고박",
    "멍박",
    "피박",
};

// The fields are set before the listeners are added, and BuildFrame later receives the emptied
// menuTable.
bool CLayerRecord::init() {
    panel = nullptr;
    menuTable.Clear();
    state = kStateBuilding;
    addTouchListener();
    addKeyListener();
    init_sprite_record();
    return true;
}

std::string CLayerRecord::WinLossText(std::int32_t wins, std::int32_t losses) {
    // In 64 bits: wins × 1000 overflows an int32 long before the counters do.
    const std::int64_t total = static_cast<std::int64_t>(wins) + losses;
    // The rate is in tenths of a percent, rounded down: 2 wins and 1 loss give 2000 / 3 = 666,
    // shown as 66.6%. Without games it is 0, which also avoids dividing by zero.
    std::int64_t rate = total > 0 ? static_cast<std::int64_t>(wins) * 1000 / total : 0;
    // Only a damaged record (a negative counter) can leave 0..1000.
    rate = std::clamp<std::int64_t>(rate, 0, 1000);
    char text[96];
    std::snprintf(text, sizeof text, "%d승/%d패(%d.%d%%)", wins, losses, static_cast<int>(rate / 10),
                  static_cast<int>(rate % 10));
    return text;
}

// label must be a valid index of kRowLabels, as it is used unchecked.
void CLayerRecord::addRow(int label, const std::string& value, int y, int fontSize, bool header) {
    const fw::Color4B colour = header ? kHeaderColour : kBodyColour;
    // Centred on their line: the panel's row bands are drawn around y.
    draw->DrawText(panel, kRowLabels[label], kLabelX, y, S::kFont, fontSize, colour, S::kLabelAlign);
    draw->DrawText(panel, value, kValueX, y, S::kFont, fontSize, colour, S::kValueAlign);
}

void CLayerRecord::init_sprite_record() {
    panel = S::BuildFrame(this, kPanelPicture, S::kRecordTitleRect, kSlides, menuTable);

    addRow(0, Format("%lld", app->m_iUserLevel), kHeaderY[0], kHeaderSize, true);
    addRow(1, Money(app->fn_get_this_month_get_money()), kHeaderY[1], kHeaderSize, true);
    addRow(2, Money(app->m_lUserMoney), kHeaderY[2], kHeaderSize, true);

    addRow(3, Money(app->m_lTotalGainMoney), kMoneyY[0], kBodySize, false);
    addRow(4, Money(app->m_lTotalLostMoney), kMoneyY[1], kBodySize, false);
    addRow(5, Money(app->m_lBestGainMoney), kMoneyY[2], kBodySize, false);
    addRow(6, Format("%lld점", app->m_lBestGainScore), kMoneyY[3], kBodySize, false);

    // The average is in whole seconds, so 1000 seconds over 7 games give 142; a profile without
    // games shows 0.
    const std::int64_t perRound = app->m_iTotalGames > 0 ? app->m_lTotalPlayTime / app->m_iTotalGames : 0;
    // Entry i belongs to label 7 + i, so the order here must follow kRowLabels.
    const std::string games[8] = {
        Format("%lld회", app->m_iTotalGames),
        app->get_time_text(Seconds(app->m_lTotalPlayTime)),
        app->get_time_text(Seconds(perRound)),
        WinLossText(app->m_iWin, app->m_iLose),
        WinLossText(app->m_iLevelWin, app->m_iLevelLose),
        Format("%lld연승", app->m_iBestWinStreak),
        Format("%lld회", app->m_iComBankrupt),
        Format("%lld회", app->m_iUserBankrupt),
    };
    for (int i = 0; i < 8; ++i) addRow(7 + i, games[i], kGamesY0 - kRowStep * i, kBodySize, false);

    // Labels and counters advance together: the first row pairs label 15 with counter 17 at y 832,
    // the last pairs label 36 with counter 38 at y 76.
    for (int i = 0; i < kEventCount; ++i)
        addRow(kFirstEventLabel + i, Format("%lld회", app->m_iStat(kFirstEventStat + i)),
               kEventsY0 - kRowStep * i, kBodySize, false);

    draw->delay_and_callfunc(this, kInputDelay, [this] { procNormal(); });
}

void CLayerRecord::procNormal() {
    state = kStateInput;
}

bool CLayerRecord::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const fw::Vec2 at = touch.getLocation();
    if (menuTable.PressAt(static_cast<int>(at.x), static_cast<int>(at.y)) < 0) return false;
    app->PlayDefaultButton();
    return true;
}

// Entry 0 is the close button; any other result, including a release that chose nothing, leaves
// the popup open.
void CLayerRecord::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput) return;
    if (menuTable.Release() != 0) return;
    stat_popup::LeaveByCloseButton(*this, kCloseDelay);
}

void CLayerRecord::onBackKey(fw::Event& event) {
    stat_popup::LeaveByBackKey(*this, event);
}

void CLayerRecord::Move_Next() {
    closePopup();
}

#include "table/layer_result.h"

#include <cstdio>
#include <string>

#include "bridge/exports/jni_tool.h"
#include "bridge/platform_addon.h"
#include "draw/button_labels.h"
#include "draw/count_text.h"
#include "draw/draw.h"
#include "draw/pop_button_row.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "profile/app_manager.h"
#include "profile/money_math.h"
#include "profile/vexo_util.h"

namespace {

constexpr const char* kFont = "font/font.ttf";
constexpr const char* kMenuDir = "qvImage/menu/";

// Positions in the frame's own coordinates (its lower-left corner lies at
// screen y 776).
constexpr int kCentreX = 540;
constexpr int kTitleY = 548;
constexpr int kTitleSize = 80;
constexpr int kMoneyY = 422;
constexpr int kMoneySize = 68;
constexpr int kBreakdownY = 336;
constexpr int kAttendY = 284;
constexpr int kPushLineY = 232;
constexpr int kLineSize = 46;
constexpr fw::Color4B kWhite{255, 255, 255, 255};
constexpr fw::Color4B kAttendColour{0, 250, 250, 255};
constexpr fw::Color4B kPushLineColour{80, 255, 0, 255};
constexpr fw::Color4B kBlack{0, 0, 0, 255};

// The buttons stand as in every medium popup.
namespace R = pop_button_row;

constexpr const char* kAdMark = "mark_ad.png";
constexpr fw::Rect kAdMarkRect{0, 0, 100, 56};
constexpr fw::Vec2 kAdMarkPosition{312, 70};
constexpr int kCaptionY = 54;
constexpr int kCaptionSize = 20;
constexpr fw::Color4B kCaptionColour{120, 120, 120, 255};

constexpr const char* kPushMaxToast = "최대 밀기 배수에 도달했습니다.(512배)";
constexpr float kToastHold = 1.6f;

// The year of the monthly income table's first row, from which the board
// ids count.
constexpr int kFirstRankYear = 2016;

constexpr int kSoundLose = 29;
constexpr int kSoundWin = 33;
constexpr int kSoundWinSecond = 34;

// Title words by result kind.
constexpr const char* kTitleWords[] = {"승리!", "클리어!", "패배!", "파산!"};

std::string Format(const char* pattern, long long value) {
    return CountText(pattern, value);
}

fw::Color4B LabelColour(int code) {
    const S_BUTTON_LABEL* entry = GetButtonLabel(code);
    return entry ? entry->colour : kWhite;
}

const char* LabelText(int code) {
    const S_BUTTON_LABEL* entry = GetButtonLabel(code);
    return entry ? entry->text : "";
}

}  // namespace

bool CLayerResult::init() {
    Init_Var();
    // The back key does nothing while the result is shown: no key listener.
    addTouchListener();
    frame = app->make_sprite_m_pop_default(this);
    app->make_open_ani_pop(frame, [this] { openDone(); });
    return true;
}

void CLayerResult::Init_Var() {
    resMoney = app->resultMoney;
    resStake = app->resultStake;
    resScore = MoneyMath::Saturate32(app->resultScore);
    resMulti = MoneyMath::Saturate32(app->resultTotalMulti);
    // The level being played, so a clear reads "레벨3-클리어!"; the
    // computer's bankruptcy raises it only when this popup has closed.
    resLevel = app->m_iUserLevel > 0 ? app->m_iUserLevel : 1;
    resKind = app->resultKind;
    page = kPageFirst;
    leftCode = -1;
    rightCode = -1;
    won = resKind <= 1;
    state = kStateBuilding;
    menuTable.Clear();
}

void CLayerResult::openDone() {
    init_sprite_result();
    procNormal();
}

void CLayerResult::procNormal() {
    state = kStateInput;
}

void CLayerResult::init_sprite_result() {
    // A kind outside the four would index past the words: it shows none.
    const char* word = resKind >= 0 && resKind <= 3 ? kTitleWords[resKind] : "";
    draw->DrawText(frame, Format("레벨%lld-", resLevel) + word, kCentreX, kTitleY, kFont, kTitleSize, kWhite,
                   ALIGN_CENTER);
    app->make_sprite_get_money(frame, resMoney, won, kCentreX, kMoneyY, kMoneySize, false);

    const std::string stake = VexoUtil::SetDigitNumText(resStake, 1, 2, true, 1);
    char line[160];
    std::snprintf(line, sizeof line, "점%s x %d점 x %d배", stake.c_str(), resScore, resMulti);
    draw->DrawText(frame, line, kCentreX, kBreakdownY, kFont, kLineSize, kWhite, ALIGN_CENTER);
    draw->DrawText(frame, Format("x출석보너스 %lld배", app->attendBonus), kCentreX, kAttendY, kFont,
                   kLineSize, kAttendColour, ALIGN_CENTER);
    if (app->resultPushMulti > 1) {
        draw->DrawText(frame, Format("x밀기 %lld배", app->resultPushMulti), kCentreX, kPushLineY, kFont,
                       kLineSize, kPushLineColour, ALIGN_CENTER);
    }

    init_explain_panel();

    draw->makeDefaultSprite(frame, 0, 0, true, kTagButtons);
    init_result_button();
    play_result_sound();
}

void CLayerResult::init_result_button() {
    fw::Node* container = frame ? frame->getChildByTag(kTagButtons) : nullptr;
    if (!container) return;
    container->removeAllChildren(true);
    menuTable.Clear();

    if (page == kPageFirst) {
        rightCode = kCodeConfirm;
        leftCode = resKind == 0 ? kCodePush : kCodePushOff;
    } else {
        leftCode = kCodeQuit;
        rightCode = resKind == 1 ? kCodeNextLevel : resKind == 3 ? kCodeRetry : kCodeContinue;
    }
    addButton(container, leftCode, R::kLeftX);
    addButton(container, rightCode, R::kRightX);
    if (page == kPageSecond) addButton(container, kCodeRanking, R::kMiddleX);
}

fw::Label* CLayerResult::addButton(fw::Node* container, int code, int x) {
    fw::Label* label = make_default_button(container, "", kBlack, x, R::kLabelY);
    menuTable.Append({label, x - R::kHalfWidth, x + R::kHalfWidth, R::kMediumBottom, R::kMediumTop,
                      label ? 0 : -1, R::kScale, R::kPressedScale});
    // The colour is that of the code the button was given, so the exhausted
    // push keeps the look of the push button.
    const fw::Color4B colour = LabelColour(code);
    std::string text = LabelText(code);
    if (code == kCodePush) {
        if (app->pushCount.load() < kPushLimit) {
            // The next round's factor; a record without a push factor counts as 1.
            const long long next = 2LL * (app->resultPushMulti > 1 ? app->resultPushMulti : 1);
            text = Format(LabelText(kCodePush), next);
            if (label) {
                draw->createSpriteWithTexture(label, draw->GetTexture(kMenuDir, kAdMark), kAdMarkRect,
                                              kAdMarkPosition, ALIGN_CENTER, true, 1.0f);
            }
            draw->DrawText(container, Format("동영상광고 시청 시 %lld배판 시작", next), x, kCaptionY, kFont,
                           kCaptionSize, kCaptionColour, ALIGN_CENTER);
        } else {
            text = LabelText(kCodePushMax);
            leftCode = kCodePushMax;
        }
    }
    if (label) {
        label->setString(text);
        label->setTextColor(colour);
    }
    return label;
}

fw::Label* CLayerResult::make_default_button(fw::Node* parent, const char* text, fw::Color4B colour, int x,
                                             int y) {
    return app->make_default_button(parent, text ? text : "", colour, x, y);
}

void CLayerResult::play_result_sound() {
    app->PlayEff(won ? kSoundWin : kSoundLose, false);
}

void CLayerResult::set_next_step() {
    page = kPageSecond;
    init_result_button();
    if (won) app->PlayEff(kSoundWinSecond, false);
}

void CLayerResult::Move_Next() {
    videoAnswer_.close();
    closePopup();
}

bool CLayerResult::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    // Every touch is claimed, so nothing behind the popup reacts.
    if (state != kStateInput) return true;
    const fw::Vec2 at = touch.getLocation();
    if (menuTable.PressAt(static_cast<int>(at.x), static_cast<int>(at.y)) >= 0) app->PlayDefaultButton();
    return true;
}

void CLayerResult::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput) return;
    const int b = menuTable.Release();
    if (b < 0) return;

    if (b == kEntryLeft && page == kPageFirst) {
        if (leftCode == kCodePush) {
            requestPush();
        } else if (leftCode == kCodePushMax) {
            app->showImgToast(this, kPushMaxToast, kToastHold, 0);
        }
    } else if (b == kEntryLeft) {
        closeWith(kChoiceQuit);
    } else if (b == kEntryRight && page == kPageFirst) {
        if (rightCode == kCodeConfirm) set_next_step();
    } else if (b == kEntryRight) {
        closeWith(kChoiceNext);
    } else if (b == kEntryMiddle) {
        openRanking();
    }
}

void CLayerResult::requestPush() {
    state = kStateWaitVideo;
    videoAnswer_.open();
    // The silence of the host ends like a video that did not load. The wait
    // is an action of this popup, so it goes with the popup.
    draw->delay_and_callfunc(this, kVideoAnswerTimeout, videoAnswer_.wrap([this] {
        app->showImgToastNetError(kVideoTimeoutCode);
        onPushFailed();
    }));
    JNITool::getInstance()->showRewardAds(0, videoAnswer_.wrap([this] { onPushWatched(); }),
                                          videoAnswer_.wrap([this] { onPushFailed(); }));
}

void CLayerResult::onPushWatched() {
    if (state != kStateWaitVideo) return;
    app->set_push();
    state = kStateLeaving;
    choice = kChoicePush;
    Move_Next();
}

void CLayerResult::onPushFailed() {
    // The bridge has shown why; the popup takes input again as it was.
    if (state == kStateWaitVideo) state = kStateInput;
}

void CLayerResult::openRanking() {
    PlatformAddon::CallLeaderBoard(rankingBoardId());
}

int CLayerResult::rankingBoardId() {
    const int row = app->get_rank_year_index(-1);
    if (row >= 0) return app->get_leaderboard_id(row, app->rankMonth);
    // A year without a row of monthly income still has its month's board;
    // the row's formula would name a month of 2015 instead. Without a known
    // ranking year at all, every board.
    if (app->rankYear > 0) return app->get_leaderboard_id(app->rankYear - kFirstRankYear, app->rankMonth);
    return 0;
}

void CLayerResult::closeWith(std::int32_t value) {
    state = kStateLeaving;
    choice = value;
    draw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

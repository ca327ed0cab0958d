#pragma once
// The popup that closes every decided round: the outcome, the money won or
// lost with its breakdown, and two pages of buttons. The first page offers
// the push (another round at double stakes for watching a rewarded video)
// and "확인"; the second quitting, the next round and the monthly ranking.
// Its closing value tells the table what follows: 4 a pushed round at once,
// 5 the menu, 6 the next round.

#include <cstdint>

#include "app/host_answer_gate.h"
#include "app/vexo_layer.h"
#include "draw/select_menu.h"
#include "framework/geometry.h"

namespace fw {
class Label;
class Node;
class Sprite;
}  // namespace fw

class CLayerResult : public CVexoLayer {
  public:
    // Waiting for the rewarded video: no input.
    static constexpr std::int32_t kStateWaitVideo = 13;

    static constexpr std::int32_t kPageFirst = 11;
    static constexpr std::int32_t kPageSecond = 12;

    // Closing values.
    static constexpr std::int32_t kChoicePush = 4;
    static constexpr std::int32_t kChoiceQuit = 5;
    static constexpr std::int32_t kChoiceNext = 6;

    // Label codes of the buttons.
    static constexpr int kCodeConfirm = 9;
    static constexpr int kCodeContinue = 14;
    static constexpr int kCodeQuit = 15;
    static constexpr int kCodePush = 19;
    static constexpr int kCodePushMax = 20;
    static constexpr int kCodePushOff = 21;
    static constexpr int kCodeRanking = 22;
    static constexpr int kCodeNextLevel = 24;
    static constexpr int kCodeRetry = 25;

    // Entries of the touch table.
    static constexpr int kEntryLeft = 0;
    static constexpr int kEntryRight = 1;
    static constexpr int kEntryMiddle = 2;

    // Tag of the button container in the frame.
    static constexpr int kTagButtons = 2;
    // Tag of the panel above the frame that explains the round's figures.
    static constexpr int kTagExplain = 3;

    // Pushes in a row from which the push is no longer offered (512x).
    static constexpr int kPushLimit = 9;

    // A host that never answers the video request must not hold the player
    // here: after this long the silence counts as a video that failed to load.
    // Longer than any rewarded video, so a slow but real answer is never cut.
    static constexpr float kVideoAnswerTimeout = 60.0f;
    // The code of that failure, whose toast tells the player to try again.
    static constexpr int kVideoTimeoutCode = 10;

    // Between the closing touch and the closing, unscaled.
    static constexpr float kCloseDelay = 0.3f;

    bool init() override;

    void Init_Var();
    void openDone();
    void procNormal();
    void init_sprite_result();
    void init_result_button();
    fw::Label* make_default_button(fw::Node* parent, const char* text, fw::Color4B colour, int x, int y);
    void play_result_sound();
    void set_next_step();
    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;

    S_SELECT_MENU_TABLE menuTable;
    fw::Sprite* frame;
    std::int64_t resMoney;
    std::int64_t resStake;
    std::int32_t resScore;
    std::int32_t resMulti;
    std::int32_t resLevel;
    std::int32_t resKind;
    std::int32_t page;
    std::int32_t leftCode;
    std::int32_t rightCode;
    bool won;

  protected:
    ~CLayerResult() override = default;

  private:
    void requestPush();
    void onPushWatched();
    void onPushFailed();
    void openRanking();
    void closeWith(std::int32_t value);
    // The monthly board of the current ranking month.
    int rankingBoardId();
    // The button with its touch entry; the entry is kept even without a font
    // so the table's indices stay those of the page.
    fw::Label* addButton(fw::Node* container, int code, int x);
    // Above the frame, without moving anything on it: the points by class,
    // the factors that applied and, when it happened, the payout stopped at
    // the loser's money (layer_result_explain.cpp).
    void init_explain_panel();

    HostAnswerGate videoAnswer_;
};

#pragma once
// The one popup for every question and notice inside a round: go or stop, the
// president notices and the question after a hand president, the shake
// notice, where the September animal goes, and which of two floor cards to
// take. It reads the engine's question record when it is built, writes the
// answer (the index of the touched button) into askArg entry 4 and, closing,
// tells the table through CGamePopupOwner, which reads kind and answer.
//
// The notices (president, floor president, shake) are not questions: they
// close by themselves. The popup swallows every touch while it is open.

#include <cstdint>

#include "draw/select_menu.h"
#include "shell/vexo_layer.h"

namespace fw {
class Sprite;
}
class CGameManager;

class CLayerPopGame : public CVexoLayer {
  public:
    // Kinds of the question record that this popup shows.
    static constexpr int kKindGoStop = 7;
    static constexpr int kKindPresident = 8;
    static constexpr int kKindShake = 9;
    static constexpr int kKindDoublePi = 10;
    static constexpr int kKindSelectCard = 11;
    static constexpr int kKindPresidentBadak = 12;
    static constexpr int kKindPresidentQst = 13;

    // Where the answer goes in askArg.
    static constexpr int kAnswerArg = 4;

    // Seconds, never scaled by the game speed.
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kPresidentHold = 1.5f;
    static constexpr float kShakeStepTime = 0.15f;
    static constexpr float kShakeDistance = 15.0f;
    static constexpr int kShakeTimes = 3;
    static constexpr float kShakeRest = 0.5f;

    bool init() override;

    void Init_Var();
    // The end of the frame's opening slide: the content, then input.
    void openDone();
    void init_sprite_gostop();
    void init_sprite_president();
    void init_sprite_shake();
    void init_sprite_double_pi();
    void init_sprite_select_card();
    void init_sprite_president_qst();
    // Closes the popup: the table hears of it first, then the popup goes.
    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;

    // The background frame; everything the popup draws is its child.
    fw::Sprite* frame;
    CGameManager* manager;
    S_SELECT_MENU_TABLE menuTable;
    std::int32_t pressedButton;
    // askKind as it was when the popup was built.
    std::int32_t shownKind;

  protected:
    ~CLayerPopGame() override = default;

  private:
    void drawTitle();
    // The two buttons of a question, labels from the shared label table.
    void addButtonRow(int leftLabel, int rightLabel);
    // A card face in the frame; nothing for a face outside the deck.
    fw::Sprite* addCard(fw::Node* parent, int pic, float x, float y, float scale);
    // The pressed entry back to its normal scale, and none pressed.
    void releasePressed();
    void closeAfter(float seconds);
};

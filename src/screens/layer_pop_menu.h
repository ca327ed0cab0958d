#pragma once
// One popup class for eight fixed message boxes: the review request, the exit
// question, the rating information picture, the two new-record boxes, the
// share request and two notices. The opener stores the kind (and a value) in
// AppManager and adds a freshly built popup as its child; the popup lays itself
// out from a constant table and reports the player's choice to its parent
// through onClosePopupValue when it closes.

#include <cstdint>

#include "draw/select_menu.h"
#include "shell/vexo_layer.h"

namespace fw {
class Sprite;
}

class CLayerPopMenu : public CVexoLayer {
  public:
    // Kinds (AppManager::popMenuKind).
    static constexpr int kKindReview = 0;
    static constexpr int kKindExit = 1;
    static constexpr int kKindRatingInfo = 2;
    static constexpr int kKindNewMoney = 3;
    static constexpr int kKindNewScore = 4;
    static constexpr int kKindShare = 5;
    static constexpr int kKindNotice = 6;
    static constexpr int kKindSelfRestriction = 7;
    static constexpr int kKindCount = 8;

    // Closing values handed to the parent.
    static constexpr int kChoiceDone = 0;
    static constexpr int kChoiceLater = 1;
    static constexpr int kChoiceBack = 4;
    static constexpr int kChoiceHostPage = 6;

    // Seconds from the answering touch to the close, and to the quit request.
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kQuitDelay = 0.5f;
    // A host that has not ended the application this long after the quit
    // request gets the question back, so the player is never left without input.
    static constexpr float kQuitGiveUpDelay = 3.0f;

    bool init() override;

    void Init_Var();
    void openDone();
    void init_sprite_pop();
    void init_sprite_s_pop();
    void init_sprite_pop_license();
    void init_sprite_pop_common(int kind);
    void selectAction(int button);
    void Move_Next() override;
    void onAppQuit();

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;

    // The frame, none for the rating information.
    fw::Sprite* boxNode;
    S_SELECT_MENU_TABLE menuTable;
    // Copies of AppManager's popMenuKind and popMenuValue. A kind outside the
    // table shows a bare frame with one close button, so its opener still
    // gets an answer.
    std::int32_t boxKind;
    std::int32_t boxValue;

  protected:
    ~CLayerPopMenu() override = default;

  private:
    void closeWith(int value);
    void requestQuit();
};

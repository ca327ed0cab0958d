#pragma once
// The game table: the full screen on which the person plays rounds against the
// computer. It owns no rules. Each step asks the rules engine for one piece of
// a round, has the card layer or the HUD show it, and schedules the next step
// by a delayed call on this screen or by a callback of the card layer, so a
// round is a chain of short steps with exactly one step pending at a time.
//
// Implementation by concern: scene_game.cpp (build, touch areas, sounds,
// guarded callbacks, pause), scene_game_deal.cpp (round start, deal, floor
// and hand arrangement, card-move helpers), scene_game_input.cpp (touches and
// the back key), scene_game_turn.cpp (turn check, play, bonus cards, flip,
// capture choices), scene_game_capture.cpp (captures, steals, turn effects,
// go check, turn end), scene_game_end.cpp (popups and their answers, the win,
// the result and the hand-over), scene_game_links.cpp (the screens and
// popups of other modules the table opens).

#include <cstdint>
#include <functional>
#include <memory>

#include "draw/select_menu.h"
#include "framework/scene.h"
#include "shell/vexo_layer.h"
#include "table/game_popup_owner.h"
#include "table/node_card_screen.h"

class CGameCard;
class CGameManager;
namespace game_ai {
class CStrongSearch;
}
class CNodeCard;
class CNodeGUI;

class CSceneGame : public CVexoLayer, public CNodeCardScreen, public CGamePopupOwner {
  public:
    // ---- Screen states beyond the common ones ----
    static constexpr std::int32_t kStateDeal = 10;
    static constexpr std::int32_t kStatePlay = 11;
    static constexpr std::int32_t kStateGamePopup = 13;
    static constexpr std::int32_t kStateResult = 14;
    static constexpr std::int32_t kStateBestMoney = 15;
    static constexpr std::int32_t kStateBestScore = 16;
    static constexpr std::int32_t kStateShare = 17;
    static constexpr std::int32_t kStateRating = 18;

    // ---- Children ----
    static constexpr int kTagGamePopup = 0;
    static constexpr int kTagResultPopup = 2000;
    static constexpr int kZResultPopup = 1000;

    // ---- Touch areas ----
    static constexpr int kAreaHand = 0;
    static constexpr int kAreaFloor = 1;

    // Closing values of the result popup.
    static constexpr int kResultPush = 4;
    static constexpr int kResultQuit = 5;
    static constexpr int kResultNext = 6;

    // ---- Guarded waits ----
    // How long, in frame time, the table waits for a callback of the card
    // layer or an effect before it carries on without it. Every animation the
    // table waits for lasts a few seconds at most, so this fires only when a
    // callback cannot come (a card sprite missing, its actions stopped).
    static constexpr float kCallbackLimit = 10.0f;

    // The callback the table is waiting for from the card layer, if any.
    enum class Awaited { None, ReadyCard, LevelUp, BonusShown, BonusMoved, FillerGone };

    // The scene with the table as its "mainlayer"; null when the table could
    // not be built.
    static fw::Scene* buildScene();
    // Starts decoding the table's pictures in the background, for the table being built or a screen
    // about to hand over to it: what it draws first at once (TableFirstPictures), the rest once the
    // swap to it is over (TableLaterPictures).
    static void DecodePicturesAhead();

    bool init() override;

    // ---- Fields ----
    CGameManager* manager;
    CGameCard* cards;
    CNodeCard* cardNode;
    CNodeGUI* gui;
    S_SELECT_MENU_TABLE gameTable;
    std::int32_t pressedArea;
    std::int32_t selectedCard;
    std::int32_t peekSlot;
    std::int32_t dealStep;
    // The card-layer callback being waited for, and the count of waits begun,
    // which tells a stale fallback from the current one.
    Awaited awaited;
    std::uint32_t waitSerial;
    // The count of notices opened, which tells a stale fallback of a closed
    // notice from the one still shown.
    std::uint32_t noticeSerial;
    // The strong computer's search in progress, a slice per frame.
    std::shared_ptr<game_ai::CStrongSearch> computerSearch;

    // ---- The computer's decisions (scene_game_computer.cpp) ----
    // How long one frame spends on the strong computer's search.
    static constexpr int kComputerSliceMicros = 8000;
    // Asks the computer the decision (game_ai::DECISION; `list` for a
    // floor-card choice) and hands the answer to `then`, as the engine's
    // getAI... operations give it (a hand index, a floor position, or 1 / 0).
    // The gentle and the normal computer answer at once; the strong one
    // searches a slice per frame, its first slice in this frame, so that no
    // frame is held long by it.
    void askComputer(int decision, int list, std::function<void(int)> then);
    void searchComputerSlice(std::function<void(int)> then);

    // ---- Build (scene_game.cpp) ----
    void Init_Var();
    void _make_button_area();
    void _sound_preload_game();
    void _sound_unload_game();

    // ---- Round start and deal (scene_game_deal.cpp) ----
    void initStartScene();
    void startNewGame();
    void start_game() override;
    void loadGameScene();
    void onEndReadyCard() override;
    void setDealCardToBadak();
    void setDealCardToUser();
    void onEndDealCard();
    void set_arrange_bonus_on_badak();
    void set_arrange_badak();
    void gather_floor_months();
    void set_arrange_player_own(int player, float delay);
    void set_arrange_card(float delay, int player, int cardClass);
    void game_deal_arrange();
    void set_card_back_to_badak(float delay, int slot);
    void set_card_back_to_player(float delay, int player, int handPos);
    void set_card_badak_to_player(float delay, int player, int slot, int pos);
    int set_card_player_get(float delay, int player, int tag, int mode);

    // ---- Input (scene_game_input.cpp) ----
    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;
    bool chk_able_input_key() const;
    // The floor slot of the card drawn under the point, -1 none.
    int getBadakIndex(int x, int y) const;

    // ---- Turn: start, play, flip, choices (scene_game_turn.cpp) ----
    void set_mark_mycard();
    bool turn_check_president(int player);
    void game_play_turn_check();
    void game_play_card(int handPos);
    void play_card(int handPos);
    void play_card_bonus(int player, int handPos);
    void onResPlayBonusCard(int player, int tag, int handPos) override;
    void onResMoveBonusCard(int player, int tag, int handPos) override;
    void onResMoveBonusCardNextSteal(int player, int tag);
    void play_card_for_SelCard();
    void game_play_card_back() override;
    void onEndPlayCardBack(int tag);
    void onCheckCardBackEff(int result);
    void game_play_result_popup();
    void setPopResultCardSelect(int answer);
    void setPopResultDoublePi(int answer);

    // ---- Turn: captures, effects, end (scene_game_capture.cpp) ----
    void game_play_card_get();
    int set_card_player_to_player(float delay, int getter, int victim, int wanted);
    void onEndPlayCardGet();
    void game_play_result_eff();
    void _chk_play_result_eff_clean();
    void _chk_play_result_eff_kwang();
    void _chk_play_result_eff_dan();
    void game_play_result_go();
    void game_play_turn_end();

    // ---- Popups, round end and leaving (scene_game_end.cpp) ----
    void open_game_popup(int kind);
    void openPopUp(int kind);
    void onCloseGamePopup() override;
    void setPopResultGo(int answer);
    void setPopResultPresident(int answer);
    void setPopResultShake(int answer, int, int, int, int);
    void setTurnResultPopup(int player, int event);
    void setWinDefault(int event);
    void setWin(int how);
    void setPopResult();
    void onClosePopupValue(int value) override;
    void onCloseResultPopup(int value);
    void chk_next_pop_up_open();
    void move_next_button();
    void goToRetry(int how);
    void goToOut(int how);
    void Move_Next() override;

    // ---- Lifecycle (scene_game.cpp) ----
    void pauseScreen() override;
    void resumeScreen() override;

    // ---- Guarded waits (scene_game.cpp) ----
    // Begins waiting for a card-layer callback: when it has not come after
    // kCallbackLimit, `fallback` runs the step that the callback would have
    // run (the wait is still open for it to take).
    void expectCallback(Awaited what, std::function<void()> fallback);
    // True (and the wait over) when `what` is the callback being waited for;
    // a late or repeated callback gets false and must do nothing.
    bool takeCallback(Awaited what);
    // A one-shot callback for an effect that ends by calling back: `next`
    // runs once, from the effect or after kCallbackLimit, whichever is first.
    std::function<void()> guarded(std::function<void()> next);

  protected:
    ~CSceneGame() override = default;

  private:
    // The other screens and popups the table opens (scene_game_links.cpp).
    CVexoLayer* buildGamePopup();
    CVexoLayer* buildResultPopup();
    CVexoLayer* buildMenuPopup(int kind);
    fw::Scene* buildAdScene();
    fw::Scene* buildMenuScene();
    void requestAD();
    bool displayADDue();
    int reviewShareDue();

    // The answer a question gets when its popup cannot be shown, so the
    // round goes on without it.
    static int defaultAnswer(int kind);
    int other(int player) const { return (player + 1) % 2; }
};

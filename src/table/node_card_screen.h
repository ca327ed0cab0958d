#pragma once
// What the card layer calls back on the game-table screen that owns it when
// one of its animations ends. The screen implements it; the card layer finds
// it as its parent, so a card layer on any other parent simply calls nothing.

class CNodeCardScreen {
  public:
    virtual ~CNodeCardScreen() = default;

    // The draw-pile shuffle has finished: the deal may start.
    virtual void onEndReadyCard() = 0;
    // A bonus card has been shown in front of its player.
    virtual void onResPlayBonusCard(int player, int tag, int arg) = 0;
    // The presented bonus card has reached its capture pile.
    virtual void onResMoveBonusCard(int player, int tag, int arg) = 0;
    // A played bomb filler card has vanished: the turn goes on with the flip.
    virtual void game_play_card_back() = 0;
    // The level-up banner has gone: the round may start.
    virtual void start_game() = 0;
};

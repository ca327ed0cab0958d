#pragma once
// A round played on without screens and without the profile: the engine's own
// operations, called in the order in which the game table drives a turn, with
// every decision asked of a policy. The search of the strongest computer plays
// its rollouts with it on a copy of the round, and the tournament tool plays
// whole rounds with it. It never settles through the profile: what each side
// wins is counted in points (money = points x stake), so nothing here touches
// money, the save file, a sound or a screen.

#include <cstdint>

#include "rules/game_card.h"
#include "rules/game_manager.h"
#include "rules/game_player.h"

// Everything a round is made of, taken out of the engine and put back: the
// table, both players and the manager's round fields.
struct S_ROUND_STATE {
    std::int32_t pics[CARD_COUNT];
    std::int32_t floor[BADAK_SLOT_COUNT][BADAK_POS_COUNT];
    std::int32_t ppeokOwner[BADAK_SLOT_COUNT];
    S_JOKBO_INFO jokbo[JOKBO_COUNT];
    std::int32_t cursor;
    std::uint8_t outMonth[MONTH_COUNT];
    CGamePlayer players[PLAYER_COUNT];
    std::int32_t firstPlayer, current, dpiChoice;
    std::int32_t scoreSoundStep[PLAYER_COUNT];
    std::int32_t winDetail[MULTI_DETAIL_COUNT];
    std::int32_t winKwang, winTen, winLine, winPi, winGo;
    std::int32_t winRed, winBlue, winGrass, winBird;
    std::int32_t winPlayer, winScore, totalMultiWin, moneyMultiWin;
    S_PLAY_CARD played[PLAYED_CAPACITY];
    std::int32_t slotA, posA, slotB, flipTag, posB;
    std::int32_t take[2][TAKE_CAPACITY];
    std::int32_t stealCount;
    bool bombPlay, strongPlay, strongFlip;
    std::int32_t askKind;
    std::int32_t askArg[ASK_ARG_COUNT];
    std::int32_t gameResult, nagariCount, nagariMulti, pushMulti, attendMulti;
    std::int32_t kwangEffect, sweepFlag, turnEvent, aiCounter;

    static S_ROUND_STATE Capture();
    void Restore() const;
};

// The answers a player gives during a round.
class CRoundPolicy {
  public:
    virtual ~CRoundPolicy() = default;
    // Hand index of the card to play (any entry holding a tag 0..999).
    virtual int card(int player) = 0;
    // 0 or 1: the floor position to take for the take list holding the marker.
    virtual int select(int player, int list) = 0;
    // true: keep the September animal as a double junk.
    virtual bool doublePi(int player) = 0;
    // true: go on; asked only with cards left.
    virtual bool go(int player) = 0;
    // true: play on after a president in hand.
    virtual bool president(int player) = 0;
};

class CRoundSim {
  public:
    explicit CRoundSim(CRoundPolicy* policy) : policy_(policy) {}

    // Points won by each player in this round: event payments and the
    // settlement (score x money factor) of the winner.
    std::int64_t gain[PLAYER_COUNT] = {0, 0};
    // The winner, or -1 for a drawn round.
    int winner = -1;
    bool over = false;

    // A whole round from the shuffle to its end (the shuffle reads the wall clock).
    void playRound();
    // Entry points from the moments at which the table asks the computer.
    // At a turn check, after the hand summaries and the president question.
    void fromCard(int handIndex);
    // With a choice marker at the start of take list `list`.
    void fromSelect(int list, int answer);
    // With the September animal in a take list and its use not decided yet.
    void fromDoublePi(bool asPi);
    // When the mover reached the go threshold with cards left (settlement
    // fields evaluated, goScore set).
    void fromGo(bool go);
    // At a turn check whose president question is up (askKind cleared,
    // president score evaluated).
    void fromPresident(bool playOn);
    // At the start of the current player's turn.
    void fromTurnStart();

    // The hand kept in face order, fillers after the cards, played places
    // last, as the table keeps it.
    static void ArrangeHand(int player);

  private:
    CRoundPolicy* policy_;
    CGameManager* gm_ = CGameManager::GetInstance();
    CGameCard* card_ = CGameCard::GetInstance();
    int nextFiller_ = 900;

    void deal();
    void turnStart();
    void playChosenCard();
    void playFromHand(int handIndex);
    void playHandBonus(int p, int pos);
    void playCard(int p, int pos);
    void choices();
    void captures();
    void afterGo(bool go);
    void turnEnd();
    void winFixed(int score);
    void winNow();
    bool holdsSeptemberAnimal(int list) const;
};

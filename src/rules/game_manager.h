#pragma once
// The rules of a round: the two players, whose turn it is, the resolution of a
// played hand card and the flipped card against the floor, the take lists and
// steals, the special turn events and questions, scoring, settlement and the
// computer's decisions. It never draws or waits: the table asks for one step
// at a time.

#include <cstdint>

#include "rules/card.h"
#include "rules/game_card.h"
#include "rules/game_player.h"

class AppManager;

inline constexpr int PLAYER_COUNT = 2;
inline constexpr int PLAYER_USER = 0;
inline constexpr int PLAYER_COM = 1;
inline constexpr int PLAYED_CAPACITY = 8;
// A take list holds the whole played set and, at most, a whole floor slot, so
// no captured card can ever be dropped for want of room.
inline constexpr int TAKE_CAPACITY = PLAYED_CAPACITY + BADAK_POS_COUNT;
inline constexpr int ASK_ARG_COUNT = 6;
inline constexpr int GO_SCORE_MIN = 7;

// How the computer plays: by chance and a few fixed rules, by a good
// player's rules of thumb, or by searching the rest of the round.
enum AI_STRENGTH { AI_GENTLE = 0, AI_NORMAL = 1, AI_STRONG = 2 };
inline constexpr int AI_STRENGTH_COUNT = 3;

struct S_PLAY_CARD {
    std::int32_t tag;
    std::int32_t handIndex;
};

class CGameManager {
  public:
    static CGameManager* GetInstance();

    AppManager* app;
    CGameCard* card;
    CGamePlayer* players[PLAYER_COUNT];
    std::int32_t firstPlayer;
    std::int32_t current;
    std::int32_t dpiChoice;  // 0 not asked, 1 animal, 2 double junk
    std::int32_t scoreSoundStep[PLAYER_COUNT];

    // Settlement copy of the winner's evaluation.
    std::int32_t winDetail[MULTI_DETAIL_COUNT];
    std::int32_t winKwang, winTen, winLine, winPi;
    std::int32_t winGo;
    std::int32_t winRed, winBlue, winGrass, winBird;
    std::int32_t winPlayer;
    std::int32_t winScore;
    std::int32_t totalMultiWin;
    std::int32_t moneyMultiWin;

    // Per-play state.
    S_PLAY_CARD played[PLAYED_CAPACITY];
    std::int32_t slotA, posA;
    std::int32_t slotB, flipTag, posB;
    std::int32_t take[2][TAKE_CAPACITY];
    std::int32_t stealCount;
    bool bombPlay;
    bool strongPlay;
    bool strongFlip;

    std::int32_t askKind;
    std::int32_t askArg[ASK_ARG_COUNT];
    std::int32_t gameResult;
    std::int32_t nagariCount;
    std::int32_t nagariMulti, pushMulti, attendMulti;
    std::int32_t kwangEffect;
    std::int32_t sweepFlag;
    std::int32_t turnEvent;
    std::int32_t aiCounter;

    // Access and hand forwarding.
    // The hand forwarders are inline: the table and the turn ask them for every card it moves.
    CGamePlayer* get_player(int i) const { return validPlayer(i) ? players[i] : nullptr; }
    int playerOwnCountCard(int i) const {
        return validPlayer(i) ? players[i]->cplayer_get_own_card_count() : 0;
    }
    int playerOwnGetTag(int i, int handIndex) const {
        return validPlayer(i) ? players[i]->getOwnValue(handIndex, 0) : -1;
    }
    int playerOwnCardInfoGet(int i, int handIndex, int field) const {
        return validPlayer(i) ? players[i]->getOwnValue(handIndex, field) : -1;
    }
    int playerOwnSetTag(int i, int tag, int handIndex) {
        return validPlayer(i) ? players[i]->cplayer_set_tag_to_own(tag, handIndex) : -1;
    }
    void playerOwnRemoveTag(int i, int handIndex) {
        if (validPlayer(i)) players[i]->cplayer_remove_tag_to_own(handIndex);
    }
    void playerOwnCardInfoUpdate(int i);
    // Both hands, as the turn check asks: the same as updating player 0 and
    // then player 1, with one walk of the floor for the two.
    void playerOwnCardInfoUpdateBoth();
    int playerGainCountCard(int i, int type, bool weighted, int stopTag) const;
    int playerGainGetLastCardTag(int i, int type) const;
    int playerGainGetTag(int i, int type, int index) const;
    bool playerArrangecard(int i, int type);
    int get_index_stealable_card(int i, int type, int want) const;
    int set_steal_card_by_index(int i, int type, int index);
    void setTurnCnt();
    int getTurnCnt() const;
    int updatePlayerStat(int which);
    void setPresidentGo();
    int getEventScore(int e) const;
    // The bright-set code of a player's brights, for the bright effect and its
    // mark: 3, 4 or 5 brights, 2 for three that include the rain bright, 0
    // below three (and for an index that names no player).
    int get_kwang_eff_cnt(int player) const;
    std::int64_t getResultEventMoney(int e) const;
    std::int64_t setResultEvent(std::int64_t amount, int winner);

    // Questions.
    void pop_set_go(int goCount);
    void pop_set_president(int month);
    void pop_set_president_badak(int month);
    void pop_set_shake(int i, int handIndex);
    bool pop_set_select_card(int list);
    // The question record back to "nothing asked".
    void clearAsk();

    // Resolution steps.
    // Resets the per-play fields before a hand card is played.
    void resetPlay();
    bool isPlayShake(int i, int handIndex);
    void processPlayCard(int handIndex);
    void processPlayCard_Back(int flippedTag, bool lastCard);
    int set_play_result(bool lastCard);
    void play_result_to_get(int list, int slot, int pos);
    void play_result_to_badak(int list, int slot, bool bonusToFloor);
    int playerGainSetTag(int i, int tag, int pic, int type);
    void set_result_back_popup(int result);

    // The pile a captured tag is filed in: its catalogue type, or junk for the
    // September animal once it is kept as a double junk.
    int getGainType(int tag) const;
    // Files one captured tag for player i, counting a bonus card as one more
    // junk owed by the opponent; returns the pile index or -1.
    int gainTakenCard(int i, int tag);
    // After the captures: an empty floor while the mover still holds cards is a
    // sweep, worth one more junk. Returns true for a sweep.
    bool checkSweep();
    // Takes one junk card worth up to `want` from victim to getter; returns its
    // junk value, or -1 when the victim has nothing to give.
    int stealPi(int getter, int victim, int want);
    // Takes the owed junk (stealCount) from the opponent of the mover and
    // compacts the opponent's pile; returns the junk value taken.
    int stealOwedPi();

    // Scoring and settlement.
    bool isGoScore(int player, int score) const;
    void playerSetGoSelect(int score);
    int getPlayerGoCount(int player) const;
    void setWinScoreInfo(int player, int fixedScore);
    std::int64_t getGostopMoney() const;
    std::int64_t getPresidentMoney() const;
    int getNagariMulti() const;
    int getPushMulti(int n) const;
    void init_start();
    void setGameResult();

    // Computer opponent.
    int getAICard();
    int getAISelCard(int list);
    bool getAIDpi();
    bool getAIGo();
    bool getAIPresident();
    // The strength of the profile's option (gentle for a value out of range).
    int aiStrength() const;
    // The same decisions at a given strength for either player (the
    // tournament plays both sides): the five above are these for the
    // computer at aiStrength().
    int getAICardAt(int player, int strength);
    int getAISelCardAt(int player, int list, int strength);
    bool getAIDpiAt(int player, int strength);
    bool getAIGoAt(int player, int strength);
    bool getAIPresidentAt(int player, int strength);
    // The seed of one strong search: the second and the counter, as for the
    // gentle computer's draws, without touching the shared generator.
    std::uint64_t aiSearchSeed();

  private:
    CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    CGamePlayer* mover() const { return players[current]; }
    int opponentOf(int i) const { return (i + 1) % PLAYER_COUNT; }
    bool validPlayer(int i) const { return i >= 0 && i < PLAYER_COUNT; }
    void appendTake(int list, int tag);
    void reseedAI();
    std::int64_t pointStake() const;
    static AppManager* connectProfile();

    CGamePlayer playerStore[PLAYER_COUNT];
};

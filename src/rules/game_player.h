#pragma once
// One player's side of a round: the hand with its per-card summary, the four
// capture piles, the score parts, the go / shake / ppeok counters and the
// factors of the last evaluation.

#include <cstdint>

#include "rules/card.h"

inline constexpr int OWN_CAPACITY = 10;
inline constexpr int GAIN_KWANG_CAPACITY = 5;
inline constexpr int GAIN_TEN_CAPACITY = 10;
inline constexpr int GAIN_LINE_CAPACITY = 10;
inline constexpr int GAIN_PI_CAPACITY = 28;
inline constexpr int MULTI_DETAIL_COUNT = 8;

struct S_OWN_CARD {
    std::int32_t tag;        // -1 never filled, 1000 played, 51..999 bomb filler
    std::int32_t sameMonth;  // hand cards of this month, itself included
    std::int32_t destSlot;   // floor slot of this month, -1 none
    std::int32_t kind;       // OWN_KIND
};

struct S_GAIN_CARD {
    std::int32_t tag;    // -1 empty
    std::int32_t value;  // catalogue value it was captured with (junk count for junk)
};

class CGamePlayer {
  public:
    CGamePlayer();

    S_OWN_CARD own[OWN_CAPACITY];
    S_GAIN_CARD gainKwang[GAIN_KWANG_CAPACITY];
    S_GAIN_CARD gainTen[GAIN_TEN_CAPACITY];
    S_GAIN_CARD gainLine[GAIN_LINE_CAPACITY];
    S_GAIN_CARD gainPi[GAIN_PI_CAPACITY];
    std::int32_t scoreKwang, cntKwang;
    std::int32_t scoreTen, cntTen;
    std::int32_t scoreLine, cntLine;
    std::int32_t scorePi, cntPi;
    std::int32_t bonusRed, bonusBlue, bonusGrass;
    std::int32_t bonusBird;
    std::int32_t ownCount;
    std::int32_t goScore;
    std::int32_t score;
    std::int32_t goCount;
    std::int32_t shakeCount;
    std::int32_t ppeokCount;
    std::int32_t ppeokStreak;
    std::int32_t turnCount;
    std::int32_t presidentMulti;
    bool bakMark[4];
    std::int32_t multiDetail[MULTI_DETAIL_COUNT];
    std::int32_t totalMulti;
    std::int32_t moneyMulti;

    // Storage and hand.
    bool init();
    int cplayer_set_tag_to_own(int tag, int index);
    void cplayer_remove_tag_to_own(int index);
    int cplayer_get_own_card_count() const { return ownCount; }
    // Asked for every played card and every shake check: inline.
    int getOwnValue(int index, int field) const {
        if (index < 0 || index >= OWN_CAPACITY) return -1;
        switch (field) {
            case 0:
                return own[index].tag;
            case 1:
                return own[index].sameMonth;
            case 2:
                return own[index].destSlot;
            case 3:
                return own[index].kind;
            default:
                return -1;
        }
    }
    int getGainValue(int type, int index, int field) const;
    int getPiTag(int index) const;
    int insert_card_kwang(int tag, int value);
    int insert_card_ten(int tag, int value);
    int insert_card_line(int tag, int value);
    int insert_card_pi(int tag, int value);
    bool arrangeCard(int type);
    int get_last_tag(int type) const;

    // Counting.
    int get_pi_count(bool weighted, int stopTag) const;
    int _get_count_getcard(int type, bool weighted, int stopTag) const;
    int getOwnTypeCnt(int type) const;
    int getOwnClassCnt(int set) const;

    // Stealing.
    int get_index_player_stealable_card(int type, int want) const;
    int getCheckCardIndex(int type) const;
    int getCheckCardIndexFromPi(int want) const;
    int set_player_steal_card_by_index(int type, int index);

    // Hand summary; returns the president month reported by this call, or -1.
    int cplayer_set_card_info(bool isCurrent);
    // The same, for a caller that has just brought the floor's month index up
    // to date (CGameCard::refresh_month_index) and summarises several hands
    // against that floor.
    int cplayer_set_card_info_indexed(bool isCurrent);

    // Scores.
    int get_eff_gwang() const;
    int get_score_gwang();
    int get_score_ten();
    int get_score_line();
    int get_score_pi();
    int get_game_score();
    int get_score_by_type(int type);
    void set_game_multi(CGamePlayer* opponent, int score, int nagariMulti, int pushMulti, int attendMulti);
    int get_game_multi_detail(int index) const;

    // Number of filled entries of a pile (0 for an unknown type).
    int countGain(int type) const;

  private:
    // Inline: every capture, steal and count goes through them.
    S_GAIN_CARD* pile(int type) {
        return const_cast<S_GAIN_CARD*>(static_cast<const CGamePlayer*>(this)->pile(type));
    }
    const S_GAIN_CARD* pile(int type) const {
        switch (type) {
            case TYPE_KWANG:
                return gainKwang;
            case TYPE_TEN:
                return gainTen;
            case TYPE_LINE:
                return gainLine;
            case TYPE_PI:
                return gainPi;
            default:
                return nullptr;
        }
    }
    static int capacity(int type) {
        switch (type) {
            case TYPE_KWANG:
                return GAIN_KWANG_CAPACITY;
            case TYPE_TEN:
                return GAIN_TEN_CAPACITY;
            case TYPE_LINE:
                return GAIN_LINE_CAPACITY;
            case TYPE_PI:
                return GAIN_PI_CAPACITY;
            default:
                return 0;
        }
    }
    int insertCard(int type, int tag, int value);
};

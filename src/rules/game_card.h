#pragma once
// Everything on the table that belongs to no player: the shuffled deck and the
// draw cursor into it, the twelve floor slots, who stacked a ppeok where, the
// tracking of the four special sets and the months already captured.

#include <cstdint>

#include "rules/card.h"

inline constexpr int BADAK_SLOT_COUNT = 12;
inline constexpr int BADAK_POS_COUNT = 8;

struct S_JOKBO_INFO {
    std::int32_t state;    // 0 untouched, 1 one owner so far, -2 both took, 2 / -1 announced
    std::int32_t owner;    // player index of the first taker
    std::int32_t count;    // cards of the set taken by owner
    std::int32_t pending;  // effect to show: 1 two taken, 2 complete, 0 shown
};

class CGameCard {
  public:
    static CGameCard* GetInstance() {
        static CGameCard instance;
        return &instance;
    }

    std::int32_t pics[CARD_COUNT];
    std::int32_t floor[BADAK_SLOT_COUNT][BADAK_POS_COUNT];
    std::int32_t ppeokOwner[BADAK_SLOT_COUNT];
    S_JOKBO_INFO jokbo[JOKBO_COUNT];
    std::int32_t cursor;
    std::uint8_t outMonth[MONTH_COUNT];
    std::int32_t shuffleCount;

    void init_game();
    void suffle_card();

    // Called for every card of every hand and slot at each turn check: kept
    // inline.
    int get_pic_by_tag(int tag) const { return isRealTag(tag) ? pics[tag] : NO_CARD; }
    bool isBonusCard(int tag) const { return isBonusPic(get_pic_by_tag(tag)); }

    int move_card_cursor();

    int get_empty_badak() const;
    int get_empty_badak_array(int slot) const;
    int set_tag_to_badak(int tag, int slot);
    int get_tag_on_badak(int slot, int pos) const {
        return (slot >= 0 && slot < BADAK_SLOT_COUNT && pos >= 0 && pos < BADAK_POS_COUNT) ? floor[slot][pos]
                                                                                           : NO_CARD;
    }
    int get_pic_on_badak(int slot, int pos) const { return get_pic_by_tag(get_tag_on_badak(slot, pos)); }
    int remove_tag_on_badak(int slot, int pos) {
        if (slot < 0 || slot >= BADAK_SLOT_COUNT || pos < 0 || pos >= BADAK_POS_COUNT) return NO_CARD;
        const int tag = floor[slot][pos];
        floor[slot][pos] = NO_CARD;
        return tag;
    }
    int get_count_badak_pos_card(int slot) const;
    // Asked for the months a hand holds twice at every turn check: inline.
    int get_count_badak_pos_card_except_bonus(int slot) const {
        if (slot < 0 || slot >= BADAK_SLOT_COUNT) return 0;
        int count = 0;
        for (int tag : floor[slot]) count += isMonthPic(get_pic_by_tag(tag)) ? 1 : 0;
        return count;
    }
    int get_dest_badak(int tag, bool allowEmpty, int exceptSlot) const;
    // The slot whose bottom card is of the month (0..11), or -1: what
    // get_dest_badak gives for a card of that month without an empty slot or
    // an exception. For callers that look up a whole hand at once, after one
    // refresh_month_index().
    int month_slot_indexed(int month) const { return monthSlot_[month]; }
    // Brings the month-to-slot index up to date with the floor: one walk
    // over the bottom row.
    void refresh_month_index() const;
    bool isClean() const;
    void set_arrange_badak_blank();
    int move_badak_card(int slot, int fromSlot);

    void set_out_card_unit(int pic);
    bool is_out_card_unit(int pic) const;

    void setJokboInfo(int player, int type, int value);

  private:
    CGameCard();

    // The month-to-slot index: for each month the first slot whose bottom
    // card is of that month, so that finding the slots of a whole hand walks
    // the floor once instead of once per card.
    // The floor and the deck are open fields that the table and the tests
    // also write directly, so the index is rebuilt from the bottom row at
    // every use: that costs no more than checking whether it is still
    // current would.
    mutable std::int32_t monthSlot_[MONTH_COUNT];
};

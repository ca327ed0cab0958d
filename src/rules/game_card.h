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
    static CGameCard* GetInstance();

    std::int32_t pics[CARD_COUNT];
    std::int32_t floor[BADAK_SLOT_COUNT][BADAK_POS_COUNT];
    std::int32_t ppeokOwner[BADAK_SLOT_COUNT];
    S_JOKBO_INFO jokbo[JOKBO_COUNT];
    std::int32_t cursor;
    std::uint8_t outMonth[MONTH_COUNT];
    std::int32_t shuffleCount;

    void init_game();
    void suffle_card();

    int get_pic_by_tag(int tag) const;
    bool isBonusCard(int tag) const;

    int move_card_cursor();

    int get_empty_badak() const;
    int get_empty_badak_array(int slot) const;
    int set_tag_to_badak(int tag, int slot);
    int get_tag_on_badak(int slot, int pos) const;
    int get_pic_on_badak(int slot, int pos) const;
    int remove_tag_on_badak(int slot, int pos);
    int get_count_badak_pos_card(int slot) const;
    int get_count_badak_pos_card_except_bonus(int slot) const;
    int get_dest_badak(int tag, bool allowEmpty, int exceptSlot) const;
    bool isClean() const;
    void set_arrange_badak_blank();
    int move_badak_card(int slot, int fromSlot);

    void set_out_card_unit(int pic);
    bool is_out_card_unit(int pic) const;

    void setJokboInfo(int player, int type, int value);

  private:
    CGameCard();
};

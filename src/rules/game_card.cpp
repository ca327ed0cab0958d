#include "rules/game_card.h"

namespace {
bool validSlot(int slot) {
    return slot >= 0 && slot < BADAK_SLOT_COUNT;
}
int monthOfPic(int pic) {
    return isMonthPic(pic) ? pic / 4 : -1;
}
}  // namespace

// Zero-filled like the rest of static storage; a round starts with init_game.
CGameCard::CGameCard()
    : pics{}, floor{}, ppeokOwner{}, jokbo{}, cursor(0), outMonth{}, shuffleCount(0), monthSlot_{} {}

void CGameCard::init_game() {
    for (auto& slot : floor) {
        for (auto& place : slot) place = NO_CARD;
    }
    for (auto& owner : ppeokOwner) owner = -1;
    for (auto& record : jokbo) record = S_JOKBO_INFO{0, 0, 0, 0};
    for (auto& month : outMonth) month = 0;
    cursor = CARD_COUNT - 1;
    suffle_card();
}

int CGameCard::move_card_cursor() {
    // An exhausted pile yields no card instead of walking below the deck.
    if (cursor < 0) return NO_CARD;
    return cursor--;
}

int CGameCard::get_empty_badak() const {
    for (int slot = 0; slot < BADAK_SLOT_COUNT; ++slot) {
        if (floor[slot][0] == NO_CARD) return slot;
    }
    return -1;
}

int CGameCard::get_empty_badak_array(int slot) const {
    if (!validSlot(slot)) return -1;
    for (int pos = 0; pos < BADAK_POS_COUNT; ++pos) {
        if (floor[slot][pos] == NO_CARD) return pos;
    }
    return -1;
}

int CGameCard::set_tag_to_badak(int tag, int slot) {
    if (slot < 0) {
        const int empty = get_empty_badak();
        if (empty < 0) return -1;
        floor[empty][0] = tag;
        return empty;
    }
    const int pos = get_empty_badak_array(slot);
    if (pos < 0) return -1;
    floor[slot][pos] = tag;
    return pos;
}

int CGameCard::get_count_badak_pos_card(int slot) const {
    if (!validSlot(slot)) return 0;
    int count = 0;
    for (int tag : floor[slot]) {
        if (tag != NO_CARD) ++count;
    }
    return count;
}

void CGameCard::refresh_month_index() const {
    for (auto& slot : monthSlot_) slot = -1;
    // From the last slot to the first, so that the first slot of a month wins
    // (two slots share a month only for a moment while the floor is dealt).
    for (int slot = BADAK_SLOT_COUNT - 1; slot >= 0; --slot) {
        const int pic = get_pic_by_tag(floor[slot][0]);
        if (isMonthPic(pic)) monthSlot_[pic >> 2] = slot;
    }
}

int CGameCard::get_dest_badak(int tag, bool allowEmpty, int exceptSlot) const {
    const int month = monthOfPic(get_pic_by_tag(tag));
    if (month < 0) return -1;
    // The first slot of the month other than the exception, else the first
    // empty one other than it: one walk over the bottom row for one card.
    // (Only while the floor is being dealt can a later slot hold the month too.)
    int empty = -1;
    for (int slot = 0; slot < BADAK_SLOT_COUNT; ++slot) {
        if (slot == exceptSlot) continue;
        const int bottom = floor[slot][0];
        if (bottom == NO_CARD) {
            if (empty < 0) empty = slot;
        } else if (monthOfPic(get_pic_by_tag(bottom)) == month) {
            return slot;
        }
    }
    return allowEmpty ? empty : -1;
}

bool CGameCard::isClean() const {
    for (const auto& slot : floor) {
        for (int tag : slot) {
            if (tag != NO_CARD) return false;
        }
    }
    return true;
}

void CGameCard::set_arrange_badak_blank() {
    for (auto& slot : floor) {
        if (slot[0] == NO_CARD && slot[1] != NO_CARD) {
            slot[0] = slot[1];
            slot[1] = NO_CARD;
        }
    }
}

int CGameCard::move_badak_card(int slot, int fromSlot) {
    if (!validSlot(slot) || !validSlot(fromSlot)) return -1;
    for (int pos = 1; pos <= 3; ++pos) {
        if (floor[slot][pos] == NO_CARD) {
            floor[slot][pos] = floor[fromSlot][0];
            floor[fromSlot][0] = NO_CARD;
            return pos;
        }
    }
    return -1;
}

void CGameCard::set_out_card_unit(int pic) {
    if (isMonthPic(pic)) outMonth[pic / 4] = 1;
}

bool CGameCard::is_out_card_unit(int pic) const {
    return isMonthPic(pic) && outMonth[pic / 4] != 0;
}

void CGameCard::setJokboInfo(int player, int type, int value) {
    int set = -1;
    if (type == TYPE_TEN && value == TEN_BIRD) {
        set = JOKBO_BIRD;
    } else if (type == TYPE_LINE) {
        if (value == 1) set = JOKBO_RED;
        if (value == 2) set = JOKBO_BLUE;
        if (value == 3) set = JOKBO_GRASS;
    }
    if (set < 0) return;
    S_JOKBO_INFO& record = jokbo[set];
    if (record.state == 0) {
        record.owner = player;
        record.state = 1;
    } else if (record.state == 1 && record.owner != player) {
        record.state = -2;
        return;
    } else if (record.state != 1) {
        return;
    }
    record.count += 1;
    if (record.count == 2) record.pending = 1;
    if (record.count == 3) record.pending = 2;
}

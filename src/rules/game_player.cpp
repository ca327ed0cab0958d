/*
 * Keeps one player's hand and four piles of won cards, and answers the questions that scoring,
 * stealing and turn checks ask of them. Cards enter a pile at its first empty place, and a theft
 * empties a place without moving the others, so piles may have gaps until arrangeCard closes them.
 * The hand works alike: a played card leaves a PLAYED_TAG mark, and ownCount follows the cards
 * really held. After the hand or the floor changes, the hand summary must run again, since the
 * month count, floor slot and kind stored with each hand card are derived from both.
 */
#include "rules/game_player.h"

#include "rules/game_card.h"

namespace {
constexpr S_GAIN_CARD EMPTY_GAIN{NO_CARD, 0};
}  // namespace

CGamePlayer::CGamePlayer() {
    // The factors are evaluated before every use and survive a round start;
    // a new player starts neutral.
    for (auto& factor : multiDetail) factor = 1;
    init();
}

// Clears everything that belongs to one round. multiDetail is left alone, so the factors of the
// last round can still be read after a new one starts.
bool CGamePlayer::init() {
    for (auto& entry : own) entry = S_OWN_CARD{NO_CARD, 0, 0, 0};
    for (auto& entry : gainKwang) entry = EMPTY_GAIN;
    for (auto& entry : gainTen) entry = EMPTY_GAIN;
    for (auto& entry : gainLine) entry = EMPTY_GAIN;
    for (auto& entry : gainPi) entry = EMPTY_GAIN;
    scoreKwang = cntKwang = scoreTen = cntTen = scoreLine = cntLine = scorePi = cntPi = 0;
    bonusRed = bonusBlue = bonusGrass = bonusBird = 0;
    ownCount = goScore = score = goCount = shakeCount = ppeokCount = ppeokStreak = turnCount = 0;
    presidentMulti = 0;
    for (auto& mark : bakMark) mark = false;
    totalMulti = 1;
    moneyMulti = 1;
    return true;
}

// A negative index appends at ownCount, which is the first free place only while the hand has no
// gaps. The target must be empty: the count goes up for a real or filler tag without regard to
// what stood there. Returns the place used, or -1 outside the hand.
int CGamePlayer::cplayer_set_tag_to_own(int tag, int index) {
    if (index < 0) index = ownCount;
    if (index < 0 || index >= OWN_CAPACITY) return -1;
    own[index].tag = tag;
    if (tag >= 0 && tag <= FILLER_TAG_LAST) ownCount += 1;
    return index;
}

void CGamePlayer::cplayer_remove_tag_to_own(int index) {
    if (index < 0 || index >= OWN_CAPACITY) return;
    const bool held = own[index].tag >= 0 && own[index].tag <= FILLER_TAG_LAST;
    // The place is marked and not closed, so the other cards keep the hand indices that a played
    // set refers to.
    own[index] = S_OWN_CARD{PLAYED_TAG, -1, -1, -1};
    // Emptying a place that held nothing must not make the count drift.
    if (held) ownCount -= 1;
}

int CGamePlayer::getGainValue(int type, int index, int field) const {
    const S_GAIN_CARD* cards = pile(type);
    if (!cards || index < 0 || index >= capacity(type)) return -1;
    if (field == 0) return cards[index].tag;
    if (field == 1) return cards[index].value;
    return -1;
}

int CGamePlayer::getPiTag(int index) const {
    return getGainValue(TYPE_PI, index, 0);
}

// Takes the first empty place, so a card won after a theft may land in the gap and not at the end.
// A full pile or unknown type gives -1 and changes nothing.
int CGamePlayer::insertCard(int type, int tag, int value) {
    S_GAIN_CARD* cards = pile(type);
    if (!cards) return -1;
    for (int i = 0; i < capacity(type); ++i) {
        if (cards[i].tag == NO_CARD) {
            cards[i] = S_GAIN_CARD{tag, value};
            return i;
        }
    }
    return -1;
}

int CGamePlayer::insert_card_kwang(int tag, int value) {
    return insertCard(TYPE_KWANG, tag, value);
}
int CGamePlayer::insert_card_ten(int tag, int value) {
    return insertCard(TYPE_TEN, tag, value);
}
int CGamePlayer::insert_card_line(int tag, int value) {
    return insertCard(TYPE_LINE, tag, value);
}
int CGamePlayer::insert_card_pi(int tag, int value) {
    return insertCard(TYPE_PI, tag, value);
}

// Cards at places 0 and 2 of a pile end up at 0 and 1: the one at 2 is copied down and its old
// place emptied. The result tells whether any card changed place.
bool CGamePlayer::arrangeCard(int type) {
    S_GAIN_CARD* cards = pile(type);
    if (!cards) return false;
    const int cap = capacity(type);
    // The cards close up in their order; a place a card left becomes empty,
    // and empty places with nothing after them stay as they are.
    bool moved = false;
    int next = 0;
    for (int i = 0; i < cap; ++i) {
        if (cards[i].tag == NO_CARD) continue;
        if (i != next) {
            cards[next] = cards[i];
            cards[i] = EMPTY_GAIN;
            moved = true;
        }
        ++next;
    }
    return moved;
}

// Stops at the first gap, so on a pile that has not been closed up it returns the card before the
// gap and not the last one.
int CGamePlayer::get_last_tag(int type) const {
    const S_GAIN_CARD* cards = pile(type);
    if (!cards) return NO_CARD;
    int last = NO_CARD;
    for (int i = 0; i < capacity(type) && cards[i].tag != NO_CARD; ++i) last = cards[i].tag;
    return last;
}

int CGamePlayer::countGain(int type) const {
    const S_GAIN_CARD* cards = pile(type);
    if (!cards) return 0;
    int count = 0;
    for (int i = 0; i < capacity(type); ++i) {
        if (cards[i].tag != NO_CARD) ++count;
    }
    return count;
}

// Weighted adds junk values, unweighted counts cards. With a stop tag the count ends after that
// card: for values 1, 2, 1 and the second card as stop, the results are 3 and 2. A stop tag that
// is not in the pile gives the whole total.
int CGamePlayer::get_pi_count(bool weighted, int stopTag) const {
    if (stopTag < 0) {
        // The whole pile, as every score evaluation asks: no early stop.
        int total = 0;
        if (weighted) {
            for (const auto& entry : gainPi) total += entry.tag != NO_CARD ? entry.value : 0;
        } else {
            for (const auto& entry : gainPi) total += entry.tag != NO_CARD ? 1 : 0;
        }
        return total;
    }
    int total = 0;
    for (const auto& entry : gainPi) {
        if (entry.tag != NO_CARD) total += weighted ? entry.value : 1;
        if (stopTag >= 0 && entry.tag == stopTag) break;
    }
    return total;
}

// Weighting matters for junk only; in the other piles each card counts as one.
int CGamePlayer::_get_count_getcard(int type, bool weighted, int stopTag) const {
    if (type == TYPE_PI) return get_pi_count(weighted, stopTag);
    const S_GAIN_CARD* cards = pile(type);
    if (!cards) return 0;
    int count = 0;
    for (int i = 0; i < capacity(type); ++i) {
        if (cards[i].tag != NO_CARD) ++count;
        if (stopTag >= 0 && cards[i].tag == stopTag) break;
    }
    return count;
}

int CGamePlayer::getOwnTypeCnt(int type) const {
    const CGameCard* deck = CGameCard::GetInstance();
    int count = 0;
    for (const auto& entry : own) {
        // The tag is checked first because empty, played and filler places have no entry to look
        // up in CARD_INFO.
        if (isRealTag(entry.tag) && CARD_INFO[deck->get_pic_by_tag(entry.tag)].type == type) ++count;
    }
    return count;
}

int CGamePlayer::getOwnClassCnt(int set) const {
    if (set < 0 || set >= JOKBO_COUNT) return 0;
    const CGameCard* deck = CGameCard::GetInstance();
    int count = 0;
    for (const auto& entry : own) {
        if (isRealTag(entry.tag) && jokboOfPic(deck->get_pic_by_tag(entry.tag)) == set) ++count;
    }
    return count;
}

int CGamePlayer::get_index_player_stealable_card(int type, int want) const {
    if (type == TYPE_PI) return getCheckCardIndexFromPi(want);
    return getCheckCardIndex(type);
}

// Takes the card at the highest occupied place. Junk is refused here because its choice depends on
// how much is owed.
int CGamePlayer::getCheckCardIndex(int type) const {
    if (type == TYPE_PI) return -1;
    const S_GAIN_CARD* cards = pile(type);
    if (!cards) return -1;
    for (int i = capacity(type) - 1; i >= 0; --i) {
        if (cards[i].tag != NO_CARD) return i;
    }
    return -1;
}

// Picks the most valuable junk that does not exceed what is wanted, and failing that the cheapest
// that does. Wanting 2 from a single and a triple gives the single; wanting 1 from a double and a
// triple gives the double. Among equal values the one furthest back goes, since later places
// overwrite earlier ones.
int CGamePlayer::getCheckCardIndexFromPi(int want) const {
    if (want < 1) return -1;
    int single = -1, twin = -1, triple = -1;
    for (int i = 0; i < GAIN_PI_CAPACITY; ++i) {
        if (gainPi[i].tag == NO_CARD) continue;
        if (gainPi[i].value == 1) single = i;
        if (gainPi[i].value == 2) twin = i;
        if (gainPi[i].value == 3) triple = i;
    }
    if (triple >= 0 && want >= 3) return triple;
    if (twin >= 0 && want >= 2) return twin;
    if (single >= 0) return single;
    if (twin >= 0) return twin;
    return triple;
}

// Hands the tag to the caller, who now has to file the card elsewhere, and leaves a gap. An empty
// place returns NO_CARD.
int CGamePlayer::set_player_steal_card_by_index(int type, int index) {
    S_GAIN_CARD* cards = pile(type);
    if (!cards || index < 0 || index >= capacity(type)) return -1;
    const int tag = cards[index].tag;
    cards[index] = EMPTY_GAIN;
    return tag;
}

// The month index must match the floor before the summary reads slots from it. When both hands are
// summarised, one refresh serves both, and the indexed variant can then be called for each.
int CGamePlayer::cplayer_set_card_info(bool isCurrent) {
    CGameCard::GetInstance()->refresh_month_index();
    return cplayer_set_card_info_indexed(isCurrent);
}

// Fills in month count, floor slot and kind for each hand card. Returns the month (0 to 11) of a
// newly found set of four, or -1; with isCurrent false no set is reported or marked.
int CGamePlayer::cplayer_set_card_info_indexed(bool isCurrent) {
    const CGameCard* deck = CGameCard::GetInstance();
    // Both hands are summarised at every turn check, so this stays lean: the
    // hand's month counts live in four bits each of one word (a hand holds
    // at most ten entries, so no count spills into its neighbour), and the
    // entries without a month face count under a thirteenth month that is
    // cleared before anything reads it.
    constexpr std::uint32_t NO_MONTH_SHIFT = MONTH_COUNT * 4;
    std::uint64_t counts = 0;
    std::uint32_t shiftOf[OWN_CAPACITY];
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        const int pic = deck->get_pic_by_tag(own[i].tag);
        const std::uint32_t shift =
            isMonthPic(pic) ? static_cast<std::uint32_t>(pic >> 2) * 4 : NO_MONTH_SHIFT;
        shiftOf[i] = shift;
        // Two cards with pictures 8 and 10 both have month 2 and shift 8, so 256 is added twice
        // and the four bits at shift 8 read 2.
        counts += std::uint64_t{1} << shift;
    }
    // With the thirteenth month cleared, entries without a month face read a count of 0 below.
    counts &= (std::uint64_t{1} << NO_MONTH_SHIFT) - 1;

    // A month held twice asks for its floor count once for both cards.
    std::uint32_t floorCounted = 0;
    int floorCount[MONTH_COUNT];
    int reported = -1;
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        S_OWN_CARD& entry = own[i];
        const std::uint32_t shift = shiftOf[i];
        const int same = static_cast<int>((counts >> shift) & 0xF);
        entry.sameMonth = same;
        if (shift == NO_MONTH_SHIFT) {
            // No month face: an empty or played place keeps its kind.
            const int tag = entry.tag;
            if (tag == NO_CARD || tag == PLAYED_TAG) continue;
            if (isFillerTag(tag)) {
                entry.kind = OWN_FILLER;
            } else {
                entry.kind = isBonusPic(deck->get_pic_by_tag(tag)) ? OWN_BONUS : OWN_NORMAL;
            }
            continue;
        }
        const int month = static_cast<int>(shift >> 2);
        entry.destSlot = deck->month_slot_indexed(month);
        // Only a pair needs the floor count. For the other months floorCount stays unset, so it
        // may be read only after the test for same == 2.
        if (same == 2 && !(floorCounted & (1u << month))) {
            floorCounted |= 1u << month;
            floorCount[month] = deck->get_count_badak_pos_card_except_bonus(entry.destSlot);
        }
        if (same == 1) {
            entry.kind = OWN_NORMAL;
        } else if (same == 3 || (same == 2 && floorCount[month] == 2)) {
            entry.kind = OWN_BOMB;
        } else if (same != 4) {
            entry.kind = OWN_NORMAL;
        } else if (isCurrent && entry.kind != OWN_PRESIDENT) {
            // A month already marked 3 is never reported again this round.
            if (reported < 0) {
                entry.kind = OWN_PRESIDENT;
                reported = month;
            } else {
                // The other three cards of the reported month get the same mark. A second set of
                // four in the same hand gets OWN_PRESIDENT_OTHER, which the test above does not
                // skip, so a later call can still report it.
                entry.kind = (month == reported) ? OWN_PRESIDENT : OWN_PRESIDENT_OTHER;
            }
        }
    }
    return reported;
}

// The normal computer: a good player's rules of thumb. Take what scores most,
// keep a set going and deny the opponent the card that would complete one,
// weigh the chance of a ppeok and a ttadak by the unseen cards of the month,
// let a card go to the floor only when it gives the opponent little, keep the
// September animal as double junk unless it makes the fifth animal, and go
// only while the opponent is far from seven points.

#include <algorithm>

#include "rules/game_ai.h"
#include "rules/game_manager.h"

namespace game_ai {
namespace {

CGameManager* Gm() {
    return CGameManager::GetInstance();
}
CGameCard* Deck() {
    return CGameCard::GetInstance();
}

// The set a face belongs to, or -1.
int SetOf(int pic) {
    if (!isMonthPic(pic)) return -1;
    const S_CARD_INFO info = CARD_INFO[pic];
    if (info.type == TYPE_TEN && info.value == TEN_BIRD) return JOKBO_BIRD;
    if (info.type == TYPE_LINE && info.value >= 1 && info.value <= 3) return info.value - 1;
    return -1;
}

// Cards of the month that the player cannot see: not in their hand, not on
// the floor, not in a capture pile.
int UnseenOfMonth(int player, int month) {
    const CGameManager* gm = Gm();
    const CGameCard* deck = Deck();
    int seen = 0;
    auto count = [&](int tag) {
        const int pic = deck->get_pic_by_tag(tag);
        if (isMonthPic(pic) && pic / 4 == month) ++seen;
    };
    for (const S_OWN_CARD& e : gm->players[player]->own) count(e.tag);
    for (const auto& slot : deck->floor) {
        for (int tag : slot) count(tag);
    }
    for (const CGamePlayer* pl : gm->players) {
        for (const S_GAIN_CARD& g : pl->gainKwang) count(g.tag);
        for (const S_GAIN_CARD& g : pl->gainTen) count(g.tag);
        for (const S_GAIN_CARD& g : pl->gainLine) count(g.tag);
        for (const S_GAIN_CARD& g : pl->gainPi) count(g.tag);
    }
    return std::max(0, 4 - seen);
}

int UnseenTotal(int player) {
    const CGameManager* gm = Gm();
    const int other = (player + 1) % PLAYER_COUNT;
    return std::max(1, gm->players[other]->ownCount + Deck()->cursor + 1);
}

double WorthOnSlot(int player, int slot, int pos) {
    return CardWorth(player, Deck()->get_pic_on_badak(slot, pos));
}

}  // namespace

double CardWorth(int player, int pic) {
    if (pic < 0 || pic >= CARD_COUNT) return 0;
    const CGameManager* gm = Gm();
    const CGamePlayer* me = gm->players[player];
    const CGamePlayer* opp = gm->players[(player + 1) % PLAYER_COUNT];
    const S_CARD_INFO info = CARD_INFO[pic];
    double w = 0;
    switch (info.type) {
        case TYPE_KWANG:
            w = info.value == KWANG_RAIN ? 3.0 : 5.0;
            if (me->countGain(TYPE_KWANG) >= 2) w += 2.0;
            if (opp->countGain(TYPE_KWANG) >= 2) w += 2.0;  // the third would be theirs
            break;
        case TYPE_TEN:
            w = info.value == 0 ? 2.0 : 3.0;
            if (me->countGain(TYPE_TEN) >= 4) w += 1.0;
            break;
        case TYPE_LINE:
            w = info.value == 0 ? 1.5 : 3.0;
            if (me->countGain(TYPE_LINE) >= 4) w += 1.0;
            break;
        default:
            w = info.value;
            if (me->cntPi >= 7) w *= 1.5;
            break;
    }
    const int set = SetOf(pic);
    if (set >= 0) {
        const S_JOKBO_INFO& j = Deck()->jokbo[set];
        const bool alive = j.state == 0 || j.state == 1;
        if (alive && j.owner == player && j.state == 1) w += j.count >= 2 ? 4.0 : 1.0;
        if (alive && j.state == 1 && j.owner != player) w += j.count >= 2 ? 4.0 : 1.0;  // denial
    }
    return w;
}

int NormalCard(int player) {
    const CGameManager* gm = Gm();
    const CGameCard* deck = Deck();
    const CGamePlayer* me = gm->players[player];
    const double unseenTotal = UnseenTotal(player);
    int best = -1;
    double bestScore = -1e9;
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        const S_OWN_CARD& e = me->own[i];
        if (e.tag < 0 || e.tag > FILLER_TAG_LAST) continue;
        double s = 0;
        if (e.kind == OWN_BONUS) {
            s = 100;  // a free capture and a new card
        } else if (e.kind == OWN_FILLER) {
            s = 0.3;  // a flip that gives nothing away
        } else {
            const int pic = deck->get_pic_by_tag(e.tag);
            const int month = pic / 4;
            const double own = CardWorth(player, pic);
            const int slot = e.destSlot;
            const int n = deck->get_count_badak_pos_card_except_bonus(slot);
            const double unseen = UnseenOfMonth(player, month);
            if (e.kind == OWN_BOMB) {
                s = 20 + own * e.sameMonth;
                for (int pos = 0; pos < BADAK_POS_COUNT; ++pos) s += WorthOnSlot(player, slot, pos);
            } else if (slot < 0) {
                // Left on the floor: the opponent may take it with a card of
                // the month, unless none is left to take it with.
                if (e.sameMonth >= 2) {
                    s = -0.3 * own;
                } else {
                    s = -0.7 * own * std::min(1.0, unseen / 2.0);
                    if (unseen == 0) s = -0.05;
                }
                // One card of the month still unseen could flip onto it: a jjok.
                if (unseen > 0) s += 2.0 * unseen / unseenTotal;
            } else if (n == 1) {
                s = own + WorthOnSlot(player, slot, 0);
                // The flip of the month stacks all three: a ppeok.
                s -= (unseen / unseenTotal) * (s + 2.0);
            } else if (n == 2) {
                s = own + std::max(WorthOnSlot(player, slot, 0), WorthOnSlot(player, slot, 1));
                // The last card of the month flipped onto it: a ttadak.
                if (unseen > 0) s += (unseen / unseenTotal) * 4.0;
            } else if (n >= 3) {
                s = own + 2.0;
                for (int pos = 0; pos < BADAK_POS_COUNT; ++pos) s += WorthOnSlot(player, slot, pos);
            }
        }
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    return best < 0 ? 0 : best;
}

int NormalSelect(int player, int list) {
    const CGameManager* gm = Gm();
    const int slot = list == 0 ? gm->slotA : gm->slotB;
    return WorthOnSlot(player, slot, 0) > WorthOnSlot(player, slot, 1) ? 0 : 1;
}

bool NormalDoublePi(int player) {
    const CGamePlayer* me = Gm()->players[player];
    // The fifth animal scores at once; otherwise two junk are worth more.
    return !(me->countGain(TYPE_TEN) == 4 && me->cntPi < 8);
}

bool NormalGo(int player) {
    const CGameManager* gm = Gm();
    const CGamePlayer* me = gm->players[player];
    const int other = (player + 1) % PLAYER_COUNT;
    const CGamePlayer* opp = gm->players[other];
    int threat = std::max(0, opp->score);
    for (int set = 0; set < JOKBO_COUNT; ++set) {
        const S_JOKBO_INFO& j = Deck()->jokbo[set];
        if (j.state == 1 && j.owner == other && j.count >= 2) threat += set == JOKBO_BIRD ? 5 : 3;
    }
    if (opp->countGain(TYPE_KWANG) >= 2) threat += 3;
    if (opp->cntPi >= 8) threat += 1;
    if (opp->countGain(TYPE_TEN) >= 4 || opp->countGain(TYPE_LINE) >= 4) threat += 1;
    return me->ownCount >= 2 && threat <= 3;
}

bool NormalPresident(int /*player*/) {
    // Seven points in hand are sure; playing on only doubles a win that may
    // not come.
    return false;
}

}  // namespace game_ai

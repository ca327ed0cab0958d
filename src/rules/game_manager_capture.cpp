// What a play yields: captured cards filed into the piles, the junk taken from
// the opponent, the sweep and the turn events of ppeoks in a row.

#include "rules/game_manager.h"

// The player's figure carries the rain card as an extra 10. So 13 means three brights with the
// rain and yields 2, 14 yields 4, a plain 3 yields 3, and 12 yields 0 because two brights are too
// few.
int CGameManager::get_kwang_eff_cnt(int player) const {
    const CGamePlayer* p = get_player(player);
    if (!p) return 0;
    const int eff = p->get_eff_gwang();
    const bool rain = eff >= 10;
    const int count = rain ? eff - 10 : eff;
    if (count < 3) return 0;
    if (!rain) return count;
    return count == 3 ? 2 : count;
}

// The type comes from the caller and not from CARD_INFO, which lets the September animal go to the
// junk pile. The result is the place in the pile, or -1 for a bad picture, an unknown type or a
// full pile; the card is marked as out only after the pile has accepted it.
int CGameManager::playerGainSetTag(int i, int tag, int pic, int type) {
    if (!validPlayer(i) || pic < 0 || pic >= CARD_COUNT) return -1;
    CGamePlayer* p = players[i];
    const int value = CARD_INFO[pic].value;
    int index = -1;
    switch (type) {
        case TYPE_KWANG:
            index = p->insert_card_kwang(tag, value);
            if (index >= 0) {
                // Counted after the insertion, so the effect includes the bright just won.
                kwangEffect = get_kwang_eff_cnt(i);
                card->set_out_card_unit(pic);
            }
            break;
        case TYPE_TEN:
        case TYPE_LINE:
            index = type == TYPE_TEN ? p->insert_card_ten(tag, value) : p->insert_card_line(tag, value);
            if (index >= 0) {
                card->set_out_card_unit(pic);
                card->setJokboInfo(i, type, value);
            }
            break;
        case TYPE_PI:
            // As junk the September animal is worth two, whatever value its table entry has as an
            // animal.
            index = p->insert_card_pi(tag, pic == PIC_SEPTEMBER_ANIMAL ? 2 : value);
            if (index >= 0) card->set_out_card_unit(pic);
            break;
        default:
            break;
    }
    return index;
}

int CGameManager::getGainType(int tag) const {
    const int pic = card->get_pic_by_tag(tag);
    if (pic < 0) return -1;
    if (pic == PIC_SEPTEMBER_ANIMAL && dpiChoice == 2) return TYPE_PI;
    return CARD_INFO[pic].type;
}

// A bonus card owes the mover one junk from the opponent. It is only noted here; stealOwedPi
// collects the whole debt later.
int CGameManager::gainTakenCard(int i, int tag) {
    if (!isRealTag(tag)) return -1;
    if (card->isBonusCard(tag)) stealCount += 1;
    return playerGainSetTag(i, tag, card->get_pic_by_tag(tag), getGainType(tag));
}

// Clearing the floor with the last hand card earns nothing, hence the check that the mover still
// holds at least one.
bool CGameManager::checkSweep() {
    if (!card->isClean() || mover()->ownCount < 1) return false;
    sweepFlag = 1;
    stealCount += 1;
    return true;
}

// Moves one junk card and returns its junk value, not its place; -1 means nothing moved. The card
// leaves the victim's pile before it is offered to the getter, so a refusal has to put it back.
int CGameManager::stealPi(int getter, int victim, int want) {
    if (!validPlayer(getter) || !validPlayer(victim) || getter == victim) return -1;
    const int index = get_index_stealable_card(victim, TYPE_PI, want);
    if (index < 0) return -1;
    const int tag = set_steal_card_by_index(victim, TYPE_PI, index);
    if (!isRealTag(tag)) return -1;
    const int pic = card->get_pic_by_tag(tag);
    // A stolen card is always filed as junk: the September animal only ever
    // sits in a junk pile as a double junk.
    if (playerGainSetTag(getter, tag, pic, TYPE_PI) < 0) {
        // No room with the getter (never in a real round): the card goes back.
        players[victim]->insert_card_pi(tag, pic == PIC_SEPTEMBER_ANIMAL ? 2 : CARD_INFO[pic].value);
        return -1;
    }
    return pic == PIC_SEPTEMBER_ANIMAL ? 2 : CARD_INFO[pic].value;
}

// Collects the debt gathered in stealCount. Owing 3 from a pile of singles and one double takes
// the double first, then a single. Owing 1 from a pile with only a double takes the double: owed
// drops to -1, the loop ends and 2 is returned. An empty pile ends it early and the rest of the
// debt lapses.
int CGameManager::stealOwedPi() {
    const int victim = opponentOf(current);
    int owed = stealCount;
    int taken = 0;
    while (owed > 0) {
        const int value = stealPi(current, victim, owed);
        if (value < 0) break;
        owed -= value;
        taken += value;
    }
    // Stolen cards leave gaps in the middle of the pile, and get_last_tag stops at the first gap.
    playerArrangecard(victim, TYPE_PI);
    return taken;
}

// Expects turnCount to hold the turns finished before this one, so 0 is the mover's first.
// ppeokCount is the total for the round, while ppeokStreak falls back to 0 on any other result.
void CGameManager::set_result_back_popup(int result) {
    CGamePlayer* p = mover();
    const int turns = p->turnCount;
    if (turns == 0) {
        if (result == PLAY_RESULT_PPEOK) {
            turnEvent = TURN_EVENT_FIRST_PPEOK;
            p->ppeokCount += 1;
            p->ppeokStreak += 1;
            if (p->ppeokCount == 3) turnEvent = TURN_EVENT_THREE_PPEOK;
            return;
        }
        if (result == PLAY_RESULT_TTADAK) turnEvent = TURN_EVENT_FIRST_TTADAK;
        if (result == PLAY_RESULT_JJOK) turnEvent = TURN_EVENT_FIRST_JJOK;
        p->ppeokStreak = 0;
        return;
    }
    if (result == PLAY_RESULT_PPEOK) {
        p->ppeokCount += 1;
        p->ppeokStreak += 1;
        // This has to be tested before the plain total, because three in a row from the first turn
        // also make ppeokCount 3. Ppeoks on turns 0, 1 and 2 end here; on turns 0, 2 and 3 the
        // streak is only 2 and the next branch applies.
        if (turns == 2 && p->ppeokStreak == 3) {
            turnEvent = TURN_EVENT_TRIPLE_PPEOK;
        } else if (p->ppeokCount == 3) {
            turnEvent = TURN_EVENT_THREE_PPEOK;
        } else if (p->ppeokStreak == 2 && turns == 1) {
            turnEvent = TURN_EVENT_DOUBLE_PPEOK;
        }
        return;
    }
    p->ppeokStreak = 0;
}

// Resolution of one play: the played set, the flipped card and what they do
// to the floor.

#include "rules/game_manager.h"

// The take lists and stealCount are only added to while a play is resolved, so leftovers from the
// previous play would be taken or paid a second time. A slot of -1 means no slot chosen yet.
void CGameManager::resetPlay() {
    for (auto& entry : played) entry = S_PLAY_CARD{NO_CARD, NO_CARD};
    slotA = slotB = flipTag = -1;
    posA = posB = 0;
    for (auto& list : take) {
        for (auto& tag : list) tag = NO_CARD;
    }
    stealCount = 0;
    bombPlay = strongPlay = strongFlip = false;
    kwangEffect = 0;
    sweepFlag = 0;
    turnEvent = TURN_EVENT_NONE_PENDING;
}

// A shake needs three cards of one month in hand and no floor slot for that month; with a slot on
// the floor the same three cards are played as a bomb. Both values come from the last
// cplayer_set_card_info, which must have run since the hand or floor changed.
bool CGameManager::isPlayShake(int i, int handIndex) {
    if (!validPlayer(i)) return false;
    const CGamePlayer* p = players[i];
    if (p->getOwnValue(handIndex, 1) != 3 || p->getOwnValue(handIndex, 2) != -1) return false;
    pop_set_shake(i, handIndex);
    return true;
}

// Only chooses the slot and collects the played set; cards reach the floor or the take lists in
// set_play_result. The kind and slot read here are those stored by the last hand summary.
void CGameManager::processPlayCard(int handIndex) {
    const CGamePlayer* p = mover();
    const int tag = p->getOwnValue(handIndex, 0);
    const int kind = p->getOwnValue(handIndex, 3);
    // A card without a month face (a bomb filler) has no slot of its own.
    const int dest = isMonthPic(card->get_pic_by_tag(tag)) ? p->getOwnValue(handIndex, 2) : -1;
    played[0] = S_PLAY_CARD{tag, handIndex};
    // No slot for the month means the card starts a new one, and neither bomb nor strong play is
    // possible.
    if (dest < 0) {
        slotA = card->get_empty_badak();
        posA = 0;
        return;
    }
    slotA = dest;
    posA = card->get_empty_badak_array(dest);
    if (kind == OWN_BOMB) {
        const int month = card->get_pic_by_tag(tag) / 4;
        int next = 1;
        // The rest of the month follows the chosen card, which stays at played[0] where later
        // steps look for it. Pictures run four to a month, so 8 to 11 all divide to month 2. Each
        // entry keeps its hand index.
        for (int k = 0; k < OWN_CAPACITY && next < PLAYED_CAPACITY; ++k) {
            if (k == handIndex) continue;
            const int pic = card->get_pic_by_tag(p->own[k].tag);
            if (isMonthPic(pic) && pic / 4 == month) played[next++] = S_PLAY_CARD{p->own[k].tag, k};
        }
        bombPlay = true;
        strongPlay = true;
        return;
    }
    strongPlay = posA > 2;
}

void CGameManager::processPlayCard_Back(int flippedTag, bool /*lastCard*/) {
    flipTag = flippedTag;
    const int playedPic = card->get_pic_by_tag(played[0].tag);
    const int flippedPic = card->get_pic_by_tag(flippedTag);
    // Both pictures must have a month face, since dividing a bonus or filler picture by four would
    // give a number that means no month.
    if (isMonthPic(playedPic) && isMonthPic(flippedPic) && playedPic / 4 == flippedPic / 4) {
        slotB = slotA;
        // The flipped card gets the place reserved for the played one, which moves up by one: posA
        // 1 becomes posB 1 and posA 2.
        posB = posA;
        posA += 1;
        return;
    }
    slotB = card->get_dest_badak(flippedTag, true, slotA);
    // A filler lays nothing on its slot: when that was the only free one, the
    // flipped card takes it rather than finding no place at all.
    if (slotB < 0 && !isMonthPic(playedPic)) slotB = card->get_dest_badak(flippedTag, true, -1);
    posB = card->get_count_badak_pos_card(slotB);
}

// Needs both slots set by the two processPlayCard steps, with neither the played nor the flipped
// card on the floor yet: the counts below are the cards lying there beforehand. It moves the
// cards, adds to stealCount and returns the result code.
int CGameManager::set_play_result(bool lastCard) {
    int result = PLAY_RESULT_NONE;
    // Only a played card of the flipped card's month shares its slot; a filler
    // whose slot the flipped card took is resolved like two separate slots.
    if (slotA != slotB || !isMonthPic(card->get_pic_by_tag(played[0].tag))) {
        const int slots[2] = {slotA, slotB};
        for (int list = 0; list < 2; ++list) {
            const int slot = slots[list];
            if (slot < 0) {
                // With every slot taken the played set (a filler and the bonus
                // cards flipped onto it) has no place; its bonus cards still
                // belong to the mover.
                if (list == 0) play_result_to_badak(0, slot, false);
                continue;
            }
            // Bonus cards lying on a slot are left out, so they do not change whether there is a
            // match, a choice or a full month.
            const int n = card->get_count_badak_pos_card_except_bonus(slot);
            if (n == 0) {
                play_result_to_badak(list, slot, false);
            } else if (n == 1) {
                play_result_to_get(list, slot, -1);
            } else if (n == 2) {
                // A bomb of two cards meets two on the floor, which completes the month; there is
                // nothing to choose, so all of them are taken.
                if (list == 0 && bombPlay) {
                    play_result_to_get(list, slot, -1);
                } else {
                    // Both floor cards stay where they are, and the marker in the take list stands
                    // for the open choice between them.
                    appendTake(list, TAKE_CHOICE_MARKER);
                }
            } else if (n == 3) {
                // On the last card the four cards are still taken, but without a junk payment or a
                // ppeok result.
                if (!lastCard) {
                    stealCount += 1;
                    if (card->ppeokOwner[slot] == current) {
                        // The code is offset by the list, so the caller can tell whether the
                        // played card (0) or the flipped one (1) picked up the mover's own ppeok.
                        result = PLAY_RESULT_SELF_PPEOK_PLAYED + list;
                        card->ppeokOwner[slot] = -1;
                    }
                    if (list == 1) strongFlip = true;
                }
                play_result_to_get(list, slot, -1);
            }
        }
        // A bomb uses up all four cards of its month, so the flipped card cannot match it and the
        // shared-slot case below needs no bomb payment.
        if (bombPlay) stealCount += 1;
        return result;
    }

    const int n = card->get_count_badak_pos_card_except_bonus(slotA);
    // Played, flipped and lying card make three of a month, and all stay, together with any bonus
    // cards. The owner is recorded so that whoever takes the pile later can be told apart from the
    // one who left it.
    if (n == 1 && !lastCard) {
        play_result_to_badak(0, slotA, true);
        play_result_to_badak(1, slotA, true);
        card->ppeokOwner[slotA] = current;
        return PLAY_RESULT_PPEOK;
    }
    if (n == 1) {
        // On the last card the played one takes its match first. Laying the flipped card down
        // earlier would let the sweep of the slot take it too.
        play_result_to_get(0, slotA, -1);
        play_result_to_badak(1, slotA, false);
        return PLAY_RESULT_NONE;
    }
    if (!lastCard) {
        strongFlip = true;
        stealCount += 1;
        // Played and flipped card already make two of the month, so n can only be 0 or 2 here and
        // itself serves as the result code.
        result = n;
    }
    play_result_to_get(1, -1, -1);
    // With nothing of the month on the floor the slot is passed as -1, and only the played set is
    // collected.
    play_result_to_get(0, n > 0 ? slotA : -1, -1);
    return result;
}

void CGameManager::appendTake(int list, int tag) {
    if (list < 0 || list > 1) return;
    for (auto& entry : take[list]) {
        if (entry == NO_CARD) {
            entry = tag;
            return;
        }
    }
}

// List 1 lays down the flipped card alone. For list 0 the played set is split: its bonus cards go
// to the mover's take list unless bonusToFloor buries them with a ppeok.
void CGameManager::play_result_to_badak(int list, int slot, bool bonusToFloor) {
    if (list != 0) {
        card->set_tag_to_badak(flipTag, slot);
        return;
    }
    for (const auto& entry : played) {
        if (!isRealTag(entry.tag)) continue;
        if (card->isBonusCard(entry.tag) && !bonusToFloor) {
            appendTake(0, entry.tag);
        } else {
            card->set_tag_to_badak(entry.tag, slot);
        }
    }
}

// Collects the list's own cards first and the floor cards after them. A slot below 0 adds no floor
// cards, a pos of 0 or more takes just that card, and a negative pos empties the whole slot.
void CGameManager::play_result_to_get(int list, int slot, int pos) {
    if (list == 0) {
        for (int k = PLAYED_CAPACITY - 1; k >= 0; --k) {
            if (isRealTag(played[k].tag)) appendTake(0, played[k].tag);
        }
    } else if (list == 1) {
        if (isRealTag(flipTag)) appendTake(1, flipTag);
    } else {
        return;
    }
    if (slot < 0) return;
    if (pos >= 0) {
        const int tag = card->remove_tag_on_badak(slot, pos);
        if (tag != NO_CARD) appendTake(list, tag);
        return;
    }
    // Going from the highest place down visits each card once, even when a removal lets higher
    // cards close up.
    for (int p = BADAK_POS_COUNT - 1; p >= 0; --p) {
        const int tag = card->remove_tag_on_badak(slot, p);
        if (tag != NO_CARD) appendTake(list, tag);
    }
}

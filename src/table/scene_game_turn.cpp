// The first half of a turn: the turn check, the play of a hand card (bonus
// cards and bombs included), the flip of the draw pile and the choices of a
// capture.

#include "draw/draw.h"
#include "profile/app_manager.h"
#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

// Marks the hand of player 0 from the card info that playerOwnCardInfoUpdateBoth refreshes, so
// that update has to come first. Empty places and tags above 50 are passed over. Cards with a
// picture above 47 lose their old mark but get no new one.
void CSceneGame::set_mark_mycard() {
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        const int t = manager->playerOwnGetTag(0, i);
        if (t < 0 || t > 50) continue;
        cardNode->set_sprite_card_init(t);
        const int pic = cards->get_pic_by_tag(t);
        if (pic > 47) continue;
        const bool out = cards->is_out_card_unit(pic);
        const int same = manager->playerOwnCardInfoGet(0, i, 1);
        const int slot = manager->playerOwnCardInfoGet(0, i, 2);
        const int kind = manager->playerOwnCardInfoGet(0, i, 3);
        if (slot == -1) cardNode->set_sprite_card_match_nothing(t);
        // The order of the tests decides the mark: a bomb wins over everything, then a pair whose
        // unit is out, then a card with no floor slot. A card with slot 3, same 1 and its unit out
        // reaches the last branch and gets style 1; with same 2 it would have stopped at style 2.
        if (kind == OWN_BOMB) {
            cardNode->set_sprite_card_mark_bomb(t, slot);
        } else if (same == 2 && out) {
            cardNode->set_sprite_card_match(t, 2);
        } else if (slot == -1) {
            cardNode->set_sprite_card_match_nothing(t);
        } else {
            cardNode->set_sprite_card_match(t, out ? 1 : 0);
        }
    }
}

// The player argument is not used. The answer rests on the question already waiting in the
// manager, which game_play_turn_check then opens with -1 so that its kind stays as it is.
bool CSceneGame::turn_check_president(int) {
    return manager->askKind == 8 || manager->askKind == 12;
}

// Entry to each move, also run again by the same mover after a bonus card or a president who plays
// on. The card info is updated before the marks and the search for a playable card, since both
// read it.
void CSceneGame::game_play_turn_check() {
    const int p = manager->current;
    cardNode->updateCardNumOppo(TYPE_PI, p);
    manager->playerOwnCardInfoUpdateBoth();
    set_mark_mycard();
    gui->updateTurn();
    if (turn_check_president(p)) {
        manager->setWinScoreInfo(p, 7);
        if (p == PLAYER_USER) app->m_iPresident += 1;
        open_game_popup(-1);
        return;
    }
    // Set only past the president check. While that question is open this line has not run; the
    // person who plays on gets the flag in setPopResultPresident, the computer by coming back
    // through here.
    app->roundInProgress = 1;
    // A mover without a card to play would leave the round waiting for a
    // touch that cannot come: the turn passes as if it had been played.
    int playable = -1;
    for (int i = 0; i < OWN_CAPACITY && playable < 0; ++i) {
        const int t = manager->playerOwnCardInfoGet(p, i, 0);
        if (t >= 0 && t <= 999) playable = i;
    }
    if (playable < 0) {
        state = kStatePlay;
        draw->delay_and_callfunc(this, cardNode->GetSpeed(0.5f), [this] { game_play_turn_end(); });
        return;
    }
    if (p == PLAYER_COM) {
        state = kStatePlay;
        cardNode->setViewOwnCard(true);
        askComputer(game_ai::DECIDE_CARD, 0, [this, p, playable](int pos) {
            const int t = manager->playerOwnCardInfoGet(p, pos, 0);
            // An answer that names a place without a card falls back to the first playable one.
            // Otherwise game_play_card would return at once and the computer's turn would stop
            // there.
            if (t < 0 || t > 999) pos = playable;
            selectedCard = pos;
            game_play_card(pos);
        });
        return;
    }
    app->PlayEff(6, false);
    cardNode->setViewOwnCard(false);
    state = kStateInput;
    // The hand takes touches once the card layer reports it back at its play
    // places; should that report be lost, the hand takes them after the
    // bounded wait all the same.
    draw->delay_and_callfunc(this, kCallbackLimit, [this] {
        if (state == kStateInput && cardNode->compactHand) cardNode->sprite_func_own_view();
    });
}

void CSceneGame::game_play_card(int handPos) {
    const int p = manager->current;
    const int tag = manager->playerOwnCardInfoGet(p, handPos, 0);
    // Leaves before the state changes, so a touch on an empty place keeps the table waiting for
    // input.
    if (tag < 0 || tag > 999) return;
    state = kStatePlay;
    manager->resetPlay();
    const int kind = manager->playerOwnCardInfoGet(p, handPos, 3);
    if (kind == OWN_BONUS) {
        play_card_bonus(p, handPos);
    } else if (kind == OWN_FILLER) {
        play_card(handPos);
    } else if (manager->isPlayShake(p, handPos)) {
        // selectedCard has to outlive the popup, because play_card_for_SelCard reads it once the
        // answer is in. The early return therefore skips the reset at the end.
        selectedCard = handPos;
        open_game_popup(9);
        return;
    } else {
        play_card(handPos);
    }
    selectedCard = -1;
}

void CSceneGame::play_card_for_SelCard() {
    const int pos = selectedCard;
    selectedCard = -1;
    play_card(pos);
}

// Puts the chosen card, or all cards of a bomb, on the floor and then goes on to the draw pile.
// processPlayCard fills the played list, slotA and posA, which the rest of the turn reads.
void CSceneGame::play_card(int handPos) {
    const int p = manager->current;
    manager->processPlayCard(handPos);
    const int first = manager->played[0].tag;
    // A tag from 51 to 999 is a filler: it leaves the hand and moves to the front but takes no
    // floor place, and the pile is flipped when that move reports its end.
    if (first >= 51 && first <= 999) {
        manager->playerOwnRemoveTag(p, manager->played[0].handIndex);
        expectCallback(Awaited::FillerGone, [this] { game_play_card_back(); });
        cardNode->actionMoveCardPlayerToFront(p, first, 0);
        return;
    }
    // With posA at 1 and three cards played, they go to positions 1, 2 and 3 with delays 0, 0.15
    // and 0.3, and posA ends at 4. The hand places of the second and third are handed to
    // make_card_bomb.
    float d = 0, last = 0.8f;
    int n = manager->posA, j = 0;
    for (const S_PLAY_CARD& entry : manager->played) {
        if (entry.tag < 0) continue;
        manager->playerOwnRemoveTag(p, entry.handIndex);
        last =
            cardNode->actionMoveCardPlayerToBadak(d, p, entry.tag, manager->slotA, n, j, manager->strongPlay);
        if (j > 0) cardNode->make_card_bomb(p, entry.handIndex);
        n += 1;
        j += 1;
        d += 0.15f;
    }
    if (j >= 2) {
        cardNode->effAni_Bomb();
        gui->update_stat(1);
        if (manager->getTurnCnt() == 0) manager->turnEvent = TURN_EVENT_FIRST_BOMB;
    }
    manager->posA = n;
    draw->delay_and_callfunc(this, cardNode->GetSpeed(last + d + 0.1f), [this] {
        // This path is driven by the table's own timer, not by a report from the card layer. The
        // wait is set by hand because game_play_card_back does nothing unless FillerGone is
        // awaited.
        awaited = Awaited::FillerGone;
        game_play_card_back();
    });
}

// Starts a chain of steps: show the card, move it to the gains, draw a replacement, take from the
// other player, check the turn again. handPos travels along so that the replacement lands in the
// place freed here.
void CSceneGame::play_card_bonus(int player, int handPos) {
    const int t = manager->playerOwnGetTag(player, handPos);
    manager->playerOwnRemoveTag(player, handPos);
    expectCallback(Awaited::BonusShown,
                   [this, player, t, handPos] { onResPlayBonusCard(player, t, handPos); });
    cardNode->actionMoveCardPlayerToFront(player, t, handPos);
}

void CSceneGame::onResPlayBonusCard(int player, int tag, int handPos) {
    if (!takeCallback(Awaited::BonusShown)) return;
    const int pic = cards->get_pic_by_tag(tag);
    const int cardClass = pic < 0 ? -1 : CARD_INFO[pic].type;
    const int r = pic < 0 ? -1 : manager->playerGainSetTag(player, tag, pic, cardClass);
    // If the card cannot be added to the gains, the mover simply plays on, with no replacement
    // drawn and nothing taken from the other player.
    if (r < 0) {
        game_play_turn_check();
        return;
    }
    expectCallback(Awaited::BonusMoved,
                   [this, player, tag, handPos] { onResMoveBonusCard(player, tag, handPos); });
    cardNode->actionMoveCardToPlayerGetBonus(player, tag, handPos, cardClass, r);
}

void CSceneGame::onResMoveBonusCard(int player, int tag, int handPos) {
    if (!takeCallback(Awaited::BonusMoved)) return;
    set_card_back_to_player(0, player, handPos);
    draw->delay_and_callfunc(this, cardNode->GetSpeed(0.15f),
                             [this, player, tag] { onResMoveBonusCardNextSteal(player, tag); });
}

void CSceneGame::onResMoveBonusCardNextSteal(int player, int) {
    const int victim = other(player);
    const int r = set_card_player_to_player(0, player, victim, 1);
    const float s = cardNode->GetSpeed(0.4f);
    // The victim's junk row is closed up only when a card really left it.
    if (r >= 0) set_arrange_card(s, victim, TYPE_PI);
    set_arrange_player_own(player, s);
    // The current player has not changed in this chain, so the same player moves again: a bonus
    // card does not use up the turn.
    draw->delay_and_callfunc(this, cardNode->GetSpeed(s + 0.1f), [this] { game_play_turn_check(); });
}

void CSceneGame::game_play_card_back() {
    if (!takeCallback(Awaited::FillerGone)) return;
    float d = 0;
    int t = cards->move_card_cursor();
    // Bonus cards from the pile are laid down until another card or the end of the pile turns up.
    // With posA at 2 and two bonus cards in a row, they take positions 2 and 3 and posA becomes 4.
    // Each move returns the delay for the next, so they follow one another.
    while (t >= 0 && cards->get_pic_by_tag(t) > 47) {
        const int s = manager->slotA >= 0 ? manager->slotA : cards->get_empty_badak();
        const int n = manager->posA;
        // The bound protects the played list only; a card beyond it is still moved, but not
        // recorded.
        if (n >= 0 && n < PLAYED_CAPACITY) manager->played[n].tag = t;
        manager->posA = n + 1;
        d = cardNode->actionMoveCardBackToBadak(d, t, s, n, false);
        t = cards->move_card_cursor();
    }
    draw->delay_and_callfunc(this, cardNode->GetSpeed(d + 0.15f), [this, t] { onEndPlayCardBack(t); });
}

void CSceneGame::onEndPlayCardBack(int tag) {
    // No mover (a current index outside the players) has no card left to play.
    const CGamePlayer* pl = manager->get_player(manager->current);
    // The played cards have already left the hand, so a count of zero means this was the mover's
    // last play.
    const bool last = !pl || pl->ownCount <= 0;
    // Runs even with a negative tag, when the pile gave no card; only the animation is left out
    // then. The result and the move below rely on what this step worked out.
    manager->processPlayCard_Back(tag, last);
    const int r = manager->set_play_result(last);
    const float d = tag < 0 ? 0.0f
                            : cardNode->actionMoveCardBackToBadak(0, tag, manager->slotB, manager->posB,
                                                                  manager->strongFlip);
    draw->delay_and_callfunc(this, cardNode->GetSpeed(d + 0.15f), [this, r] { onCheckCardBackEff(r); });
}

void CSceneGame::onCheckCardBackEff(int result) {
    const int p = manager->current;
    // Only the person's events go into the profile counters.
    if (p == PLAYER_USER) {
        switch (result) {
            case PLAY_RESULT_JJOK:
                app->m_iJjok += 1;
                break;
            case PLAY_RESULT_PPEOK:
                app->m_iPpeok += 1;
                break;
            case PLAY_RESULT_TTADAK:
                app->m_iTtadak += 1;
                break;
            case PLAY_RESULT_SELF_PPEOK_PLAYED:
            case PLAY_RESULT_SELF_PPEOK_FLIPPED:
                app->m_iSelfPpeok += 1;
                break;
            default:
                break;
        }
    }
    float e = 0;
    if (result == PLAY_RESULT_JJOK || result == PLAY_RESULT_PPEOK || result == PLAY_RESULT_TTADAK) {
        e = cardNode->effAni_Badak(result, p, manager->slotB, manager->posB);
    } else if (result == PLAY_RESULT_SELF_PPEOK_PLAYED) {
        // Shown where the played card lies, at the base of slotA; the other effects appear at the
        // flipped card's place in slotB.
        e = cardNode->effAni_Badak(3, p, manager->slotA, 0);
    } else if (result == PLAY_RESULT_SELF_PPEOK_FLIPPED) {
        e = cardNode->effAni_Badak(3, p, manager->slotB, manager->posB);
    }
    if (p == PLAYER_USER) cardNode->setViewOwnCard(true);
    manager->set_result_back_popup(result);
    draw->delay_and_callfunc(this, cardNode->GetSpeed(e), [this] { game_play_result_popup(); });
}

// Asks the open questions of a capture one at a time. Each answer changes what raised its question
// and calls this again, so the scan starts over and passes what is settled. Only when neither list
// holds a question are the cards taken.
void CSceneGame::game_play_result_popup() {
    gui->update_money();
    const int p = manager->current;
    for (int list = 0; list < 2; ++list) {
        const int* take = manager->take[list];
        if (take[0] == TAKE_CHOICE_MARKER) {
            if (p == PLAYER_COM) {
                askComputer(game_ai::DECIDE_SELECT, list,
                            [this](int answer) { setPopResultCardSelect(answer); });
            } else if (manager->pop_set_select_card(list)) {
                open_game_popup(-1);
            } else {
                setPopResultCardSelect(1);
            }
            return;
        }
        // Zero means not yet chosen. The choice has to be made before the card is gained, because
        // set_card_player_get files it as junk only when dpiChoice is 2.
        if (manager->dpiChoice == 0) {
            for (int k = 0; k < TAKE_CAPACITY; ++k) {
                if (cards->get_pic_by_tag(take[k]) != PIC_SEPTEMBER_ANIMAL) continue;
                if (p == PLAYER_USER) {
                    open_game_popup(10);
                } else {
                    askComputer(game_ai::DECIDE_DOUBLE_PI, 0,
                                [this](int answer) { setPopResultDoublePi(answer); });
                }
                return;
            }
        }
    }
    game_play_card_get();
}

void CSceneGame::setPopResultCardSelect(int answer) {
    // The answer names one of the two floor cards; anything else (a popup
    // closed without one) would take the whole slot, so it means the first.
    if (answer != 1) answer = 0;
    if (manager->take[0][0] == TAKE_CHOICE_MARKER) {
        // The marker is cleared before the list is filled, so the next scan does not ask the same
        // question again. List 0 belongs to slotA, list 1 to slotB.
        manager->take[0][0] = NO_CARD;
        manager->play_result_to_get(0, manager->slotA, answer);
    } else if (manager->take[1][0] == TAKE_CHOICE_MARKER) {
        manager->take[1][0] = NO_CARD;
        manager->play_result_to_get(1, manager->slotB, answer);
    } else {
        // With no choice open, the answer is dropped and the turn is not moved on a second time.
        return;
    }
    game_play_result_popup();
}

void CSceneGame::setPopResultDoublePi(int answer) {
    // Answer 1 gives 2, junk; any other answer gives 1, the animal. Neither is 0, so the question
    // is not repeated.
    manager->dpiChoice = answer == 1 ? 2 : 1;
    game_play_result_popup();
}

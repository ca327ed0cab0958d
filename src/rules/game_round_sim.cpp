// A round driven without screens, in the table's order of a turn: deal,
// turn check, play, flip, resolution, choices, captures, steals, events,
// score, go or stop, turn end.

#include "rules/game_round_sim.h"

#include <algorithm>
#include <cstring>

namespace {

// Both arrays must have the same element type and length, or the call does not compile. The bytes
// are copied raw, so the elements must be trivially copyable.
template <class T, std::size_t N>
void copyArray(T (&to)[N], const T (&from)[N]) {
    std::memcpy(to, from, sizeof(T) * N);
}

}  // namespace

// Must stay a mirror of Restore: a round field added to the struct has to be copied in both, or a
// restored round keeps the value left by the rollout.
S_ROUND_STATE S_ROUND_STATE::Capture() {
    const CGameCard* c = CGameCard::GetInstance();
    const CGameManager* gm = CGameManager::GetInstance();
    S_ROUND_STATE s{};
    copyArray(s.pics, c->pics);
    std::memcpy(s.floor, c->floor, sizeof s.floor);
    copyArray(s.ppeokOwner, c->ppeokOwner);
    copyArray(s.jokbo, c->jokbo);
    s.cursor = c->cursor;
    copyArray(s.outMonth, c->outMonth);
    // Copies the player objects, not the pointers, so later play in the engine does not change the
    // snapshot.
    for (int i = 0; i < PLAYER_COUNT; ++i) s.players[i] = *gm->players[i];
    s.firstPlayer = gm->firstPlayer;
    s.current = gm->current;
    s.dpiChoice = gm->dpiChoice;
    copyArray(s.scoreSoundStep, gm->scoreSoundStep);
    copyArray(s.winDetail, gm->winDetail);
    s.winKwang = gm->winKwang;
    s.winTen = gm->winTen;
    s.winLine = gm->winLine;
    s.winPi = gm->winPi;
    s.winGo = gm->winGo;
    s.winRed = gm->winRed;
    s.winBlue = gm->winBlue;
    s.winGrass = gm->winGrass;
    s.winBird = gm->winBird;
    s.winPlayer = gm->winPlayer;
    s.winScore = gm->winScore;
    s.totalMultiWin = gm->totalMultiWin;
    s.moneyMultiWin = gm->moneyMultiWin;
    copyArray(s.played, gm->played);
    s.slotA = gm->slotA;
    s.posA = gm->posA;
    s.slotB = gm->slotB;
    s.flipTag = gm->flipTag;
    s.posB = gm->posB;
    std::memcpy(s.take, gm->take, sizeof s.take);
    s.stealCount = gm->stealCount;
    s.bombPlay = gm->bombPlay;
    s.strongPlay = gm->strongPlay;
    s.strongFlip = gm->strongFlip;
    s.askKind = gm->askKind;
    copyArray(s.askArg, gm->askArg);
    s.gameResult = gm->gameResult;
    s.nagariCount = gm->nagariCount;
    s.nagariMulti = gm->nagariMulti;
    s.pushMulti = gm->pushMulti;
    s.attendMulti = gm->attendMulti;
    s.kwangEffect = gm->kwangEffect;
    s.sweepFlag = gm->sweepFlag;
    s.turnEvent = gm->turnEvent;
    s.aiCounter = gm->aiCounter;
    return s;
}

void S_ROUND_STATE::Restore() const {
    CGameCard* c = CGameCard::GetInstance();
    CGameManager* gm = CGameManager::GetInstance();
    copyArray(c->pics, pics);
    std::memcpy(c->floor, floor, sizeof floor);
    copyArray(c->ppeokOwner, ppeokOwner);
    copyArray(c->jokbo, jokbo);
    c->cursor = cursor;
    copyArray(c->outMonth, outMonth);
    // Assigns into the existing player objects, so pointers to them held elsewhere stay valid.
    for (int i = 0; i < PLAYER_COUNT; ++i) *gm->players[i] = players[i];
    gm->firstPlayer = firstPlayer;
    gm->current = current;
    gm->dpiChoice = dpiChoice;
    copyArray(gm->scoreSoundStep, scoreSoundStep);
    copyArray(gm->winDetail, winDetail);
    gm->winKwang = winKwang;
    gm->winTen = winTen;
    gm->winLine = winLine;
    gm->winPi = winPi;
    gm->winGo = winGo;
    gm->winRed = winRed;
    gm->winBlue = winBlue;
    gm->winGrass = winGrass;
    gm->winBird = winBird;
    gm->winPlayer = winPlayer;
    gm->winScore = winScore;
    gm->totalMultiWin = totalMultiWin;
    gm->moneyMultiWin = moneyMultiWin;
    copyArray(gm->played, played);
    gm->slotA = slotA;
    gm->posA = posA;
    gm->slotB = slotB;
    gm->flipTag = flipTag;
    gm->posB = posB;
    std::memcpy(gm->take, take, sizeof take);
    gm->stealCount = stealCount;
    gm->bombPlay = bombPlay;
    gm->strongPlay = strongPlay;
    gm->strongFlip = strongFlip;
    gm->askKind = askKind;
    copyArray(gm->askArg, askArg);
    gm->gameResult = gameResult;
    gm->nagariCount = nagariCount;
    gm->nagariMulti = nagariMulti;
    gm->pushMulti = pushMulti;
    gm->attendMulti = attendMulti;
    gm->kwangEffect = kwangEffect;
    gm->sweepFlag = sweepFlag;
    gm->turnEvent = turnEvent;
    gm->aiCounter = aiCounter;
}

// Stable insertion sort over the hand. Whole entries move, so a hand index taken before the call
// may name another card afterwards.
void CRoundSim::ArrangeHand(int player) {
    const CGameCard* c = CGameCard::GetInstance();
    S_OWN_CARD* own = CGameManager::GetInstance()->players[player]->own;
    int keys[OWN_CAPACITY];
    // Tags above 50 are their own key, which puts fillers behind the cards and played places,
    // tagged 1000, at the end. Keys 12, 1000, 5 end up as 5, 12, 1000.
    for (int i = 0; i < OWN_CAPACITY; ++i)
        keys[i] = own[i].tag > 50 ? own[i].tag : c->get_pic_by_tag(own[i].tag);
    for (int i = 1; i < OWN_CAPACITY; ++i) {
        const int key = keys[i];
        if (keys[i - 1] <= key) continue;
        const S_OWN_CARD entry = own[i];
        int j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            own[j] = own[j - 1];
            keys[j] = keys[j - 1];
        }
        own[j] = entry;
        keys[j] = key;
    }
}

// Expects a fresh simulator: over, winner and gain are not reset here, and the turn loop does not
// run while over is set.
void CRoundSim::playRound() {
    gm_->init_start();
    nextFiller_ = FILLER_TAG_FIRST;
    deal();
    fromTurnStart();
}

// Each batch lays four cards on the floor and gives five to each hand, so two batches make 8 on
// the floor and 10 per player.
void CRoundSim::deal() {
    const int first = gm_->firstPlayer;
    for (int batch = 0; batch < 2; ++batch) {
        for (int k = 0; k < 4; ++k) card_->set_tag_to_badak(card_->move_card_cursor(), -1);
        // The player after firstPlayer is served first: with first = 0, p runs 1, 2 and p % 2
        // gives 1, 0.
        for (int p = first + 1; p <= first + 2; ++p) {
            for (int k = 0; k < 5; ++k) gm_->playerOwnSetTag(p % 2, card_->move_card_cursor(), -1);
        }
    }
    // Bonus cards may not stay on the floor: they go to the first mover and
    // the next draw takes their place.
    for (;;) {
        // The search restarts from slot 0 after each replacement, since the card drawn may be a
        // bonus card too.
        int slot = -1;
        for (int s = 0; s < BADAK_SLOT_COUNT && slot < 0; ++s) {
            if (card_->isBonusCard(card_->floor[s][0])) slot = s;
        }
        if (slot < 0) break;
        const int tag = card_->remove_tag_on_badak(slot, 0);
        gm_->playerGainSetTag(gm_->current, tag, card_->get_pic_by_tag(tag), gm_->getGainType(tag));
        card_->set_tag_to_badak(card_->move_card_cursor(), slot);
    }
    ArrangeHand(0);
    ArrangeHand(1);
    // Brings floor cards of one month together. Four consecutive pics make a month, so pics 8 and
    // 11 both give 2 and match.
    for (int a = 0; a < BADAK_SLOT_COUNT - 1; ++a) {
        const int bottom = card_->get_pic_on_badak(a, 0);
        if (bottom < 0) continue;
        for (int b = a + 1; b < BADAK_SLOT_COUNT; ++b) {
            const int pic = card_->get_pic_on_badak(b, 0);
            if (pic >= 0 && pic / 4 == bottom / 4) card_->move_badak_card(a, b);
        }
    }
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        // More than three cards in a slot means all four of a month lie on the floor. The first
        // such month ends the scan.
        if (card_->get_count_badak_pos_card_except_bonus(s) > 3) {
            gm_->pop_set_president_badak(card_->get_pic_on_badak(s, 0) / 4);
            return;
        }
    }
}

// Every entry point that does not finish the round joins this loop after completing the
// interrupted turn.
void CRoundSim::fromTurnStart() {
    while (!over) turnStart();
}

void CRoundSim::fromCard(int handIndex) {
    playFromHand(handIndex);
    fromTurnStart();
}

void CRoundSim::fromSelect(int list, int answer) {
    // The marker goes first, as in choices, and an answer other than 1 counts as 0. List 0 belongs
    // to slotA, list 1 to slotB.
    gm_->take[list][0] = NO_CARD;
    gm_->play_result_to_get(list, list == 0 ? gm_->slotA : gm_->slotB, answer == 1 ? 1 : 0);
    choices();
    fromTurnStart();
}

void CRoundSim::fromDoublePi(bool asPi) {
    // 0 means undecided, 1 animal, 2 double junk. A nonzero value keeps choices from asking the
    // policy again.
    gm_->dpiChoice = asPi ? 2 : 1;
    choices();
    fromTurnStart();
}

void CRoundSim::fromGo(bool go) {
    afterGo(go);
    fromTurnStart();
}

// Playing on goes straight to the card choice rather than through turnStart, because the turn
// check has already been made.
void CRoundSim::fromPresident(bool playOn) {
    if (!playOn) {
        winFixed(gm_->getEventScore(TURN_EVENT_PRESIDENT));
        return;
    }
    gm_->setPresidentGo();
    playChosenCard();
    fromTurnStart();
}

// One turn check and what follows, to the end of the turn (or of the round).
void CRoundSim::turnStart() {
    const int p = gm_->current;
    // Refreshed before anything is chosen, because playFromHand decides by the entry's kind how
    // the card is played.
    gm_->playerOwnCardInfoUpdateBoth();
    if (gm_->askKind == ASK_PRESIDENT || gm_->askKind == ASK_PRESIDENT_BADAK) {
        const bool onFloor = gm_->askKind == ASK_PRESIDENT_BADAK;
        // Evaluated before the policy is asked, which is the state fromPresident expects. winFixed
        // replaces it with the event score if the round ends here.
        gm_->setWinScoreInfo(p, 7);
        gm_->clearAsk();
        // A president on the floor ends the round without asking the policy.
        if (onFloor || !policy_->president(p)) {
            winFixed(gm_->getEventScore(TURN_EVENT_PRESIDENT));
            return;
        }
        gm_->setPresidentGo();
    }
    playChosenCard();
}

// Looks for a tag from 0 to FILLER_TAG_LAST, which rules out unfilled (-1) and played (1000)
// places. With none left the turn just passes, and turnEnd decides whether the round is over.
void CRoundSim::playChosenCard() {
    const int p = gm_->current;
    bool playable = false;
    for (int i = 0; i < OWN_CAPACITY && !playable; ++i) {
        const int t = gm_->playerOwnGetTag(p, i);
        playable = t >= 0 && t <= FILLER_TAG_LAST;
    }
    if (!playable) {
        turnEnd();
        return;
    }
    playFromHand(policy_->card(p));
}

void CRoundSim::playFromHand(int handIndex) {
    const int p = gm_->current;
    int pos = handIndex;
    const int chosen = gm_->playerOwnGetTag(p, pos);
    // If the policy names an unfilled or played place, the first playable entry is used instead,
    // so a poor answer cannot stall the round.
    if (chosen < 0 || chosen > FILLER_TAG_LAST) {
        pos = -1;
        for (int i = 0; i < OWN_CAPACITY && pos < 0; ++i) {
            const int t = gm_->playerOwnGetTag(p, i);
            if (t >= 0 && t <= FILLER_TAG_LAST) pos = i;
        }
        if (pos < 0) {
            turnEnd();
            return;
        }
    }
    gm_->resetPlay();
    const int kind = gm_->playerOwnCardInfoGet(p, pos, 3);
    if (kind == OWN_BONUS) {
        playHandBonus(p, pos);
        return;  // the same player plays again from a new turn check
    }
    // A shake is declared without asking the policy, and counts under the same stat as a bomb in
    // playCard. Fillers are left out of the check.
    if (kind != OWN_FILLER && gm_->isPlayShake(p, pos)) {
        gm_->clearAsk();
        gm_->updatePlayerStat(1);
    }
    playCard(p, pos);
}

void CRoundSim::playHandBonus(int p, int pos) {
    const int other = (p + 1) % PLAYER_COUNT;
    // Read before the removal, while the place still holds the card.
    const int tag = gm_->playerOwnGetTag(p, pos);
    gm_->playerOwnRemoveTag(p, pos);
    gm_->playerGainSetTag(p, tag, card_->get_pic_by_tag(tag), gm_->getGainType(tag));
    // The drawn card takes the place just emptied, so the hand keeps its size and the player still
    // has a card for the real play.
    gm_->playerOwnSetTag(p, card_->move_card_cursor(), pos);
    if (gm_->stealPi(p, other, 1) >= 0) gm_->playerArrangecard(other, TYPE_PI);
    ArrangeHand(p);
}

// Plays the hand card or bomb, then flips from the deck, then resolves both. The order matters:
// the hand must be updated before `last` is read, and the result needs the flipped tag.
void CRoundSim::playCard(int p, int pos) {
    gm_->processPlayCard(pos);
    if (isFillerTag(gm_->played[0].tag)) {
        gm_->playerOwnRemoveTag(p, gm_->played[0].handIndex);
    } else {
        int n = gm_->posA, j = 0;
        for (const S_PLAY_CARD& entry : gm_->played) {
            if (entry.tag < 0) continue;
            gm_->playerOwnRemoveTag(p, entry.handIndex);
            // The first card leaves its place empty and each further card of a bomb is replaced by
            // a filler. A bomb of three cards adds two fillers, so the hand shrinks by one and
            // posA grows by three.
            if (j > 0) gm_->playerOwnSetTag(p, nextFiller_++, entry.handIndex);
            ++n;
            ++j;
        }
        if (j >= 2) {
            gm_->updatePlayerStat(1);
            // A bomb on turn count 0 raises its own event, which captures pays out.
            if (gm_->getTurnCnt() == 0) gm_->turnEvent = TURN_EVENT_FIRST_BOMB;
        }
        gm_->posA = n;
    }
    int tag = card_->move_card_cursor();
    // Bonus cards turned up on the way are recorded as played with hand index -1, and drawing goes
    // on until an ordinary card comes.
    while (card_->isBonusCard(tag)) {
        const int n = gm_->posA;
        if (n < PLAYED_CAPACITY) gm_->played[n] = S_PLAY_CARD{tag, -1};
        gm_->posA = n + 1;
        tag = card_->move_card_cursor();
    }
    // Fillers count as cards here, so a hand holding only fillers is not yet at its last play.
    const bool last = gm_->players[p]->ownCount <= 0;
    gm_->processPlayCard_Back(tag, last);
    const int result = gm_->set_play_result(last);
    gm_->set_result_back_popup(result);
    choices();
}

// The list ends at its first NO_CARD. choices deals with a marker in the list before calling this.
bool CRoundSim::holdsSeptemberAnimal(int list) const {
    const std::int32_t* taken = gm_->take[list];
    for (int k = 0; k < TAKE_CAPACITY && taken[k] != NO_CARD; ++k) {
        if (card_->get_pic_by_tag(taken[k]) == PIC_SEPTEMBER_ANIMAL) return true;
    }
    return false;
}

// Settles every open question in the two take lists before anything is captured. Each restart
// follows a step that removes its own cause: the marker is cleared, or dpiChoice becomes nonzero.
void CRoundSim::choices() {
    const int p = gm_->current;
    for (int list = 0; list < 2; ++list) {
        if (gm_->take[list][0] == TAKE_CHOICE_MARKER) {
            const int answer = policy_->select(p, list) == 1 ? 1 : 0;
            gm_->take[list][0] = NO_CARD;
            gm_->play_result_to_get(list, list == 0 ? gm_->slotA : gm_->slotB, answer);
            list = -1;  // look at both lists again, as the table does
            continue;
        }
        if (gm_->dpiChoice == 0 && holdsSeptemberAnimal(list)) {
            gm_->dpiChoice = policy_->doublePi(p) ? 2 : 1;
            // The loop increment turns -1 into 0, so the scan begins again at the first list.
            list = -1;
        }
    }
    captures();
}

// Moves the taken cards into the piles, then pays steals and events, then scores. Scoring comes
// last because each earlier step can change the piles or end the round.
void CRoundSim::captures() {
    const int p = gm_->current;
    // List 1, tied to slotB, is captured before list 0.
    for (int list = 1; list >= 0; --list) {
        const std::int32_t* taken = gm_->take[list];
        for (int k = 0; k < TAKE_CAPACITY && taken[k] != NO_CARD; ++k) {
            if (isRealTag(taken[k])) gm_->gainTakenCard(p, taken[k]);
        }
    }
    gm_->checkSweep();
    gm_->stealOwedPi();
    // The effects the table would show are taken as shown.
    gm_->sweepFlag = 0;
    gm_->kwangEffect = 0;
    for (S_JOKBO_INFO& set : card_->jokbo) {
        // A single pending notice is used up and the set stays in state 1; two or more also move
        // it to state 2. Clearing pending here keeps the next test from matching as well.
        if (set.state == 1 && set.pending == 1) set.pending = 0;
        if (set.state == 1 && set.pending >= 2) {
            set.pending = 0;
            set.state = 2;
        }
        if (set.state == -2) set.state = -1;
    }
    if (gm_->turnEvent >= 0 && gm_->turnEvent <= 6) {
        const int event = gm_->turnEvent;
        // Marked as handled before paying, so one event is not paid twice.
        gm_->turnEvent = TURN_EVENT_NONE_PENDING;
        gm_->clearAsk();
        if (event == TURN_EVENT_THREE_PPEOK || event == TURN_EVENT_TRIPLE_PPEOK) {
            winFixed(gm_->getEventScore(event));
            return;
        }
        // Other events pay their points at once, without any money factor, and the mover keeps
        // them even if the round is later lost or drawn.
        gain[p] += gm_->getEventScore(event);
    }
    ArrangeHand(p);
    card_->set_arrange_badak_blank();
    CGamePlayer* pl = gm_->players[p];
    const int score = pl->get_game_score();
    pl->score = score;
    if (!gm_->isGoScore(p, score)) {
        turnEnd();
        return;
    }
    pl->goScore = score;
    // winNow reads winScore and moneyMultiWin, so the settlement is evaluated before the mover can
    // stop.
    gm_->setWinScoreInfo(p, 0);
    // With no cards left there is nothing to go on with, so the round is won without asking.
    if (pl->ownCount <= 0) {
        winNow();
        return;
    }
    afterGo(policy_->go(p));
}

// Stopping relies on the settlement already evaluated by captures.
void CRoundSim::afterGo(bool go) {
    const int p = gm_->current;
    if (!go) {
        winNow();
        return;
    }
    CGamePlayer* pl = gm_->players[p];
    gm_->updatePlayerStat(0);
    // Scored again after the stat update, because the game score includes goCount and
    // set_game_multi reads the class scores stored by this call.
    const int after = pl->get_game_score();
    pl->set_game_multi(gm_->players[(p + 1) % PLAYER_COUNT], after, gm_->nagariMulti, gm_->pushMulti,
                       gm_->attendMulti);
    gm_->playerSetGoSelect(after);
    turnEnd();
}

void CRoundSim::turnEnd() {
    // The turn passes while either hand holds something, fillers included. A player with an empty
    // hand then gets a turn that ends at once in playChosenCard.
    if (gm_->players[0]->ownCount > 0 || gm_->players[1]->ownCount > 0) {
        gm_->setTurnCnt();
        gm_->current = (gm_->current + 1) % PLAYER_COUNT;
        return;
    }
    // Both hands are empty and nobody stopped: a draw, with no settlement added to gain.
    over = true;
    winner = -1;
}

// The fixed score has to be set first, since winNow pays from the engine's win fields.
void CRoundSim::winFixed(int score) {
    gm_->setWinScoreInfo(gm_->current, score);
    winNow();
}

void CRoundSim::winNow() {
    winner = gm_->current;
    // Widened to 64 bits before multiplying. A score of 7 with a money factor of 4 adds 28 points
    // to any event payments already collected.
    gain[winner] += static_cast<std::int64_t>(gm_->winScore) * gm_->moneyMultiWin;
    over = true;
}

#pragma once
// Plays complete rounds through the engine's own operations, in the order in
// which the game table drives a turn, with random answers for the person and
// the engine's own decisions for the computer. Tests hang an observer on it to
// check the table after every step; the benchmark runs it bare.

#include <cstdint>
#include <random>

#include "profile/app_manager.h"
#include "rules/game_manager.h"

namespace round_driver {

// Where the cards of the current play are while a step is observed.
enum class Phase {
    Idle,       // no card in flight
    PlayedSet,  // the played set has left the hand and is only in `played`
    Flipped,    // ... and the flipped card is drawn but not yet placed
    Resolved,   // take lists filled; a set waiting with a choice is still in flight
};

enum class RoundEnd { Stop, President, EventWin, Nagari };

struct Observer {
    virtual ~Observer() = default;
    // After every step; `pendingFlip` is the drawn card in Phase::Flipped.
    virtual void afterStep(const char* step, Phase phase, int pendingFlip) = 0;
    // After a settlement or an event payment, with both balances around it.
    virtual void afterMoney(const char* what, std::int64_t userBefore, std::int64_t comBefore,
                            int winner) = 0;
};

class RoundDriver {
  public:
    explicit RoundDriver(std::uint32_t seed, Observer* observer = nullptr)
        : rng_(seed), observer_(observer) {}

    std::int64_t turns = 0;
    std::int64_t steps = 0;
    // Plays of a mover's last hand card, which resolve differently.
    std::int64_t lastCardPlays = 0;
    // When set, the person answers every go question with go, which carries
    // more rounds to their last cards.
    bool personAlwaysGoes = false;

    // Plays one round from its start to a win or a drawn round.
    RoundEnd playRound() {
        gm_->init_start();
        septemberTag_ = NO_CARD;
        for (int t = 0; t < CARD_COUNT; ++t) {
            if (card_->pics[t] == PIC_SEPTEMBER_ANIMAL) septemberTag_ = t;
        }
        app_->timerStart();
        nextFiller_ = FILLER_TAG_FIRST;
        deal();
        clearFloorBonus();
        arrangeHand(0);
        arrangeHand(1);
        arrangeFloorAfterDeal();
        step("deal", Phase::Idle);
        for (;;) {
            RoundEnd end;
            if (playTurn(&end)) {
                closeRound(end);
                return end;
            }
        }
    }

  private:
    CGameManager* gm_ = CGameManager::GetInstance();
    CGameCard* card_ = CGameCard::GetInstance();
    AppManager* app_ = AppManager::GetInstance();
    std::mt19937 rng_;
    Observer* observer_;
    int nextFiller_ = FILLER_TAG_FIRST;
    // The tag the shuffle gave the September animal: the deck is a
    // permutation that stays put for the whole round.
    int septemberTag_ = NO_CARD;

    void step(const char* name, Phase phase, int pendingFlip = NO_CARD) {
        ++steps;
        if (observer_) observer_->afterStep(name, phase, pendingFlip);
    }

    bool coin() { return (rng_() & 1u) != 0; }

    int other(int p) const { return (p + 1) % PLAYER_COUNT; }

    void deal() {
        const int first = gm_->firstPlayer;
        for (int batch = 0; batch < 2; ++batch) {
            for (int k = 0; k < 4; ++k) card_->set_tag_to_badak(card_->move_card_cursor(), -1);
            for (int p = first + 1; p <= first + 2; ++p) {
                for (int k = 0; k < 5; ++k) gm_->playerOwnSetTag(p % 2, card_->move_card_cursor(), -1);
            }
        }
    }

    // Bonus cards may not stay on the floor: they go to the first mover and
    // the next draw takes their place.
    void clearFloorBonus() {
        for (;;) {
            int slot = -1;
            for (int s = 0; s < BADAK_SLOT_COUNT && slot < 0; ++s) {
                if (card_->isBonusCard(card_->floor[s][0])) slot = s;
            }
            if (slot < 0) return;
            const int tag = card_->remove_tag_on_badak(slot, 0);
            gm_->playerGainSetTag(gm_->current, tag, card_->get_pic_by_tag(tag), gm_->getGainType(tag));
            card_->set_tag_to_badak(card_->move_card_cursor(), slot);
        }
    }

    // Empty entries first, real cards by face, fillers, then played places:
    // the computer's choice indexes entries 0..ownCount-1.
    void arrangeHand(int player) {
        // A stable insertion sort on keys worked out once: the benchmark runs
        // this at every turn.
        S_OWN_CARD* own = gm_->players[player]->own;
        int keys[OWN_CAPACITY];
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            keys[i] = own[i].tag > 50 ? own[i].tag : card_->get_pic_by_tag(own[i].tag);
        }
        for (int i = 1; i < OWN_CAPACITY; ++i) {
            const int key = keys[i];
            if (keys[i - 1] <= key) continue;  // already in place: the usual case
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

    void arrangeFloorAfterDeal() {
        for (int a = 0; a < BADAK_SLOT_COUNT - 1; ++a) {
            const int bottom = card_->get_pic_on_badak(a, 0);
            if (bottom < 0) continue;
            for (int b = a + 1; b < BADAK_SLOT_COUNT; ++b) {
                const int pic = card_->get_pic_on_badak(b, 0);
                if (pic >= 0 && pic / 4 == bottom / 4) card_->move_badak_card(a, b);
            }
        }
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
            if (card_->get_count_badak_pos_card_except_bonus(s) > 3) {
                gm_->pop_set_president_badak(card_->get_pic_on_badak(s, 0) / 4);
                return;
            }
        }
    }

    void settle(const char* what) {
        const std::int64_t user = app_->m_lUserMoney, com = app_->m_lComMoney;
        gm_->setGameResult();
        if (observer_) observer_->afterMoney(what, user, com, gm_->current);
    }

    // A fixed-score win of the mover (president, three ppeoks).
    void winFixed(int event) {
        gm_->setWinScoreInfo(gm_->current, gm_->getEventScore(event));
        settle("fixed win");
    }

    // What the table does when the result screen closes.
    void closeRound(RoundEnd end) {
        if (end == RoundEnd::Nagari) {
            gm_->nagariCount += 1;
            app_->m_iNagari += 1;
            app_->Game_Save(0);
        } else {
            if (app_->resultKind == 1) app_->set_com_pasan();
            if (app_->resultKind == 3) app_->set_user_pasan();
        }
        app_->pushCount = 0;
    }

    // One turn from its turn check to its end; true when the round is over.
    bool playTurn(RoundEnd* end) {
        for (;;) {
            const int p = gm_->current;
            gm_->playerOwnCardInfoUpdateBoth();
            if (gm_->askKind == ASK_PRESIDENT || gm_->askKind == ASK_PRESIDENT_BADAK) {
                const bool onFloor = gm_->askKind == ASK_PRESIDENT_BADAK;
                gm_->setWinScoreInfo(p, 7);
                gm_->clearAsk();
                const bool playOn = !onFloor && (p == PLAYER_COM ? gm_->getAIPresident() : coin());
                if (!playOn) {
                    winFixed(TURN_EVENT_PRESIDENT);
                    *end = RoundEnd::President;
                    return true;
                }
                gm_->setPresidentGo();
            }
            const int pos =
                p == PLAYER_COM
                    ? gm_->getAICard()
                    : static_cast<int>(rng_() % static_cast<unsigned>(gm_->playerOwnCountCard(0)));
            gm_->resetPlay();
            const int kind = gm_->playerOwnCardInfoGet(p, pos, 3);
            if (kind == OWN_BONUS) {
                playHandBonus(p, pos);
                continue;  // the same player plays again
            }
            if (kind != OWN_FILLER && gm_->isPlayShake(p, pos)) {
                gm_->clearAsk();
                gm_->updatePlayerStat(1);
            }
            return playCard(p, pos, end);
        }
    }

    void playHandBonus(int p, int pos) {
        const int tag = gm_->playerOwnGetTag(p, pos);
        gm_->playerOwnRemoveTag(p, pos);
        gm_->playerGainSetTag(p, tag, card_->get_pic_by_tag(tag), gm_->getGainType(tag));
        gm_->playerOwnSetTag(p, card_->move_card_cursor(), pos);
        if (gm_->stealPi(p, other(p), 1) >= 0) gm_->playerArrangecard(other(p), TYPE_PI);
        arrangeHand(p);
        step("hand bonus", Phase::Idle);
    }

    bool playCard(int p, int pos, RoundEnd* end) {
        ++turns;
        // T3: the played set leaves the hand.
        gm_->processPlayCard(pos);
        if (isFillerTag(gm_->played[0].tag)) {
            gm_->playerOwnRemoveTag(p, gm_->played[0].handIndex);
        } else {
            int n = gm_->posA, j = 0;
            for (const S_PLAY_CARD& entry : gm_->played) {
                if (entry.tag < 0) continue;
                gm_->playerOwnRemoveTag(p, entry.handIndex);
                if (j > 0) gm_->playerOwnSetTag(p, nextFiller_++, entry.handIndex);
                ++n;
                ++j;
            }
            if (j >= 2) {
                gm_->updatePlayerStat(1);
                if (gm_->getTurnCnt() == 0) gm_->turnEvent = TURN_EVENT_FIRST_BOMB;
            }
            gm_->posA = n;
        }
        step("play", Phase::PlayedSet);

        // T4: flip until a month card shows; bonus cards join the played set.
        int tag = card_->move_card_cursor();
        while (card_->isBonusCard(tag)) {
            const int n = gm_->posA;
            if (n < PLAYED_CAPACITY) gm_->played[n] = S_PLAY_CARD{tag, -1};
            gm_->posA = n + 1;
            tag = card_->move_card_cursor();
        }
        step("flip", Phase::Flipped, tag);

        // T5, T6.
        const bool last = gm_->players[p]->ownCount <= 0;
        if (last) ++lastCardPlays;
        gm_->processPlayCard_Back(tag, last);
        const int result = gm_->set_play_result(last);
        step("resolve", Phase::Resolved);
        gm_->set_result_back_popup(result);

        // T7: the choices of the capture.
        for (bool asked = true; asked;) {
            asked = false;
            for (int list = 0; list < 2 && !asked; ++list) {
                if (gm_->take[list][0] == TAKE_CHOICE_MARKER) {
                    int answer;
                    if (p == PLAYER_COM) {
                        answer = gm_->getAISelCard(list);
                    } else {
                        answer = gm_->pop_set_select_card(list) ? static_cast<int>(rng_() % 2) : 1;
                        gm_->clearAsk();
                    }
                    gm_->take[list][0] = NO_CARD;
                    gm_->play_result_to_get(list, list == 0 ? gm_->slotA : gm_->slotB, answer);
                    asked = true;
                    step("choice", Phase::Resolved);
                } else if (gm_->dpiChoice == 0 && holdsSeptemberAnimal(list)) {
                    const bool asPi = p == PLAYER_COM ? gm_->getAIDpi() : coin();
                    gm_->dpiChoice = asPi ? 2 : 1;
                    asked = true;
                }
            }
        }

        // T8: captures, sweep; T9: junk owed by the opponent.
        for (int list = 1; list >= 0; --list) {
            const std::int32_t* taken = gm_->take[list];
            for (int k = 0; k < TAKE_CAPACITY && taken[k] != NO_CARD; ++k) {
                if (isRealTag(taken[k])) gm_->gainTakenCard(p, taken[k]);
            }
        }
        gm_->checkSweep();
        step("capture", Phase::Idle);
        gm_->stealOwedPi();
        step("steal", Phase::Idle);

        // T10: the table shows and clears the pending effects.
        gm_->sweepFlag = 0;
        gm_->kwangEffect = 0;
        for (S_JOKBO_INFO& set : card_->jokbo) {
            if (set.state == 1 && set.pending == 1) set.pending = 0;
            if (set.state == 1 && set.pending >= 2) {
                set.pending = 0;
                set.state = 2;
            }
            if (set.state == -2) set.state = -1;
        }

        // T11: turn events, score, go or stop.
        if (gm_->turnEvent >= 0 && gm_->turnEvent <= 6) {
            const int event = gm_->turnEvent;
            gm_->turnEvent = TURN_EVENT_NONE_PENDING;
            gm_->clearAsk();
            if (event == TURN_EVENT_THREE_PPEOK || event == TURN_EVENT_TRIPLE_PPEOK) {
                winFixed(event);
                *end = RoundEnd::EventWin;
                return true;
            }
            const std::int64_t user = app_->m_lUserMoney, com = app_->m_lComMoney;
            gm_->setResultEvent(gm_->getResultEventMoney(event), p);
            if (observer_) observer_->afterMoney("event", user, com, p);
        }
        arrangeHand(p);
        card_->set_arrange_badak_blank();
        CGamePlayer* pl = gm_->players[p];
        const int score = pl->get_game_score();
        pl->score = score;
        step("score", Phase::Idle);
        if (gm_->isGoScore(p, score)) {
            pl->goScore = score;
            gm_->setWinScoreInfo(p, 0);
            const bool go =
                pl->ownCount > 0 && (p == PLAYER_COM ? gm_->getAIGo() : (personAlwaysGoes || coin()));
            if (!go) {
                settle("stop");
                *end = RoundEnd::Stop;
                return true;
            }
            gm_->updatePlayerStat(0);
            const int after = pl->get_game_score();
            pl->set_game_multi(gm_->players[other(p)], after, gm_->nagariMulti, gm_->pushMulti,
                               gm_->attendMulti);
            gm_->playerSetGoSelect(after);
        }

        // T12.
        if (gm_->players[0]->ownCount > 0 || gm_->players[1]->ownCount > 0) {
            gm_->setTurnCnt();
            gm_->current = other(gm_->current);
            return false;
        }
        *end = RoundEnd::Nagari;
        return true;
    }

    // A take list is filled from its start without gaps (the engine appends
    // at the first free place, and a choice answered clears only the marker
    // at the start before its cards are appended), so its cards end at the
    // first free place.
    bool holdsSeptemberAnimal(int list) const {
        if (septemberTag_ == NO_CARD) return false;
        const std::int32_t* taken = gm_->take[list];
        for (int k = 0; k < TAKE_CAPACITY && taken[k] != NO_CARD; ++k) {
            if (taken[k] == septemberTag_) return true;
        }
        return false;
    }
};

}  // namespace round_driver

// The second half of a turn: the captures move to the mover's pile, junk is
// taken from the opponent, the sweep, bright and set effects follow one
// another, the score and the go check, and the end of the turn or of a drawn
// round.

#include "draw/draw.h"
#include "profile/app_manager.h"
#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

// Sends the cards in both take lists to the mover's pile one after another, 0.35 apart. Three
// cards start at 0, 0.35 and 0.7, and the next step is scheduled from d = 1.05. Slots holding a
// tag outside 0 to 50 are skipped and cost no time. Each bonus card taken adds one to the junk
// owed by the opponent.
void CSceneGame::game_play_card_get() {
    const int p = manager->current;
    float d = 0;
    for (int list : {1, 0}) {
        for (int k = 0; k < TAKE_CAPACITY; ++k) {
            const int tag = manager->take[list][k];
            if (tag < 0 || tag > 50) continue;
            if (cards->isBonusCard(tag)) manager->stealCount += 1;
            set_card_player_get(d, p, tag, 0);
            d += 0.35f;
        }
    }
    const CGamePlayer* pl = manager->get_player(p);
    // Clearing the floor with the last hand card is no sweep: the mover must still hold a card to
    // earn the effect and the extra steal.
    if (cards->isClean() && pl->ownCount > 0) {
        manager->sweepFlag = 1;
        manager->stealCount += 1;
    }
    draw->delay_and_callfunc(this, cardNode->GetSpeed(d), [this] { onEndPlayCardGet(); });
}

// Moves one junk card from victim to getter and returns its junk value, or -1 when there is none
// to take. The rules engine gives the card up first, and only then is its picture moved.
int CSceneGame::set_card_player_to_player(float delay, int getter, int victim, int wanted) {
    const int i = manager->get_index_stealable_card(victim, TYPE_PI, wanted);
    if (i < 0) return -1;
    const int t = manager->set_steal_card_by_index(victim, TYPE_PI, i);
    if (t < 0) return -1;
    set_card_player_get(delay, getter, t, 1);
    const int pic = cards->get_pic_by_tag(t);
    return pic < 0 ? -1 : CARD_INFO[pic].value;
}

void CSceneGame::onEndPlayCardGet() {
    const int p = manager->current;
    const int v = other(p);
    float d = 0;
    int w = manager->stealCount;
    // Each card pays off its own value, not one. Owing 3, a card worth 2 leaves 1 and a card worth
    // 1 ends the loop. If a card worth 2 pays a debt of 1, w becomes -1 and the loop ends too,
    // with nothing given back.
    while (w > 0) {
        const int r = set_card_player_to_player(d, p, v, w);
        d += 0.35f;
        // A junk card's value is at least 1; a zero would never end the loop.
        if (r <= 0) break;
        w -= r;
    }
    const float s = cardNode->GetSpeed(d);
    set_arrange_card(d, v, TYPE_PI);
    draw->delay_and_callfunc(this, cardNode->GetSpeed(s), [this] { game_play_result_eff(); });
}

// A steal changes both junk piles, so both counts are refreshed before the effects. From here
// sweep, bright and set effects run in a fixed chain; each stage calls the next directly when it
// has nothing to show, or hands it on as the effect's callback.
void CSceneGame::game_play_result_eff() {
    cardNode->updateCardNumOppo(TYPE_PI, 0);
    cardNode->updateCardNumOppo(TYPE_PI, 1);
    _chk_play_result_eff_clean();
}

void CSceneGame::_chk_play_result_eff_clean() {
    if (manager->sweepFlag <= 0) {
        _chk_play_result_eff_kwang();
        return;
    }
    if (manager->current == PLAYER_USER) app->m_iSweep += 1;
    // Cleared before the effect starts, so the sweep is shown and counted once. guarded() carries
    // the chain on even if the effect never calls back.
    manager->sweepFlag = 0;
    cardNode->effAni_Clean(guarded([this] { _chk_play_result_eff_kwang(); }));
}

void CSceneGame::_chk_play_result_eff_kwang() {
    const int k = manager->kwangEffect;
    if (k <= 1) {
        _chk_play_result_eff_dan();
        return;
    }
    if (manager->current == PLAYER_USER) {
        if (k == 5) app->m_iFiveBright += 1;
        if (k == 4) app->m_iFourBright += 1;
        if (k == 3) app->m_iThreeBright += 1;
        if (k == 2) app->m_iRainBright += 1;
    }
    // k keeps the value for the animation after the field is cleared.
    manager->kwangEffect = 0;
    cardNode->effAni_Kwang(k, guarded([this] { _chk_play_result_eff_dan(); }));
}

// Plays the set effects back to back: t adds up the lengths effAni_Dan returns and is also the
// start delay of the next one. Two effects of 1.5 would start at 0 and 1.5, with the go check at
// 3.
void CSceneGame::_chk_play_result_eff_dan() {
    float t = 0;
    // No mover (a current index outside the players) holds no cards.
    const CGamePlayer* pl = manager->get_player(manager->current);
    const int h = pl ? pl->ownCount : 0;
    for (int i = 0; i < JOKBO_COUNT; ++i) {
        S_JOKBO_INFO& set = cards->jokbo[i];
        // A pending value of 1 is shown only while the mover still holds cards, but is cleared
        // either way. The state stays 1, so the set can come back here with a higher pending
        // value.
        if (set.state == 1 && set.pending == 1) {
            if (h >= 1) t += cardNode->effAni_Dan(i, true, t);
            set.pending = 0;
        } else if (set.state == 1 && set.pending >= 2) {
            if (set.owner == PLAYER_USER) {
                if (i == 0) app->m_iRedRibbon += 1;
                if (i == 1) app->m_iBlueRibbon += 1;
                if (i == 2) app->m_iGrassRibbon += 1;
                if (i == 3) app->m_iGodori += 1;
            }
            t += cardNode->effAni_Dan(i, false, t);
            set.pending = 0;
            // State 2 matches none of these branches, so a set announced here is not announced or
            // counted again while it keeps that state.
            set.state = 2;
        } else if (set.state == -2) {
            if (set.count >= 2) cardNode->effAni_Dan_Cancel(set.owner, i);
            set.state = -1;
        }
    }
    draw->delay_and_callfunc(this, t, [this] { game_play_result_go(); });
}

void CSceneGame::game_play_result_go() {
    const int p = manager->current;
    CGamePlayer* pl = manager->get_player(p);
    if (manager->turnEvent >= 0 && manager->turnEvent <= 6) {
        const int event = manager->turnEvent;
        // Cleared before the popup takes over, so another pass through this step goes on to the
        // scoring below.
        manager->turnEvent = -1;
        setTurnResultPopup(p, event);
        return;
    }
    set_arrange_player_own(p, 0);
    game_deal_arrange();
    const int score = pl->get_game_score();
    pl->score = score;
    cardNode->chkBak_Mark(score);
    gui->update_score(0);
    gui->update_score(1);
    if (manager->isGoScore(p, score)) {
        pl->goScore = score;
        manager->setWinScoreInfo(p, 0);
        // With no card left to play there is nothing to go on with, so the win is settled without
        // asking.
        if (pl->ownCount <= 0) {
            setWin(0);
        } else if (p == PLAYER_COM) {
            // The answer may arrive inside this call, so setPopResultGo can already have run when
            // the mark updates below are reached.
            askComputer(game_ai::DECIDE_GO, 0, [this](int answer) { setPopResultGo(answer); });
        } else {
            manager->pop_set_go(pl->goCount);
            open_game_popup(-1);
        }
        cardNode->setBak_Mark_by_ScoreInfo(0);
        cardNode->setBak_Mark_by_ScoreInfo(1);
        return;
    }
    draw->delay_and_callfunc(this, cardNode->GetSpeed(0.5f), [this] { game_play_turn_end(); });
}

// Passes the turn while either hand still holds a card, current going 0 to 1 and back to 0. When
// both are empty and nobody has won, the round is a draw: it is counted and Game_Save called
// before the effect, because guarded() drops the new round if the table is being left.
void CSceneGame::game_play_turn_end() {
    if (manager->playerOwnCountCard(0) > 0 || manager->playerOwnCountCard(1) > 0) {
        manager->setTurnCnt();
        manager->current = (manager->current + 1) % 2;
        game_play_turn_check();
        return;
    }
    manager->nagariCount += 1;
    app->m_iNagari += 1;
    app->Game_Save(0);
    cardNode->effAni_Nagari(guarded([this] { startNewGame(); }));
}

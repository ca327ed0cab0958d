// The start of a round (a new one with its deal, or one held in memory), the
// clearing of bonus cards from the floor, the arrangement of hands, floor and
// junk rows, and the card-move helpers the turn reuses.

#include <cstdio>

#include "draw/draw.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

void CSceneGame::initStartScene() {
    _sound_preload_game();
    if (app->roundInProgress != 0) {
        loadGameScene();
    } else {
        startNewGame();
    }
}

void CSceneGame::startNewGame() {
    // Every round, pushed or after a drawn one too, has its interstitial
    // prepared, so the one shown after it is a fresh one.
    requestAD();
    app->timerStart();
    manager->init_start();
    cardNode->initCard();
    gui->initGUI();
    // A new round forgets any wait of the round before.
    awaited = Awaited::None;
    ++waitSerial;
    selectedCard = -1;
    peekSlot = -1;
    pressedArea = -1;
    dealStep = 0;
    state = kStateDeal;
    if (app->m_iLevelGames != 0) {
        start_game();
        return;
    }
    expectCallback(Awaited::LevelUp, [this] { start_game(); });
    cardNode->effAni_LvUp();
}

void CSceneGame::start_game() {
    // Called by the level banner, or directly; a banner that calls again
    // after the table went on without it starts nothing.
    if (awaited == Awaited::LevelUp) {
        takeCallback(Awaited::LevelUp);
    } else if (state != kStateDeal || dealStep != 0) {
        return;
    }
    if (manager->pushMulti > 1) {
        char text[32];
        std::snprintf(text, sizeof text, "%d배판 시작!", manager->pushMulti);
        app->showImgToast(this, text, 1.6f, 0.3f);
    }
    state = kStateDeal;
    // dealStep marks the ready animation as begun, so a second start is refused.
    dealStep = -1;
    expectCallback(Awaited::ReadyCard, [this] { onEndReadyCard(); });
    cardNode->setReadyCard_Ani();
}

void CSceneGame::loadGameScene() {
    requestAD();
    app->timerResume();
    cardNode->loadCard();
    gui->refresh();
    // Only the gathering: the floor president belongs to the deal. Four of a
    // month can still lie on the floor when the mover's hand president was
    // answered first and the round went on; testing the floor again here
    // would end that round as a president win on the return from the menu.
    gather_floor_months();
    game_play_turn_check();
}

void CSceneGame::onEndReadyCard() {
    if (!takeCallback(Awaited::ReadyCard)) return;
    dealStep = 1;
    setDealCardToBadak();
}

void CSceneGame::setDealCardToBadak() {
    for (int k = 1; k <= 4; ++k) set_card_back_to_badak(0.1f * static_cast<float>(k), -1);
    dealStep += 1;
    draw->delay_and_callfunc(this, cardNode->GetSpeed(0.6f), [this] { setDealCardToUser(); });
}

void CSceneGame::setDealCardToUser() {
    // The player who does not play first receives each batch first.
    const int first = manager->firstPlayer;
    int k = 1;
    for (int p = first + 1; p <= first + 2; ++p) {
        for (int c = 0; c < 5; ++c, ++k) set_card_back_to_player(0.1f * static_cast<float>(k), p % 2, -1);
    }
    dealStep += 1;
    if (dealStep == 5) {
        draw->delay_and_callfunc(this, cardNode->GetSpeed(1.2f), [this] { onEndDealCard(); });
    } else {
        draw->delay_and_callfunc(this, cardNode->GetSpeed(1.2f), [this] { setDealCardToBadak(); });
    }
}

void CSceneGame::onEndDealCard() {
    draw->delay_and_callfunc(this, cardNode->GetSpeed(0.5f), [this] { set_arrange_bonus_on_badak(); });
}

void CSceneGame::set_arrange_bonus_on_badak() {
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        if (cards->get_pic_on_badak(s, 0) <= 47) continue;
        set_card_badak_to_player(0.1f, manager->current, s, 0);
        set_card_back_to_badak(0.1f, s);
        draw->delay_and_callfunc(this, cardNode->GetSpeed(0.6f), [this] { set_arrange_bonus_on_badak(); });
        return;
    }
    set_arrange_player_own(0, 0);
    set_arrange_player_own(1, 0);
    set_arrange_badak();
    draw->delay_and_callfunc(this, cardNode->GetSpeed(1.0f), [this] { game_play_turn_check(); });
}

void CSceneGame::set_arrange_badak() {
    gather_floor_months();
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        if (cards->get_count_badak_pos_card_except_bonus(s) > 3) {
            manager->pop_set_president_badak(cards->get_pic_on_badak(s, 0) / 4);
            return;
        }
    }
}

void CSceneGame::gather_floor_months() {
    for (int a = 0; a < BADAK_SLOT_COUNT - 1; ++a) {
        const int picA = cards->get_pic_on_badak(a, 0);
        if (picA < 0) continue;
        const int month = picA / 4;
        for (int b = a + 1; b < BADAK_SLOT_COUNT; ++b) {
            const int tag = cards->get_tag_on_badak(b, 0);
            const int pic = cards->get_pic_on_badak(b, 0);
            if (tag < 0 || pic < 0 || pic / 4 != month) continue;
            const int pos = cards->move_badak_card(a, b);
            if (pos >= 0) cardNode->set_sprite_badak_arrange(0.3f, 0.3f, tag, a, pos);
        }
    }
}

void CSceneGame::set_arrange_player_own(int player, float delay) {
    CGamePlayer* pl = manager->get_player(player);
    if (!pl) return;
    auto key = [this](const S_OWN_CARD& e) { return e.tag > 50 ? e.tag : cards->get_pic_by_tag(e.tag); };
    for (int pass = 0; pass < OWN_CAPACITY; ++pass) {
        for (int i = 0; i + 1 < OWN_CAPACITY; ++i) {
            if (key(pl->own[i]) > key(pl->own[i + 1])) {
                const S_OWN_CARD keep = pl->own[i];
                pl->own[i] = pl->own[i + 1];
                pl->own[i + 1] = keep;
            }
        }
    }
    for (int s = OWN_CAPACITY - 1; s >= 0; --s) {
        const int tag = pl->own[s].tag;
        if (tag >= 0 && tag <= 999) cardNode->set_sprite_player_arrange(delay, player, tag, s);
    }
}

void CSceneGame::set_arrange_card(float delay, int player, int cardClass) {
    if (!manager->playerArrangecard(player, cardClass) || cardClass != TYPE_PI) return;
    for (int i = 0; i < GAIN_PI_CAPACITY; ++i) {
        const int tag = manager->playerGainGetTag(player, TYPE_PI, i);
        if (tag < 0) break;
        cardNode->set_arrange_move_pi(delay, player, tag, i);
    }
}

void CSceneGame::game_deal_arrange() {
    cards->set_arrange_badak_blank();
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        for (int j = 0; j < BADAK_POS_COUNT; ++j) {
            const int tag = cards->get_tag_on_badak(s, j);
            if (tag >= 0) cardNode->set_sprite_badak_arrange_result(tag, s, j);
        }
    }
}

void CSceneGame::set_card_back_to_badak(float delay, int slot) {
    const int tag = cards->move_card_cursor();
    if (tag < 0) return;
    const int r = cards->set_tag_to_badak(tag, slot);
    if (r < 0) return;
    if (slot < 0) {
        cardNode->actionMoveCardBackToBadakAtDeal(delay, tag, r, 0);
    } else {
        cardNode->actionMoveCardBackToBadakAtDeal(delay, tag, slot, r);
    }
}

void CSceneGame::set_card_back_to_player(float delay, int player, int handPos) {
    const int tag = cards->move_card_cursor();
    if (tag < 0) return;
    const int pos = manager->playerOwnSetTag(player, tag, handPos);
    if (pos < 0) return;
    cardNode->actionMoveCardBackToPlayer(delay, player, tag, pos);
}

void CSceneGame::set_card_badak_to_player(float delay, int player, int slot, int pos) {
    const int tag = cards->remove_tag_on_badak(slot, pos);
    if (tag < 0) return;
    set_card_player_get(delay, player, tag, 0);
}

int CSceneGame::set_card_player_get(float delay, int player, int tag, int mode) {
    const int pic = cards->get_pic_by_tag(tag);
    if (pic < 0) return -1;
    const int cardClass =
        (pic == PIC_SEPTEMBER_ANIMAL && manager->dpiChoice == 2) ? TYPE_PI : CARD_INFO[pic].type;
    const int r = manager->playerGainSetTag(player, tag, pic, cardClass);
    if (r < 0) return r;
    if (mode == 0 || mode == 1)
        cardNode->actionMoveCardToPlayerGet(delay, player, tag, cardClass, r, mode == 1);
    return gui->update_score(manager->current);
}

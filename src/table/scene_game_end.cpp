// The popups the table opens and what it does with their answers: the in-round
// questions, the special turn events, the win with its closing effect, the
// result and the popups after it, another round or the way out.

#include <iterator>

#include "draw/draw.h"
#include "profile/app_manager.h"
#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

namespace {

// When a popup cannot be built, its answer is given after the time the popup
// would have taken to close, so the step after it never runs inside the step
// that asked.
constexpr float kMissingPopupDelay = 0.3f;

}  // namespace

int CSceneGame::defaultAnswer(int) {
    // Stop, no shake change, the animal, the first card: each ends or carries
    // on the round without a stake the person did not choose.
    return 0;
}

void CSceneGame::open_game_popup(int kind) {
    if (kind != -1) manager->askKind = kind;
    if (CVexoLayer* popup = buildGamePopup()) {
        popup->setTag(kTagGamePopup);
        openPopup(popup, kStateGamePopup, 0);
        const int shown = manager->askKind;
        if (shown == ASK_PRESIDENT || shown == ASK_SHAKE || shown == ASK_PRESIDENT_BADAK) {
            // A notice closes by itself; should its own timer be lost, the
            // table closes it after the bounded wait. A question waits for
            // the person as long as it takes.
            const std::uint32_t serial = ++noticeSerial;
            draw->delay_and_callfunc(this, kCallbackLimit, [this, serial] {
                if (serial != noticeSerial || state != kStateGamePopup) return;
                auto* notice = dynamic_cast<CVexoLayer*>(getChildByTag(kTagGamePopup));
                if (!notice || notice->state == kStateClosing) return;
                // A notice that never got as far as its content has no answer yet.
                if (manager->askArg[4] < 0) manager->askArg[4] = defaultAnswer(manager->askKind);
                notice->Move_Next();
            });
        }
        return;
    }
    // Without its popup the question still gets an answer.
    state = kStateGamePopup;
    popupOpen = true;
    manager->askArg[4] = defaultAnswer(manager->askKind);
    draw->delay_and_callfunc(this, kMissingPopupDelay, [this] {
        popupOpen = false;
        onCloseGamePopup();
    });
}

void CSceneGame::openPopUp(int kind) {
    // The result, then the popups that may follow it, in the order of their
    // kinds; each has the next tag from the result's on.
    struct PopupRow {
        std::int32_t openState;
        int menuKind;  // the menu popup's kind, -1 for the result
    };
    static constexpr int kFirstKind = 3;
    static constexpr PopupRow kRows[] = {
        {kStateResult, -1}, {kStateBestMoney, 3}, {kStateBestScore, 4}, {kStateShare, 5}, {kStateRating, 0}};
    const int row = kind - kFirstKind;
    if (row < 0 || row >= static_cast<int>(std::size(kRows))) return;
    const PopupRow& r = kRows[row];
    CVexoLayer* popup = r.menuKind < 0 ? buildResultPopup() : buildMenuPopup(r.menuKind);
    if (popup) {
        popup->setTag(kTagResultPopup + row);
        openPopup(popup, r.openState, kZResultPopup);
        return;
    }
    state = r.openState;
    popupOpen = true;
    // A popup that cannot be built is passed as if closed at once: after the
    // result that means leaving for the menu, after the others the next step.
    const int value = r.menuKind < 0 ? kResultQuit : 0;
    draw->delay_and_callfunc(this, kMissingPopupDelay, [this, value] {
        popupOpen = false;
        onClosePopupValue(value);
    });
}

void CSceneGame::onCloseGamePopup() {
    // The notice's fallback, if any, is over.
    ++noticeSerial;
    const int k = manager->askKind;
    const int answer = manager->askArg[4];
    manager->clearAsk();
    state = kStatePlay;
    switch (k) {
        case ASK_GO_STOP:
            setPopResultGo(answer);
            break;
        case ASK_PRESIDENT:
            if (manager->current == PLAYER_COM) {
                askComputer(game_ai::DECIDE_PRESIDENT, 0,
                            [this](int decision) { setPopResultPresident(decision); });
            } else {
                open_game_popup(ASK_PRESIDENT_CONTINUE);
            }
            break;
        case ASK_SHAKE:
            setPopResultShake(answer, 0, 0, 0, 0);
            break;
        case ASK_DOUBLE_PI:
            setPopResultDoublePi(answer);
            break;
        case ASK_SELECT_CARD:
            setPopResultCardSelect(answer);
            break;
        case ASK_PRESIDENT_BADAK:
            setPopResultPresident(0);
            break;
        case ASK_PRESIDENT_CONTINUE:
            setPopResultPresident(answer);
            break;
        default:
            break;
    }
}

void CSceneGame::setPopResultGo(int answer) {
    if (answer == 0) {
        setWin(0);
        return;
    }
    const int n = gui->update_stat(0);
    const int s = gui->update_score(manager->current);
    manager->playerSetGoSelect(s);
    if (manager->current == PLAYER_USER) app->m_iGo += 1;
    cardNode->effAni_Go(n, guarded([this] { game_play_turn_end(); }));
}

void CSceneGame::setPopResultPresident(int answer) {
    if (answer != 1) {
        setWinDefault(TURN_EVENT_PRESIDENT);
        return;
    }
    manager->setPresidentGo();
    if (manager->current == PLAYER_COM) {
        game_play_turn_check();
        return;
    }
    cardNode->setViewOwnCard(false);
    // The person now plays this round: leaving by the back key must keep it,
    // as after any other turn check.
    app->roundInProgress = 1;
    state = kStateInput;
}

void CSceneGame::setPopResultShake(int answer, int, int, int, int) {
    if (answer == 0) gui->update_stat(1);
    draw->delay_and_callfunc(this, 0, [this] { play_card_for_SelCard(); });
}

void CSceneGame::setTurnResultPopup(int player, int event) {
    const std::int64_t money = manager->getResultEventMoney(event);
    manager->clearAsk();
    if (event == TURN_EVENT_THREE_PPEOK || event == TURN_EVENT_TRIPLE_PPEOK) {
        draw->delay_and_callfunc(this, 0.3f, [this, event] { setWinDefault(event); });
        return;
    }
    const float e = cardNode->effAni_GamePop(player, money, event);
    manager->setResultEvent(money, player);
    gui->update_money();
    draw->delay_and_callfunc(this, e, [this] { game_play_result_go(); });
}

void CSceneGame::setWinDefault(int event) {
    const int score = manager->getEventScore(event);
    manager->setWinScoreInfo(manager->current, score);
    if (event == TURN_EVENT_THREE_PPEOK) {
        setWin(2);
    } else if (event == TURN_EVENT_TRIPLE_PPEOK) {
        setWin(3);
    } else if (event == TURN_EVENT_PRESIDENT) {
        setWin(1);
    } else {
        setWin(0);
    }
}

void CSceneGame::setWin(int how) {
    state = kStatePlay;
    // The person's stop is counted before the settlement saves the profile,
    // so the saved record holds it.
    if ((how != 1 && how != 2 && how != 3) && manager->current == PLAYER_USER) app->m_iStop += 1;
    manager->setGameResult();
    auto next = guarded([this] { setPopResult(); });
    switch (how) {
        case 1:
            cardNode->effAni_President(next, false);
            break;
        case 2:
            cardNode->effAni_3Puk(next, false);
            break;
        case 3:
            cardNode->effAni_3Puk(next, true);
            break;
        default:
            cardNode->effAni_Stop(next);
            break;
    }
}

void CSceneGame::setPopResult() {
    gui->update_score(0);
    gui->update_score(1);
    gui->update_money();
    gui->stopTurn();
    app->stopBGM();
    openPopUp(3);
}

void CSceneGame::onClosePopupValue(int value) {
    switch (state) {
        case kStateResult:
            onCloseResultPopup(value);
            break;
        case kStateBestMoney:
        case kStateBestScore:
            chk_next_pop_up_open();
            break;
        case kStateShare:
        case kStateRating:
            move_next_button();
            break;
        default:
            state = kStateInput;
            break;
    }
}

void CSceneGame::onCloseResultPopup(int value) {
    if (value == kResultPush) {
        goToRetry(1);
        return;
    }
    app->resultButton = value;
    if (app->resultKind == 1) app->set_com_pasan();
    if (app->resultKind == 3) app->set_user_pasan();
    app->pushCount = 0;
    chk_next_pop_up_open();
}

void CSceneGame::chk_next_pop_up_open() {
    if (app->newBestMoney) {
        app->newBestMoney = false;
        openPopUp(4);
    } else if (app->newBestScore) {
        app->newBestScore = false;
        openPopUp(5);
    } else if (app->resultKind == 1) {
        const int r = reviewShareDue();
        if (r == 1) {
            openPopUp(6);
        } else if (r == 2) {
            openPopUp(7);
        } else {
            move_next_button();
        }
    } else {
        move_next_button();
    }
}

void CSceneGame::move_next_button() {
    if (app->resultButton == kResultNext) {
        goToRetry(0);
    } else {
        goToOut(0);
    }
}

void CSceneGame::goToRetry(int how) {
    if (how == 1 || (how == 0 && !displayADDue())) {
        startNewGame();
        return;
    }
    state = kStateLeaving;
    choice = 10;
    Move_Next();
}

void CSceneGame::goToOut(int how) {
    if (how == 1) {
        choice = 9;
    } else if (how == 2) {
        choice = 11;
    } else {
        choice = displayADDue() ? 11 : 9;
    }
    state = kStateLeaving;
    Move_Next();
}

void CSceneGame::Move_Next() {
    beginLeave(kStateLeaving);
    // The card layer's journeys may still end during a cross-fade; no step
    // may follow them.
    awaited = Awaited::None;
    ++waitSerial;
    _sound_unload_game();
    if (choice == 10 || choice == 11) {
        app->afterAdTarget = choice == 10 ? 5004 : 5005;
        if (fw::Scene* ad = buildAdScene()) {
            ReplaceMainScene(ad, SceneTransition::Immediate);
            return;
        }
        // Without the advertisement screen the player goes where it would
        // have led.
        if (choice == 10) {
            if (fw::Scene* table = buildScene()) {
                ReplaceMainScene(table, SceneTransition::Immediate);
                return;
            }
        }
    }
    ReplaceMainScene(buildMenuScene(), SceneTransition::CrossFade);
}

// Where a round meets the profile: the round factors it starts with, the event
// payments during play and the settlement at its end. Every movement of money
// goes through AppManager, which caps it at what the loser holds.

#include <algorithm>

#include "profile/app_manager.h"
#include "profile/money_math.h"
#include "rules/game_manager.h"
#include "rules/rules_math.h"

using rules_math::mulMoney;

AppManager* CGameManager::connectProfile() {
    return AppManager::GetInstance();
}

std::int64_t CGameManager::pointStake() const {
    return app->m_lPointStake;
}

// Returns what really changed hands, which may be less than the amount when the loser cannot cover
// it.
std::int64_t CGameManager::setResultEvent(std::int64_t amount, int winner) {
    if (amount <= 0 || !validPlayer(winner)) return 0;
    return winner == PLAYER_USER ? app->fn_Add_User_WinMoney(amount) : app->fn_Add_Com_WinMoney(amount);
}

// What the user would win, for display: nothing is moved here. It needs setWinScoreInfo to have
// run. A score of 7 at a stake of 100 with factor 2 gives 1400, but only 1000 if that is all the
// computer holds.
std::int64_t CGameManager::getGostopMoney() const {
    const std::int64_t money = mulMoney(mulMoney(winScore, pointStake()), moneyMultiWin);
    return std::min(money, app->fn_Get_Com_Money());
}

std::int64_t CGameManager::getPresidentMoney() const {
    const std::int64_t money =
        mulMoney(mulMoney(getEventScore(TURN_EVENT_PRESIDENT), pointStake()), moneyMultiWin);
    return std::min(money, app->fn_Get_Com_Money());
}

// The winner of the last round, kept in firstPlayer, moves first. The three factors are fixed here
// for the whole round, so later changes to the counters they come from do not alter a running
// round.
void CGameManager::init_start() {
    current = firstPlayer;
    clearAsk();
    gameResult = -1;
    dpiChoice = 0;
    for (auto& step : scoreSoundStep) step = 0;
    card->init_game();
    for (CGamePlayer* p : players) p->init();
    resetPlay();
    nagariMulti = getNagariMulti();
    pushMulti = getPushMulti(app->pushCount.load());
    attendMulti = app->attendBonus;
}

// Settles the round for the current player. setWinScoreInfo must have filled winScore,
// moneyMultiWin and winDetail before, because everything paid and recorded here is built on them.
void CGameManager::setGameResult() {
    const int winner = current;
    app->newBestMoney = false;
    app->newBestScore = false;
    app->newBestStreak = false;

    gameResult = winner;
    // This round's factor is already contained in moneyMultiWin, so clearing the count affects
    // only the next round.
    nagariCount = 0;
    // The kind is 0 for a user win and 2 for a computer win. Each goes up by one, to 1 or 3, when
    // the check on the loser answers true; that check runs after the payment, so it sees the
    // reduced money.
    app->resultKind = winner == PLAYER_COM ? 2 : 0;
    firstPlayer = winner;

    app->m_lTotalPlayTime = rules_math::addSaturated(app->m_lTotalPlayTime, app->timerStop());

    const std::int64_t stake = pointStake();
    const std::int64_t points = mulMoney(winScore, moneyMultiWin);
    const std::int64_t money = mulMoney(points, stake);
    std::int64_t moved = 0;
    if (money > 0) {
        if (winner == PLAYER_USER) {
            moved = app->fn_Add_User_WinMoney(money);
            if (app->fn_Com_Pasan_Check()) app->resultKind = 1;
        } else {
            moved = app->fn_Add_Com_WinMoney(money);
            if (app->fn_User_Pasan_Check()) app->resultKind = 3;
        }
    }

    app->resultMoneyMulti = moneyMultiWin;
    app->resultTotalMulti = totalMultiWin;
    app->resultScore = winScore;
    // Points are recorded in full while resultMoney is what was really paid. With 14 points at a
    // stake of 100 and a loser holding 1000, these read 14 and 1000.
    app->resultPoints = points;
    app->resultMoney = moved;
    app->resultStake = stake;
    app->resultPushMulti = pushMulti;

    // The counters come from the save file, which may hold any value.
    MoneyMath::Increment(app->m_iTotalGames);
    MoneyMath::Increment(app->m_iLevelGames);

    if (winner == PLAYER_USER) {
        app->setUserWinResult();
        // A factor of exactly 2 in the detail means that penalty doubled this win. These counters
        // grow only when the user is the winner.
        if (winDetail[1] == 2) MoneyMath::Increment(app->m_iBrightBak);
        if (winDetail[4] == 2) MoneyMath::Increment(app->m_iGoBak);
        if (winDetail[2] == 2) MoneyMath::Increment(app->m_iAnimalBak);
        if (winDetail[3] == 2) MoneyMath::Increment(app->m_iJunkBak);
    } else {
        app->setComWinResult();
    }

    // Saved last, so that the money, the results and all the counters above go into the same save.
    app->Game_Save(0);
}

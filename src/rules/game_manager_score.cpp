// The go threshold, the round factors and the winner's evaluation.

#include "rules/game_manager.h"
#include "rules/rules_math.h"

// After a go the score must have grown before the question comes up again: with a go called at 8,
// another 8 is not enough but 9 is, provided it reaches GO_SCORE_MIN.
bool CGameManager::isGoScore(int player, int score) const {
    if (!validPlayer(player)) return false;
    return score >= GO_SCORE_MIN && score > players[player]->goScore;
}

void CGameManager::playerSetGoSelect(int score) {
    CGamePlayer* p = mover();
    if (score > p->goScore) p->goScore = score;
}

int CGameManager::getPlayerGoCount(int player) const {
    return validPlayer(player) ? players[player]->goCount : 0;
}

// The old figures are cleared before the player is checked, so an invalid player leaves a win
// worth nothing and not the previous one.
void CGameManager::setWinScoreInfo(int player, int fixedScore) {
    for (auto& factor : winDetail) factor = 0;
    winKwang = winTen = winLine = winPi = winGo = 0;
    winRed = winBlue = winGrass = winBird = 0;
    winScore = totalMultiWin = moneyMultiWin = 0;
    if (!validPlayer(player)) return;
    winPlayer = player;
    CGamePlayer* p = players[player];
    // A fixed score of 1 or more replaces the counted one, and the breakdown by pile stays at 0.
    if (fixedScore < 1) {
        winKwang = p->get_score_gwang();
        winTen = p->get_score_ten();
        winLine = p->get_score_line();
        winPi = p->get_score_pi();
        winGo = p->goCount;
        winRed = p->bonusRed;
        winBlue = p->bonusBlue;
        winGrass = p->bonusGrass;
        winBird = p->bonusBird;
        winScore = p->score;
    } else {
        p->score = fixedScore;
        winScore = fixedScore;
    }
    // The factors depend on the opponent and on winScore, so this comes after the score is known
    // and before the totals are copied.
    p->set_game_multi(players[opponentOf(player)], winScore, nagariMulti, pushMulti, attendMulti);
    totalMultiWin = p->totalMulti;
    moneyMultiWin = p->moneyMulti;
    for (int k = 0; k < MULTI_DETAIL_COUNT; ++k) winDetail[k] = p->multiDetail[k];
}

// Each count doubles the stakes: 0 gives a factor of 1, 2 gives 4.
int CGameManager::getNagariMulti() const {
    return rules_math::powerOfTwo(nagariCount);
}

int CGameManager::getPushMulti(int n) const {
    return rules_math::powerOfTwo(n);
}

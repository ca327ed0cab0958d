// The computer's decisions: chance plus a few rules of thumb. It never looks
// at the person's hand or at the draw pile.

#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "rules/rules_math.h"

void CGameManager::reseedAI() {
    // The counter keeps two decisions within one second apart.
    Random::setSeed(static_cast<std::int64_t>(WallClock::Now()) + aiCounter);
    aiCounter = rules_math::wrapIncrement(aiCounter);
}

int CGameManager::getAICard() {
    reseedAI();
    const int n = players[PLAYER_COM]->ownCount;
    if (n <= 0) return 0;
    return Random::next() % n;
}

int CGameManager::getAISelCard(int /*list*/) {
    reseedAI();
    return (Random::next() % 1000) % 2;
}

bool CGameManager::getAIDpi() {
    return true;
}

bool CGameManager::getAIGo() {
    int userScore = players[PLAYER_USER]->score;
    if (userScore < 0) userScore = 0;
    reseedAI();
    const int d = Random::next() % 100;
    if (userScore > 4) return d >= 90;
    if (userScore == 4) return d >= 50;
    return true;
}

bool CGameManager::getAIPresident() {
    return WallClock::Now() % 1000 > 499;
}

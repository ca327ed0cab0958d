// The computer's decisions. The gentle computer plays by chance plus a few
// rules of thumb; the normal one by a good player's rules of thumb; the strong
// one searches (game_ai_search.cpp). None looks at the opponent's hand or at
// the draw pile.

#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "rules/rules_math.h"

// The gentle decisions call this right before drawing from Random, so each draw starts from the
// clock plus the counter and not from where an earlier draw stopped.
void CGameManager::reseedAI() {
    // The counter keeps two decisions within one second apart.
    Random::setSeed(WallClock::Now() + aiCounter);
    aiCounter = rules_math::wrapIncrement(aiCounter);
}

// Without a profile, or with a stored value of AI_STRENGTH_COUNT or more, the computer plays
// gently. The getAI...At methods compare only with AI_NORMAL and AI_STRONG, so other values end in
// their gentle branch.
int CGameManager::aiStrength() const {
    const int s = app ? static_cast<int>(app->m_cAiStrength) : static_cast<int>(AI_GENTLE);
    return s < AI_STRENGTH_COUNT ? s : AI_GENTLE;
}

int CGameManager::getAICard() {
    return getAICardAt(PLAYER_COM, aiStrength());
}

int CGameManager::getAISelCard(int list) {
    return getAISelCardAt(PLAYER_COM, list, aiStrength());
}

bool CGameManager::getAIDpi() {
    return getAIDpiAt(PLAYER_COM, aiStrength());
}

bool CGameManager::getAIGo() {
    return getAIGoAt(PLAYER_COM, aiStrength());
}

bool CGameManager::getAIPresident() {
    return getAIPresidentAt(PLAYER_COM, aiStrength());
}

// The counter separates two searches started at the same clock reading; it moves on with each
// call, so a caller must keep the seed it got if it wants to repeat a search.
std::uint64_t CGameManager::aiSearchSeed() {
    const std::uint64_t seed =
        static_cast<std::uint64_t>(WallClock::Now()) * 1000003u + static_cast<std::uint32_t>(aiCounter);
    aiCounter = rules_math::wrapIncrement(aiCounter);
    return seed;
}

// The result is a hand index. The gentle pick is a draw modulo ownCount: with 7 cards it lies in 0
// to 6, which relies on the held cards standing at the front of the hand. An empty hand returns 0
// before the modulo could divide by zero.
int CGameManager::getAICardAt(int player, int strength) {
    if (!validPlayer(player)) return 0;
    if (strength == AI_NORMAL) return game_ai::NormalCard(player);
    if (strength == AI_STRONG) return game_ai::StrongCard(player, aiSearchSeed());
    reseedAI();
    const int n = players[player]->ownCount;
    if (n <= 0) return 0;
    return Random::next() % n;
}

// An invalid player is not refused here but falls through to the coin flip, so the caller still
// gets an index of 0 or 1.
int CGameManager::getAISelCardAt(int player, int list, int strength) {
    if (validPlayer(player) && strength == AI_NORMAL) return game_ai::NormalSelect(player, list);
    if (validPlayer(player) && strength == AI_STRONG)
        return game_ai::StrongSelect(player, list, aiSearchSeed());
    reseedAI();
    return (Random::next() % 1000) % 2;
}

bool CGameManager::getAIDpiAt(int player, int strength) {
    if (validPlayer(player) && strength == AI_NORMAL) return game_ai::NormalDoublePi(player);
    if (validPlayer(player) && strength == AI_STRONG) return game_ai::StrongDoublePi(player, aiSearchSeed());
    return true;
}

bool CGameManager::getAIGoAt(int player, int strength) {
    if (!validPlayer(player)) return false;
    if (strength == AI_NORMAL) return game_ai::NormalGo(player);
    if (strength == AI_STRONG) return game_ai::StrongGo(player, aiSearchSeed());
    int opponentScore = players[opponentOf(player)]->score;
    if (opponentScore < 0) opponentScore = 0;
    reseedAI();
    // With d from 0 to 99, an opponent above 4 points leaves a one in ten chance of going on (90
    // to 99), exactly 4 points an even one, and less than 4 none of stopping.
    const int d = Random::next() % 100;
    if (opponentScore > 4) return d >= 90;
    if (opponentScore == 4) return d >= 50;
    return true;
}

bool CGameManager::getAIPresidentAt(int player, int strength) {
    if (validPlayer(player) && strength == AI_NORMAL) return game_ai::NormalPresident(player);
    if (validPlayer(player) && strength == AI_STRONG) return game_ai::StrongPresident(player, aiSearchSeed());
    // This reads the clock directly and leaves Random and the counter alone, so asking again at
    // the same clock reading gives the same answer.
    return WallClock::Now() % 1000 > 499;
}

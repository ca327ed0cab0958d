/*
 * Turns a player's capture piles into points, and those points into payout factors. Each class
 * scorer recounts its pile and stores the count and score on the player; get_game_score runs all
 * four and adds the gos. set_game_multi reads the stored fields without recounting them, so the
 * scorers must have run on the current piles first.
 */
#include "rules/game_player.h"
#include "rules/rules_math.h"

using rules_math::mulFactor;
using rules_math::powerOfTwo;

namespace {
// Below this score the factors at indexes 1 to 4 stay at 1.
constexpr int BAK_SCORE = 7;
}  // namespace

// Packs two facts into one number: the count of brights, plus 10 when the rain bright is among
// them. Three brights give 3 without it and 13 with it.
int CGamePlayer::get_eff_gwang() const {
    int held = 0;
    bool rain = false;
    for (const auto& entry : gainKwang) {
        if (entry.tag == NO_CARD) continue;
        ++held;
        if (entry.value == KWANG_RAIN) rain = true;
    }
    return held + (rain ? 10 : 0);
}

int CGamePlayer::get_score_gwang() {
    const int eff = get_eff_gwang();
    if (eff == 13) {
        // Three brights with the rain bright score less.
        scoreKwang = 2;
        cntKwang = 3;
        return scoreKwang;
    }
    // The pile holds at most five, so anything above 9 carries the rain mark: 14 becomes 4 and 15
    // becomes 5.
    const int count = eff > 9 ? eff - 10 : eff;
    cntKwang = count;
    if (count == 5) {
        scoreKwang = 15;
    } else if (count == 3 || count == 4) {
        scoreKwang = count;
    } else {
        scoreKwang = 0;
    }
    return scoreKwang;
}

// Birds also count as animals, so five animals with three birds score 1 + 5 = 6.
int CGamePlayer::get_score_ten() {
    int animals = 0, birds = 0;
    for (const auto& entry : gainTen) {
        if (entry.tag == NO_CARD) continue;
        ++animals;
        if (entry.value == TEN_BIRD) ++birds;
    }
    cntTen = animals;
    scoreTen = animals >= 5 ? animals - 4 : 0;
    bonusBird = 0;
    if (birds >= 3) {
        bonusBird = 5;
        scoreTen += 5;
    }
    return scoreTen;
}

// Set bonuses come on top of the ribbon count and need no five ribbons: three red alone score 3,
// five ribbons with three red score 1 + 3 = 4.
int CGamePlayer::get_score_line() {
    int ribbons = 0, red = 0, blue = 0, grass = 0;
    for (const auto& entry : gainLine) {
        if (entry.tag == NO_CARD) continue;
        ++ribbons;
        if (entry.value == 1) ++red;
        if (entry.value == 2) ++blue;
        if (entry.value == 3) ++grass;
    }
    cntLine = ribbons;
    scoreLine = ribbons >= 5 ? ribbons - 4 : 0;
    bonusRed = red >= 3 ? 3 : 0;
    bonusBlue = blue >= 3 ? 3 : 0;
    bonusGrass = grass >= 3 ? 3 : 0;
    scoreLine += bonusRed + bonusBlue + bonusGrass;
    return scoreLine;
}

int CGamePlayer::get_score_pi() {
    cntPi = get_pi_count(true, -1);
    scorePi = cntPi >= 10 ? cntPi - 9 : 0;
    return scorePi;
}

int CGamePlayer::get_game_score() {
    return get_score_gwang() + get_score_ten() + get_score_line() + get_score_pi() + goCount;
}

int CGamePlayer::get_score_by_type(int type) {
    switch (type) {
        case TYPE_KWANG:
            return get_score_gwang();
        case TYPE_TEN:
            return get_score_ten();
        case TYPE_LINE:
            return get_score_line();
        case TYPE_PI:
            return get_score_pi();
        default:
            return 0;
    }
}

// A null opponent leaves the factors that depend on the other side at 1.
void CGamePlayer::set_game_multi(CGamePlayer* opponent, int scoreNow, int nagariMulti, int pushMulti,
                                 int attendMulti) {
    const bool bakScore = scoreNow >= BAK_SCORE;
    const bool opponentHasKwang = opponent && opponent->countGain(TYPE_KWANG) > 0;
    const int opponentPi = opponent ? opponent->get_pi_count(true, -1) : 0;
    const bool opponentWent = opponent && opponent->goCount >= 1;

    multiDetail[0] = goCount >= 3 ? powerOfTwo(goCount - 2) : 1;
    multiDetail[1] = (bakScore && scoreKwang > 0 && !opponentHasKwang) ? 2 : 1;
    multiDetail[2] = (bakScore && cntTen >= 7) ? 2 : 1;
    // An opponent without any junk at all is not penalised.
    multiDetail[3] = (bakScore && scorePi > 0 && opponentPi >= 1 && opponentPi <= 7) ? 2 : 1;
    multiDetail[4] = (bakScore && opponentWent) ? 2 : 1;
    multiDetail[5] = powerOfTwo(shakeCount);
    multiDetail[6] = nagariMulti;
    // Kept at 1 or more, because a zero would wipe out the whole product.
    multiDetail[7] = presidentMulti >= 1 ? presidentMulti : 1;

    std::int32_t product = 1;
    for (int factor : multiDetail) product = mulFactor(product, factor);
    totalMulti = product;
    // Push and attendance enter only the money factor; totalMulti leaves them out.
    moneyMulti = mulFactor(mulFactor(pushMulti, totalMulti), attendMulti);
}

int CGamePlayer::get_game_multi_detail(int index) const {
    if (index < 0 || index >= MULTI_DETAIL_COUNT) return 0;
    return multiDetail[index];
}

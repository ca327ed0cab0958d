#include "profile/wall_clock.h"
#include "rules/game_card.h"
#include "rules/rules_math.h"

void CGameCard::suffle_card() {
    // The counter keeps two rounds started within one second apart.
    const std::int64_t seed = WallClock::Now() + shuffleCount;
    shuffleCount = rules_math::wrapIncrement(shuffleCount);
    Random::setSeed(seed);

    for (auto& pic : pics) pic = 0;
    std::int32_t work[CARD_COUNT];
    for (int i = 0; i < CARD_COUNT; ++i) work[i] = i;
    for (int i = 0; i < CARD_COUNT; ++i) {
        const int left = CARD_COUNT - i;
        const int j = Random::next() % left;
        pics[i] = work[j];
        work[j] = work[left - 1];
    }

    // Tag 0 is the last card drawn in a round; it must never be a bonus card,
    // since a flipped bonus card always asks for one more flip.
    if (isBonusPic(pics[0])) {
        for (int i = 1; i < CARD_COUNT; ++i) {
            if (pics[i] <= MONTH_CARD_COUNT - 1) {
                const int keep = pics[0];
                pics[0] = pics[i];
                pics[i] = keep;
                break;
            }
        }
    }
}

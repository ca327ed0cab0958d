#include "rules/card.h"

std::int64_t Random::state = 0;

void Random::setSeed(std::int64_t seed) {
    state = seed & 0x7FFFFFFF;
}

std::int32_t Random::next() {
    // state < 2^31, so the product stays far below the 64-bit limit.
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF;
    return static_cast<std::int32_t>(state);
}

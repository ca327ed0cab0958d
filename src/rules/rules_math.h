#pragma once
// Factor and money arithmetic that stops at its limit instead of overflowing:
// a long run of gos, shakes, drawn rounds and pushes can multiply far past
// what an int32 factor or an int64 balance holds.

#include <cstdint>
#include <limits>

namespace rules_math {

inline constexpr std::int32_t FACTOR_MAX = std::numeric_limits<std::int32_t>::max();
// Largest amount of money ever stored.
inline constexpr std::int64_t MONEY_LIMIT = 9220000000000000000LL;

// Product of two factors, at most FACTOR_MAX (factors are never negative).
inline std::int32_t mulFactor(std::int32_t a, std::int32_t b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product > FACTOR_MAX) return FACTOR_MAX;
    if (product < -FACTOR_MAX) return -FACTOR_MAX;
    return static_cast<std::int32_t>(product);
}

// 2^n as a factor: 1 for n <= 0, FACTOR_MAX once it no longer fits.
inline std::int32_t powerOfTwo(std::int32_t n) {
    if (n <= 0) return 1;
    if (n >= 31) return FACTOR_MAX;
    return static_cast<std::int32_t>(std::int64_t{1} << n);
}

// Product of two non-negative money terms, at most MONEY_LIMIT; a negative term
// gives 0, since no settlement ever pays a negative amount.
inline std::int64_t mulMoney(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    if (a > MONEY_LIMIT / b) return MONEY_LIMIT;
    const std::int64_t product = a * b;
    return product > MONEY_LIMIT ? MONEY_LIMIT : product;
}

// a + b, held at the int64 limits instead of overflowing (totals read from a
// damaged save file may already sit at a limit).
inline std::int64_t addSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

// The next value of a counter that only has to differ from its last value
// (seed counters): past the int32 maximum it wraps instead of overflowing.
inline std::int32_t wrapIncrement(std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

}  // namespace rules_math

#pragma once
// Overflow-free arithmetic for money and counters. A record read from a
// damaged file may hold any value, and no sum may then wrap around.

#include <cstdint>
#include <limits>

namespace MoneyMath {

inline constexpr std::int64_t kLimit = 9220000000000000000LL;

// a + m for m > 0, stopped at the limit; m <= 0 leaves a unchanged.
constexpr std::int64_t AddCapped(std::int64_t a, std::int64_t m) {
    if (m <= 0) return a;
    if (a > kLimit - m) return kLimit;
    return a + m;
}

// max(0, a - m) for m > 0.
constexpr std::int64_t SubFloorZero(std::int64_t a, std::int64_t m) {
    if (m <= 0) return a;
    return a <= m ? 0 : a - m;
}

constexpr void Increment(std::int32_t& v) {
    if (v < std::numeric_limits<std::int32_t>::max()) ++v;
}

constexpr void Decrement(std::int32_t& v) {
    if (v > std::numeric_limits<std::int32_t>::min()) --v;
}

constexpr std::int32_t Saturate32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// A value as sent to a leaderboard, which counts from 0 (a negative value
// can only come from a damaged record).
constexpr std::uint64_t BoardValue(std::int64_t v) {
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}

}  // namespace MoneyMath

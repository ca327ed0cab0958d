/*
 * Parses decimal text digit by digit into an int64 that saturates; the int32 reading clamps that
 * result.
 */
#include "profile/decimal_reading.h"

#include <limits>

#include "profile/money_math.h"

namespace DecimalReading {

std::int64_t ReadInt64(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number, whose range is the larger one.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (saturated) continue;
        const int digit = text[i] - '0';
        // Tests before multiplying, so nothing overflows: with acc at -922337203685477580, a digit
        // 8 lands exactly on kMin, while a 9 makes the bound -922337203685477579 and saturates.
        if (acc < (kMin + digit) / 10) {
            saturated = true;
            acc = kMin;
            continue;
        }
        acc = acc * 10 - digit;
    }
    if (negative) return acc;
    // kMin has no positive counterpart, so negating it would overflow.
    if (acc == kMin) return std::numeric_limits<std::int64_t>::max();
    return -acc;
}

std::int32_t ReadInt32(std::string_view text) {
    return MoneyMath::Saturate32(ReadInt64(text));
}

}  // namespace DecimalReading

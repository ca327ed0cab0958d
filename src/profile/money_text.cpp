// Money as text: Korean large-number words in groups of four digits, or
// short units, or plain digit groups.

#include <string>

#include "profile/vexo_util.h"

namespace {

constexpr const char* kShortUnits[] = {"K", "M", "B", "T", "QD", "QT"};
constexpr const char* kKoreanUnits[] = {"천", "만", "억", "조", "경", "해", "자",
                                        "양", "구", "간", "정", "재", "극"};
constexpr const char* kCoinSuffix[] = {" Coins", "냥"};

enum class Mode { Korean, Short, Comma, Digits, EveryDigit };

// Digit walk shared by the grouped modes: a separator after each digit whose
// remaining digits to the right are a multiple of the group size.
void WalkDigits(std::string& out, const std::string& digits, Mode mode, int maxWords) {
    const int group = mode == Mode::Korean ? 4 : mode == Mode::EveryDigit ? 1 : 3;
    const int n = static_cast<int>(digits.size());
    int words = 0;
    bool skipZeros = false;
    for (int i = 0; i < n; ++i) {
        const int r = n - 1 - i;
        if (skipZeros) {
            // After a unit word, zeros up to the next non-zero digit are
            // not written, and no unit word follows them.
            if (digits[static_cast<std::size_t>(i)] == '0') continue;
            skipZeros = false;
        }
        out.push_back(digits[static_cast<std::size_t>(i)]);
        if (r > 0 && r % group == 0) {
            if (mode == Mode::Korean) {
                out += kKoreanUnits[r / 4];
                skipZeros = true;
            } else {
                out.push_back(',');
            }
            ++words;
            if (maxWords > 0 && words >= maxWords) return;
        }
    }
}

void ShortUnits(std::string& out, const std::string& digits) {
    const int n = static_cast<int>(digits.size());
    const int lead = n % 3 == 0 ? 3 : n % 3;
    out.append(digits, 0, static_cast<std::size_t>(lead));
    const char d1 = digits[static_cast<std::size_t>(lead)];
    const char d2 = digits[static_cast<std::size_t>(lead) + 1];
    if (d1 != '0' || d2 != '0') {
        out.push_back('.');
        out.push_back(d1);
        out.push_back(d2);
    }
    out += kShortUnits[(n - 3 - lead) / 3];
}

}  // namespace

std::string VexoUtil::SetDigitNumText(long long value, int type, int maxWords, bool withSuffix, int style) {
    // The magnitude is taken in unsigned arithmetic, so the smallest value,
    // which has no positive counterpart in its own type, is written too.
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    const int n = static_cast<int>(digits.size());

    Mode mode;
    if (type == 1) {
        mode = style != 0 ? Mode::Korean : n > 6 ? Mode::Short : Mode::Comma;
    } else if (type == 0) {
        mode = Mode::Comma;
    } else if (type == 2) {
        mode = Mode::Digits;
    } else {
        mode = Mode::EveryDigit;
    }

    std::string out;
    if (negative) out.push_back('-');
    switch (mode) {
        case Mode::Short:
            ShortUnits(out, digits);
            break;
        case Mode::Digits:
            out += digits;
            break;
        default:
            WalkDigits(out, digits, mode, maxWords);
            break;
    }
    if (withSuffix) out += kCoinSuffix[style == 0 ? 0 : 1];
    return out;
}

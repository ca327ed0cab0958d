/*
 * Checks the text VexoUtil::SetDigitNumText makes of a number, one table row per case. The first
 * suite fixes the arguments after the value and varies only the amount; the second varies the
 * arguments too, covering separators, short forms, word limits and suffixes. Each row runs as a
 * test of its own, so one wrong text does not hide the others.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/vexo_util.h"

namespace {

struct GameCase {
    long long value;
    const char* text;
};

class MoneyTextGameStyle : public ::testing::TestWithParam<GameCase> {};

// The arguments every money display of the game uses.
TEST_P(MoneyTextGameStyle, KoreanUnitsTwoWordsAndCoin) {
    EXPECT_EQ(VexoUtil::SetDigitNumText(GetParam().value, 1, 2, true, 1), GetParam().text);
}

// A word is a group of up to four digits with its unit. A group of zeros is skipped and not
// counted: 100000005678 gives 1000억, nothing for 만, then 5678 as the second word. 100012345678 has
// used both words after 1234만, so its 5678 is dropped, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyTextGameStyle,
    ::testing::Values(GameCase{0, "0냥"}, GameCase{5000, "5000냥"}, GameCase{10000, "1만냥"},
                      GameCase{12345, "1만2345냥"}, GameCase{100005, "10만5냥"}, GameCase{1000000, "100만냥"},
                      GameCase{123456789, "1억2345만냥"}, GameCase{100000005678LL, "1000억5678냥"},
                      GameCase{100012345678LL, "1000억1234만냥"}, GameCase{1234567890123LL, "1조2345억냥"},
                      GameCase{9223372036854775807LL, "922경3372조냥"}, GameCase{-12345, "-1만2345냥"},
                      // Beyond the table: zeros after a unit word, and the smallest value.
                      GameCase{100000000, "1억냥"}, GameCase{100000010000LL, "1000억1만냥"},
                      GameCase{9220000000000000000LL, "922경냥"},
                      GameCase{std::numeric_limits<long long>::min(), "-922경3372조냥"}));

struct ModeCase {
    long long value;
    int type, maxWords;
    bool suffix;
    int style;
    const char* text;
};

class MoneyTextModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MoneyTextModes, Text) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(VexoUtil::SetDigitNumText(c.value, c.type, c.maxWords, c.suffix, c.style), c.text);
}

// Short forms cut off after two decimals instead of rounding: 12345678901 is 12.345678901 billion
// and shows as 12.34B. Zero decimals vanish as a pair, so 1000000 is 1M but 1200000 is 1.20M. A
// maxWords of 0 sets no limit.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyTextModes,
    ::testing::Values(
        ModeCase{123456789, 1, 0, false, 1, "1억2345만6789"},
        ModeCase{123456789, 1, 2, true, 0, "123.45M Coins"}, ModeCase{1000000, 1, 0, false, 0, "1M"},
        ModeCase{999999, 1, 0, false, 0, "999,999"}, ModeCase{1234567, 0, 0, false, 0, "1,234,567"},
        ModeCase{1234567, 0, 1, false, 0, "1,"}, ModeCase{1200000, 1, 0, true, 0, "1.20M Coins"},
        ModeCase{1020000, 1, 0, false, 0, "1.02M"}, ModeCase{12345678901LL, 1, 0, false, 0, "12.34B"},
        ModeCase{9223372036854775807LL, 1, 0, false, 0, "9.22QT"},
        ModeCase{std::numeric_limits<long long>::min(), 1, 0, false, 0, "-9.22QT"},
        ModeCase{-1234567, 0, 0, false, 0, "-1,234,567"}, ModeCase{123, 0, 0, true, 0, "123 Coins"},
        ModeCase{1234567, 2, 1, true, 1, "1234567냥"}, ModeCase{1234, 5, 0, false, 0, "1,2,3,4"},
        ModeCase{1234, 5, 2, false, 0, "1,2,"}, ModeCase{7, 5, 0, false, 0, "7"},
        ModeCase{100000000, 1, 0, false, 1, "1억"}, ModeCase{0, 2, 0, false, 0, "0"}));

}  // namespace

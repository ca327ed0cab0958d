// A count written into a text pattern without printf: the pattern may come
// from a table, so its directive must never decide how an argument is read.

#include <gtest/gtest.h>

#include <string>

#include "draw/count_text.h"

namespace {

TEST(CountText, WritesTheValueAtTheFirstIntegerDirective) {
    struct Case {
        const char* pattern;
        long long value;
        const char* want;
    };
    const Case cases[] = {
        {"%lld회", 12, "12회"},
        {"레벨%lld-", 7, "레벨7-"},
        {"%d배 밀기", 4, "4배 밀기"},
        {"x밀기 %lld배", 9000000000LL, "x밀기 9000000000배"},
        {"%lld", -3, "-3"},
        // Only the first directive is a count; the rest stays as written.
        {"%d and %d", 1, "1 and %d"},
        {"no count", 5, "no count"},
        {"", 5, ""},
        // A lone '%' or another directive is text.
        {"100% %s", 2, "100% %s"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountText(c.pattern, c.value), c.want) << c.pattern;
}

}  // namespace

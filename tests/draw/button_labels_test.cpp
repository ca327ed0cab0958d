/*
 * Compares the button label table with a second copy of its texts and colours, and checks that
 * GetButtonLabel gives null outside it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "draw/button_labels.h"

namespace {

TEST(ButtonLabelTest, EveryEntryHasItsTextAndColour) {
    struct Entry {
        const char* text;
        fw::Color4B colour;
    };
    const fw::Color4B yellow{255, 240, 0, 255}, white{255, 255, 255, 255}, red{240, 80, 80, 255},
        green{50, 250, 0, 255}, grey{150, 150, 150, 255};
    // The position is the index that callers pass: 16 is the red stop button, and an entry
    // inserted before it would shift it to 17.
    const Entry expected[] = {
        {"1고", yellow},        {"2고", yellow},      {"3고", yellow},  {"4고", yellow},
        {"5고", yellow},        {"6고", yellow},      {"7고", yellow},  {"8고", yellow},
        {"9고", yellow},        {"확인", yellow},     {"닫기", white},  {"나중에", white},
        {"별점남기기", yellow}, {"전파하기", yellow}, {"계속", yellow}, {"그만", red},
        {"스톱", red},          {"열끗", yellow},     {"쌍피", yellow}, {"%d배 밀기", green},
        {"512배 밀기", grey},   {"밀기", grey},       {"랭킹", white},  {"랭킹확인", green},
        {"다음레벨", yellow},   {"재도전", yellow},   {"종료", white},  {"취소", green},
    };
    // A changed table size stops the build here, before the loop could read past this copy.
    static_assert(std::size(expected) == kButtonLabelCount);
    for (int i = 0; i < kButtonLabelCount; ++i) {
        const S_BUTTON_LABEL* entry = GetButtonLabel(i);
        ASSERT_NE(entry, nullptr) << i;
        // Comparing addresses proves that the lookup hands out the table's own entry.
        EXPECT_EQ(entry, &kButtonLabels[i]);
        ASSERT_NE(entry->text, nullptr) << i;
        EXPECT_STREQ(entry->text, expected[i].text) << i;
        EXPECT_EQ(entry->colour, expected[i].colour) << i;
    }
}

TEST(ButtonLabelTest, IndicesOutsideTheTableGiveNothing) {
    // kButtonLabelCount itself is the first index past the end.
    for (int index : {-1, -1000, kButtonLabelCount, kButtonLabelCount + 1, 1 << 30})
        EXPECT_EQ(GetButtonLabel(index), nullptr) << index;
}

}  // namespace

/*
 * Keeps the texts and colours of the shared buttons in one constant table and looks them up by
 * index.
 */
#include "draw/button_labels.h"

namespace {

constexpr fw::Color4B kYellow{255, 240, 0, 255};
constexpr fw::Color4B kWhite{255, 255, 255, 255};
constexpr fw::Color4B kRed{240, 80, 80, 255};
constexpr fw::Color4B kGreen{50, 250, 0, 255};
constexpr fw::Color4B kGrey{150, 150, 150, 255};

}  // namespace

// An entry's position is its index, counted from 0: 9 is "확인" and 15 is "그만". Inserting or
// reordering entries changes what existing numbers show.
constinit const S_BUTTON_LABEL kButtonLabels[kButtonLabelCount] = {
    {"1고", kYellow},        {"2고", kYellow},      {"3고", kYellow},  {"4고", kYellow},
    {"5고", kYellow},        {"6고", kYellow},      {"7고", kYellow},  {"8고", kYellow},
    {"9고", kYellow},        {"확인", kYellow},     {"닫기", kWhite},  {"나중에", kWhite},
    {"별점남기기", kYellow}, {"전파하기", kYellow}, {"계속", kYellow}, {"그만", kRed},
    {"스톱", kRed},          {"열끗", kYellow},     {"쌍피", kYellow}, {"%d배 밀기", kGreen},
    {"512배 밀기", kGrey},   {"밀기", kGrey},       {"랭킹", kWhite},  {"랭킹확인", kGreen},
    {"다음레벨", kYellow},   {"재도전", kYellow},   {"종료", kWhite},  {"취소", kGreen},
};

// The pointer refers to the static table, so it stays valid and must not be freed.
const S_BUTTON_LABEL* GetButtonLabel(int index) {
    if (index < 0 || index >= kButtonLabelCount) return nullptr;
    return &kButtonLabels[index];
}

#pragma once
// The texts and colours of every popup button, addressed by index. The table
// is constant-initialised, so it is complete before any code of the program
// runs, and it is read-only.

#include "framework/geometry.h"

struct S_BUTTON_LABEL {
    const char* text;
    fw::Color4B colour;
};

inline constexpr int kButtonLabelCount = 28;
// Entry 19 holds a format ("%d배 밀기"); the screen that shows it fills in the number.
extern const S_BUTTON_LABEL kButtonLabels[kButtonLabelCount];

// Null for an index outside the table.
const S_BUTTON_LABEL* GetButtonLabel(int index);

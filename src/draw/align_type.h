#pragma once
// Anchor selection for sprites and labels: one bit field per axis. When both
// bits of an axis are set the centre wins, so 0x03 is centred horizontally.

enum ALIGN_TYPE : int {
    ALIGN_LEFT = 0x00,
    ALIGN_BOTTOM = 0x00,
    ALIGN_RIGHT = 0x01,
    ALIGN_HCENTER = 0x02,
    ALIGN_TOP = 0x10,
    ALIGN_VCENTER = 0x20,
    ALIGN_CENTER = 0x22,
};

constexpr ALIGN_TYPE operator|(ALIGN_TYPE a, ALIGN_TYPE b) {
    return static_cast<ALIGN_TYPE>(static_cast<int>(a) | static_cast<int>(b));
}

#pragma once
// Touch records of buttons and touch areas. A screen keeps them in a table of
// twenty records followed by the count of those in use; the record chosen at
// touch-began is the one acted on at touch-ended.
//
// The record keeps its natural alignment: on a 64-bit target that is 40 bytes
// (an 8-byte node pointer, seven 4-byte fields, 4 bytes of padding) and the
// count of a table lies at byte 800. Packing it to 36 bytes would leave the
// pointer of every odd record at a 4-byte boundary, and any reference bound to
// that member (a swap, a comparison taking const T&) would then be undefined
// behaviour. Nothing reads these bytes from a file or from the host, so only
// the order of the fields is kept; the asserts below pin the layout.

#include <cstddef>
#include <cstdint>

namespace fw {
class Node;
}

// A default record is empty: no node, a box that holds no point a touch can
// reach, no press effect.
struct S_SELECT_MENU {
    // The button's label, or null for a bare touch area.
    fw::Node* node = nullptr;
    // The touch box in screen coordinates.
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::int32_t bottom = -1;
    std::int32_t top = -1;
    // >= 0: the node is scaled to pressedScale while pressed; negative: no press effect.
    std::int32_t pressEffect = -1;
    float scale = 1.0f;
    float pressedScale = 1.0f;

    // Whether a touch at the point lands on this record; the box's edges
    // belong to it.
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// Empty from construction on (no record, nothing pressed), so a screen that
// never calls Clear() still reads a defined table and never acts on garbage.
struct S_SELECT_MENU_TABLE {
    static constexpr std::int32_t kCapacity = 20;
    static constexpr std::int32_t kNonePressed = -1;

    S_SELECT_MENU menu[kCapacity] = {};
    std::int32_t count = 0;
    // The record chosen at touch-began, acted on at touch-ended.
    std::int32_t pressed = kNonePressed;

    // A count outside 0..kCapacity can only come from a damaged table; it
    // makes the table refuse records rather than write outside its array.
    bool HasRoom() const { return count >= 0 && count < kCapacity; }
    // Appends the record; false, with nothing written, when there is no room.
    bool Append(const S_SELECT_MENU& record) {
        if (!HasRoom()) return false;
        menu[count] = record;
        ++count;
        return true;
    }
    // The first record in use, from `from` on, whose box holds the point; -1
    // for none. A damaged count never leads the search past the array.
    int FindAt(int x, int y, int from = 0) const {
        for (int i = from < 0 ? 0 : from; i < count && i < kCapacity; ++i)
            if (menu[i].Holds(x, y)) return i;
        return -1;
    }
    // Draws the record's node pressed or at rest, for records with a press
    // effect; an index outside the records in use changes nothing.
    void ShowPressed(int index, bool down) const;
    // Touch-began on record `index`: it becomes the pressed one and is drawn pressed.
    void Press(int index) {
        pressed = index;
        ShowPressed(index, true);
    }
    // Touch-began at a point: presses the first record holding it; its index, or -1 for none.
    int PressAt(int x, int y) {
        const int index = FindAt(x, y);
        if (index >= 0) Press(index);
        return index;
    }
    // Touch-ended: the pressed record, drawn at rest again, and none pressed any more; -1 when no
    // record in use was pressed.
    int Release() {
        const int index = pressed;
        pressed = kNonePressed;
        if (index < 0 || index >= count) return kNonePressed;
        ShowPressed(index, false);
        return index;
    }

    void Clear() {
        for (S_SELECT_MENU& r : menu) r = S_SELECT_MENU{};
        count = 0;
        pressed = kNonePressed;
    }
};

static_assert(alignof(S_SELECT_MENU) == alignof(fw::Node*));
static_assert(offsetof(S_SELECT_MENU, left) == sizeof(fw::Node*));
static_assert(offsetof(S_SELECT_MENU, pressedScale) == sizeof(fw::Node*) + 6 * sizeof(std::int32_t));
static_assert(sizeof(void*) != 8 || sizeof(S_SELECT_MENU) == 40);
static_assert(sizeof(void*) != 4 || sizeof(S_SELECT_MENU) == 32);
static_assert(offsetof(S_SELECT_MENU_TABLE, count) ==
              static_cast<std::size_t>(S_SELECT_MENU_TABLE::kCapacity) * sizeof(S_SELECT_MENU));
static_assert(sizeof(void*) != 8 || offsetof(S_SELECT_MENU_TABLE, count) == 800);

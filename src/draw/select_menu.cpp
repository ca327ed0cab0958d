/*
 * Scales a pressed button's node; the index is checked against kCapacity too, because a damaged
 * count may exceed the array.
 */
#include "draw/select_menu.h"

#include "framework/node.h"

void S_SELECT_MENU_TABLE::ShowPressed(int index, bool down) const {
    if (index < 0 || index >= count || index >= kCapacity) return;
    const S_SELECT_MENU& e = menu[index];
    if (e.node && e.pressEffect >= 0) e.node->setScale(down ? e.pressedScale : e.scale);
}

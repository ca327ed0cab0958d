// The option selectors of the menu's panel: game speed, sound, background
// and the computer's strength. A change made by touch is saved at once.

#include <cstdint>

#include "framework/sprite.h"
#include "screens/scene_menu.h"
#include "screens/scene_menu_layout.h"

namespace L = menu_layout;

namespace {

// Gives null for a type without a selector, and the callers return early on it. The pointers refer
// to constants of the layout header, so they stay valid.
const L::Selector* SelectorOf(int type) {
    switch (type) {
        case CSceneMenu::kOptionSpeed:
            return &L::kSpeed;
        case CSceneMenu::kOptionSound:
            return &L::kSound;
        case CSceneMenu::kOptionBackground:
            return &L::kBackground;
        case CSceneMenu::kOptionAiStrength:
            return &L::kAiStrength;
        default:
            return nullptr;
    }
}

// A damaged save may hold any number; the selector shows the nearest cell
// instead of cutting a rectangle outside the picture.
int ClampValue(const L::Selector& s, int v) {
    // With the four speed values, 7 becomes 3 and -2 becomes 0.
    return v < 0 ? 0 : v >= s.values ? s.values - 1 : v;
}

}  // namespace

// Draws the selected cell, registers the touch area and applies the stored value. The area is
// appended at the moment of the call, so the order of the addSelector calls decides its index.
void CSceneMenu::addSelector(fw::Node* panel, int type, int value) {
    const L::Selector* s = SelectorOf(type);
    if (!panel || !s) return;
    const int v = ClampValue(*s, value);
    fw::Texture* texture = draw->GetTexture(L::kDir, s->picture);
    fw::Sprite* sprite =
        draw->createSpriteWithTexture(panel, texture, L::SelectorRect(*s, v), ALIGN_CENTER, s->tag, -999);
    if (sprite) sprite->setPosition(L::SelectorPos(*s, v));
    addEntry(type, nullptr);
    // Passing false writes the clamped value back to app and starts or stops the music to match,
    // but neither saves nor plays the button sound.
    set_option(type, value, false);
}

// Turns a touch into a value, or -1 when that value is already set. For the speed row, x 650 gives
// (650 - 276) / 184 = 2. No range check is needed as long as the boxes keep x within 276 to 1008:
// the right edge gives 732 / 184 = 3, the last speed.
int CSceneMenu::onTouch_Option(int type, int x) {
    const L::Selector* s = SelectorOf(type);
    if (!s) return -1;
    const int v = (x - L::kTouchX0) / s->touchStep;
    int current = 0;
    switch (type) {
        case kOptionSpeed:
            current = app->m_iGameSpeed;
            break;
        case kOptionSound:
            // The cells run opposite to the flag: cell 0 is sound on, cell 1 is off.
            current = 1 - (app->m_bBGM ? 1 : 0);
            break;
        case kOptionAiStrength:
            current = app->m_cAiStrength;
            break;
        default:
            current = app->m_iBgSetting;
            break;
    }
    return v == current ? -1 : v;
}

// Used both while building and for touches. The value is stored before the picture is looked up,
// so the setting takes effect even if the panel or its sprite does not exist.
void CSceneMenu::set_option(int type, int value, bool byTouch) {
    const L::Selector* s = SelectorOf(type);
    if (!s) return;
    const int v = ClampValue(*s, value);
    switch (type) {
        case kOptionSpeed:
            app->m_iGameSpeed = v;
            break;
        case kOptionSound:
            app->m_bBGM = v == 0;
            if (app->m_bBGM)
                app->playBGM(0);
            else
                app->stopBGM();
            break;
        case kOptionAiStrength:
            app->m_cAiStrength = static_cast<std::uint8_t>(v);
            break;
        default:
            app->m_iBgSetting = v;
            break;
    }
    fw::Node* panel = getChildByTag(kTagPanel);
    if (auto* selector = panel ? dynamic_cast<fw::Sprite*>(panel->getChildByTag(s->tag)) : nullptr) {
        // One sprite serves all values, so both its cut and its x must change. Speed 2 is cut at x
        // 360 and stands at 366 + 2 * 184 = 734.
        selector->setTextureRect(L::SelectorRect(*s, v));
        selector->setPosition(L::SelectorPos(*s, v).x, selector->getPositionY());
    }
    // During the build the background is already drawn, so only a touch replaces it. The old one
    // goes first, so that a single node carries kTagBackground.
    if (type == kOptionBackground && byTouch) {
        removeChildByTag(kTagBackground, true);
        _set_menu_bg();
    }
    if (byTouch) {
        app->Save();
        app->PlayDefaultButton();
    }
}

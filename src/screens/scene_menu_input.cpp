// The menu's touches, its back key, the child screens it opens and the
// hand-over to the game table.

#include "bridge/platform_addon.h"
#include "framework/event.h"
#include "framework/node.h"
#include "screens/layer_pop_menu.h"
#include "screens/layer_rank.h"
#include "screens/layer_record.h"
#include "screens/scene_menu.h"
#include "screens/scene_menu_layout.h"
#include "shell/build_scene.h"
#include "shell/scene_registry.h"

namespace L = menu_layout;

// Option selectors act on the press itself, while the other entries are only marked here and act
// on release. A touch at (540, 150) lies in the records box and presses entry 7.
bool CSceneMenu::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const int x = static_cast<int>(touch.getLocation().x);
    const int y = static_cast<int>(touch.getLocation().y);
    for (int i = menuTable.FindAt(x, y); i >= 0; i = menuTable.FindAt(x, y, i + 1)) {
        if (i == kOptionSpeed || i == kOptionSound || i == kOptionBackground || i == kOptionAiStrength) {
            const int v = onTouch_Option(i, x);
            // A negative value means the cell touched is already selected. The search goes on
            // behind it, and if no other box holds the point the touch is not claimed and no sound
            // plays.
            if (v < 0) continue;
            set_option(i, v, true);
            return true;
        }
        menuTable.Press(i);
        app->PlayDefaultButton();
        return true;
    }
    return false;
}

// Release gives back the entry marked by Press in onTouchBegan; a negative number means there is
// nothing to act on.
void CSceneMenu::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput) return;
    const int entry = menuTable.Release();
    if (entry >= 0) actOnRelease(entry);
}

// The case numbers are indices of menuTable, so they depend on the order in which Init_sprite_menu
// adds the entries. The selectors, 2 to 4 and 11, have no case because they were handled on the
// press. The host calls leave the state alone, so the menu goes on taking input.
void CSceneMenu::actOnRelease(int entry) {
    switch (entry) {
        case 0:
            // Move_Next builds the table only for choice 0. The state changes at once rather than
            // in Move_Next, so that a second touch or the back key during the start delay finds
            // the menu closed to input.
            choice = 0;
            state = kStateLeaving;
            // The table is built after the start delay: its pictures are decoded meanwhile.
            SceneRegistry::PrepareScene(scene_names::kGame);
            draw->delay_and_callfunc(this, L::kStartDelay, [this] { Move_Next(); });
            break;
        case 1:
            openPopUp(1, 0);
            break;
        case 5:
            PlatformAddon::CallLeaderBoard(0);
            break;
        case 6:
            PlatformAddon::CallAchievement();
            break;
        case 7:
            openPopUp(7, 0);
            break;
        case 8:
            PlatformAddon::CallMarketBrowser();
            break;
        case 9:
            PlatformAddon::CallAppShare();
            break;
        case 10:
            openPopUp(10, 0);
            break;
        default:
            break;
    }
}

// Outside kStateInput the event is left unstopped, so other listeners, such as those of an open
// popup, can still receive it.
void CSceneMenu::onBackKey(fw::Event& event) {
    if (state != kStateInput) return;
    app->PlayDefaultButton();
    openPopUp(12, 0);
    event.stopPropagation();
}

// The type is the touch entry that asked for the popup, or 12 for the back key, which has no
// entry. An unknown type opens nothing.
void CSceneMenu::openPopUp(int type, int value) {
    // The popups read the value (and the menu popup its kind) when they are built.
    app->popMenuValue = value;
    CVexoLayer* child = nullptr;
    std::int32_t openState = 0;
    int childTag = -1;
    switch (type) {
        case 1:
            child = buildRankPopup();
            openState = kStateRank;
            childTag = kTagRankPopup;
            break;
        case 7:
            child = buildRecordPopup();
            openState = kStateRecord;
            childTag = kTagRecordPopup;
            break;
        case 10:
            child = buildPopMenu(CLayerPopMenu::kKindRatingInfo);
            openState = kStateRatingInfo;
            childTag = kTagRatingPopup;
            break;
        case 12:
            child = buildPopMenu(CLayerPopMenu::kKindExit);
            openState = kStateExitPopup;
            childTag = kTagExitPopup;
            break;
        default:
            return;
    }
    // A failed build ends here before the state is touched, so the menu stays usable. Otherwise
    // openPopup gets the state that belongs to the child; as it differs from kStateInput, the
    // menu's handlers ignore input while it is set.
    if (!child) return;
    child->setTag(childTag);
    openPopup(child, openState, kPopupZOrder);
}

CVexoLayer* CSceneMenu::buildRankPopup() {
    return BuildLayer<CLayerRank>();
}

CVexoLayer* CSceneMenu::buildRecordPopup() {
    return BuildLayer<CLayerRecord>();
}

CVexoLayer* CSceneMenu::buildPopMenu(int kind) {
    app->popMenuKind = kind;
    return BuildLayer<CLayerPopMenu>();
}

// The counterpart of openPopUp: whatever value the popup closes with, the menu takes input again.
void CSceneMenu::onClosePopupValue(int) {
    state = kStateInput;
}

void CSceneMenu::onSendIntValue(int) {}

fw::Scene* CSceneMenu::buildGameTableScene() {
    return SceneRegistry::BuildScene(scene_names::kGame);
}

// The table is built before anything of the menu is given up. If that fails, the music is still
// untouched and going back to kStateInput lets the player press start again. The music stops only
// when there is a scene to hand over to.
void CSceneMenu::Move_Next() {
    beginLeave(kStateLeaving);
    if (choice != 0) return;
    fw::Scene* table = buildGameTableScene();
    if (!table) {
        state = kStateInput;
        return;
    }
    app->stopBGM();
    handOver(table, SceneTransition::CrossFade);
}

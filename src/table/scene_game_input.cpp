// The person's touches on the hand and the floor, and the back key. Input is
// taken only while the table waits for a hand card.

#include "framework/event.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/scene_game.h"

bool CSceneGame::chk_able_input_key() const {
    return state == kStateInput;
}

bool CSceneGame::badakTouchBox(int slot, int* left, int* right, int* bottom, int* top) {
    if (slot < 0 || slot >= BADAK_SLOT_COUNT) return false;
    *left = kSlotCentreX[slot] - 79;
    *right = kSlotCentreX[slot] + 179;
    *bottom = kSlotCentreY[slot] - 239;
    *top = kSlotCentreY[slot] + 143;
    return true;
}

int CSceneGame::getBadakIndex(int x, int y) const {
    for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
        int l = 0, r = 0, b = 0, t = 0;
        badakTouchBox(s, &l, &r, &b, &t);
        if (x >= l && x <= r && y >= b && y <= t) return s;
    }
    return -1;
}

bool CSceneGame::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const int x = static_cast<int>(touch.getLocation().x);
    const int y = static_cast<int>(touch.getLocation().y);
    const int h = (y / kHandRowHeight) * kHandColumns + x / kHandColumnWidth;
    for (int i = 0; i < gameTable.count; ++i) {
        const S_SELECT_MENU& e = gameTable.menu[i];
        if (!e.Holds(x, y)) continue;
        if (i == kAreaHand) {
            if (cardNode->compactHand) continue;
            selectedCard = h;
            if (h >= 0 && h < manager->playerOwnCountCard(0)) {
                pressedArea = kAreaHand;
                VexoUtil::Vibrate(10, app->m_bVibrate);
                return true;
            }
            selectedCard = -1;
            continue;
        }
        if (i == kAreaFloor) {
            peekSlot = getBadakIndex(x, y);
            if (peekSlot < 0) return false;
            pressedArea = kAreaFloor;
            cardNode->setViewBadakCard(true, peekSlot);
            app->PlayDefaultButton();
            return true;
        }
        pressedArea = i;
        if (e.node) e.node->setScale(e.pressedScale);
        app->PlayDefaultButton();
        return true;
    }
    return false;
}

void CSceneGame::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput || pressedArea < 0) return;
    const int a = pressedArea;
    pressedArea = -1;
    if (a < gameTable.count && gameTable.menu[a].node)
        gameTable.menu[a].node->setScale(gameTable.menu[a].scale);
    if (a == kAreaHand) {
        // The card chosen at touch-began is played wherever the finger is lifted.
        game_play_card(selectedCard);
    } else if (a == kAreaFloor && peekSlot >= 0) {
        cardNode->setViewBadakCard(false, peekSlot);
        peekSlot = -1;
    }
}

void CSceneGame::onBackKey(fw::Event& event) {
    if (!chk_able_input_key()) return;
    app->PlayDefaultButton();
    app->timerPause();
    goToOut(1);
    event.stopPropagation();
}

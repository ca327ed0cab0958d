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

int CSceneGame::getBadakIndex(int x, int y) const {
    return cardNode ? cardNode->badakSlotUnder({static_cast<float>(x), static_cast<float>(y)}) : -1;
}

bool CSceneGame::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const int x = static_cast<int>(touch.getLocation().x);
    const int y = static_cast<int>(touch.getLocation().y);
    // The card drawn under the finger, wherever the touch areas' boxes lie.
    const fw::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    if (!cardNode->compactHand) {
        const int h = cardNode->handPlaceUnder(point);
        if (h >= 0) {
            selectedCard = h;
            pressedArea = kAreaHand;
            VexoUtil::Vibrate(10, app->m_bVibrate);
            return true;
        }
    }
    selectedCard = -1;
    if (const int slot = getBadakIndex(x, y); slot >= 0) {
        peekSlot = slot;
        pressedArea = kAreaFloor;
        cardNode->setViewBadakCard(true, peekSlot);
        app->PlayDefaultButton();
        return true;
    }
    for (int i = 0; i < gameTable.count; ++i) {
        const S_SELECT_MENU& e = gameTable.menu[i];
        if (!e.Holds(x, y)) continue;
        // The hand and the floor answer only where a card lies (above).
        if (i == kAreaHand || i == kAreaFloor) continue;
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

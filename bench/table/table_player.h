#pragma once
// The scripted player of the table's benchmarks (headless and in the window): on the menu it taps
// "게임 시작"; on the table it takes the first playable card, answers every question with its first
// button (stop at go/stop), "확인" on the result's first page and "계속" on its second.

#include <functional>

#include "flow/table_popups.h"
#include "rules/game_manager.h"
#include "screens/scene_menu.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"
#include "table/layer_result.h"
#include "table/node_card.h"
#include "table/scene_game.h"

namespace tableplayer {

// Touches (design space, y up) what a player would on the screen as it is now: at most one touch;
// none while the screen is busy.
inline void Act(const std::function<void(float, float)>& touch) {
    CVexoLayer* main = FindMainLayer();
    if (auto* menu = dynamic_cast<CSceneMenu*>(main)) {
        if (menu->state == CVexoLayer::kStateInput) touch(720, 1600);
        return;
    }
    auto* table = dynamic_cast<CSceneGame*>(main);
    if (!table) return;
    CGameManager* engine = CGameManager::GetInstance();
    if (table->state == CVexoLayer::kStateInput && !table->cardNode->compactHand) {
        for (int i = 0; i < engine->playerOwnCountCard(PLAYER_USER); ++i) {
            const int t = engine->playerOwnCardInfoGet(PLAYER_USER, i, 0);
            if (t < 0 || t > 999) continue;
            const fw::Vec2 p = CNodeCard::getOwnPosition(PLAYER_USER, i);
            touch(p.x, p.y);
            return;
        }
        return;
    }
    CVexoLayer* popup = tableflow::TopPopup(table);
    const S_SELECT_MENU_TABLE* buttons = tableflow::PopupButtons(popup);
    if (!buttons || popup->state != CVexoLayer::kStateInput || buttons->count == 0) return;
    const bool result = dynamic_cast<CLayerResult*>(popup) != nullptr;
    const int index = result && buttons->count > CLayerResult::kEntryRight ? CLayerResult::kEntryRight : 0;
    const S_SELECT_MENU& e = buttons->menu[index];
    touch(static_cast<float>(e.left + e.right) / 2.0f, static_cast<float>(e.bottom + e.top) / 2.0f);
}

}  // namespace tableplayer

#pragma once
// Where a scripted player finds the popups of the game table and their
// buttons: shared by the flow tests, the soak and the table benchmark.

#include "draw/select_menu.h"
#include "screens/layer_pop_menu.h"
#include "shell/vexo_layer.h"
#include "table/layer_pop_game.h"
#include "table/layer_result.h"
#include "table/scene_game.h"

namespace tableflow {

// The popup drawn on top of the table, if any.
inline CVexoLayer* TopPopup(CSceneGame* table) {
    if (!table) return nullptr;
    CVexoLayer* top = nullptr;
    for (const auto& child : table->getChildren())
        if (auto* layer = dynamic_cast<CVexoLayer*>(child.get())) top = layer;
    return top;
}

// The touch table of a popup's buttons; null for a layer without one.
inline const S_SELECT_MENU_TABLE* PopupButtons(CVexoLayer* popup) {
    if (auto* p = dynamic_cast<CLayerPopGame*>(popup)) return &p->menuTable;
    if (auto* p = dynamic_cast<CLayerResult*>(popup)) return &p->menuTable;
    if (auto* p = dynamic_cast<CLayerPopMenu*>(popup)) return &p->menuTable;
    return nullptr;
}

}  // namespace tableflow

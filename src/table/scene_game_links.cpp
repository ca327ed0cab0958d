// The screens and popups of other modules that the table opens, and the
// advertisement pacing it asks about. Each builder may fail (a missing
// picture or font); the table then goes on without that popup.

#include "app/build_scene.h"
#include "screens/layer_pop_menu.h"
#include "screens/scene_ad.h"
#include "screens/scene_menu.h"
#include "table/layer_pop_game.h"
#include "table/layer_result.h"
#include "table/scene_game.h"

CVexoLayer* CSceneGame::buildGamePopup() {
    return BuildLayer<CLayerPopGame>();
}

CVexoLayer* CSceneGame::buildResultPopup() {
    return BuildLayer<CLayerResult>();
}

CVexoLayer* CSceneGame::buildMenuPopup(int kind) {
    // The popup copies the kind when it is built.
    app->popMenuKind = kind;
    return BuildLayer<CLayerPopMenu>();
}

fw::Scene* CSceneGame::buildAdScene() {
    return CSceneAD::buildScene();
}

fw::Scene* CSceneGame::buildMenuScene() {
    return CSceneMenu::buildScene();
}

void CSceneGame::requestAD() {
    app->setRequestAD();
}

bool CSceneGame::displayADDue() {
    return app->chkDisplayAD();
}

int CSceneGame::reviewShareDue() {
    return app->chkReviewShare();
}

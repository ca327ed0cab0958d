// The screens and popups of other modules that the table opens (by their
// names in the scene registry), and the advertisement pacing it asks about.
// Each builder may fail (a missing picture or font); the table then goes on
// without that popup.

#include "shell/build_scene.h"
#include "shell/scene_registry.h"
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
    return SceneRegistry::BuildLayer(scene_names::kPopMenu);
}

fw::Scene* CSceneGame::buildAdScene() {
    return SceneRegistry::BuildScene(scene_names::kAd);
}

fw::Scene* CSceneGame::buildMenuScene() {
    return SceneRegistry::BuildScene(scene_names::kMenu);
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

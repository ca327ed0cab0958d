// The screens and popups of other modules that the table opens, and the
// advertisement pacing it asks about.
//
// PENDING MERGE: the in-round popup, the result popup, the menu popups, the
// advertisement screen and the pacing checks are being built on other
// branches. Until they land, each builder here answers "cannot be built",
// which the table already handles (a question gets its default answer, a
// missing result leaves for the menu), and the pacing asks for no
// advertisement.

#include "screens/scene_menu.h"
#include "table/scene_game.h"

CVexoLayer* CSceneGame::buildGamePopup() {
    return nullptr;
}

CVexoLayer* CSceneGame::buildResultPopup() {
    return nullptr;
}

CVexoLayer* CSceneGame::buildMenuPopup(int) {
    return nullptr;
}

fw::Scene* CSceneGame::buildAdScene() {
    return nullptr;
}

fw::Scene* CSceneGame::buildMenuScene() {
    return CSceneMenu::buildScene();
}

void CSceneGame::requestAD() {}

bool CSceneGame::displayADDue() {
    return false;
}

int CSceneGame::reviewShareDue() {
    return 0;
}

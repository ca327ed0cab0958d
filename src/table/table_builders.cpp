/*
 * A single registration call files the table's scene builder and its picture preparer together.
 */
#include "table/table_builders.h"

#include "shell/scene_registry.h"
#include "table/scene_game.h"

void RegisterTableBuilders() {
    SceneRegistry::AddScene(scene_names::kGame, &CSceneGame::buildScene);
    SceneRegistry::AddPreparer(scene_names::kGame, &CSceneGame::DecodePicturesAhead);
}

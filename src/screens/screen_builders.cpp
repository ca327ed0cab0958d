#include "screens/screen_builders.h"

#include "screens/layer_pop_menu.h"
#include "screens/scene_ad.h"
#include "screens/scene_menu.h"
#include "screens/scene_start.h"
#include "shell/build_scene.h"
#include "shell/scene_registry.h"

void RegisterScreenBuilders() {
    SceneRegistry::AddScene(scene_names::kStart, &CSceneStart::buildScene);
    SceneRegistry::AddScene(scene_names::kMenu, &CSceneMenu::buildScene);
    SceneRegistry::AddScene(scene_names::kAd, &CSceneAD::buildScene);
    // The popup copies the kind its opener stored in the profile when it is built.
    SceneRegistry::AddLayer(scene_names::kPopMenu,
                            [] { return static_cast<CVexoLayer*>(BuildLayer<CLayerPopMenu>()); });
}

// The scene registry: the launch registers every screen the table and the
// screens open by name, and a name nothing is registered under builds nothing.

#include <gtest/gtest.h>

#include <string_view>

#include "app_test_support.h"
#include "screens/layer_pop_menu.h"
#include "screens/scene_ad.h"
#include "screens/scene_menu.h"
#include "screens/scene_start.h"
#include "shell/scene_registry.h"
#include "table/scene_game.h"

namespace apptest {
namespace {

class SceneRegistryTest : public ShellTest {};

template <class T>
bool HoldsMainLayer(fw::Scene* scene) {
    return scene && dynamic_cast<T*>(scene->getChildByName(kMainLayerName)) != nullptr;
}

TEST_F(SceneRegistryTest, TheLaunchRegistersEveryScreenUnderItsName) {
    EXPECT_TRUE(HoldsMainLayer<CSceneStart>(SceneRegistry::BuildScene(scene_names::kStart)));
    EXPECT_TRUE(HoldsMainLayer<CSceneMenu>(SceneRegistry::BuildScene(scene_names::kMenu)));
    EXPECT_TRUE(HoldsMainLayer<CSceneAD>(SceneRegistry::BuildScene(scene_names::kAd)));
    EXPECT_TRUE(HoldsMainLayer<CSceneGame>(SceneRegistry::BuildScene(scene_names::kGame)));
    AppManager::GetInstance()->popMenuKind = 7;
    auto* popup = dynamic_cast<CLayerPopMenu*>(SceneRegistry::BuildLayer(scene_names::kPopMenu));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->boxKind, 7);
}

TEST_F(SceneRegistryTest, AnUnknownNameBuildsNothing) {
    EXPECT_EQ(SceneRegistry::BuildScene("CSceneNowhere"), nullptr);
    EXPECT_EQ(SceneRegistry::BuildLayer("CLayerNowhere"), nullptr);
    // A scene's name is not a popup's, nor the other way round.
    EXPECT_EQ(SceneRegistry::BuildLayer(scene_names::kMenu), nullptr);
    EXPECT_EQ(SceneRegistry::BuildScene(scene_names::kPopMenu), nullptr);
}

fw::Scene* MarkedScene() {
    fw::Scene* scene = fw::Scene::create();
    scene->setName("replacement");
    return scene;
}

TEST_F(SceneRegistryTest, ALaterRegistrationReplacesTheEarlierOne) {
    SceneRegistry::AddScene("CSceneTestOnly", [] { return fw::Scene::create(); });
    SceneRegistry::AddScene("CSceneTestOnly", &MarkedScene);
    fw::Scene* scene = SceneRegistry::BuildScene("CSceneTestOnly");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getName(), "replacement");
}

}  // namespace
}  // namespace apptest

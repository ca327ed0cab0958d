#include "screens/scene_ad.h"

#include "bridge/exports/jni_tool.h"
#include "draw/draw.h"
#include "screens/scene_menu.h"
#include "shell/build_scene.h"
#include "shell/scene_navigation.h"
#include "shell/scene_registry.h"

fw::Scene* CSceneAD::buildScene() {
    return BuildLayerScene<CSceneAD>();
}

bool CSceneAD::init() {
    Init_Var();
    // No touches and no back key: the host's advertisement has the screen.
    draw->make_blind(this, 0, 0, 1080, 1920, {0.0f, 0.0f, 0.0f, 1.0f});
    state = kStateBuilding;
    // The next table's pictures that the last one did not keep are decoded while the advertisement shows.
    if (app->afterAdTarget != kTargetMenu) SceneRegistry::PrepareScene(scene_names::kGame);
    Show_Ads();
    return true;
}

void CSceneAD::Init_Var() {}

void CSceneAD::Show_Ads() {
    draw->delay_and_callfunc(this, kShowDelay, [this] { onShowAds(); });
}

void CSceneAD::onShowAds() {
    state = kStateWaiting;
    adAnswer_.open();
    // The wait is an action of this screen, so it goes with the screen.
    draw->delay_and_callfunc(this, kAnswerTimeout, adAnswer_.wrap([this] { onAdOver(); }));
    JNITool::getInstance()->showInterstialAds(adAnswer_.wrap([this] { onAdOver(); }),
                                              adAnswer_.wrap([this] { onAdOver(); }));
}

void CSceneAD::onAdOver() {
    if (state != kStateWaiting) return;
    state = kStateLeaving;
    choice = 0;
    draw->delay_and_callfunc(this, kLeaveDelay, [this] { Move_Next(); });
}

void CSceneAD::Move_Next() {
    adAnswer_.close();
    handOver(buildNextScene(app->afterAdTarget), SceneTransition::Immediate, kStateLeft);
}

fw::Scene* CSceneAD::buildNextScene(std::int32_t target) {
    if (target != kTargetMenu) {
        if (fw::Scene* table = buildTableScene()) return table;
    }
    // Without a table to go to, the menu: never a screen with nowhere to go.
    return CSceneMenu::buildScene();
}

fw::Scene* CSceneAD::buildTableScene() {
    return SceneRegistry::BuildScene(scene_names::kGame);
}

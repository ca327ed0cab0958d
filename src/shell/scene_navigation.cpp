/*
 * Passes scene changes to the director and finds the running screen by its layer's name.
 */
#include "shell/scene_navigation.h"

#include "framework/director.h"
#include "shell/vexo_layer.h"

void ReplaceMainScene(fw::Scene* next, SceneTransition how) {
    fw::Director* d = fw::Director::getInstance();
    if (how == SceneTransition::CrossFade) {
        d->replaceSceneWithFade(next, kCrossFadeSeconds, fw::Color3B::black());
    } else {
        d->replaceScene(next);
    }
}

CVexoLayer* FindMainLayer() {
    fw::Scene* running = fw::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    // The cast gives null both when no child has the name and when that child is not a CVexoLayer.
    return dynamic_cast<CVexoLayer*>(running->getChildByName(kMainLayerName));
}

void SendIntValueToMainLayer(int value) {
    if (CVexoLayer* layer = FindMainLayer()) layer->onSendIntValue(value);
}

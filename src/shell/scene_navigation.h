#pragma once
// Replacing the one full screen by the next, and finding the current one.

#include "framework/scene.h"

class CVexoLayer;

enum class SceneTransition { Immediate, CrossFade };

// Length of the cross-fade through black between full screens.
inline constexpr float kCrossFadeSeconds = 0.3f;

// The name under which every full screen's layer is a child of its scene.
inline constexpr const char* kMainLayerName = "mainlayer";

void ReplaceMainScene(fw::Scene* next, SceneTransition how);

// The current screen layer: the child named "mainlayer" of the running scene.
// Null while a cross-fade runs (the running scene is then the transition) or
// when a screen failed to build.
CVexoLayer* FindMainLayer();

// Delivers a host value to the current screen, if there is one.
void SendIntValueToMainLayer(int value);

#pragma once
// A stand-in first screen, used only until the start screen (CSceneStart)
// exists: an empty layer built and named the way every full screen is, so
// the launch, the lifecycle and the "mainlayer" lookup already work end to
// end. It is not the start screen and does nothing a screen would do; the
// launch switches to CSceneStart::buildScene() when that lands.

#include "app/vexo_layer.h"
#include "framework/scene.h"

class CLaunchPlaceholderLayer : public CVexoLayer {
  public:
    static fw::Scene* buildScene();

  protected:
    ~CLaunchPlaceholderLayer() override = default;
};

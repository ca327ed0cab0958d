/*
 * Matches an owed toast with a screen able to show it. Two paths lead to the same checks: the
 * listener called on a failed save, and CVexoLayer::onEnter when a layer comes on stage.
 */
#include "shell/save_failure_notice.h"

#include "framework/director.h"
#include "framework/transition.h"
#include "profile/app_manager.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"

namespace {

constexpr float kHoldSeconds = 1.6f;
constexpr float kStartDelay = 0.0f;

// The current screen, or during a cross-fade the screen fading in (whose
// arrival has already happened, so it would not look again).
CVexoLayer* ScreenForNotice() {
    if (CVexoLayer* screen = FindMainLayer()) return screen;
    auto* fade = dynamic_cast<fw::TransitionFade*>(fw::Director::getInstance()->getRunningScene());
    if (!fade || !fade->getIncoming()) return nullptr;
    return dynamic_cast<CVexoLayer*>(fade->getIncoming()->getChildByName(kMainLayerName));
}

}  // namespace

void ShowSaveFailureNotice(CVexoLayer* screen) {
    // Popups are CVexoLayers too and arrive here through onEnter; the name keeps them out.
    if (!screen || screen->getName() != kMainLayerName) return;
    if (screen->state == CVexoLayer::kStateLeaving || screen->state == CVexoLayer::kStateClosing) return;
    AppManager* app = AppManager::GetInstance();
    // Taken only after the screen has passed its checks, so a refused screen does not use up the
    // notice.
    if (!app->takeSaveFailureNotice()) return;
    app->showImgToast(screen, AppManager::kSaveFailedText, kHoldSeconds, kStartDelay);
}

void InstallSaveFailureNotice() {
    // The screen is looked up when the failure happens, so the listener holds no pointer to a
    // layer that may be gone.
    AppManager::GetInstance()->setSaveFailureListener([] { ShowSaveFailureNotice(ScreenForNotice()); });
}

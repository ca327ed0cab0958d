/*
 * Toasts a failed save on the current main screen when the profile's listener fires.
 */
#include "app/save_failure_notice.h"

#include "app/scene_navigation.h"
#include "app/vexo_layer.h"
#include "profile/app_manager.h"

namespace {
constexpr float kHoldSeconds = 1.6f;
constexpr float kStartDelay = 0.0f;
}  // namespace

void ShowSaveFailureNotice(CVexoLayer* screen) {
    if (!screen || screen->getName() != kMainLayerName) return;
    // Tested before the notice is taken, so a departing screen never takes it.
    if (screen->state == CVexoLayer::kStateLeaving || screen->state == CVexoLayer::kStateClosing) return;
    AppManager* app = AppManager::GetInstance();
    if (!app->takeSaveFailureNotice()) return;
    app->showImgToast(screen, AppManager::kSaveFailedText, kHoldSeconds, kStartDelay);
}

void InstallSaveFailureNotice() {
    // The screen is looked up at each call; null is turned away above.
    AppManager::GetInstance()->setSaveFailureListener([] { ShowSaveFailureNotice(FindMainLayer()); });
}

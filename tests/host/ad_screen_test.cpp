// The advertisement screen between rounds, answered by the desktop host:
// the player sees the simulated interstitial and then the menu, and with
// instant advertisements only the screen's own short hand-over.

#include "host_test_support.h"
#include "screens/scene_ad.h"
#include "screens/scene_menu.h"

namespace {

using namespace hosttest;

constexpr double kFrame = 1.0 / 60.0;

class AdScreen : public HostFixture {
  protected:
    // The target is set before the scene is built, and one frame then lets the director put the
    // new scene in place, so the assertion finds CSceneAD already running.
    void enterAdScreen() {
        AppManager* app = AppManager::GetInstance();
        // AppManager is shared by all tests, so its saved part is reset through the base
        // reference; its other members keep their values.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = 10000;
        app->m_lComMoney = 10000;
        app->m_iUserLevel = 1;
        app->afterAdTarget = CSceneAD::kTargetMenu;
        fw::Director::getInstance()->replaceScene(CSceneAD::buildScene());
        runner_->stepFrames(1);
        ASSERT_NE(dynamic_cast<CSceneAD*>(FindMainLayer()), nullptr);
    }
};

TEST_F(AdScreen, TheInterstitialIsShownAndTheMenuFollows) {
    start();
    enterAdScreen();
    runner_->step(CSceneAD::kShowDelay + kFrame);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(recorder_->Count("ShowADFront"), 1);
    runner_->step(AdTimings{}.interstitialSeconds - 0.2);
    EXPECT_NE(dynamic_cast<CSceneAD*>(FindMainLayer()), nullptr);
    // The rest of the way: the 0.2 s left of the interstitial, the answer delay, the screen's
    // leave delay, and four frames of slack for rounding and the scene change.
    runner_->step(0.2 + JNITool::kInterstitialAnswerDelay + CSceneAD::kLeaveDelay + 4 * kFrame);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdScreen, InstantAdvertisementsLeaveAtOnce) {
    DesktopServicesConfig config;
    config.instantAds = true;
    start(config);
    enterAdScreen();
    runner_->step(CSceneAD::kShowDelay + JNITool::kInterstitialAnswerDelay + CSceneAD::kLeaveDelay +
                  4 * kFrame);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(FindMainLayer()), nullptr);
    // The request still reaches the host once, although no window opens.
    EXPECT_EQ(recorder_->Count("ShowADFront"), 1);
}

}  // namespace

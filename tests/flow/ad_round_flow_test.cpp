// After a settled round the way out goes through the advertisement screen,
// where the desktop host shows its interstitial; the menu follows within
// the interstitial's few seconds, long before the screen's own deadline.

#include <string>
#include <vector>

#include "flow/table_flow_support.h"
#include "framework/label.h"
#include "host/ad_overlays.h"
#include "host/host_overlay.h"
#include "screens/scene_ad.h"

namespace tableflow {
namespace {

TEST_F(TableFlow, TheRoundsAdvertisementIsTheDesktopsInterstitialAndTheMenuFollows) {
    ASSERT_NE(EnterTable(), nullptr);
    ASSERT_EQ(PlayRound(), End::Result);
    ASSERT_TRUE(WaitForResultButtons(20));
    TapPopupButton(CLayerResult::kEntryRight);
    ASSERT_TRUE(AnswerPopup(CLayerResult::kEntryLeft));

    double adFrom = -1, shownAt = -1, menuAt = -1;
    std::vector<std::string> shownTexts;
    const double end = runner_->now() + 60;
    while (runner_->now() < end && menuAt < 0) {
        if (adFrom < 0 && dynamic_cast<CSceneAD*>(FindMainLayer())) adFrom = runner_->now();
        if (shownAt < 0 && adFrom >= 0 && HostOverlay::Topmost()) {
            shownAt = runner_->now();
            for (const auto& child : HostOverlay::Topmost()->getChildren())
                if (auto* label = dynamic_cast<fw::Label*>(child.get()))
                    shownTexts.push_back(label->getString());
        }
        if (Menu() && Menu()->state == CVexoLayer::kStateInput) menuAt = runner_->now();
        if (Table() && dynamic_cast<CLayerPopMenu*>(Popup()) && PopupButtonsReady() > 0) TapPopupButton(0);
        runner_->stepFrames(1);
    }
    ASSERT_GE(adFrom, 0) << "no advertisement screen";
    ASSERT_GE(shownAt, 0) << "the host showed no interstitial";
    ASSERT_GE(menuAt, 0) << "the menu never came";
    EXPECT_NEAR(shownAt - adFrom, CSceneAD::kShowDelay, 0.1);
    // It leads back to the menu, and says so.
    const std::string joined = [&] {
        std::string all;
        for (const std::string& t : shownTexts) all += t + "\n";
        return all;
    }();
    EXPECT_NE(joined.find("3초 후 메뉴로 돌아갑니다"), std::string::npos) << joined;
    EXPECT_NE(joined.find("X를 누르면 바로 메뉴로 돌아갑니다."), std::string::npos) << joined;
    EXPECT_EQ(joined.find("게임으로 돌아갑니다"), std::string::npos) << joined;
    // The interstitial's time, the core's hand-over and the menu's entry:
    // well inside the screen's deadline for a host that never answers.
    EXPECT_GE(menuAt - shownAt, AdTimings{}.interstitialSeconds);
    EXPECT_LT(menuAt - adFrom, CSceneAD::kAnswerTimeout);
}

}  // namespace
}  // namespace tableflow

// The simulated advertisements answered through the in-process channel, as
// the advertisement and result screens ask for them.

#include <algorithm>

#include "bridge/platform_addon.h"
#include "host/ad_overlays.h"
#include "host_test_support.h"

namespace {

using namespace hosttest;

constexpr double kFrame = 1.0 / 60.0;

class AdAnswers : public HostFixture {
  protected:
    void startTimed() {
        DesktopServicesConfig config;
        config.adTimings = {3.0f, 5.0f};
        start(config);
    }
};

TEST_F(AdAnswers, InterstitialEndsByItselfAndAnswersShownAfterTheHandOver) {
    startTimed();
    Outcome out;
    JNITool::getInstance()->showInterstialAds(out.onSuccess(), out.onFailure());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabelContaining(overlay(), "3초 후"));
    // It names where it leads: here the next round (the menu's case is a flow test's).
    EXPECT_TRUE(hasLabelContaining(overlay(), "게임으로 돌아갑니다"));
    EXPECT_FALSE(hasLabelContaining(overlay(), "메뉴로"));
    shot("interstitial");
    runner_->step(2.9);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabelContaining(overlay(), "1초 후"));
    EXPECT_EQ(out.success + out.failure, 0);
    // At 3 s the window goes and the host answers 1; the action follows 0.3 s later.
    runner_->step(0.1 + 2 * kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(out.success, 0);
    runner_->step(JNITool::kInterstitialAnswerDelay);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failure, 0);
    runner_->step(1.0);
    EXPECT_EQ(out.success, 1);
}

TEST_F(AdAnswers, ClosingTheInterstitialCountsAsShown) {
    startTimed();
    Outcome out;
    JNITool::getInstance()->showInterstialAds(out.onSuccess(), out.onFailure());
    runner_->step(0.5);
    // A click beside the close control changes nothing and reaches nothing beneath.
    runner_->touch(540, 960);
    ASSERT_NE(overlay(), nullptr);
    clickCloseControl();
    EXPECT_EQ(overlay(), nullptr);
    runner_->step(JNITool::kInterstitialAnswerDelay + kFrame);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failure, 0);
    EXPECT_EQ(screenInput().touches, 0);
    // Once it is gone, the screen takes touches again.
    runner_->touch(540, 960);
    EXPECT_EQ(screenInput().touches, 1);
}

TEST_F(AdAnswers, RewardedVideoWatchedToTheEndRunsTheSuccessHalfASecondLater) {
    startTimed();
    Outcome out;
    JNITool::getInstance()->showRewardAds(0, out.onSuccess(), out.onFailure());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "보상까지 5초"));
    runner_->step(2.5);
    EXPECT_TRUE(hasLabel(overlay(), "보상까지 3초"));
    shot("rewarded_video");
    // A click on the picture neither closes the video nor reaches the screen.
    runner_->touch(540, 900);
    ASSERT_NE(overlay(), nullptr);
    runner_->step(2.5 + 2 * kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(out.success, 0);
    runner_->step(JNITool::kRewardAnswerDelay);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failure, 0);
    EXPECT_EQ(screenInput().touches, 0);
}

struct EarlyClose {
    const char* name;
    bool byBackKey;
};

class RewardedVideoClosedEarly : public AdAnswers, public ::testing::WithParamInterface<EarlyClose> {};

// Closing is the player's choice, not a failure: the game gets the code it
// answers without a toast, and the host's own note says that no reward follows.
TEST_P(RewardedVideoClosedEarly, AnswersClosedWithoutTheLoadFailureToastAndSaysNoReward) {
    startTimed();
    Outcome out;
    JNITool::getInstance()->showRewardAds(0, out.onSuccess(), out.onFailure());
    runner_->step(1.0);
    // Held, so it can still be asked after it closed and left the scene.
    fw::RefPtr<HostOverlay> video(overlay());
    ASSERT_NE(video.get(), nullptr);
    if (GetParam().byBackKey)
        runner_->pressBack();
    else
        clickCloseControl();
    EXPECT_TRUE(video->IsClosed());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_NE(overlay(), video.get());
    EXPECT_TRUE(hasLabel(overlay(), kVideoClosedNote));
    if (!GetParam().byBackKey) shot("video_closed_note");
    EXPECT_EQ(screenInput().backKeys, 0);
    runner_->step(JNITool::kRewardAnswerDelay + kFrame);
    EXPECT_EQ(out.success, 0);
    EXPECT_EQ(out.failure, 1);
    runner_->stepFrames(2);
    const auto labels = sceneLabels();
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "영상 로드 실패.다시 시도해 주세요."), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "네트워크 연결을 확인해 주세요."), labels.end());
    // The note goes by itself; nothing more arrives when the video's time
    // would have run out.
    runner_->step(kVideoClosedNoteSeconds);
    EXPECT_EQ(overlay(), nullptr);
    runner_->step(5.0);
    EXPECT_EQ(out.success, 0);
    EXPECT_EQ(out.failure, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RewardedVideoClosedEarly,
                         ::testing::Values(EarlyClose{"CloseControl", false}, EarlyClose{"BackKey", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct InstantCase {
    const char* name;
    bool video;
};

class InstantAds : public AdAnswers, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(InstantAds, AnswerAtOnceWithoutAWindow) {
    DesktopServicesConfig config;
    config.instantAds = true;
    start(config);
    Outcome out;
    if (GetParam().video)
        JNITool::getInstance()->showRewardAds(0, out.onSuccess(), out.onFailure());
    else
        JNITool::getInstance()->showInterstialAds(out.onSuccess(), out.onFailure());
    EXPECT_EQ(overlay(), nullptr);
    const double delay = GetParam().video ? JNITool::kRewardAnswerDelay : JNITool::kInterstitialAnswerDelay;
    // Only the core's own hand-over delay stands between the request and the action.
    runner_->step(delay - 2 * kFrame);
    EXPECT_EQ(out.success, 0);
    runner_->step(3 * kFrame);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failure, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstantAds,
                         ::testing::Values(InstantCase{"Interstitial", false},
                                           InstantCase{"RewardedVideo", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AdAnswers, PreparingAnInterstitialKeepsOneReadyAndShowsNothing) {
    startTimed();
    // Every round start asks; one prepared interstitial is all there is.
    for (int round = 0; round < 3; ++round) PlatformAddon::LoadADFront(0);
    EXPECT_EQ(recorder_->Count("LoadADFront"), 3);
    EXPECT_EQ(services_->interstitialsPrepared(), 1);
    EXPECT_EQ(overlay(), nullptr);
    PlatformAddon::ShowInterstialAds();
    EXPECT_EQ(services_->interstitialsPrepared(), 0);
    EXPECT_NE(overlay(), nullptr);
    // Shown without one prepared, too: nothing on the desktop has to load.
    overlay()->Close(HostOverlay::CloseReason::CloseControl);
    PlatformAddon::ShowInterstialAds();
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(AdAnswers, TheCountdownWaitsWhileTheGameIsInTheBackground) {
    startTimed();
    Outcome out;
    JNITool::getInstance()->showRewardAds(0, out.onSuccess(), out.onFailure());
    runner_->step(2.0);
    runner_->background();
    runner_->step(10.0);
    runner_->foreground();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "보상까지 3초"));
    runner_->step(3.0 + JNITool::kRewardAnswerDelay + 3 * kFrame);
    EXPECT_EQ(out.success, 1);
}

TEST(AdOverlaysWithoutAScene, AnswerAtOnce) {
    fw::Director::getInstance()->reset();
    std::vector<int> answers;
    EXPECT_EQ(ShowInterstitialOverlay(3, [&](int c) { answers.push_back(c); }), nullptr);
    EXPECT_EQ(ShowRewardedVideoOverlay(5, [&](int c) { answers.push_back(c); }), nullptr);
    EXPECT_EQ(answers, (std::vector<int>{kInterstitialShown, kVideoNotShown}));
    fw::ReleasePool::drain();
}

}  // namespace

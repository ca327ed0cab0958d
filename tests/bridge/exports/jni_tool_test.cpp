// Advertisement requests and the host's answers, on the headless main loop.

#include <string>
#include <vector>

#include "answers_test_support.h"
#include "bridge/exports/native_handlers.h"

namespace answers_test {
namespace {

using NativeHandlers::nativeOnInerstialAds;
using NativeHandlers::nativeOnRewardAds;

// The 5 given by the caller does not reach the host: the recorded argument is 0. With no answer
// sent, both counters stay at zero.
TEST_F(HostAnswers, RewardRequestAsksTheHostForVideoKindZero) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(5, o.onSuccess(), o.onFailure());
    const std::vector<HostCall> calls = host_->CallsTo("ShowVideoAD");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/raduzov/assist/G");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].Arg(0), 0);
    EXPECT_EQ(o.success + o.failure, 0) << "nothing runs before the host answers";
}

// The two steps bracket the delay of 0.5 seconds: at 0.45 nothing has run, at 0.55 the success has
// run once. The further two seconds would show a repeating timer.
TEST_F(HostAnswers, RewardWatchedRunsTheSuccessHalfASecondLaterNotBefore) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
    nativeOnRewardAds(0);
    EXPECT_EQ(o.success, 0) << "never inside the host's call";
    runner_->step(0.45);
    EXPECT_EQ(o.success, 0);
    runner_->step(0.1);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failure, 0);
    EXPECT_TRUE(toasts().empty());
    runner_->step(2.0);
    EXPECT_EQ(o.success, 1) << "one answer, one run";
}

// Each failure code goes through a full request, answer and delay. Codes 100 and 10 have a text of
// their own; the others run the failure with no toast.
TEST_F(HostAnswers, RewardFailuresShowTheToastOfTheirCodeThenRunTheFailure) {
    struct Case {
        int code;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {100, {"네트워크 연결을 확인해 주세요."}},
        {10, {"영상 로드 실패.다시 시도해 주세요."}},
        {7, {}},
        {1, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh pair of counters for each code, so the expected count is 1 in every round and
        // not a running total.
        Outcome o;
        JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
        nativeOnRewardAds(c.code);
        runner_->step(0.45);
        EXPECT_TRUE(toasts().empty()) << "the toast comes with the failure, not with the answer";
        EXPECT_EQ(o.failure, 0);
        // Now 0.55 seconds after the answer, past the half second at which toast and failure come
        // together.
        runner_->step(0.1);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(o.failure, 1);
        EXPECT_EQ(o.success, 0);
        // The toast has its own life on the running scene and ends it.
        runner_->step(3.0);
        EXPECT_TRUE(toasts().empty());
    }
}

// Brackets the shorter delay: at 0.25 seconds nothing has run, at 0.35 the success has.
TEST_F(HostAnswers, InterstitialShownRunsTheSuccessAfterPointThreeSeconds) {
    Outcome o;
    JNITool::getInstance()->showInterstialAds(o.onSuccess(), o.onFailure());
    ASSERT_EQ(host_->Count("ShowADFront"), 1u);
    EXPECT_EQ(host_->CallsTo("ShowADFront")[0].signature, "()V");
    nativeOnInerstialAds(1);
    runner_->step(0.25);
    EXPECT_EQ(o.success, 0);
    runner_->step(0.1);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failure, 0);
}

// Code 1 is the one success here. The list includes 0, which means success for a reward answer,
// and 100 and 10, which show a toast there but none here.
TEST_F(HostAnswers, InterstitialAnyOtherCodeIsAFailureWithoutToast) {
    for (int code : {0, 2, 100, 10, -1}) {
        SCOPED_TRACE(code);
        Outcome o;
        JNITool::getInstance()->showInterstialAds(o.onSuccess(), o.onFailure());
        nativeOnInerstialAds(code);
        runner_->step(0.35);
        EXPECT_EQ(o.failure, 1);
        EXPECT_EQ(o.success, 0);
    }
    EXPECT_TRUE(toasts().empty());
}

// Running an action does not clear the stored pair, so a repeated answer counts again: two reward
// answers give two successes from one request.
TEST_F(HostAnswers, ASecondAnswerWithoutANewRequestRunsTheStoredActionAgain) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
    nativeOnRewardAds(0);
    runner_->step(0.6);
    nativeOnRewardAds(0);
    runner_->step(0.6);
    EXPECT_EQ(o.success, 2);
    // The pair is shared by both kinds of answer.
    nativeOnInerstialAds(0);
    // Code 0 is a failure for an interstitial answer, so it runs the failure stored by the reward
    // request.
    runner_->step(0.4);
    EXPECT_EQ(o.failure, 1);
}

// The pair is looked up when the delay ends and not when the answer arrives. The answer comes at
// 0, the pair is replaced at 0.2, and the action due at 0.5 is the later caller's, although its
// own advertisement was never answered.
TEST_F(HostAnswers, ANewerRequestReplacesThePendingPair) {
    Outcome earlier;
    Outcome later;
    // Answered, but the newer request comes while the delay still runs.
    JNITool::getInstance()->showRewardAds(0, earlier.onSuccess(), earlier.onFailure());
    nativeOnRewardAds(0);
    runner_->step(0.2);
    JNITool::getInstance()->showInterstialAds(later.onSuccess(), later.onFailure());
    runner_->step(0.4);
    EXPECT_EQ(later.success, 1);
    // Never answered: the newer request takes the one answer that comes.
    JNITool::getInstance()->showRewardAds(0, earlier.onSuccess(), earlier.onFailure());
    JNITool::getInstance()->showRewardAds(0, later.onSuccess(), later.onFailure());
    // Two requests are open but one answer comes, and it goes to the pair stored last.
    nativeOnRewardAds(100);
    runner_->step(0.6);
    EXPECT_EQ(later.failure, 1);
    EXPECT_EQ(earlier.success + earlier.failure, 0) << "the earlier caller's actions never run";
}

// The running action overwrites the stored callbacks, itself included, so it must stay alive until
// it returns. The second answer then runs the new pair and leaves first at 1.
TEST_F(HostAnswers, AnActionMayMakeTheNextRequestWhileItRuns) {
    Outcome next;
    int first = 0;
    JNITool::getInstance()->showRewardAds(
        0,
        [&] {
            ++first;
            // Replaces the pair whose action is running right now.
            JNITool::getInstance()->showRewardAds(0, next.onSuccess(), next.onFailure());
        },
        nullptr);
    nativeOnRewardAds(0);
    runner_->step(0.6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(host_->Count("ShowVideoAD"), 2u);
    nativeOnRewardAds(0);
    runner_->step(0.6);
    EXPECT_EQ(next.success, 1);
    EXPECT_EQ(first, 1);
}

// SetUp has set the callbacks to null, so the three answers find nothing to run. Code 100 still
// shows its toast, because the text does not depend on a stored action.
TEST_F(HostAnswers, EmptyActionsAndAnswersBeforeAnyRequestAreHarmless) {
    nativeOnRewardAds(0);
    nativeOnRewardAds(100);
    nativeOnInerstialAds(1);
    runner_->step(0.6);
    EXPECT_EQ(toasts(), std::vector<std::string>{"네트워크 연결을 확인해 주세요."});
    // Null actions are accepted as well, and the failure answer finds an empty one.
    JNITool::getInstance()->showInterstialAds(nullptr, nullptr);
    nativeOnInerstialAds(0);
    runner_->step(0.4);
}

TEST_F(HostAnswers, AnAnswerWithoutARunningSceneIsDropped) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
    // Leaves the director without a scene, while the request's callbacks stay stored.
    fw::Director::getInstance()->reset();
    ASSERT_EQ(fw::Director::getInstance()->getRunningScene(), nullptr);
    nativeOnRewardAds(0);
    nativeOnInerstialAds(0);
    // Longer than both delays, so an action that was merely late would show.
    runner_->step(1.0);
    EXPECT_EQ(o.success + o.failure, 0);
}

// The delay belongs to the scene that was running when the answer came. Replacing that scene loses
// the pending run but not the stored pair, which is why a repeated answer still reaches the same
// success.
TEST_F(HostAnswers, AnAnswerWaitingOnAReplacedSceneIsDroppedWithIt) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
    nativeOnRewardAds(0);
    fw::Director::getInstance()->replaceScene(BuildLayerScene<RecordingScreen>());
    runner_->step(1.0);
    EXPECT_EQ(o.success, 0);
    // The new screen gets the next answer.
    nativeOnRewardAds(0);
    runner_->step(0.6);
    EXPECT_EQ(o.success, 1);
}

}  // namespace
}  // namespace answers_test

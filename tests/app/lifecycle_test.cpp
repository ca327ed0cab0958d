/*
 * Follows screens through being sent to the background, brought back and replaced by another
 * screen. Tests step time by hand and compare director flags, recorded audio calls and the journal
 * before and after each event. Where the order inside one event matters, OrderScreen takes a
 * snapshot from within the pause or resume call, since the final state alone would not show it.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "framework/transition.h"

namespace {

using namespace apptest;
using Kind = fw::AudioRecorder::Kind;

// Writes down the shell's state at the moment the screen is paused or resumed.
class OrderScreen : public TestScreen {
  public:
    // Static, so the snapshots can be read without the layer; the shell fixture does not clear it,
    // hence the clear() at the start of the test.
    static inline std::vector<std::string> seen;
    void pauseScreen() override {
        // Noted before the base call, so the snapshot shows what the shell had done by the time it
        // reached the screen.
        note("pause");
        TestScreen::pauseScreen();
    }
    void resumeScreen() override {
        note("resume");
        TestScreen::resumeScreen();
    }

  private:
    void note(const std::string& what) {
        fw::Director* d = fw::Director::getInstance();
        int pauses = 0, resumes = 0;
        if (auto* rec = dynamic_cast<fw::AudioRecorder*>(fw::AudioEngine::backend())) {
            for (const auto& e : rec->entries()) {
                // Counts over the whole recording, so a pause from an earlier background call
                // still shows in a later resume snapshot.
                pauses += e.kind == Kind::PauseAll;
                resumes += e.kind == Kind::ResumeAll;
            }
        }
        seen.push_back(what + " animating=" + std::to_string(d->isAnimating()) +
                       " paused=" + std::to_string(d->isPaused()) + " audioPauses=" + std::to_string(pauses) +
                       " audioResumes=" + std::to_string(resumes));
    }
};

using LifecycleTest = ShellTest;

TEST_F(LifecycleTest, BackgroundAndForegroundRunTheirStepsInOrder) {
    OrderScreen::seen.clear();
    auto* screen = runScreen<OrderScreen>();
    ASSERT_NE(screen, nullptr);
    runner().background();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(audioCount(Kind::PauseAll), 1);
    runner().foreground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ(audioCount(Kind::ResumeAll), 1);
    // Background: animation stopped, then the screen, then director, then audio.
    // Foreground: animation, audio, director, then the screen.
    EXPECT_EQ(OrderScreen::seen,
              (std::vector<std::string>{"pause animating=0 paused=0 audioPauses=0 audioResumes=0",
                                        "resume animating=1 paused=0 audioPauses=1 audioResumes=1"}));
}

TEST_F(LifecycleTest, TimeInTheBackgroundDoesNotRunTheScreensSteps) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    bool fired = false;
    // The delay counts foreground time only: 0.1 s before the background, then 0.05 s makes 0.15
    // s, still short of 0.2 s. The last 0.1 s makes 0.25 s and fires it. The 5 s in between add
    // nothing.
    screen->draw->delay_and_callfunc(screen, 0.2f, [&fired] { fired = true; });
    runner().step(0.1);
    runner().background();
    runner().step(5.0);
    EXPECT_FALSE(fired);
    runner().foreground();
    runner().step(0.05);
    EXPECT_FALSE(fired);
    runner().step(0.1);
    EXPECT_TRUE(fired);
}

TEST_F(LifecycleTest, HandOverWithCrossFadeHasNoScreenDuringTheFade) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    // The old screen is examined after the fade has dropped it from the director, so the test
    // needs its own reference.
    fw::RefPtr<TestScreen> keepOld(screen);
    bool oldStepFired = false;
    // Due well inside the fade, so it would fire there if handOver left the old screen's actions
    // running.
    screen->draw->delay_and_callfunc(screen, 0.05f, [&oldStepFired] { oldStepFired = true; });
    fw::Scene* next = BuildLayerScene<TestScreen>();
    auto* nextLayer = dynamic_cast<TestScreen*>(next->getChildByName("mainlayer"));
    nextLayer->label = "next";
    screen->handOver(next, SceneTransition::CrossFade);
    EXPECT_EQ(screen->state, CVexoLayer::kStateLeaving);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0u);

    runner().stepFrames(1);
    ASSERT_TRUE(director()->isInTransition());
    // With no main layer to find, the shell has no screen to pause or to pass values to until the
    // fade ends.
    EXPECT_EQ(FindMainLayer(), nullptr);
    // Background and foreground during the fade touch only animation, director and audio.
    runner().background();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(audioCount(Kind::PauseAll), 1);
    runner().foreground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(audioCount(Kind::ResumeAll), 1);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_FALSE(nextLayer->isPaused());
    // Neither screen may have written a pause, whatever its label, so the search is for the ending
    // alone.
    for (const auto& e : journal().events) EXPECT_EQ(e.find(":pause"), std::string::npos) << e;
    // The value is dropped, not kept for later: after the fade the journal holds just the one 8
    // sent then.
    SendIntValueToMainLayer(8);
    EXPECT_TRUE(journal().sentValues.empty());
    // Input is ignored while the fade runs.
    runner().pressBack();
    EXPECT_EQ(journal().backKeys, 0);

    // A little more than the fade's length, so that its end falls inside this step.
    runner().step(kCrossFadeSeconds + 0.05);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(FindMainLayer(), nextLayer);
    EXPECT_FALSE(oldStepFired);
    EXPECT_FALSE(screen->isRunning());
    // The reference keeps the object alive, yet leaving the stage has already cleared its
    // listeners.
    EXPECT_EQ(screen->touchListener, nullptr);
    EXPECT_EQ(screen->keyListener, nullptr);
    EXPECT_EQ(journal().exitCalls, 1);
    SendIntValueToMainLayer(8);
    EXPECT_EQ(journal().sentValues, std::vector<int>{8});
    runner().pressBack();
    EXPECT_EQ(journal().events.back(), "next:back");
}

TEST_F(LifecycleTest, ImmediateHandOverSwapsOnTheNextFrame) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    fw::Scene* next = BuildLayerScene<TestScreen>();
    fw::Node* nextLayer = next->getChildByName("mainlayer");
    // The third argument replaces the default leaving state, so the old screen is left in state
    // 10.
    screen->handOver(next, SceneTransition::Immediate, 10);
    EXPECT_EQ(screen->state, 10);
    runner().stepFrames(1);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(FindMainLayer(), nextLayer);
    EXPECT_EQ(journal().exitCalls, 1);
}

// beginLeave alone cancels the pending 0.1 s call, as the 0.5 s step shows, without any scene
// change.
TEST_F(LifecycleTest, BeginLeaveStopsActionsAndSetsTheState) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    bool fired = false;
    screen->draw->delay_and_callfunc(screen, 0.1f, [&fired] { fired = true; });
    screen->beginLeave();
    EXPECT_EQ(screen->state, CVexoLayer::kStateLeaving);
    runner().step(0.5);
    EXPECT_FALSE(fired);
    // Staying on the screen after a choice that leads nowhere keeps it the current one.
    EXPECT_EQ(FindMainLayer(), screen);
}

}  // namespace

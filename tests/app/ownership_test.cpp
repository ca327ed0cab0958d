#include <gtest/gtest.h>

#include <string>

#include "app_test_support.h"

// Screens and popups that end their own life from inside their own handlers and callbacks. Nothing
// here keeps an extra reference: the old layer is freed by the framework as it would be in the game,
// so a use after free shows in the sanitizer build.

namespace {

using namespace apptest;
using OwnershipTest = ShellTest;

int count(const std::string& event) {
    int n = 0;
    for (const auto& e : journal().events) n += e == event;
    return n;
}

// Hands over to a new screen from inside its own touch-began handler.
class TouchLeavingScreen : public TestScreen {
  public:
    SceneTransition how = SceneTransition::CrossFade;
    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override {
        if (!TestScreen::onTouchBegan(touch, event)) return false;
        fw::Scene* next = BuildLayerScene<TestScreen>();
        static_cast<TestScreen*>(next->getChildByName(kMainLayerName))->label = "next";
        handOver(next, how);
        return true;
    }
    void onTouchEnded(const fw::Touch&, fw::Event&) override {
        journal().add(label + ":ended state=" + std::to_string(state));
    }
};

class HandOverFromTouch : public OwnershipTest, public ::testing::WithParamInterface<SceneTransition> {};

TEST_P(HandOverFromTouch, OldScreenLeavesOnceAndTheNewOneTakesInput) {
    auto* screen = runScreen<TouchLeavingScreen>();
    ASSERT_NE(screen, nullptr);
    screen->how = GetParam();
    runner().touch(500, 500);
    // A second touch in the same frame finds the old screen leaving.
    runner().touch(500, 500);
    runner().step(kCrossFadeSeconds + 0.1);

    CVexoLayer* current = FindMainLayer();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(static_cast<TestScreen*>(current)->label, "next");
    EXPECT_EQ(count("screen:began"), 1);
    EXPECT_EQ(count("screen:ended state=2"), 1);
    EXPECT_EQ(count("screen:exit"), 1);
    // Only the new screen's two listeners are left.
    EXPECT_EQ(listeners(), 2u);
    runner().pressBack();
    EXPECT_EQ(journal().events.back(), "next:back");
}

INSTANTIATE_TEST_SUITE_P(Transitions, HandOverFromTouch,
                         ::testing::Values(SceneTransition::CrossFade, SceneTransition::Immediate),
                         [](const auto& tested) {
                             return tested.param == SceneTransition::CrossFade ? "CrossFade" : "Immediate";
                         });

TEST_F(OwnershipTest, HandOverFromItsOwnDelayedCallDropsEveryOtherPendingStep) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    fw::Node* part = fw::Node::create();
    screen->addChild(part);
    screen->draw->delay_and_callfunc(screen, 0.1f, [screen] {
        screen->handOver(BuildLayerScene<TestScreen>(), SceneTransition::Immediate);
    });
    // Due in the same update as the hand-over, on the screen and on its child.
    screen->draw->delay_and_callfunc(screen, 0.1f, [] { journal().add("screen step"); });
    screen->draw->delay_and_callfunc(part, 0.5f, [] { journal().add("part step"); });
    runner().step(1.0);
    EXPECT_NE(FindMainLayer(), nullptr);
    EXPECT_EQ(count("screen step"), 0);
    EXPECT_EQ(count("part step"), 0);
    EXPECT_EQ(count("screen:exit"), 1);
}

TEST_F(OwnershipTest, PopupClosingFromItsOwnDelayedCallRunsNothingAfterwards) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    auto* popup = BuildLayer<TestPopup>();
    ASSERT_TRUE(screen->openPopup(popup, 11, 1000));
    popup->choice = 3;
    popup->draw->delay_and_callfunc(popup, 0.3f, [popup] { popup->closePopup(); });
    popup->draw->delay_and_callfunc(popup, 0.3f, [] { journal().add("popup step"); });
    runner().step(1.0);
    EXPECT_EQ(journal().closedValues, std::vector<int>{3});
    EXPECT_FALSE(screen->popupOpen);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(count("popup:exit"), 1);
    EXPECT_EQ(count("popup step"), 0);
    // The screen takes the back key again; the popup's listeners are gone.
    EXPECT_EQ(listeners(), 2u);
    runner().pressBack();
    EXPECT_EQ(journal().events.back(), "screen:back");
}

}  // namespace

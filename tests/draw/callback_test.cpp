/*
 * Schedules delayed calls and speed-scaled actions through CDraw on one node of a headless scene,
 * then steps the clock by hand and reads what the callbacks logged. Nothing runs until frames are
 * stepped, so the order is schedule, step, check. The pending calls are actions of the node, so
 * they end when it is removed or stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/draw.h"
#include "framework/test_support.h"

namespace {

class CallbackTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        // The base class launches the scene that scene() returns, so it has to go first.
        fwtest::HeadlessTest::SetUp();
        node_ = fw::Node::create();
        scene()->addChild(node_);
    }
    CDraw* draw() { return CDraw::GetInstance(); }
    fw::Node* node_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(CallbackTest, ZeroDelayRunsOnTheNextUpdateNotAtOnce) {
    draw()->delay_and_callfunc(node_, 0, [this] { log_.push_back("now"); });
    EXPECT_TRUE(log_.empty());
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"now"}));
    frames(5);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(CallbackTest, DelayIsMeasuredInFrameTime) {
    draw()->delay_and_callfunc(node_, 0.5f, [this] { log_.push_back("half"); });
    frames(29);  // 0.483 s
    EXPECT_TRUE(log_.empty());
    frames(1);  // 0.5 s
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(CallbackTest, SeveralDelaysOnOneNodeRunIndependently) {
    draw()->delay_and_callfunc(node_, 0.3f, [this] { log_.push_back("b"); });
    draw()->delay_and_callfunc(node_, 0.1f, [this] { log_.push_back("a"); });
    // The N form passes the node to the callback; a "?" in the log would mean the wrong one.
    draw()->delay_and_callfuncN(node_, 0.2f, [this](fw::Node* n) { log_.push_back(n == node_ ? "n" : "?"); });
    runner().step(0.15);
    EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
    // The clock is now at 0.35 s, past 0.2 and 0.3, and the log follows the delays although "b"
    // was scheduled first.
    runner().step(0.2);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "n", "b"}));
}

TEST_F(CallbackTest, RemovedOrStoppedNodeNeverRunsItsCallback) {
    fw::Node* other = fw::Node::create();
    scene()->addChild(other);
    draw()->delay_and_callfunc(node_, 0.2f, [this] { log_.push_back("removed"); });
    draw()->delay_and_callfuncN(node_, 0.2f, [this](fw::Node*) { log_.push_back("removedN"); });
    draw()->delay_and_callfunc(other, 0.2f, [this] { log_.push_back("stopped"); });
    // Three frames are 0.05 s, so the 0.2 s calls are still pending when their nodes are removed
    // or stopped.
    frames(3);
    node_->removeFromParent();
    other->stopAllActions();
    runner().step(1.0);
    EXPECT_TRUE(log_.empty());
}

TEST_F(CallbackTest, NullNodeDoesNothing) {
    fw::Action* action = fw::DelayTime::create(0.1f);
    draw()->makeActionSpeed(nullptr, action, false, 1.0f);
    draw()->makeActionSpeed(nullptr, action, true, 2.0f);
    // Without a target the action was never started.
    EXPECT_EQ(action->getTarget(), nullptr);
    draw()->makeActionSpeed(node_, nullptr, true, 2.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    draw()->delay_and_callfunc(nullptr, 0, [this] { log_.push_back("x"); });
    draw()->delay_and_callfuncN(nullptr, 0, [this](fw::Node*) { log_.push_back("x"); });
    frames(3);
    EXPECT_TRUE(log_.empty());
}

TEST_F(CallbackTest, ActionRunsAsGivenWithoutSpeed) {
    fw::Action* action = fw::DelayTime::create(0.1f);
    // With the flag false the rate of 5 is ignored, and the action itself is what runs on the
    // node.
    draw()->makeActionSpeed(node_, action, false, 5.0f);
    EXPECT_EQ(action->getTarget(), node_);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(CallbackTest, SpeedRateScalesThePace) {
    struct Case {
        float rate;
        int framesBefore;  // frames at which the call has not run yet
    };
    // A 1 s delay at rate 2 ends after 30 frames, at rate 0.5 after 120.
    const Case cases[] = {{2.0f, 29}, {0.5f, 119}, {1.0f, 59}};
    for (const Case& c : cases) {
        int calls = 0;
        draw()->delay_and_callfunc(
            node_, 1.0f, [&calls] { ++calls; }, true, c.rate);
        frames(c.framesBefore);
        EXPECT_EQ(calls, 0) << c.rate;
        frames(1);
        EXPECT_EQ(calls, 1) << c.rate;
        // Leaves the node without actions before the next rate is measured.
        node_->stopAllActions();
    }
    int n = 0;
    draw()->delay_and_callfuncN(
        node_, 1.0f, [&n](fw::Node*) { ++n; }, true, 4.0f);
    // At rate 4 the 1 s delay takes 60 / 4 = 15 frames.
    frames(14);
    EXPECT_EQ(n, 0);
    frames(1);
    EXPECT_EQ(n, 1);
}

}  // namespace

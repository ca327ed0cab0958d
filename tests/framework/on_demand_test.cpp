// The window draws on demand: these pin down what counts as "something may have changed" (the
// director's redraw request and its time until work) and the frame plan built on it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/frame_pacer.h"
#include "test_support.h"

namespace {

using namespace fw;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kFrame = 1.0 / 60.0;

class OnDemand : public fwtest::HeadlessTest {
  public:
    HeadlessRunner& driver() { return runner(); }

  protected:
    Director* director() { return Director::getInstance(); }
    // Lets the launch and anything pending settle, then forgets that a redraw was asked for.
    void settle() {
        frames(2);
        director()->takeRedraw();
    }
    // One frame, and whether it asked for a redraw.
    bool frameRedraws() {
        frames(1);
        return director()->takeRedraw();
    }
    Node* addNode() {
        Node* n = Node::create();
        scene()->addChild(n);
        return n;
    }
};

TEST_F(OnDemand, AStillSceneAsksForNothingAndPlansAnEndlessRest) {
    Sprite* s = Sprite::create();
    scene()->addChild(s);
    settle();
    for (int i = 0; i < 30; ++i) ASSERT_FALSE(frameRedraws()) << "frame " << i;
    EXPECT_TRUE(std::isinf(director()->timeUntilWork()));
    FramePlan plan = PlanFrame(*director(), 0);
    EXPECT_TRUE(plan.atRest);
    EXPECT_TRUE(std::isinf(plan.wait));
}

// Each trigger on an otherwise still scene, and whether the frame after it must be drawn.
struct Trigger {
    const char* name;
    std::function<void(OnDemand&, Node*)> fire;
};

class OnDemandTriggers : public OnDemand, public ::testing::WithParamInterface<Trigger> {};

TEST_P(OnDemandTriggers, WakeAFrame) {
    Node* n = addNode();
    settle();
    ASSERT_FALSE(frameRedraws());
    GetParam().fire(*this, n);
    EXPECT_TRUE(frameRedraws()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnDemandTriggers,
    ::testing::Values(
        Trigger{"a moving action",
                [](OnDemand&, Node* n) {
                    n->runAction(MoveBy::create(1, {10, 0}));
                }},
        Trigger{"an every-frame timer", [](OnDemand&, Node* n) { n->schedule([](float) {}, "tick"); }},
        Trigger{"a touch", [](OnDemand& test, Node*) { test.driver().touch(10, 10); }},
        Trigger{"a key", [](OnDemand& test, Node*) { test.driver().pressBack(); }},
        Trigger{"a sound cue", [](OnDemand&, Node*) { AudioEngine::play2d("sounds/eff_button.mp3"); }},
        Trigger{"a scene swap",
                [](OnDemand&, Node*) { Director::getInstance()->replaceScene(Scene::create()); }},
        Trigger{
            "a fade to another scene",
            [](OnDemand&, Node*) { Director::getInstance()->replaceSceneWithFade(Scene::create(), 0.3f); }},
        Trigger{"someone asking", [](OnDemand&, Node*) { Director::getInstance()->setNeedsRedraw(); }}),
    [](const ::testing::TestParamInfo<Trigger>& i) {
        std::string s = i.param.name;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

// Waits (a timer, a delay before a call, the same under a speed) sleep through: no frame of the wait
// asks for a redraw, the frame that ends it does, and the plan rests for exactly what is left.
struct Wait {
    const char* name;
    double seconds;  // until the callback
    std::function<void(Node*, int*)> start;
};

class OnDemandWaits : public OnDemand, public ::testing::WithParamInterface<Wait> {};

TEST_P(OnDemandWaits, SleepUntilTheirEnd) {
    const Wait& w = GetParam();
    Node* n = addNode();
    int calls = 0;
    w.start(n, &calls);
    settle();  // the frames that started the wait
    double left = director()->timeUntilWork();
    EXPECT_NEAR(left, w.seconds - 2 * kFrame, 1e-4) << w.name;
    FramePlan plan = PlanFrame(*director(), 0);
    EXPECT_TRUE(plan.atRest) << w.name;
    EXPECT_NEAR(plan.wait, left, 1e-9) << w.name;
    // Well before the end, a rest's step (a whole stretch at once) changes nothing.
    director()->mainLoop(static_cast<float>(left / 2));
    EXPECT_FALSE(director()->takeRedraw()) << w.name;
    EXPECT_EQ(calls, 0) << w.name;
    // The step that reaches the end calls back and asks for a redraw.
    director()->mainLoop(static_cast<float>(director()->timeUntilWork()));
    EXPECT_EQ(calls, 1) << w.name;
    EXPECT_TRUE(director()->takeRedraw()) << w.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnDemandWaits,
    ::testing::Values(
        Wait{"timer", 0.5, [](Node* n, int* c) { n->scheduleOnce([c](float) { ++*c; }, 0.5f, "once"); }},
        Wait{"delay_then_call", 1.0,
             [](Node* n, int* c) {
                 n->runAction(Sequence::create(
                     {DelayTime::create(0.4f), DelayTime::create(0.6f), CallFunc::create([c] { ++*c; })}));
             }},
        Wait{"at_double_speed", 0.5,
             [](Node* n, int* c) {
                 n->runAction(Speed::create(
                     Sequence::create({DelayTime::create(1.0f), CallFunc::create([c] { ++*c; })}), 2.0f));
             }}),
    [](const ::testing::TestParamInfo<Wait>& i) { return std::string(i.param.name); });

TEST_F(OnDemand, AWaitFollowedByAMoveKeepsFramesOnceTheMoveStarts) {
    Node* n = addNode();
    n->runAction(Sequence::create({DelayTime::create(0.25f), MoveBy::create(0.5f, {100, 0})}));
    settle();
    EXPECT_GT(director()->timeUntilWork(), 0.2);
    frames(15);  // through the end of the delay
    EXPECT_EQ(director()->timeUntilWork(), 0);
    EXPECT_TRUE(frameRedraws());
    EXPECT_FALSE(PlanFrame(*director(), 0).atRest);
}

TEST_F(OnDemand, PausedWorkDoesNotWakeTheWindow) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    settle();
    EXPECT_EQ(director()->timeUntilWork(), 0);
    n->pause();
    EXPECT_TRUE(std::isinf(director()->timeUntilWork()));
    n->resume();
    director()->pause();
    EXPECT_TRUE(std::isinf(director()->timeUntilWork()));
    director()->takeRedraw();
    EXPECT_FALSE(frameRedraws());
    director()->resume();
    EXPECT_EQ(director()->timeUntilWork(), 0);
    // Off the stage (removed without clean-up) its actions wait too.
    n->removeFromParent(false);
    EXPECT_TRUE(std::isinf(director()->timeUntilWork()));
}

TEST(FramePlan, BusyFramesKeepTheIntervalAndRestsLastUntilTheWorkIsDue) {
    struct Case {
        const char* name;
        double until;
        bool redraw;
        double since;
        bool atRest;
        double wait;
    } cases[] = {
        {"moving, just drawn", 0, false, 0.004, false, kFrame - 0.004},
        {"moving, frame overdue", 0, false, 0.05, false, 0},
        {"redraw asked, nothing running", kInf, true, 0.01, false, kFrame - 0.01},
        {"timer due within the frame", kFrame / 2, false, 0, false, kFrame},
        {"timer due in two seconds", 2.0, false, 0.5, true, 1.5},
        {"timer overdue", 2.0, false, 3.0, true, 0},
        {"nothing at all", kInf, false, 0.3, true, kInf},
    };
    for (const Case& c : cases) {
        FramePlan p = PlanFrame(c.until, c.redraw, c.since, kFrame);
        EXPECT_EQ(p.atRest, c.atRest) << c.name;
        if (std::isinf(c.wait))
            EXPECT_TRUE(std::isinf(p.wait)) << c.name;
        else
            EXPECT_NEAR(p.wait, c.wait, 1e-9) << c.name;
    }
}

TEST(FramePlan, TheStepEndingARestCoversItButNotAStall) {
    FramePlan rest = PlanFrame(1.0, false, 0, kFrame);
    EXPECT_NEAR(RestStep(0.4, rest), 0.4, 1e-12);                 // woken early by an event
    EXPECT_NEAR(RestStep(1.002, rest), 1.002, 1e-12);             // woken on time
    EXPECT_NEAR(RestStep(30, rest), 1.0 + kMaxFrameStep, 1e-12);  // a stalled process
    FramePlan endless = PlanFrame(kInf, false, 0, kFrame);
    EXPECT_NEAR(RestStep(30, endless), kMaxFrameStep, 1e-12);
    EXPECT_EQ(RestStep(-1, rest), 0);
}

}  // namespace

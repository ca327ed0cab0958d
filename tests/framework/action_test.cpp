/*
 * Steps actions, timers and callbacks frame by frame on nodes of a headless scene and compares the
 * result with the value due at that time. One frame is 1/60 s, so 30 frames are half a second and
 * every expected figure follows from a frame count. A typical test creates a node, adds it to the
 * scene, starts an action, calls frames(n) and then reads positions, counters or logs. Callbacks
 * report through locals captured by reference and the checks stay in the test body. Time counts
 * for an action only while its node is on the stage and neither the node nor the director is
 * paused. Tables of cases drive the easing curves, the single actions and the order in which two
 * nodes are reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using fwtest::HeadlessTest;
using namespace fw;

using ActionTest = HeadlessTest;

TEST_F(ActionTest, DelayZeroThenCallRunsOnTheNextUpdateNotInsideRunAction) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    // Both steps take no time, yet starting the sequence must not step it: the count is still 0
    // after this line and becomes 1 in the first update.
    n->runAction(Sequence::create({DelayTime::create(0), CallFunc::create([&] { ++calls; })}));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // Further updates would show a finished sequence that stayed registered and fired again.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallAtTheEndOfASequenceRunsInTheUpdateThatReachesItsTime) {
    Node* n = Node::create();
    scene()->addChild(n);
    // -1 stands for "has not run", which also serves as the loop's condition below.
    int callFrame = -1, frame = 0;
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { callFrame = frame; })}));
    // frame is set before the update it names, so the callback records the update it runs in. The
    // limit of 40 ends the loop if the callback never comes, and the check then fails on -1.
    for (frame = 1; frame <= 40 && callFrame < 0; ++frame) frames(1);
    // 0.5 s × 60 is update 30 exactly; if rounding in the summed steps made the sequence one
    // update late, this would be 31.
    EXPECT_EQ(callFrame, 30);
}

TEST_F(ActionTest, NodeRemovedBeforeItsDelayNeverRunsTheCallback) {
    Node* n = Node::create();
    scene()->addChild(n);
    bool ran = false;
    n->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ran = true; })}));
    // 6 frames are 0.1 s, half of the delay, so the removal comes while the action is under way.
    frames(6);
    // Nothing here holds a reference to n, so it must not be used after this call.
    n->removeFromParent();
    frames(60);
    EXPECT_FALSE(ran);
}

TEST_F(ActionTest, NodeRemovedWithoutCleanupDoesNotAdvance) {
    // The RefPtr keeps the node alive while it has no parent; it is added to the scene a second
    // time below.
    RefPtr<Node> n = Node::create();
    scene()->addChild(n.get());
    bool ran = false;
    n->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ran = true; })}));
    // Passing false leaves the action attached to the node instead of dropping it, but the 60
    // frames spent off the stage must not count towards its delay.
    n->removeFromParent(false);
    frames(60);
    EXPECT_FALSE(ran);
    scene()->addChild(n.get());
    // 12 frames are the full 0.2 s: the delay had not advanced at all before the node came back.
    frames(12);
    EXPECT_TRUE(ran);
}

TEST_F(ActionTest, SeveralDelayedCallsOnOneNodeRunIndependently) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<std::string> log;
    // what is captured by value because the parameter is gone by the time the callback runs; log
    // outlives the callbacks' use of it and is captured by reference.
    auto later = [&](float delay, std::string what) {
        n->runAction(Sequence::create(
            {DelayTime::create(delay), CallFunc::create([&log, what] { log.push_back(what); })}));
    };
    // Started out of order on purpose, so the order in the log can come only from the delays.
    later(0.5f, "c");
    later(0.1f, "a");
    later(0.3f, "b");
    // The frame counts add up to 6, 18 and 30, which are 0.1, 0.3 and 0.5 s: each check falls on
    // the very update in which one more call is due.
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ActionTest, StopAllActionsDropsPendingCalls) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    // A sequence counts as one running action, so this is 3 and not the 6 steps inside them.
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    n->stopAllActions();
    // 20 frames are a third of a second, well past the 0.1 s delays.
    frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, StopActionByTag) {
    Node* n = Node::create();
    scene()->addChild(n);
    // runAction returns the action it started, so the tag can still be set afterwards and the
    // pointer compared with what the tag finds.
    Action* move = n->runAction(MoveBy::create(1, {100, 0}));
    move->setTag(5);
    n->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(n->getActionByTag(5), move);
    n->stopActionByTag(5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(60);
    // The move was stopped before its first update, so x never left 0, while the rotation ran its
    // whole second.
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_NEAR(n->getRotation(), 90, 1e-3);
}

TEST_F(ActionTest, NodeRemovingItselfFromItsOwnCallbackIsSafe) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    int after = 0;
    // The delays of all three nodes end in the same update, the third, so several children leave
    // the parent while that update is still working through the others.
    for (int i = 0; i < 3; ++i) {
        Node* n = Node::create();
        parent->addChild(n);
        n->runAction(Sequence::create({DelayTime::create(0.05f),
                                       CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
        // A second action on the same node must not run after the removal either.
        n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++after; })}));
    }
    Node* r = Node::create();
    parent->addChild(r);
    // The same rule for the ready-made removal action: the call placed after it in the sequence
    // must be dropped with the node.
    r->runAction(Sequence::create(
        {DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    frames(10);
    // An empty parent shows that all four removals happened; after staying 0 shows that no later
    // step or second action followed them.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, CallbackRemovingItsOwnParentIsSafe) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    int siblingCalls = 0;
    Node* sibling = Node::create();
    parent->addChild(sibling);
    // This delay is twice the child's, so it is still pending when the parent leaves the scene in
    // frame 6.
    sibling->runAction(
        Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++siblingCalls; })}));
    // The callback takes away the parent of the very node whose action is running, and the sibling
    // with it. getParent() is valid here because the child is still attached.
    child->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* self) {
                                           self->getParent()->removeFromParent();
                                       })}));
    frames(30);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(siblingCalls, 0);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    Node* n = Node::create();
    scene()->addChild(n);
    // Steps of 0.025 s end in the middle of the second frame.
    n->runAction(Sequence::create({MoveTo::create(0.025f, {100, 0}), MoveTo::create(0.1f, {100, 100})}));
    frames(1);
    // One frame is two thirds of 0.025 s, so x is 66.67.
    EXPECT_NEAR(n->getPositionX(), 100.0f * (1.0f / 60) / 0.025f, 1e-3);
    // This frame has to finish the first move and spend what is left on the second. If the
    // remainder were thrown away, y would still be 0 instead of 8.33.
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-4);
    // 2/60 - 0.025 = 0.008333 s of the second step already passed.
    EXPECT_NEAR(n->getPositionY(), 100.0f * (2.0f / 60 - 0.025f) / 0.1f, 1e-3);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* n = Node::create();
    scene()->addChild(n);
    int done = 0;
    // The two parts last 0.5 s and 1 s; the spawn's own duration is the longer one, which is what
    // the sequence waits for.
    auto* spawn = Spawn::create({MoveTo::create(0.5f, {60, 0}), ScaleTo::create(1.0f, 3)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    n->runAction(Sequence::create({spawn, CallFunc::create([&] { ++done; })}));
    // At 0.5 s the move has ended, while the scale is halfway from 1 to 3, which is 2.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(n->getScale(), 2, 1e-3);
    EXPECT_EQ(done, 0);
    // The call must wait for the longer part, so done changes only in these 30 frames.
    frames(30);
    EXPECT_NEAR(n->getScale(), 3, 1e-3);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfTimes) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    // 15 frames are 0.25 s: two passes of 0.1 s are complete and the third is half done, so there
    // are two calls.
    frames(15);
    EXPECT_EQ(calls, 2);
    frames(60);
    EXPECT_EQ(calls, 3);
    // Every pass moves on from where the last one ended, 3 × 10, and the 60 extra frames add no
    // fourth pass.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilStopped) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    frames(60);
    // The tenth call is due exactly in frame 60. Losing a little time at each restart would push
    // it later and leave 9.
    EXPECT_EQ(calls, 10);
    n->stopAllActions();
    frames(60);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, SpeedScalesThePace) {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(Speed::create(MoveTo::create(1.0f, {100, 0}), 2.0f));
    // 15 frames are 0.25 s, which at double pace is half of the one-second move.
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    // The action is over after 30 frames, not 60, so the pace shortens its life as well as moving
    // it faster.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// One point on an easing curve: t is the time within a one-second action and expected the eased
// value there.
struct EaseCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    float t;
    float expected;
    // A plain function pointer, so the wrappers in the table cannot capture anything.
    FiniteTimeAction* (*make)(FiniteTimeAction*);
};

class EaseCurve : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurve, ValuesAtPoints) {
    const EaseCase& c = GetParam();
    Node* n = Node::create();
    scene()->addChild(n);
    // One second of 60 frames; move x from 0 to 1 so the position is the eased value.
    n->runAction(c.make(MoveTo::create(1.0f, {1, 0})));
    // Turns t into whole frames, such as 0.75 into 45. Rounding keeps a product just under a whole
    // number from losing a frame.
    frames(static_cast<int>(std::lround(c.t * 60)));
    EXPECT_NEAR(n->getPositionX(), c.expected, 1e-3);
}

// The figures in the table fit t raised to 1/2.8: 0.25 gives 0.6095 and 0.5 gives 0.7807.
FiniteTimeAction* easeOut28(FiniteTimeAction* a) {
    return EaseOut::create(a, 2.8f);
}
// This curve goes past its target before settling: the table has 1.0877 at the half and 1.0641 at
// three quarters, then 1 at the end. A clamp of the eased value to 1 would break those two rows.
FiniteTimeAction* backOut(FiniteTimeAction* a) {
    return EaseBackOut::create(a);
}

INSTANTIATE_TEST_SUITE_P(Points, EaseCurve,
                         ::testing::Values(EaseCase{"out_quarter", 0.25f, 0.6095f, easeOut28},
                                           EaseCase{"out_half", 0.5f, 0.7807f, easeOut28},
                                           EaseCase{"out_end", 1.0f, 1.0f, easeOut28},
                                           EaseCase{"back_quarter", 0.25f, 0.8174f, backOut},
                                           EaseCase{"back_half", 0.5f, 1.0877f, backOut},
                                           EaseCase{"back_three_quarters", 0.75f, 1.0641f, backOut},
                                           EaseCase{"back_end", 1.0f, 1.0f, backOut}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ActionTest, OrbitCameraTurnsTheCardByTheCosineOfItsAngle) {
    Node* card = Node::create();
    card->setContentSize({196, 288});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(540, 960);
    scene()->addChild(card);
    // The flip: 0→90 then 270→360.
    card->runAction(Sequence::create({OrbitCamera::create(0.5f, 0, 90), OrbitCamera::create(0.5f, 270, 90)}));
    // Measured from the world bounding box, so the orbit has to show in the node's transform and
    // not just in drawing.
    auto width = [&] { return card->getWorldBoundingBox().size.width; };
    EXPECT_NEAR(width(), 196, 1e-3);
    frames(10);  // 30°
    EXPECT_NEAR(width(), 196 * std::cos(30 * M_PI / 180), 1e-2);
    // The first orbit ends at 90° and the second starts at 270°. Both have cosine 0, so the width
    // does not jump where they meet.
    frames(20);  // 90°: edge-on
    EXPECT_NEAR(width(), 0, 1e-2);
    // 15 frames are half of the second orbit: 270 + 45 = 315, whose cosine equals that of 45°.
    frames(15);  // 315°
    EXPECT_NEAR(width(), 196 * std::cos(45 * M_PI / 180), 1e-2);
    frames(15);
    EXPECT_NEAR(width(), 196, 1e-2);
}

TEST_F(ActionTest, FrameAnimationSwitchesFramesAtTheirDelays) {
    // 960 × 640 holds three columns and two rows of 320 × 320 squares.
    std::vector<uint8_t> png = fwtest::solidPng(960, 640, {255, 255, 255, 255});
    Texture* tex = Director::getInstance()->getTextureCache()->addImage(png, "strip");
    ASSERT_NE(tex, nullptr);
    Animation* anim = Animation::create();
    // 9 frames of 320 × 320, 3 per row: rows at y 0, 320, 640 would overflow; use 6 frames.
    for (int i = 0; i < 6; ++i)
        anim->addSpriteFrameWithTexture(
            tex, Rect(static_cast<float>(i % 3) * 320.0f, static_cast<float>(i / 3) * 320.0f, 320, 320));
    // 6 frames of 0.1 s make 0.6 s, which is the 36 updates of the loop below.
    anim->setDelayPerUnit(0.1f);
    anim->setLoops(1);
    Sprite* s = Sprite::create();
    scene()->addChild(s);
    bool finished = false;
    s->runAction(Sequence::create({Animate::create(anim), CallFunc::create([&] { finished = true; })}));
    std::vector<Rect> seen;
    for (int f = 0; f < 36; ++f) {
        frames(1);
        // Only changes are stored, so seen ends with one entry for each picture shown, however
        // many updates it stayed.
        if (seen.empty() || !(seen.back() == s->getTextureRect())) seen.push_back(s->getTextureRect());
    }
    // An assertion that ends the test, because the lines below index into seen.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[1], Rect(320, 0, 320, 320));
    // Index 3 is column 3 % 3 = 0 and row 3 / 3 = 1, hence (0, 320).
    EXPECT_EQ(seen[3], Rect(0, 320, 320, 320));
    EXPECT_EQ(seen[5], Rect(640, 320, 320, 320));
    // The sprite was created without a texture or size, so this size comes from the frames.
    EXPECT_EQ(s->getContentSize(), Size(320, 320));
    EXPECT_TRUE(finished);
}

// One action of one second: make builds it, read picks the value it changes, and half and end are
// that value after 30 and 60 frames.
struct LeafCase {
    const char* name;
    // Builds the action inside the running test, since the table itself is filled before any
    // fixture is set up.
    std::function<FiniteTimeAction*()> make;
    std::function<float(Node*)> read;
    float half, end;
};

class LeafAction : public ActionTest, public ::testing::WithParamInterface<LeafCase> {};

TEST_P(LeafAction, HalfwayAndEnd) {
    const LeafCase& c = GetParam();
    Node* n = Node::create();
    // Start values other than the defaults tell absolute actions from relative ones: a rotation of
    // 10 ends at -15 with rotate_to but at 366 with rotate_by.
    n->setPosition(10, 20);
    n->setRotation(10);
    n->setOpacity(200);
    scene()->addChild(n);
    n->runAction(c.make());
    frames(30);
    // Opacity and colour are read as whole numbers while some midpoints end in .5, such as 227.5,
    // so the halfway check allows half a unit.
    EXPECT_NEAR(c.read(n), c.half, 0.51);
    frames(30);
    EXPECT_NEAR(c.read(n), c.end, 1e-3);
}

// half is the midpoint between the start set in the test body and end. fade_in starts from the
// present opacity, not from 0: (200 + 255) / 2 = 227.5. rotate_by is not wrapped at 360: 10 + 356
// = 366.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LeafAction,
    ::testing::Values(LeafCase{"move_to",
                               [] {
                                   // x starts at 10, so halfway is (10 + 110) / 2 = 60.
                                   return MoveTo::create(1, {110, 0});
                               },
                               [](Node* n) { return n->getPositionX(); }, 60, 110},
                      LeafCase{"move_by",
                               [] {
                                   // Relative to y = 20: 0 after half of the way and -20 at the
                                   // end.
                                   return MoveBy::create(1, {0, -40});
                               },
                               [](Node* n) { return n->getPositionY(); }, 0, -20},
                      LeafCase{"scale_xy", [] { return ScaleTo::create(1, 3, 0); },
                               [](Node* n) { return n->getScaleY(); }, 0.5f, 0},
                      LeafCase{"rotate_to", [] { return RotateTo::create(1, -15); },
                               [](Node* n) { return n->getRotation(); }, -2.5f, -15},
                      LeafCase{"rotate_by", [] { return RotateBy::create(1, 356); },
                               [](Node* n) { return n->getRotation(); }, 188, 366},
                      LeafCase{"fade_out", [] { return FadeOut::create(1); },
                               [](Node* n) { return float(n->getOpacity()); }, 100, 0},
                      LeafCase{"fade_in", [] { return FadeIn::create(1); },
                               [](Node* n) { return float(n->getOpacity()); }, 227.5f, 255},
                      LeafCase{"tint",
                               [] {
                                   // The node starts white, so red is (255 + 150) / 2 = 202.5 at
                                   // the half.
                                   return TintTo::create(1, {150, 150, 150});
                               },
                               [](Node* n) { return float(n->getColor().r); }, 202.5f, 150}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ActionTest, ShowAndHide) {
    Node* n = Node::create();
    n->setVisible(false);
    scene()->addChild(n);
    n->runAction(Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create()}));
    // Show takes no time and happens in the first update; the next 6 frames bring the total to 7,
    // past the 0.1 s at which Hide is due.
    frames(1);
    EXPECT_TRUE(n->isVisible());
    frames(6);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(ActionTest, PausedNodeAndPausedDirectorHoldTheirActions) {
    Node* n = Node::create();
    scene()->addChild(n);
    // 60 units in 60 frames is one unit per frame, so x below equals the number of frames that
    // counted.
    n->runAction(MoveTo::create(1, {60, 0}));
    n->pause();
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    n->resume();
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    Director::getInstance()->pause();
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    Director::getInstance()->resume();
    frames(15);
    // 15 + 15: the frames stepped while the director was paused are not made up for, which would
    // give 45.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ActionStartedBeforeTheNodeEntersWaitsForTheStage) {
    RefPtr<Node> n = Node::create();
    n->runAction(MoveTo::create(0.5f, {30, 0}));
    // Long enough for the whole action, yet x stays 0 because the node is not on the stage.
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene()->addChild(n.get());
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, SchedulerCallsPerFrameUpdates) {
    Node* n = Node::create();
    scene()->addChild(n);
    int ticks = 0, once = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    // 0.25 s is due in frame 15; running on to frame 30 shows that it does not fire again.
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(once, 1);
    // The key given to schedule is the handle for stopping it.
    n->unschedule("tick");
    frames(10);
    EXPECT_EQ(ticks, 30);
}

TEST_F(ActionTest, CallbacksKeepTheirOwnStateBetweenCalls) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<int> fromAction, fromTimer;
    // k lives inside the closure. Calling a fresh copy each time would push 1 over and over
    // instead of 1, 2, 3.
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.05f),
                          CallFunc::create([&fromAction, k = 0]() mutable { fromAction.push_back(++k); })})));
    n->schedule([&fromTimer, k = 0](float) mutable { fromTimer.push_back(++k); }, "count");
    frames(9);
    EXPECT_EQ(fromAction, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(fromTimer.size(), 9u);
    EXPECT_EQ(fromTimer.back(), 9);
}

TEST_F(ActionTest, RemovalWithCleanupStopsTheActionsOfAllDescendants) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    int calls = 0;
    for (Node* n : {parent, child, grandchild})
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    // Holds the parent through its removal, so the counts can be read and the same node added to
    // the scene again.
    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    // Read without stepping a frame: the descendants' actions are gone as soon as the removal
    // returns.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    // Even on the stage again, nothing of what was pending comes back.
    scene()->addChild(parent);
    frames(20);
    EXPECT_EQ(calls, 0);
}

// A callback of one node starts work on another. Whether the other node's turn in the frame's pass
// comes before or after the callback's node must not matter: the new action or timer begins on the
// next update, so [delay 0, call] never runs in the update that started it.
class StartedFromAnotherNode : public HeadlessTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartedFromAnotherNode, BeginsOnTheNextUpdate) {
    Node* starter = Node::create();
    Node* target = Node::create();
    scene()->addChild(starter);
    scene()->addChild(target);
    // Which of the two the frame's pass reaches first.
    bool targetFirst = GetParam();
    Node* first = targetFirst ? target : starter;
    Node* second = targetFirst ? starter : target;
    // These delays outlast the 40 frames and do nothing themselves; they only register the two
    // nodes in a known order.
    first->runAction(DelayTime::create(100));
    second->runAction(DelayTime::create(100));

    int frame = 0, zeroDelayFrame = -1, halfSecondFrame = -1, timerFrame = -1;
    starter->runAction(Sequence::create(
        {DelayTime::create(0), CallFunc::create([&] {
             // Runs in frame 1, in the middle of that update, and starts all three kinds of work
             // on the other node.
             target->runAction(
                 Sequence::create({DelayTime::create(0), CallFunc::create([&] { zeroDelayFrame = frame; })}));
             target->runAction(Sequence::create(
                 {DelayTime::create(0.5f), CallFunc::create([&] { halfSecondFrame = frame; })}));
             target->scheduleOnce([&](float) { timerFrame = frame; }, 0, "once");
         })}));
    for (frame = 1; frame <= 40; ++frame) frames(1);
    // Started in frame 1: the next update is frame 2, and half a second later is frame 31.
    EXPECT_EQ(zeroDelayFrame, 2);
    EXPECT_EQ(timerFrame, 2);
    EXPECT_EQ(halfSecondFrame, 31);
}

// Bool() supplies false and true, and the names tell the two orders apart in the test output.
INSTANTIATE_TEST_SUITE_P(EitherOrder, StartedFromAnotherNode, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "TargetFirst" : "TargetLast"; });

}  // namespace

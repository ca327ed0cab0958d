/*
 * Drives the Director singleton through the headless runner and checks scene changes, fades,
 * pausing and shutdown frame by frame. A test asks for a change, lets frames() pass, then reads
 * the running scene or the transition state, because a replacement shows only once a frame has
 * run.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace fw;
using DirectorTest = fwtest::HeadlessTest;

// The layer's name lets a test tell this scene from the one shown during a fade, which has no
// direct child of that name.
Scene* sceneWithMainLayer() {
    Scene* s = Scene::create();
    s->addChild(Layer::create(), 0, std::string("mainlayer"));
    return s;
}

TEST_F(DirectorTest, CrossFadeRunsTheTransitionForThreeTenthsOfASecond) {
    Director* d = Director::getInstance();
    d->replaceScene(sceneWithMainLayer());
    frames(1);
    Scene* first = d->getRunningScene();
    ASSERT_NE(first->getChildByName("mainlayer"), nullptr);
    // An action that never finishes by itself, so a count of zero at the end can only come from
    // the scene's cleanup.
    first->getChildByName("mainlayer")
        ->runAction(
            RepeatForever::create(Sequence::create({DelayTime::create(0.01f), CallFunc::create([] {})})));

    Scene* next = sceneWithMainLayer();
    // These references keep both scenes readable after the fade, whatever the director lets go of.
    RefPtr<Scene> keepNext(next);
    RefPtr<Scene> keepFirst(first);
    d->replaceSceneWithFade(next, 0.3f);
    frames(1);
    EXPECT_NE(d->getRunningScene(), first);
    EXPECT_NE(d->getRunningScene(), next);
    EXPECT_TRUE(d->isInTransition());
    EXPECT_EQ(d->getRunningScene()->getChildByName("mainlayer"), nullptr);
    // Frames are 1/60 s long, so 0.3 s is 18 of them; 17 have run after this call.
    frames(16);
    EXPECT_TRUE(d->isInTransition());
    frames(2);  // 0.3 s after the fade began
    EXPECT_EQ(d->getRunningScene(), next);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(first->isRunning());
    // The old screen was cleaned up: its actions are gone.
    EXPECT_EQ(keepFirst->getChildByName("mainlayer")->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, TouchesDuringTheFadeReachNobody) {
    Director* d = Director::getInstance();
    Scene* next = Scene::create();
    int touches = 0;
    Node* n = Node::create();
    next->addChild(n);
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](const Touch&, Event&) { return ++touches, true; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    d->replaceSceneWithFade(next);
    frames(2);
    runner().touch(10, 10);
    EXPECT_EQ(touches, 0);
    frames(20);
    runner().touch(10, 10);
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ImmediateReplaceTakesEffectOnTheNextFrame) {
    Director* d = Director::getInstance();
    Scene* old = d->getRunningScene();
    RefPtr<Scene> keepOld(old);
    Scene* next = Scene::create();
    d->replaceScene(next);
    EXPECT_EQ(d->getRunningScene(), old);
    frames(1);
    EXPECT_EQ(d->getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    Director::getInstance()->stopAnimation();
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    // Stopped time is not made up: 30 frames at 1/60 s move the node half of its 60 units.
    Director::getInstance()->startAnimation();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(DirectorTest, ViewSettingsAreKept) {
    Director* d = Director::getInstance();
    d->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 30);
    d->setDisplayStats(true);
    EXPECT_TRUE(d->isDisplayStats());
    Director::setContextAttributes({8, 8, 8, 8, 24, 8});
    EXPECT_EQ(Director::getContextAttributes().depth, 24);
    EXPECT_EQ(d->getWinSize(), Size(1080, 1920));
    // The frame's origin is its top left corner while design coordinates grow upwards, so y = 0
    // maps to the full height.
    EXPECT_EQ(d->getView()->frameToDesign(0, 0), Vec2(0, 1920));
}

TEST_F(DirectorTest, BackgroundAndForegroundReachTheApplication) {
    runner().background();
    runner().foreground();
    runner().background();
    EXPECT_EQ(app_.backgrounds, 2);
    EXPECT_EQ(app_.foregrounds, 1);
}

TEST_F(DirectorTest, EndStopsTheLoop) {
    Director::getInstance()->end();
    uint64_t before = Director::getInstance()->getFrameCount();
    frames(5);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), before);
}

TEST_F(DirectorTest, PausingDuringAFadeHoldsTheFade) {
    Director* d = Director::getInstance();
    Scene* next = sceneWithMainLayer();
    d->replaceSceneWithFade(next, 0.3f);
    frames(6);
    ASSERT_TRUE(d->isInTransition());
    d->pause();
    // Sixty frames would finish an 18-frame fade three times over, so still being in transition
    // shows that the pause held it. The 12 after resuming complete the 6 before.
    frames(60);
    EXPECT_TRUE(d->isInTransition());
    d->resume();
    frames(12);
    EXPECT_EQ(d->getRunningScene(), next);
}

}  // namespace

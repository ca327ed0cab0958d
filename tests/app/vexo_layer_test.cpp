/*
 * Exercises the life of a screen layer: its fields are set, its init build step runs, it goes on
 * stage in a scene, takes touches and keys, and leaves through onExitCC. Small layer subclasses
 * record what they see at each stage in their own fields, while the test screens and popups report
 * into the shared journal. Listener counts from the event dispatcher, taken before and after a
 * step, show whether a layer cleaned up behind itself.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "draw/draw.h"
#include "profile/app_manager.h"

namespace {

using namespace apptest;

// Records what the fields held when its build step ran.
class ProbeLayer : public CVexoLayer {
  public:
    int extra;  // no initialiser: the zero fill must cover it
    // These three start at values no correct run leaves behind, so a build step that never ran
    // cannot pass for one that saw the right fields.
    CDraw* drawSeen = reinterpret_cast<CDraw*>(1);
    int stateSeen = 99;
    int choiceSeen = 99;

    bool init() override {
        drawSeen = draw;
        stateSeen = state;
        choiceSeen = choice;
        return true;
    }
};

class FailingLayer : public CVexoLayer {
  public:
    // Counts over the whole run and is not reset, so a test compares it with a value taken
    // beforehand.
    static inline int destroyed = 0;
    bool init() override {
        // The listener is registered before the failure, so the test can tell whether a failed
        // build also takes it back.
        addKeyListener();  // partly built, then gives up
        return false;
    }

  protected:
    ~FailingLayer() override { ++destroyed; }
};

using LayerTest = ShellTest;

TEST_F(LayerTest, FieldsStartAtTheirInitialValuesBeforeTheBuildStep) {
    ProbeLayer* l = BuildLayer<ProbeLayer>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->draw, CDraw::GetInstance());
    EXPECT_EQ(l->app, AppManager::GetInstance());
    EXPECT_EQ(l->touchListener, nullptr);
    EXPECT_EQ(l->keyListener, nullptr);
    EXPECT_EQ(l->state, 0);
    EXPECT_EQ(l->choice, -1);
    EXPECT_FALSE(l->popupOpen);
    // The other fields checked here have initial values to come from; this one can be 0 only
    // through the fill of the memory.
    EXPECT_EQ(l->extra, 0);
    EXPECT_EQ(l->drawSeen, CDraw::GetInstance());
    EXPECT_EQ(l->stateSeen, 0);
    EXPECT_EQ(l->choiceSeen, -1);
}

TEST_F(LayerTest, BaseHooksAcceptEverything) {
    CVexoLayer* l = BuildLayer<CVexoLayer>();
    ASSERT_NE(l, nullptr);
    l->onExitCC();
    l->Move_Next();
    // The arguments 5, 7 and 3 differ from the defaults 0 and -1, so a base hook that stored one
    // in state or choice would be noticed below.
    l->onSendIntValue(5);
    l->onClosePopupValue(7);
    l->onNetResult("data", 3);
    EXPECT_EQ(l->state, 0);
    EXPECT_EQ(l->choice, -1);
    EXPECT_FALSE(l->popupOpen);
}

TEST_F(LayerTest, BuildSceneAddsTheLayerAsMainlayer) {
    fw::Scene* scene = BuildLayerScene<TestScreen>();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<TestScreen*>(scene->getChildByName("mainlayer"));
    ASSERT_NE(layer, nullptr);
    // The layer already accepts input when the scene is built, before the director runs it.
    EXPECT_EQ(layer->state, CVexoLayer::kStateInput);
    director()->runWithScene(scene);
    EXPECT_EQ(FindMainLayer(), layer);
}

TEST_F(LayerTest, FailedBuildDestroysTheLayerAndAddsNothing) {
    // Both values are taken before the build, because the checks below look at the change: one
    // more layer destroyed, no listener left over.
    size_t before = listeners();
    int destroyed = FailingLayer::destroyed;
    fw::Scene* scene = BuildLayerScene<FailingLayer>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(FailingLayer::destroyed, destroyed + 1);  // at once, not at the end of the frame
    EXPECT_EQ(listeners(), before);
    EXPECT_EQ(BuildLayer<FailingLayer>(), nullptr);
    // A scene without a screen layer runs; the shell finds no screen and copes.
    director()->runWithScene(scene);
    EXPECT_EQ(FindMainLayer(), nullptr);
    runner().background();
    runner().foreground();
    SendIntValueToMainLayer(3);
    runner().step(0.1);
    // The value 3 sent above had no screen to go to, so nothing was recorded.
    EXPECT_TRUE(journal().sentValues.empty());
}

TEST_F(LayerTest, LeavingTheStageDropsBothListenersThenCallsOnExitCCOnce) {
    struct Exiting : TestScreen {
        // Each probe starts at the opposite of what is expected, so the checks fail if onExitCC is
        // never called.
        size_t listenersAtExit = 99;
        bool runningAtExit = true;
        bool childRunningAtExit = true;
        fw::Node* child = nullptr;
        bool init() override {
            child = fw::Node::create();
            addChild(child);
            return TestScreen::init();
        }
        void onExitCC() override {
            // The base version runs first because it adds to the journal's exit count, which the
            // test checks.
            TestScreen::onExitCC();
            listenersAtExit = fw::Director::getInstance()->getEventDispatcher()->listenerCount();
            runningAtExit = isRunning();
            childRunningAtExit = child->isRunning();
        }
    };
    auto* screen = runScreen<Exiting>();
    ASSERT_NE(screen, nullptr);
    // Removal from the parent would otherwise release the screen, and its fields are read after
    // that.
    fw::RefPtr<Exiting> keep(screen);
    size_t before = listeners();
    ASSERT_NE(screen->touchListener, nullptr);
    ASSERT_NE(screen->keyListener, nullptr);
    screen->removeFromParent();
    EXPECT_EQ(journal().exitCalls, 1);
    // The earlier count includes the screen's touch and key listeners, so with 5 before, onExitCC
    // must already see 3.
    EXPECT_EQ(screen->listenersAtExit, before - 2);
    EXPECT_FALSE(screen->runningAtExit);  // the framework's own exit work came first
    EXPECT_FALSE(screen->childRunningAtExit);
    EXPECT_EQ(screen->touchListener, nullptr);
    EXPECT_EQ(screen->keyListener, nullptr);
    // Lets time pass so that a late second exit call would raise the count to 2.
    runner().step(0.1);
    EXPECT_EQ(journal().exitCalls, 1);
}

TEST_F(LayerTest, LayerWithoutListenersStillCallsOnExitCC) {
    struct Quiet : CVexoLayer {
        void onExitCC() override { ++journal().exitCalls; }
    };
    fw::Scene* scene = BuildLayerScene<Quiet>();
    director()->runWithScene(scene);
    size_t before = listeners();
    // Running an empty scene takes the first one off the stage, which triggers the exit without an
    // explicit removal.
    director()->runWithScene(fw::Scene::create());
    EXPECT_EQ(journal().exitCalls, 1);
    // The layer registered no listeners, so leaving must not take away anyone else's.
    EXPECT_EQ(listeners(), before);
}

TEST_F(LayerTest, TouchListenerSwallowsAndBindsBeganAndEnded) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->touchListener->isSwallowTouches());
    runner().touch(100, 100);
    EXPECT_EQ(journal().touchesBegan, 1);

    auto* popup = BuildLayer<TestPopup>();
    ASSERT_TRUE(screen->openPopup(popup, 11, 1000));
    runner().touch(500, 500);
    // The popup on top claims and swallows the touch; the screen beneath never sees it.
    EXPECT_EQ(journal().touchesBegan, 1);
    // The one end belongs to the first touch, at (100, 100); the second ended on the popup, as the
    // last journal entry shows.
    EXPECT_EQ(journal().touchesEnded, 1);
    EXPECT_EQ(journal().events.back(), "popup:ended");
}

TEST_F(LayerTest, PausedLayerHearsNothing) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    screen->pauseScreen();
    runner().pressBack();
    runner().touch(10, 10);
    EXPECT_EQ(journal().backKeys, 0);
    EXPECT_EQ(journal().touchesBegan, 0);
    screen->resumeScreen();
    runner().pressBack();
    // The count is 1, not 2: the key pressed during the pause was dropped, not held back and
    // delivered on resume.
    EXPECT_EQ(journal().backKeys, 1);
}

}  // namespace

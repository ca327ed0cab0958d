/*
 * Checks the order in which the event dispatcher offers touches and the back key to listeners tied
 * to nodes, and what ends the delivery. Handlers append to a log, so one comparison covers both
 * who was called and in what order. Nodes drawn on top hear first; a touch stops at a listener
 * that claims and swallows it, while a key goes on until a handler stops its propagation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace fw;
using EventTest = fwtest::HeadlessTest;

struct Layerish {
    Node* node;
    TouchListener* listener;
};

class TouchOrder : public EventTest {
  protected:
    // A full-screen node with a listener that logs and claims when `claim` says so.
    Layerish add(Node* parent, int z, const std::string& name, bool claim, bool swallow) {
        Node* n = Node::create();
        n->setContentSize({1080, 1920});
        parent->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are copied because the handler outlives this call; the log is
        // reached through the fixture, which lives as long as the test.
        l->onTouchBegan = [this, name, claim](const Touch&, Event&) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchEnded = [this, name](const Touch& t, Event&) {
            log.push_back(name + ".ended");
            lastEnd = t.getLocation();
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return {n, l};
    }
    std::vector<std::string> log;
    Vec2 lastEnd;
};

TEST_F(TouchOrder, TopDrawnNodeFirstAndSwallowedTouchStopsThere) {
    add(scene(), 0, "screen", true, true);
    add(scene(), 1000, "popup", true, true);
    runner().touch(300, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"popup.began", "popup.ended"}));
    EXPECT_EQ(lastEnd, Vec2(300, 400));
}

// The popup has swallowing switched on, yet swallowing counts only for a listener whose began
// handler returns true.
TEST_F(TouchOrder, UnclaimedTouchPassesDown) {
    add(scene(), 0, "screen", true, true);
    add(scene(), 1000, "popup", false, true);
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"popup.began", "screen.began", "screen.ended"}));
}

// Both claimants stay on the touch, and its end reaches them in the same top-first order as its
// beginning.
TEST_F(TouchOrder, ClaimWithoutSwallowingLetsTheNextOneClaimToo) {
    add(scene(), 0, "screen", true, true);
    add(scene(), 5, "hud", true, false);
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"hud.began", "screen.began", "hud.ended", "screen.ended"}));
}

// A z-order ranks a node among its siblings only, so 50000 inside the screen still loses to 1
// beside it. Within the screen, the child is drawn over its parent and hears first.
TEST_F(TouchOrder, ChildOfALowerSiblingIsBelowAHigherSibling) {
    Layerish screen = add(scene(), 0, "screen", false, true);
    add(screen.node, 50000, "screenChild", false, true);
    add(scene(), 1, "top", false, true);
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "screenChild.began", "screen.began"}));
}

TEST_F(TouchOrder, PausedOrNotRunningListenersReceiveNothing) {
    Layerish paused = add(scene(), 2, "paused", true, true);
    paused.node->pause();
    // This node never gets a parent to hold it, so the reference here has to keep it alive.
    RefPtr<Node> offstage = Node::create();
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [this](const Touch&, Event&) {
        log.push_back("offstage.began");
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, offstage.get());
    // The lowest listener claims the touch, which proves that it was delivered at all and passed
    // by the two silent ones.
    add(scene(), 0, "screen", true, true);
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"screen.began", "screen.ended"}));
    log.clear();
    paused.node->resume();
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"paused.began", "paused.ended"}));
}

TEST_F(TouchOrder, ListenerRemovedDuringDispatchGetsNothingMore) {
    Layerish low = add(scene(), 0, "low", true, true);
    Layerish high = add(scene(), 1, "high", false, true);
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    // The top listener removes the one beneath (and itself) while the touch is being delivered.
    high.listener->onTouchBegan = [&](const Touch&, Event&) {
        log.push_back("high.began");
        // The high handler returns false, so without this removal the touch would go on to the low
        // listener next.
        ed->removeEventListener(low.listener);
        ed->removeEventListener(high.listener);
        return false;
    };
    runner().touch(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"high.began"}));
    EXPECT_EQ(ed->listenerCount(), 0u);
}

TEST_F(TouchOrder, NodeRemovedBetweenBeganAndEndedHearsNoEnd) {
    Layerish popup = add(scene(), 0, "popup", true, true);
    runner().touchDown(10, 10);
    popup.node->removeFromParent();
    runner().touchUp(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"popup.began"}));
}

TEST_F(TouchOrder, HandlerRemovingItsOwnNodeIsSafe) {
    Layerish popup = add(scene(), 0, "popup", true, true);
    popup.listener->onTouchEnded = [](const Touch&, Event&) {};
    Node* n = popup.node;
    // The handler removes its node while the dispatcher is still calling it, so afterwards it uses
    // nothing of the node and returns a constant.
    popup.listener->onTouchBegan = [n](const Touch&, Event&) {
        n->removeFromParent();
        return true;
    };
    runner().touch(10, 10);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(EventTest, BackKeyGoesTopFirstAndStopPropagationEndsIt) {
    std::vector<std::string> log;
    auto keyNode = [&](int z, const std::string& name, bool stop) {
        Node* n = Node::create();
        scene()->addChild(n, z);
        KeyListener* k = KeyListener::create();
        k->onKeyReleased = [&log, name, stop](KeyCode key, Event& e) {
            if (key != KeyCode::Back) return;
            log.push_back(name);
            if (stop) e.stopPropagation();
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, n);
        return n;
    };
    keyNode(0, "menu", true);
    Node* popup = keyNode(1000, "rank", true);
    runner().pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"rank"}));
    // With the stopping popup gone, the new top node lets the key through, and the menu, still
    // listening from the first part, hears it for the first time.
    popup->removeFromParent();
    log.clear();
    keyNode(1000, "ignoring", false);
    runner().pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"ignoring", "menu"}));
}

}  // namespace

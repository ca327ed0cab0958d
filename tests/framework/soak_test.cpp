#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "test_support.h"

// Random trees changed from inside their own action callbacks and touch handlers: nodes removing
// themselves, their parents or any other node, stopping actions, adding children, reordering, and
// replacing the scene (at once or with a fade). Run in the sanitizer build, any use after free or
// leak shows; in every build the tree must stay consistent.

namespace {

using namespace fw;
using Soak = fwtest::HeadlessTest;

void collect(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (auto& c : n->getChildren()) collect(c.get(), out);
}

// Every child names its parent and runs exactly when the scene does.
bool consistent(Node* n, bool running) {
    if (n->isRunning() != running) return false;
    for (auto& c : n->getChildren())
        if (c->getParent() != n || !consistent(c.get(), running)) return false;
    return true;
}

class RandomWorld {
  public:
    explicit RandomWorld(unsigned seed) : rng_(seed) {}

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    Node* anyNode() {
        std::vector<Node*> all;
        if (Scene* s = Director::getInstance()->getRunningScene()) collect(s, all);
        return all.empty() ? nullptr : all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
    }

    // A node that does something random now and then, and when touched.
    Node* addBusyNode(Node* parent) {
        Node* n = Node::create();
        parent->addChild(n, pick(5) - 2);
        n->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.02f * static_cast<float>(1 + pick(3))),
                              CallFuncN::create([this](Node* self) { act(self); })})));
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(pick(2) == 0);
        l->onTouchBegan = [this, n](const Touch&, Event&) {
            act(n);
            return pick(2) == 0;
        };
        l->onTouchEnded = [this, n](const Touch&, Event&) { act(n); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }

    void act(Node* self) {
        ++actions;
        Scene* scene = Director::getInstance()->getRunningScene();
        Node* other = anyNode();
        if (!scene || !other) return;
        switch (pick(12)) {
            case 0:
                self->removeFromParent();
                break;
            case 1:
                if (self->getParent() && self->getParent() != scene) self->getParent()->removeFromParent();
                break;
            case 2:
                if (other != scene) other->removeFromParent(pick(2) == 0);
                break;
            case 3:
                other->stopAllActions();
                break;
            case 4:
                other->removeAllChildren();
                break;
            case 5:
                if (pick(8) == 0) {
                    Scene* next = Scene::create();
                    addBusyNode(next);
                    if (pick(2))
                        Director::getInstance()->replaceSceneWithFade(next, 0.1f);
                    else
                        Director::getInstance()->replaceScene(next);
                }
                break;
            case 6:
                other->runAction(
                    Sequence::create({DelayTime::create(0), CallFuncN::create([this](Node* n) { act(n); })}));
                break;
            case 7:
                other->setLocalZOrder(pick(7) - 3);
                break;
            default: {
                Node* n = Node::create();
                other->addChild(n, pick(5) - 2);
                n->runAction(Sequence::create({DelayTime::create(0.02f * static_cast<float>(pick(4))),
                                               CallFuncN::create([this](Node* x) { act(x); })}));
                break;
            }
        }
    }

    int actions = 0;

  private:
    std::mt19937 rng_;
};

TEST_F(Soak, TreesChangedFromTheirOwnCallbacksAndHandlersStayConsistent) {
    int total = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Director* d = Director::getInstance();
        d->runWithScene(Scene::create());
        RandomWorld world(seed);
        for (int i = 0; i < 20; ++i)
            if (Node* parent = world.anyNode()) world.addBusyNode(parent);
        for (int frame = 0; frame < 300; ++frame) {
            if (world.pick(4) == 0) runner().touch(10, 10);
            if (world.pick(2) == 0)
                if (Node* parent = world.anyNode()) world.addBusyNode(parent);
            frames(1);
            Scene* s = d->getRunningScene();
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(consistent(s, true)) << "seed " << seed << " frame " << frame;
        }
        total += world.actions;
        // Everything of this world goes before the next one starts.
        d->reset();
    }
    // The worlds were busy: thousands of changes made from inside callbacks and handlers.
    EXPECT_GT(total, 10000);
}

}  // namespace

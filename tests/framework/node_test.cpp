/*
 * Checks the node tree's arithmetic and bookkeeping: points converted between local and world
 * space, draw order, lookup, stage hooks, and inherited opacity and colour. All tests but the one
 * for the hooks build a small tree by hand, hold its root in a RefPtr and drain the release pool
 * themselves, since no runner does it for them. The hook test needs a running scene and so uses
 * the headless fixture.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using fwtest::HeadlessTest;

void expectNear(fw::Vec2 got, fw::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST(NodeGeometry, ChildPositionIsMeasuredFromTheParentsBottomLeftCorner) {
    fw::RefPtr<fw::Node> container = fw::Node::create();
    container->setContentSize({1080, 648});
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(540, 1100);
    fw::Node* child = fw::Node::create();
    child->setPosition(540, 110);
    container->addChild(child);

    // The anchor is the middle, so the container's bottom left corner lies at (540 - 540, 1100 -
    // 324) = (0, 776), and the child's y becomes 776 + 110 = 886.
    expectNear(container->convertToWorldSpace({0, 0}), {0, 776});
    expectNear(child->convertToWorldSpace({0, 0}), {540, 886});
    expectNear(child->convertToNodeSpace({540, 886}), {0, 0});
    expectNear(container->convertToNodeSpace({540, 886}), {540, 110});
    fw::ReleasePool::drain();
}

struct TransformCase {
    const char* name;
    float rotation, scaleX, scaleY, orbit;
    fw::Vec2 local;
    fw::Vec2 world;
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsAroundTheAnchor) {
    const TransformCase& c = GetParam();
    fw::RefPtr<fw::Node> n = fw::Node::create();
    n->setContentSize({100, 50});
    // The anchor falls on local (50, 25) and world (200, 300); rotation, scale and orbit all leave
    // that point where it is.
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    n->setRotation(c.rotation);
    n->setScale(c.scaleX, c.scaleY);
    n->setOrbitAngle(c.orbit);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    expectNear(n->convertToNodeSpace(c.world), c.local);
    fw::ReleasePool::drain();
}

// Offsets from the anchor explain the results. The right edge is (50, 0) away: a quarter turn
// makes that (0, -50), and an orbit of 60 degrees shrinks it by cos 60 to (25, 0). The corner at
// (50, 25), scaled by 2 and 3, becomes (100, 75).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(TransformCase{"anchor_only", 0, 1, 1, 0, {50, 25}, {200, 300}},
                      TransformCase{"right_edge", 0, 1, 1, 0, {100, 25}, {250, 300}},
                      // Clockwise: the right edge turns to point down.
                      TransformCase{"rotate_90_clockwise", 90, 1, 1, 0, {100, 25}, {200, 250}},
                      TransformCase{"scale_xy", 0, 2, 3, 0, {100, 50}, {300, 375}},
                      TransformCase{"orbit_60_halves_width", 0, 1, 1, 60, {100, 25}, {225, 300}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(NodeGeometry, BoundingBoxIsInParentSpace) {
    fw::RefPtr<fw::Node> n = fw::Node::create();
    n->setContentSize({196, 288});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setScale(0.5f);
    n->setPosition(100, 200);
    // The scaled size is 98 by 144, so the box starts at 100 - 49 = 51 and 200 - 72 = 128. Its
    // right edge is 149, which is why x = 160 misses.
    fw::Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.minX(), 51, 1e-3);
    EXPECT_NEAR(box.minY(), 128, 1e-3);
    EXPECT_NEAR(box.size.width, 98, 1e-3);
    EXPECT_NEAR(box.size.height, 144, 1e-3);
    EXPECT_TRUE(n->hitTest({100, 200}));
    EXPECT_FALSE(n->hitTest({160, 200}));
    // A zero scale squeezes the node to a point and leaves its transform without an inverse, so
    // the hit test has to answer false even at the anchor.
    n->setScale(0);
    EXPECT_FALSE(n->hitTest({100, 200}));
    fw::ReleasePool::drain();
}

TEST(NodeTree, DrawOrderIsZOrderThenArrival) {
    fw::RefPtr<fw::Node> p = fw::Node::create();
    fw::Node* a = fw::Node::create();
    fw::Node* b = fw::Node::create();
    fw::Node* c = fw::Node::create();
    fw::Node* d = fw::Node::create();
    p->addChild(a, 5);
    p->addChild(b, -1);
    p->addChild(c, 5);
    p->addChild(d, 0);
    EXPECT_EQ(p->getChildrenInDrawOrder(), (std::vector<fw::Node*>{b, d, a, c}));
    b->setLocalZOrder(10);
    EXPECT_EQ(p->getChildrenInDrawOrder(), (std::vector<fw::Node*>{d, a, c, b}));
    // A z-order change counts as a new arrival: the last one raised is on top of its equals.
    c->setLocalZOrder(10);
    a->setLocalZOrder(10);
    EXPECT_EQ(p->getChildrenInDrawOrder(), (std::vector<fw::Node*>{d, b, c, a}));
    fw::ReleasePool::drain();
}

TEST(NodeTree, LookupAndRemovalByTagAndName) {
    fw::RefPtr<fw::Node> p = fw::Node::create();
    fw::Node* a = fw::Node::create();
    fw::Node* b = fw::Node::create();
    p->addChild(a, 0, 7);
    p->addChild(b, 0, std::string("mainlayer"));
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(b->getTag(), fw::Node::kInvalidTag);
    EXPECT_EQ(p->getChildByTag(7), a);
    EXPECT_EQ(p->getChildByName("mainlayer"), b);
    EXPECT_EQ(p->getChildByTag(8), nullptr);
    p->removeChildByTag(7);
    EXPECT_EQ(p->getChildByTag(7), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 1u);
    // A node already in the tree cannot be added a second time.
    fw::RefPtr<fw::Node> other = fw::Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), p.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
    fw::ReleasePool::drain();
}

// Counts its stage hooks in integers owned by the caller, which must outlive the node's time in a
// running scene. The base hook runs first, so the count adds to the normal behaviour.
class Probe : public fw::Node {
  public:
    static Probe* create(int* enters, int* exits) {
        auto* p = fw::ReleasePool::adopt(new Probe());
        p->enters_ = enters;
        p->exits_ = exits;
        return p;
    }
    void onEnter() override {
        fw::Node::onEnter();
        ++*enters_;
    }
    void onExit() override {
        fw::Node::onExit();
        ++*exits_;
    }

  private:
    int* enters_ = nullptr;
    int* exits_ = nullptr;
};

TEST_F(HeadlessTest, StageHooksFollowTheRunningScene) {
    int enters = 0, exits = 0;
    fw::Node* holder = fw::Node::create();
    Probe* probe = Probe::create(&enters, &exits);
    holder->addChild(probe);
    // Having a parent is not enough: the probe runs only once its whole branch hangs from the
    // running scene.
    EXPECT_FALSE(probe->isRunning());
    scene()->addChild(holder);
    EXPECT_TRUE(probe->isRunning());
    EXPECT_EQ(enters, 1);
    holder->removeFromParent();
    EXPECT_FALSE(probe->isRunning());
    EXPECT_EQ(exits, 1);
}

TEST(NodeAppearance, OpacityAndColourCascade) {
    fw::RefPtr<fw::Node> p = fw::Node::create();
    fw::Node* c = fw::Node::create();
    p->addChild(c);
    p->setOpacity(128);
    c->setOpacity(128);
    p->setColor({255, 128, 0});
    c->setColor({128, 255, 255});
    // Values multiply as fractions of 255: 128 * 128 / 255 gives 64, and the parent's zero blue
    // wipes out the child's 255.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(c->getDisplayedColor(), (fw::Color3B{128, 128, 0}));
    fw::ReleasePool::drain();
}

}  // namespace

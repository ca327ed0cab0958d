/*
 * Keeps a tree of nodes, runs their actions and timers, and draws them. A parent holds counted
 * references to its children, while parent_ is a plain pointer back that must be cleared when the
 * link ends. Entering and leaving the stage spread down the tree through onEnter and onExit. New
 * work registers the node with the scheduler through wake, and advance then steps that work; visit
 * carries transform, opacity and colour down from parent to child. Callbacks may change the lists
 * being walked, so such loops run over copies or look entries up again.
 */
#include "framework/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "framework/action.h"
#include "framework/director.h"

namespace fw {

namespace {
// One counter serves all nodes, so no two stamps are equal and siblings with the same z-order
// still have a definite order.
uint64_t g_arrivals = 0;
}

Node* Node::create() {
    return ReleasePool::adopt(new Node());
}

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another reference; without this, its walks up the
    // ancestors would follow a dangling pointer.
    for (auto& c : children_) c->parent_ = nullptr;
    for (auto& a : actions_) a->stop();
    Director* d = Director::getInstance();
    if (registered_) d->getScheduler()->remove(this);
    d->getEventDispatcher()->removeEventListenersForNode(this);
}

// --- tree ---------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // This is the test insertChild makes, so a refused child keeps its old tag. The tag is set
    // before insertion because onEnter may run in there and look at it.
    if (child && !child->parent_ && child != this) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && !child->parent_ && child != this) child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // A node has one parent; adding it twice or to itself is a caller bug that must not corrupt the tree.
    if (!child || child->parent_ || child == this) return;
    child->z_ = z;
    child->arrival_ = ++g_arrivals;
    child->parent_ = this;
    children_.emplace_back(child);
    childrenSorted_ = false;
    // Comes last, so an onEnter override already finds the child linked to its parent.
    if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // std::sort does not keep equal elements in order, so the arrival stamp decides: (z 0,
        // arrival 5), (z 0, arrival 3), (z -1, arrival 9) become arrivals 9, 3, 5.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

std::vector<Node*> Node::getChildrenInDrawOrder() {
    sortChildren();
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    arrival_ = ++g_arrivals;
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::detachChild(size_t index, bool cleanupChild) {
    // This reference keeps the child alive after the erase, which may drop the parent's last one,
    // until onExit and clean-up are done.
    RefPtr<Node> child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    removeChild(getChildByName(name), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<RefPtr<Node>> old;
    // The list is emptied before any hook runs, so a child that an onExit override adds to this
    // node goes into the new list and stays.
    old.swap(children_);
    for (auto& c : old) {
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
        c->parent_ = nullptr;
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

// --- geometry -----------------------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    float r = rotation_ * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    float sx = scaleX_;
    // An orbit angle of 60 degrees halves the width; past 90 the cosine is negative and the node
    // appears mirrored.
    if (orbitAngle_ != 0) sx *= std::cos(orbitAngle_ * kDegToRad);
    float sy = scaleY_;
    // Clockwise rotation in a y-up space.
    Affine t{cs * sx, -sn * sx, sn * sy, cs * sy, 0, 0};
    // The translation is chosen so that the anchor lands on the position: size 100 x 40, anchor
    // (0.5, 0.5), position (200, 100), unscaled and unrotated, gives tx 150 and ty 80.
    Vec2 a{anchor_.x * size_.width, anchor_.y * size_.height};
    t.tx = position_.x - (t.a * a.x + t.c * a.y);
    t.ty = position_.y - (t.b * a.x + t.d * a.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the nearest parent's transform is applied first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    Size s = getContentSize();
    return transformRect(getNodeToParentTransform(), {0, 0, s.width, s.height});
}

Rect Node::getWorldBoundingBox() const {
    Size s = getContentSize();
    return transformRect(getNodeToWorldTransform(), {0, 0, s.width, s.height});
}

bool Node::hitTest(Vec2 world) const {
    Affine t = getNodeToWorldTransform();
    // A node scaled to nothing covers no point.
    if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12f) return false;
    Size s = getContentSize();
    // The point is brought into the node's space, so a rotated node is tested against its real
    // rectangle and not the larger upright box around it.
    return Rect(0, 0, s.width, s.height).containsPoint(t.inverse().apply(world));
}

// --- appearance ---------------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    int o = opacity_;
    // Each level truncates: opacity 200 under a parent of 128 gives 100, and under another 128
    // gives 50.
    for (const Node* p = parent_; p; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// --- stage --------------------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Hooks may add or remove siblings. The copy keeps the loop valid, and the checks skip a child
    // that has left or that insertChild has already brought on stage, as running_ is set by now.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Children leave first, while this node still counts as running.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// --- actions ------------------------------------------------------------------------------------------

void Node::wake() {
    if (registered_) return;
    registered_ = true;
    Director::getInstance()->getScheduler()->add(this);
}

Action* Node::runAction(Action* action) {
    // An action that already has a target belongs to a node and is refused, so it never sits in
    // two lists.
    if (!action || action->getTarget()) return nullptr;
    actions_.emplace_back(action);
    action->startPass_ = Director::getInstance()->getScheduler()->currentPass();
    action->start(this);
    wake();
    return action;
}

void Node::stopAllActions() {
    std::vector<RefPtr<Action>> old;
    old.swap(actions_);
    for (auto& a : old)
        if (a->getTarget() == this) a->stop();
}

void Node::stopAction(Action* action) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].get() == action) {
            // The reference keeps the action alive through stop, after the erase has dropped the
            // list's own.
            RefPtr<Action> keep = actions_[i];
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            keep->stop();
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    // Untagged actions carry this value, so searching for it would stop an arbitrary one of them.
    if (tag == Action::kInvalidTag) return;
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    if (tag == Action::kInvalidTag) return nullptr;
    for (auto& a : actions_)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

// --- timers -------------------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval) {
    // A key names at most one timer: scheduling it again replaces the old one and starts its time
    // from zero.
    unschedule(key);
    timers_.push_back({key, std::make_shared<std::function<void(float)>>(std::move(fn)),
                       interval < 0 ? 0 : interval, 0, false, true,
                       Director::getInstance()->getScheduler()->currentPass()});
    wake();
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    unschedule(key);
    timers_.push_back({key, std::make_shared<std::function<void(float)>>(std::move(fn)),
                       delay < 0 ? 0 : delay, 0, true, true,
                       Director::getInstance()->getScheduler()->currentPass()});
    wake();
}

void Node::unschedule(const std::string& key) {
    // Marking comes before erasing, so key is last read before any entry moves and may even refer
    // to a timer's own string.
    for (auto& t : timers_)
        if (t.key == key) t.live = false;
    std::erase_if(timers_, [](const Timer& t) { return !t.live; });
}

void Node::unscheduleAll() {
    for (auto& t : timers_) t.live = false;
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.live && t.key == key; });
}

void Node::advance(float dt) {
    // A callback may drop the last outside reference to this node; this one keeps it alive until
    // the pass is over.
    RefPtr<Node> self(this);
    // Work started during this pass (by this node's callbacks or by another node's earlier in the
    // pass) begins on the next update.
    const uint64_t pass = Director::getInstance()->getScheduler()->currentPass();
    if (!actions_.empty()) {
        std::vector<RefPtr<Action>> snapshot = actions_;
        for (auto& a : snapshot) {
            if (a->getTarget() != this) continue;  // stopped by an earlier callback
            if (pass != 0 && a->startPass_ == pass) continue;
            a->step(dt);
            if (a->getTarget() == this && a->isDone()) stopAction(a.get());
            // A callback may have paused the node or taken it off the stage; the remaining actions
            // then wait.
            if (!running_ || paused_) break;
        }
    }
    if (!timers_.empty() && running_ && !paused_) {
        // Timers are called by key so that a callback may (un)schedule freely.
        std::vector<std::string> keys;
        for (auto& t : timers_) keys.push_back(t.key);
        for (const std::string& k : keys) {
            auto it =
                std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == k; });
            if (it == timers_.end() || !it->live) continue;
            if (pass != 0 && it->startPass == pass) continue;
            it->elapsed += dt;
            if (it->elapsed + kTimeEpsilon < it->interval) continue;
            // With interval 0.5 and steps of 0.2 the timer fires on the third step and is passed
            // 0.6. The excess is not carried over, and a step of 3 seconds over an interval of 1
            // makes one call, not three.
            float passed = it->interval > 0 ? it->elapsed : dt;
            it->elapsed = 0;
            // The copied pointer keeps the function alive if it unschedules its own key while
            // running.
            auto fn = it->fn;
            // A one-shot timer goes before its call, so the callback can schedule the same key
            // again without losing the new timer. The iterator is invalid from here on.
            if (it->once) unschedule(k);
            if (*fn) (*fn)(passed);
            if (!running_ || paused_) break;
        }
    }
}

double Node::timeUntilWork() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& a : actions_) {
        if (a->getTarget() != this) continue;
        soonest = std::min(soonest, a->quietTime());
        if (soonest <= 0) return 0;
    }
    // A timer of interval 0.5 with 0.4 elapsed leaves 0.1; one of interval 0 gives 0, meaning the
    // next update.
    for (auto& t : timers_)
        if (t.live) soonest = std::min(soonest, std::max(0.0, static_cast<double>(t.interval - t.elapsed)));
    return soonest;
}

// --- drawing ------------------------------------------------------------------------------------------

void Node::draw(RenderContext&, const Affine&, uint8_t, Color3B) {}

void Node::visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    Affine world = parentWorld * getNodeToParentTransform();
    auto opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                  static_cast<uint8_t>(color_.g * parentColor.g / 255),
                  static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    sortChildren();
    // Children with negative z-order lie behind the node: z -1, 0 and 2 are drawn as -1, the node
    // itself, 0, 2. This split relies on the sort just above.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(ctx, world, opacity, color);
    draw(ctx, world, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world, opacity, color);
}

}  // namespace fw

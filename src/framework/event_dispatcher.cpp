/*
 * Delivers touches and keys to listeners attached to nodes of the running scene, topmost node
 * first. Before delivery the scene is walked to number its nodes in drawing order and mark them
 * with a fresh stamp; accepts then refuses listeners whose node lacks that stamp, is paused or is
 * not running. Listeners that claim a touch when it begins are kept in claimed_, and they alone
 * are offered its moves and its end.
 */
#include "framework/event_dispatcher.h"

#include <algorithm>

#include "framework/director.h"
#include "framework/node.h"

namespace fw {

TouchListener* TouchListener::create() {
    return ReleasePool::adopt(new TouchListener());
}
KeyListener* KeyListener::create() {
    return ReleasePool::adopt(new KeyListener());
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener serves one node at a time: it must be removed before it can be added to another.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].get() == listener) {
            RefPtr<EventListener> keep = listeners_[i];
            keep->registered_ = false;
            keep->node_ = nullptr;
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// node_ is a plain pointer, so this has to run before the node is destroyed. A listener still in
// claimed_ is turned away later by accepts, as registered_ is now false.
void EventDispatcher::removeEventListenersForNode(Node* node) {
    std::erase_if(listeners_, [node](const RefPtr<EventListener>& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    claimed_.clear();
}

bool EventDispatcher::accepts(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || !l->node_) return false;
    const Node* n = l->node_;
    return n->eventStamp_ == stamp_ && n->isRunning() && !n->isPaused();
}

// Numbers the nodes of the running scene in drawing order.
void EventDispatcher::numberNodes(Node* node, uint64_t stamp, int& counter) {
    // The loops rely on children sorted by z order, those below zero being drawn before their
    // parent. With children at -1 and 0, the first gets number 0, the parent 1 and the second
    // child 2.
    auto kids = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) numberNodes(kids[i], stamp, counter);
    node->eventStamp_ = stamp;
    node->eventOrder_ = counter++;
    for (; i < kids.size(); ++i) numberNodes(kids[i], stamp, counter);
}

template <class L>
std::vector<RefPtr<L>> EventDispatcher::orderedListeners() {
    std::vector<RefPtr<L>> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || !enabled_) return out;
    // A new stamp makes the marks of earlier walks stale, so nodes that left the scene need no
    // clearing.
    ++stamp_;
    int counter = 0;
    numberNodes(scene, stamp_, counter);
    for (auto& l : listeners_) {
        if (auto* typed = dynamic_cast<L*>(l.get()); typed && accepts(typed)) out.emplace_back(typed);
    }
    // Top-drawn node first; listeners of one node keep their order of registration.
    std::stable_sort(out.begin(), out.end(), [](const RefPtr<L>& a, const RefPtr<L>& b) {
        return a->node_->eventOrder_ > b->node_->eventOrder_;
    });
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch) {
    // Whatever a listener does with it, the window must look again.
    Director::getInstance()->setNeedsRedraw();
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        for (auto& l : orderedListeners<TouchListener>()) {
            // Checked again because a callback earlier in this loop may have removed or disabled
            // this listener or paused its node. The loop runs over a separate list, so such
            // changes do not disturb it.
            if (!accepts(l.get()) || !l->onTouchBegan) continue;
            Event ev;
            // The callback may remove its own node, which must live until the callback returns.
            RefPtr<Node> keepNode(l->node_);
            if (l->onTouchBegan(touch, ev)) {
                claimed_.push_back(l);
                if (l->isSwallowTouches()) break;
            }
            if (ev.isStopped()) break;
        }
        return;
    }
    // A listener that left the stage since it claimed the touch hears nothing more of it.
    std::vector<RefPtr<TouchListener>> targets = claimed_;
    // Claims are dropped before the callbacks run, so that one made inside a callback is not lost.
    if (phase != TouchPhase::Moved) claimed_.clear();
    if (targets.empty()) return;
    // Raised even without a running scene, so that accepts then refuses the targets.
    ++stamp_;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        int counter = 0;
        numberNodes(scene, stamp_, counter);
    }
    for (auto& l : targets) {
        if (!accepts(l.get())) continue;
        auto& cb = phase == TouchPhase::Moved   ? l->onTouchMoved
                   : phase == TouchPhase::Ended ? l->onTouchEnded
                                                : l->onTouchCancelled;
        if (!cb) continue;
        Event ev;
        RefPtr<Node> keepNode(l->node_);
        cb(touch, ev);
        if (ev.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Director::getInstance()->setNeedsRedraw();
    Event ev;
    // Listeners are chosen afresh for press and release, so a release can reach one that did not
    // get the press.
    for (auto& l : orderedListeners<KeyListener>()) {
        if (!accepts(l.get())) continue;
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!cb) continue;
        RefPtr<Node> keepNode(l->node_);
        cb(key, ev);
        if (ev.isStopped()) break;
    }
}

}  // namespace fw

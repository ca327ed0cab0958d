#pragma once

#include <vector>

#include "framework/event.h"

namespace fw {

class Node;

// Delivers touches and keys to listeners bound to nodes, the node drawn on top first.
//
// Only listeners whose node is in the running scene, running and not paused take part. Listeners may
// be added or removed at any time, also from inside a callback; a removed listener gets nothing more.
class EventDispatcher {
  public:
    // Binds the listener to the node; the dispatcher keeps a reference until removal.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return listeners_.size(); }

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, const Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);

  private:
    template <class L>
    std::vector<RefPtr<L>> orderedListeners();
    bool accepts(const EventListener* l) const;
    static void numberNodes(Node* node, uint64_t stamp, int& counter);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<TouchListener>> claimed_;
    uint64_t stamp_ = 0;
    bool enabled_ = true;
};

}  // namespace fw

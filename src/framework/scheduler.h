#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

class Node;

// Advances the actions and timers of every node that has some, once per frame.
//
// Nodes register themselves when they get their first action or timer and unregister when destroyed.
// A node is advanced only while it is running and not paused; the whole scheduler can be paused.
class Scheduler {
  public:
    void update(float dt);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void add(Node* node);
    void remove(Node* node);
    size_t registeredCount() const { return nodes_.size(); }
    // Frame time until an update may change something: 0 when the next one may (an action moving
    // something, a timer called every frame), the shortest wait left when every running action only
    // waits, infinity when no running node has work or the scheduler is paused.
    double timeUntilWork() const;

    // The number of the update pass now running, or 0 between passes. Work started during a pass
    // carries it, so that it waits for the next pass whichever node the pass reaches first.
    uint64_t currentPass() const { return updating_ ? pass_ : 0; }

  private:
    std::vector<Node*> nodes_;
    uint64_t pass_ = 0;
    bool paused_ = false;
    bool updating_ = false;
};

}  // namespace fw

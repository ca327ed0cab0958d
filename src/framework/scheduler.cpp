#include "framework/scheduler.h"

#include <algorithm>

#include "framework/node.h"

namespace fw {

void Scheduler::add(Node* node) {
    nodes_.push_back(node);
}

void Scheduler::remove(Node* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it != nodes_.end()) nodes_.erase(it);
}

void Scheduler::update(float dt) {
    if (paused_ || updating_) return;
    updating_ = true;
    ++pass_;
    // The snapshot keeps every node alive while callbacks run, so a callback may remove or release any
    // node (its own included); the last reference drops after the pass.
    std::vector<RefPtr<Node>> snapshot(nodes_.begin(), nodes_.end());
    for (auto& n : snapshot) {
        if (n->isRunning() && !n->isPaused()) n->advance(dt);
    }
    std::erase_if(nodes_, [](Node* n) {
        if (n->hasWork()) return false;
        n->registered_ = false;
        return true;
    });
    updating_ = false;
}

}  // namespace fw

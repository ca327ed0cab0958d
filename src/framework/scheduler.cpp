#include "framework/scheduler.h"

#include <algorithm>
#include <limits>

#include "framework/node.h"

namespace fw {

void Scheduler::add(Node* node) {
    nodes_.push_back(node);
}

void Scheduler::remove(Node* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it != nodes_.end()) nodes_.erase(it);
}

double Scheduler::timeUntilWork() const {
    double soonest = std::numeric_limits<double>::infinity();
    if (paused_) return soonest;
    for (Node* n : nodes_) {
        // Nodes off the stage or paused do not advance, so they cannot change anything.
        if (!n->isRunning() || n->isPaused()) continue;
        soonest = std::min(soonest, n->timeUntilWork());
        if (soonest <= 0) return 0;
    }
    return soonest;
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

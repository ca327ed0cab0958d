#include "framework/main_thread.h"

#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace fw {
namespace {

// Held by work that runs while no loop does, and by a loop starting or ending.
// Recursive: such work may call back into the core, which may hand more work
// here on the same thread (a host answering within the call).
std::recursive_mutex g_offLoop;

// Guards the rest; always taken after g_offLoop, never before.
std::mutex g_state;
std::optional<std::thread::id> g_loopThread;
std::function<void()> g_wake;
std::deque<std::function<void()>> g_queue;

enum class Route { RunHere, Queued, NoLoop };

// Queues the work when a loop runs on another thread. work is moved from only
// when queued.
Route RouteWork(std::function<void()>& work, std::function<void()>& wake) {
    std::lock_guard<std::mutex> lock(g_state);
    if (!g_loopThread) return Route::NoLoop;
    if (*g_loopThread == std::this_thread::get_id()) return Route::RunHere;
    g_queue.push_back(std::move(work));
    wake = g_wake;
    return Route::Queued;
}

std::deque<std::function<void()>> TakeQueue() {
    std::lock_guard<std::mutex> lock(g_state);
    std::deque<std::function<void()>> taken;
    taken.swap(g_queue);
    return taken;
}

void RunAll(std::deque<std::function<void()>>& work) {
    for (std::function<void()>& w : work) {
        if (w) w();
    }
}

}  // namespace

void RunOnMainThread(std::function<void()> work) {
    if (!work) return;
    std::function<void()> wake;
    switch (RouteWork(work, wake)) {
        case Route::RunHere:
            work();
            return;
        case Route::Queued:
            if (wake) wake();
            return;
        case Route::NoLoop:
            break;
    }
    std::unique_lock<std::recursive_mutex> offLoop(g_offLoop);
    // A loop may have started while this thread waited for the lock.
    switch (RouteWork(work, wake)) {
        case Route::RunHere:
        case Route::NoLoop:
            work();
            return;
        case Route::Queued:
            offLoop.unlock();
            if (wake) wake();
            return;
    }
}

bool RunQueuedWork() {
    {
        std::lock_guard<std::mutex> lock(g_state);
        if (!g_loopThread || *g_loopThread != std::this_thread::get_id() || g_queue.empty()) return false;
    }
    // Work that queues more work leaves it for the next pass.
    std::deque<std::function<void()>> work = TakeQueue();
    RunAll(work);
    return true;
}

MainLoopScope::MainLoopScope(std::function<void()> wake) {
    std::lock_guard<std::recursive_mutex> offLoop(g_offLoop);
    std::lock_guard<std::mutex> lock(g_state);
    if (g_loopThread) return;
    g_loopThread = std::this_thread::get_id();
    g_wake = std::move(wake);
    owns_ = true;
}

MainLoopScope::~MainLoopScope() {
    if (!owns_) return;
    std::lock_guard<std::recursive_mutex> offLoop(g_offLoop);
    std::deque<std::function<void()>> left;
    {
        std::lock_guard<std::mutex> lock(g_state);
        g_loopThread.reset();
        g_wake = nullptr;
        left.swap(g_queue);
    }
    RunAll(left);
}

}  // namespace fw

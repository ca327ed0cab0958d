#pragma once
// Work that arrives on any thread (a host calling in from its own threads) and
// must run where the game runs.
//
// While a loop runs (a runner holds a MainLoopScope), work from the loop's own
// thread runs at once, and work from any other thread is queued: the loop runs
// it, in the order it came, at its next pass, and the calling thread returns at
// once. The loop is woken for it, so a window at rest does not sleep on it.
//
// While no loop runs (a JVM that loaded the library without the game loop, a
// test calling the host's answers directly), work runs at once on the calling
// thread, under one lock that all such work shares: two threads never run it
// at the same time, and a loop that starts waits until the work in progress is
// done. Work still queued when the loop ends runs then, under the same lock.

#include <functional>

namespace fw {

void RunOnMainThread(std::function<void()> work);

// Runs the work queued so far; the loop's thread calls it once a pass.
// Returns whether there was any.
bool RunQueuedWork();

// Marks the calling thread as the one whose loop runs queued work, for the
// object's lifetime. wake (which may be empty) is called from the posting
// thread after each post and must be safe from any thread.
class MainLoopScope {
  public:
    explicit MainLoopScope(std::function<void()> wake = {});
    ~MainLoopScope();
    MainLoopScope(const MainLoopScope&) = delete;
    MainLoopScope& operator=(const MainLoopScope&) = delete;

  private:
    bool owns_ = false;  // false for a scope nested in a running loop's
};

}  // namespace fw

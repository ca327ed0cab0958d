// Work handed to the main thread: at once on the loop's own thread, queued in
// order from other threads until the loop's next pass, and, without a loop,
// run on the calling thread one piece at a time.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/main_thread.h"

namespace {

using fw::MainLoopScope;
using fw::RunOnMainThread;
using fw::RunQueuedWork;

TEST(MainThread, WorkFromOtherThreadsWaitsForTheLoopsNextPassInOrder) {
    std::vector<int> ran;  // touched only on this thread, if the queue is right
    int wakes = 0;
    std::mutex wakeMutex;
    {
        MainLoopScope loop([&] {
            std::lock_guard<std::mutex> lock(wakeMutex);
            ++wakes;
        });
        RunOnMainThread([&] { ran.push_back(0); });
        EXPECT_EQ(ran, std::vector<int>{0}) << "the loop's own thread runs its work at once";
        std::thread host([&] {
            for (int i = 1; i <= 3; ++i) RunOnMainThread([&ran, i] { ran.push_back(i); });
        });
        host.join();
        EXPECT_EQ(ran.size(), 1u) << "nothing runs before the loop's pass";
        EXPECT_EQ(wakes, 3);
        EXPECT_TRUE(RunQueuedWork());
        EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_FALSE(RunQueuedWork());
        // Left in the queue when the loop ends: run then.
        std::thread late([&] { RunOnMainThread([&] { ran.push_back(4); }); });
        late.join();
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThread, WithoutALoopWorkRunsOnTheCallingThreadOnePieceAtATime) {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> done{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < 6; ++t) {
        hosts.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                RunOnMainThread([&] {
                    if (inside.fetch_add(1) != 0) ++overlaps;
                    // Work that hands over more work on its own thread runs it at once.
                    RunOnMainThread([&] { ++done; });
                    inside.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& h : hosts) h.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(done.load(), 6 * 200);
    EXPECT_FALSE(RunQueuedWork()) << "no loop, no queue";
}

}  // namespace

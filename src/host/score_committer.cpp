/*
 * Runs the store's commits on one worker thread, with three flags under one mutex deciding when it
 * sleeps, writes or ends.
 */
#include "host/score_committer.h"

#include "host/score_store.h"

ScoreCommitter::ScoreCommitter(ScoreStore& store) : store_(store), thread_([this] { Run(); }) {}

ScoreCommitter::~ScoreCommitter() {
    {
        std::lock_guard<std::mutex> l(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScoreCommitter::RequestCommit() {
    {
        std::lock_guard<std::mutex> l(lock_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void ScoreCommitter::Wait() {
    std::unique_lock<std::mutex> l(lock_);
    idle_.wait(l, [this] { return !wanted_ && !running_; });
}

void ScoreCommitter::Run() {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
        wake_.wait(l, [this] { return wanted_ || ending_; });
        // A commit asked for before the end still lands.
        if (!wanted_) return;
        wanted_ = false;
        running_ = true;
        // Unlocked during the disk write so that RequestCommit need not wait for it; a request
        // made meanwhile sets wanted_ again and gets another round.
        l.unlock();
        store_.Commit();
        l.lock();
        running_ = false;
        idle_.notify_all();
    }
}

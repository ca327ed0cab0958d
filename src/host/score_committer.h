#pragma once
// The score database's commits at a round's end, run on a thread of their own: a commit flushes
// SQLite's journal and the database to disk, which is no work for the frame that settles a round.
//
// The store stays the main thread's: the thread touches it only inside a commit, and whoever uses
// the store waits first (Wait) until no commit is under way or asked for.

#include <condition_variable>
#include <mutex>
#include <thread>

class ScoreStore;

class ScoreCommitter {
  public:
    explicit ScoreCommitter(ScoreStore& store);
    // Runs a commit still asked for, then ends the thread.
    ~ScoreCommitter();
    ScoreCommitter(const ScoreCommitter&) = delete;
    ScoreCommitter& operator=(const ScoreCommitter&) = delete;

    // Asks for a commit and returns at once; several asked for before one begins are one commit.
    void RequestCommit();
    // Returns once no commit is under way or waiting.
    void Wait();

  private:
    void Run();

    ScoreStore& store_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool wanted_ = false;
    bool running_ = false;
    bool ending_ = false;
    std::thread thread_;
};

#pragma once
// The desktop's leaderboards and achievements: an SQLite database in the data
// directory. Writes are grouped into batches (one transaction each, ended by
// Commit); a database that SQLite finds damaged, or that holds tables of
// another shape, is renamed aside and a new one is made, so nothing is lost
// silently and play goes on.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BoardScore {
    int board = 0;
    std::int64_t best = 0;  // the highest value sent
    std::int64_t last = 0;  // the latest value sent
    std::int64_t submissions = 0;
    std::int64_t updated = 0;  // seconds since the epoch
};

struct AchievementProgress {
    int id = 0;
    std::int64_t progress = 0;  // the highest progress sent
    std::int64_t updated = 0;
};

class ScoreStore {
  public:
    // The largest value a board keeps, as the core caps what it sends.
    static constexpr std::int64_t kValueCap = 9220000000000000000LL;

    ScoreStore() = default;
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Opens (or makes) the database at path. False when no database could be
    // made at all; the store then keeps nothing and reports why in Error().
    bool Open(const std::string& path);
    // Commits what is pending and closes.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Error() const { return error_; }
    // Where a damaged database was moved in this Open, or empty.
    const std::string& MovedAside() const { return movedAside_; }

    // A value for a board: kept as the board's best when higher. Values are
    // held within 0..kValueCap. Joins the open batch, or starts one.
    bool SubmitScore(int board, std::int64_t value);
    // Progress of an achievement: kept when higher than the stored one.
    bool SetAchievement(int id, std::int64_t progress);
    // Ends the batch: everything since the last Commit lands together or not at all.
    bool Commit();
    bool InBatch() const { return inBatch_; }

    // Reads commit the open batch first, so they see every value sent.
    std::vector<BoardScore> Boards();
    std::optional<BoardScore> Board(int board);
    std::vector<AchievementProgress> Achievements();

  private:
    enum class OpenOutcome { Ok, Damaged, Failed };
    OpenOutcome TryOpen(const std::string& path);
    bool MoveAside(const std::string& path);
    bool BeginBatch();
    bool Exec(const char* sql);
    void Fail(const std::string& what);
    // The file went bad under the open database: kept aside, a new one made.
    bool Recover();
    bool Write(bool achievement, int id, std::int64_t value, const char* what);
    void FinalizeAll();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* submit_ = nullptr;
    sqlite3_stmt* achieve_ = nullptr;
    sqlite3_stmt* boards_ = nullptr;
    sqlite3_stmt* achievements_ = nullptr;
    bool inBatch_ = false;
    std::string path_;
    std::string error_;
    std::string movedAside_;
};

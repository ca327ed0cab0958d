#pragma once
// The desktop's leaderboards and achievements: an SQLite database in the data
// directory. Writes are grouped into batches, held in memory until Commit
// writes them in one transaction; a database that SQLite finds damaged, or
// that holds tables of another shape, is renamed aside and a new one is made,
// so nothing is lost silently and play goes on.
//
// The store runs on the game's main thread, so it never waits long: another
// program holding the database gets a short busy wait, then the batch stays in
// memory and goes with the next Commit. A database that could not be opened
// is opened again at the next Commit. A failure is told on stderr once for its
// cause (a full disk, a read-only file, a lock...), not once per value.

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

    // How long a write waits for another program's lock before the batch is
    // kept for the next Commit.
    static constexpr int kBusyMilliseconds = 20;

    // A value for a board: kept as the board's best when higher. Values are
    // held within 0..kValueCap. Joins the open batch, or starts one. False
    // while no database is open (the value still waits in the batch).
    bool SubmitScore(int board, std::int64_t value);
    // Progress of an achievement: kept when higher than the stored one.
    bool SetAchievement(int id, std::int64_t progress);
    // Ends the batch: everything since the last Commit that landed lands
    // together or not at all. When it cannot land now, it is kept, and the
    // next Commit tries again with whatever joined it meanwhile.
    bool Commit();
    bool InBatch() const { return !boardBatch_.empty() || !achievementBatch_.empty(); }

    // Reads commit the open batch first, so they see every value sent.
    std::vector<BoardScore> Boards();
    std::optional<BoardScore> Board(int board);
    std::vector<AchievementProgress> Achievements();

  private:
    // What a batch holds for one board or achievement, merged as the values
    // arrive, so that a batch kept a long time stays small.
    struct BoardWrite {
        int board = 0;
        std::int64_t best = 0;
        std::int64_t last = 0;
        std::int64_t submissions = 0;
        std::int64_t updated = 0;
    };
    struct AchievementWrite {
        int id = 0;
        std::int64_t progress = 0;
        std::int64_t updated = 0;
    };
    enum class OpenOutcome { Ok, Damaged, Failed };
    // Opens path, a damaged file kept aside first.
    bool OpenAt(const std::string& path);
    OpenOutcome TryOpen(const std::string& path);
    bool MoveAside(const std::string& path);
    bool Exec(const char* sql);
    // Says on stderr why the scores could not be stored, unless the same
    // cause was the last one told.
    void Fail(const std::string& detail, int code);
    // The file went bad under the open database: kept aside, a new one made.
    bool Recover();
    // Writes the whole batch in one transaction; the SQLite code of the
    // step that failed, or SQLITE_OK.
    int WriteBatch();
    void FinalizeAll();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* submit_ = nullptr;
    sqlite3_stmt* achieve_ = nullptr;
    sqlite3_stmt* boards_ = nullptr;
    sqlite3_stmt* achievements_ = nullptr;
    std::vector<BoardWrite> boardBatch_;
    std::vector<AchievementWrite> achievementBatch_;
    std::string path_;
    std::string error_;
    std::string movedAside_;
    int openCode_ = SQLITE_OK;  // the SQLite code of the last failed open
    std::string toldCause_;     // the cause last told on stderr; empty once writes work again
};

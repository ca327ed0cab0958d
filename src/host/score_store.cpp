/*
 * Merges scores and achievement progress in memory and writes them to SQLite in one transaction.
 * SubmitScore and SetAchievement touch only the two batch vectors; Commit sends these through
 * WriteBatch and clears them only once the transaction has landed. Opening runs through OpenAt,
 * which tries the file, moves a damaged one aside and tries once more. Commit also opens a closed
 * database again and recovers from damage met while writing. A null db_ means no database is open,
 * and the four prepared statements live and die with it.
 */
#include "host/score_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "profile/wall_clock.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard("
    " board INTEGER PRIMARY KEY, best INTEGER NOT NULL, last INTEGER NOT NULL,"
    " submissions INTEGER NOT NULL, updated INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievement("
    " id INTEGER PRIMARY KEY, progress INTEGER NOT NULL, updated INTEGER NOT NULL);";

// Adds a merged batch entry to the stored row. With best 500 and submissions 3 stored, an entry of
// best 300, last 300 and submissions 2 leaves best 500, last 300 and submissions 5.
constexpr const char* kSubmit =
    "INSERT INTO leaderboard(board, best, last, submissions, updated) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(board) DO UPDATE SET best = max(best, excluded.best), last = excluded.last,"
    " submissions = submissions + excluded.submissions, updated = excluded.updated";
constexpr const char* kAchieve =
    "INSERT INTO achievement(id, progress, updated) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress), updated = excluded.updated";
constexpr const char* kBoards =
    "SELECT board, best, last, submissions, updated FROM leaderboard ORDER BY board";
constexpr const char* kAchievements = "SELECT id, progress, updated FROM achievement ORDER BY id";

bool IsDamageCode(int rc) {
    // Extended SQLite codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::int64_t Clamp(std::int64_t v) {
    return std::clamp<std::int64_t>(v, 0, ScoreStore::kValueCap);
}

// The cause of a failed write in the player's words.
std::string CauseOf(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the database is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the database";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_CANTOPEN:
            return "the database cannot be opened";
        case SQLITE_IOERR:
            return "reading or writing the disk failed";
        default:
            return sqlite3_errstr(code);
    }
}

// SQLite takes a file whose header's write version is above 2 as written by
// a later SQLite, and only ever reads it. This program's files have 1 or 2
// there, so anything else is damage, which would otherwise keep every score
// out of the file for good.
bool WriteVersionDamaged(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    // A file too short for these bytes is not called damaged: a newly created database is still
    // empty when this runs, before the schema is written.
    if (!in.read(header, sizeof header)) return false;
    const auto writeVersion = static_cast<unsigned char>(header[18]);
    return writeVersion > 2;
}

// Finds the entry for an id or appends one, so a batch holds at most one entry per id. The
// reference points into the vector and is good only until the next append.
template <typename Write, typename Key>
Write& EntryFor(std::vector<Write>& batch, Key Write::*key, int id) {
    for (Write& w : batch)
        if (w.*key == id) return w;
    batch.push_back(Write{});
    batch.back().*key = id;
    return batch.back();
}

}  // namespace

ScoreStore::~ScoreStore() {
    Close();
}

bool ScoreStore::Open(const std::string& path) {
    Close();
    path_ = path;
    movedAside_.clear();
    return OpenAt(path);
}

bool ScoreStore::OpenAt(const std::string& path) {
    error_.clear();
    OpenOutcome outcome = TryOpen(path);
    // Only one retry: if the fresh file also fails, the open fails instead of moving files aside
    // in a loop.
    if (outcome == OpenOutcome::Damaged) {
        if (!MoveAside(path)) return false;
        outcome = TryOpen(path);
    }
    if (outcome != OpenOutcome::Ok) {
        if (error_.empty()) error_ = "cannot open " + path;
        return false;
    }
    return true;
}

ScoreStore::OpenOutcome ScoreStore::TryOpen(const std::string& path) {
    FinalizeAll();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message is read before FinalizeAll, because it belongs to the handle that FinalizeAll
    // closes. SQLite usually supplies a handle even when opening fails, so that one must be closed
    // too.
    auto failWith = [&](int code) {
        openCode_ = code;
        error_ =
            std::string("score database ") + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        FinalizeAll();
        return IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    };
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);

    // SQLite opens any file lazily; the check reads every page, so a file
    // that is not a database, or one with torn pages, shows itself here.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(check);
    // A sound database answers with the single row "ok"; any other text describes a problem found.
    const bool ok =
        rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failWith(rc);
    if (!ok) {
        error_ = "score database " + path + " failed its integrity check";
        FinalizeAll();
        return OpenOutcome::Damaged;
    }

    if (WriteVersionDamaged(path)) {
        error_ = "score database " + path + " has a damaged header: it could be read but never written";
        FinalizeAll();
        return OpenOutcome::Damaged;
    }

    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    // Tables of another shape (a different program's file, an old layout)
    // cannot take these statements; such a file is treated as damaged.
    const struct {
        const char* sql;
        sqlite3_stmt** out;
    } statements[] = {
        {kSubmit, &submit_}, {kAchieve, &achieve_}, {kBoards, &boards_}, {kAchievements, &achievements_}};
    // Preparing compiles each statement against the real tables, so a missing column shows up here
    // and not at the first write.
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
        if (rc != SQLITE_OK) {
            error_ = std::string("score database ") + path +
                     " has tables of another shape: " + sqlite3_errmsg(db_);
            FinalizeAll();
            return OpenOutcome::Damaged;
        }
    }
    return OpenOutcome::Ok;
}

bool ScoreStore::MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".damaged";
    // Earlier damaged files keep their names: if scores.db.damaged exists, the next one becomes
    // scores.db.damaged.1.
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = path + ".damaged." + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        error_ += "; cannot move it aside: " + ec.message();
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    if (fs::exists(path + "-journal", ec)) fs::rename(path + "-journal", aside + "-journal", ec);
    movedAside_ = aside;
    std::fprintf(stderr, "petalfold: %s; kept it as %s and started a new one\n", error_.c_str(),
                 aside.c_str());
    error_.clear();
    return true;
}

void ScoreStore::FinalizeAll() {
    // Finalizing a null statement does nothing, so this may run on a half-opened store or twice in
    // a row. The pointers are cleared because TryOpen and Recover go on using the same object.
    for (sqlite3_stmt** s : {&submit_, &achieve_, &boards_, &achievements_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void ScoreStore::Close() {
    // Commit needs the handle and the statements, so it comes before FinalizeAll. With no database
    // open it is skipped, so closing never opens one.
    if (db_ && InBatch()) Commit();
    FinalizeAll();
}

bool ScoreStore::Exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ScoreStore::Fail(const std::string& detail, int code) {
    error_ = detail;
    const std::string cause = CauseOf(code);
    // Compares the cause, not the detail, so a disk that stays full is told once. A batch that
    // lands clears toldCause_, and the same cause is then told again if it returns.
    if (cause == toldCause_) return;
    toldCause_ = cause;
    std::fprintf(stderr, "petalfold: scores are not stored for now: %s (%s); they are kept and tried again\n",
                 cause.c_str(), detail.c_str());
}

// The database is closed before its file is renamed, and error_ is set first because MoveAside
// prints it. On failure db_ stays null, which makes the next Commit try to open again.
bool ScoreStore::Recover() {
    FinalizeAll();
    error_ = "score database " + path_ + " was damaged while the game ran";
    return MoveAside(path_) && TryOpen(path_) == OpenOutcome::Ok;
}

int ScoreStore::WriteBatch() {
    // IMMEDIATE takes the write lock at the start, so a lock held by another program shows up
    // here, before any row is sent.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const BoardWrite& w : boardBatch_) {
        sqlite3_reset(submit_);
        sqlite3_bind_int(submit_, 1, w.board);
        sqlite3_bind_int64(submit_, 2, w.best);
        sqlite3_bind_int64(submit_, 3, w.last);
        sqlite3_bind_int64(submit_, 4, w.submissions);
        sqlite3_bind_int64(submit_, 5, w.updated);
        rc = sqlite3_step(submit_);
        sqlite3_reset(submit_);
        if (rc != SQLITE_DONE) break;
    }
    for (const AchievementWrite& w : achievementBatch_) {
        // Stops after a failed board or achievement. SQLITE_OK is still possible here when the
        // batch had no boards; SQLITE_DONE is what a finished insert leaves.
        if (rc != SQLITE_OK && rc != SQLITE_DONE) break;
        sqlite3_reset(achieve_);
        sqlite3_bind_int(achieve_, 1, w.id);
        sqlite3_bind_int64(achieve_, 2, w.progress);
        sqlite3_bind_int64(achieve_, 3, w.updated);
        rc = sqlite3_step(achieve_);
        sqlite3_reset(achieve_);
    }
    if (rc == SQLITE_OK || rc == SQLITE_DONE) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A batch lands whole or not at all.
    if (rc != SQLITE_OK) Exec("ROLLBACK");
    // The code of the failing step, not of the rollback, so that Commit can tell damage from a
    // lock or a full disk.
    return rc;
}

bool ScoreStore::Commit() {
    if (!db_ && !path_.empty()) {
        // Opened again only here, once a round at most: a lock at launch
        // must not turn the boards off for the whole session.
        const std::string path = path_;
        // A default for failures that set no code of their own, such as a failed integrity check
        // on a file that cannot be moved aside.
        openCode_ = SQLITE_CANTOPEN;
        if (!OpenAt(path)) {
            Fail(error_, openCode_);
            return false;
        }
    }
    if (!db_) return false;
    if (!InBatch()) return true;
    int rc = WriteBatch();
    // Damage found while playing: the file is kept aside, as at opening, and
    // the batch goes into the new one.
    if (IsDamageCode(rc) && Recover()) rc = WriteBatch();
    if (rc != SQLITE_OK) {
        // A failed Recover leaves no handle to ask, so the text then comes from the code alone.
        Fail(std::string("cannot store a batch of scores: ") +
                 (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)),
             rc);
        return false;
    }
    // Cleared only after the transaction landed; every failure path above returns with the batch
    // intact.
    boardBatch_.clear();
    achievementBatch_.clear();
    toldCause_.clear();
    return true;
}

bool ScoreStore::SubmitScore(int board, std::int64_t value) {
    BoardWrite& w = EntryFor(boardBatch_, &BoardWrite::board, board);
    const std::int64_t v = Clamp(value);
    // Sending 300, 500 and 200 within one batch leaves best 500, last 200 and submissions 3. The
    // stored best is not consulted here; kSubmit compares with it at the commit.
    w.best = w.submissions == 0 ? v : std::max(w.best, v);
    w.last = v;
    ++w.submissions;
    w.updated = WallClock::Now();
    return db_ != nullptr;
}

bool ScoreStore::SetAchievement(int id, std::int64_t progress) {
    AchievementWrite& w = EntryFor(achievementBatch_, &AchievementWrite::id, id);
    // Progress never falls within a batch, and a negative value counts as 0.
    w.progress = std::max(w.progress, Clamp(progress));
    w.updated = WallClock::Now();
    return db_ != nullptr;
}

namespace {

// Every row of a prepared query, each read by `read`; the query is reset
// before and after, so it is ready for its next use.
template <class Row, class Read>
std::vector<Row> AllRows(sqlite3_stmt* query, Read read) {
    std::vector<Row> out;
    sqlite3_reset(query);
    while (sqlite3_step(query) == SQLITE_ROW) out.push_back(read(query));
    sqlite3_reset(query);
    return out;
}

}  // namespace

std::vector<BoardScore> ScoreStore::Boards() {
    if (!db_) return {};
    // Commit comes before boards_ is used because recovery inside it can replace the database and
    // its statements. Its result is ignored: if the batch cannot land, the rows show what is
    // already stored.
    Commit();
    return AllRows<BoardScore>(boards_, [](sqlite3_stmt* row) {
        BoardScore b;
        b.board = sqlite3_column_int(row, 0);
        b.best = sqlite3_column_int64(row, 1);
        b.last = sqlite3_column_int64(row, 2);
        b.submissions = sqlite3_column_int64(row, 3);
        b.updated = sqlite3_column_int64(row, 4);
        return b;
    });
}

// Goes through Boards, so it commits the batch too; a board without a stored row gives nullopt.
std::optional<BoardScore> ScoreStore::Board(int board) {
    for (const BoardScore& b : Boards())
        if (b.board == board) return b;
    return std::nullopt;
}

std::vector<AchievementProgress> ScoreStore::Achievements() {
    if (!db_) return {};
    Commit();
    return AllRows<AchievementProgress>(achievements_, [](sqlite3_stmt* row) {
        AchievementProgress a;
        a.id = sqlite3_column_int(row, 0);
        a.progress = sqlite3_column_int64(row, 1);
        a.updated = sqlite3_column_int64(row, 2);
        return a;
    });
}

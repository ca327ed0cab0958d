#include "host/score_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "profile/wall_clock.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard("
    " board INTEGER PRIMARY KEY, best INTEGER NOT NULL, last INTEGER NOT NULL,"
    " submissions INTEGER NOT NULL, updated INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievement("
    " id INTEGER PRIMARY KEY, progress INTEGER NOT NULL, updated INTEGER NOT NULL);";

constexpr const char* kSubmit =
    "INSERT INTO leaderboard(board, best, last, submissions, updated) VALUES(?1, ?2, ?2, 1, ?3)"
    " ON CONFLICT(board) DO UPDATE SET best = max(best, excluded.best), last = excluded.last,"
    " submissions = submissions + 1, updated = excluded.updated";
constexpr const char* kAchieve =
    "INSERT INTO achievement(id, progress, updated) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress), updated = excluded.updated";
constexpr const char* kBoards =
    "SELECT board, best, last, submissions, updated FROM leaderboard ORDER BY board";
constexpr const char* kAchievements = "SELECT id, progress, updated FROM achievement ORDER BY id";

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::int64_t Clamp(std::int64_t v) {
    return std::clamp<std::int64_t>(v, 0, ScoreStore::kValueCap);
}

}  // namespace

ScoreStore::~ScoreStore() {
    Close();
}

bool ScoreStore::Open(const std::string& path) {
    Close();
    path_ = path;
    error_.clear();
    movedAside_.clear();
    OpenOutcome outcome = TryOpen(path);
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
    auto failWith = [&](int code) {
        error_ =
            std::string("score database ") + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        FinalizeAll();
        return IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    };
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_busy_timeout(db_, 1000);

    // SQLite opens any file lazily; the check reads every page, so a file
    // that is not a database, or one with torn pages, shows itself here.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(check);
    const bool ok =
        rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failWith(rc);
    if (!ok) {
        error_ = "score database " + path + " failed its integrity check";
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
    for (sqlite3_stmt** s : {&submit_, &achieve_, &boards_, &achievements_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inBatch_ = false;
}

void ScoreStore::Close() {
    if (db_ && inBatch_) Commit();
    FinalizeAll();
}

bool ScoreStore::Exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ScoreStore::Fail(const std::string& what) {
    error_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
    std::fprintf(stderr, "petalfold: %s\n", error_.c_str());
}

bool ScoreStore::BeginBatch() {
    if (!db_) return false;
    if (inBatch_) return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            inBatch_ = true;
            return true;
        }
        if (!IsDamageCode(rc) || !Recover()) break;
    }
    Fail("cannot start a batch of scores");
    return false;
}

bool ScoreStore::Recover() {
    FinalizeAll();
    error_ = "score database " + path_ + " was damaged while the game ran";
    return MoveAside(path_) && TryOpen(path_) == OpenOutcome::Ok;
}

bool ScoreStore::Write(bool achievement, int id, std::int64_t value, const char* what) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!BeginBatch()) return false;
        sqlite3_stmt* st = achievement ? achieve_ : submit_;
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_int64(st, 2, Clamp(value));
        sqlite3_bind_int64(st, 3, static_cast<std::int64_t>(WallClock::Now()));
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) return true;
        Fail(what);
        // A batch lands whole or not at all.
        Exec("ROLLBACK");
        inBatch_ = false;
        // Damage found while playing: the file is kept aside, as at opening,
        // and the value goes into the new one.
        if (!IsDamageCode(rc) || !Recover()) return false;
    }
    return false;
}

bool ScoreStore::Commit() {
    if (!db_ || !inBatch_) return db_ != nullptr;
    inBatch_ = false;
    if (Exec("COMMIT")) return true;
    Fail("cannot store a batch of scores");
    Exec("ROLLBACK");
    return false;
}

bool ScoreStore::SubmitScore(int board, std::int64_t value) {
    return Write(false, board, value, "cannot store a score");
}

bool ScoreStore::SetAchievement(int id, std::int64_t progress) {
    return Write(true, id, progress, "cannot store an achievement");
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

// The SQLite store on its own: what a board and an achievement keep, the
// batches, reopening, and damaged files kept aside.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "common/temp_dir.h"
#include "host/score_store.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary directory and makes its own ScoreStore on path_, so it decides when
// the file is opened, closed and opened again. The helpers go round the store, through plain file
// access and a second SQLite connection, to see what is really on disk.
class ScoreStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<testdir::ScopedTempDir>("pf_store_");
        // An empty path would turn path_ into a bare "scores.db" in the working directory, so the
        // test stops here instead.
        ASSERT_FALSE(temp_->path().empty());
        dir_ = temp_->path();
        path_ = (dir_ / "scores.db").string();
    }
    // Stores are locals of the test bodies and so are closed before the directory object is
    // released.
    void TearDown() override { temp_.reset(); }
    std::unique_ptr<testdir::ScopedTempDir> temp_;

    static std::string read(const std::string& path) {
        // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
        // reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& path, const std::string& bytes) {
        // Opening for output empties the file first, so the old contents are replaced whole. The
        // stream closes on return, which puts all the bytes in the file before a store looks at
        // it.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // The number of leaderboard rows a second, independent connection sees.
    int rowsSeenOutside() const {
        sqlite3* db = nullptr;
        // -1 means that opening, preparing or stepping failed, which keeps it apart from 0, a
        // table that exists and is empty.
        int rows = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM leaderboard", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                rows = sqlite3_column_int(st, 0);
            // Finalized before the close, since sqlite3_close refuses a connection that still has
            // statements. Both calls accept null, so the failed paths can run through them too.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ScoreStoreTest, BoardsKeepTheBestAndTheLatestValue) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    EXPECT_TRUE(store.MovedAside().empty());
    struct Sent {
        int board;
        std::int64_t value;
    };
    // Board 1 rises and then falls: 5000, 12000, 300 must leave best 12000, last 300 and three
    // submissions. 202612 shows that ids need not be small or consecutive.
    const Sent sent[] = {{1, 5000}, {1, 12000}, {1, 300}, {2, 7}, {202612, 90000}};
    for (const Sent& s : sent) ASSERT_TRUE(store.SubmitScore(s.board, s.value));
    ASSERT_TRUE(store.Commit());

    auto one = store.Board(1);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->best, 12000);
    EXPECT_EQ(one->last, 300);
    EXPECT_EQ(one->submissions, 3);
    EXPECT_EQ(store.Board(2)->best, 7);
    EXPECT_EQ(store.Board(202612)->best, 90000);
    // A board nothing was sent to is absent, not a board with a score of zero.
    EXPECT_FALSE(store.Board(3).has_value());
    EXPECT_EQ(store.Boards().size(), 3u);
}

TEST_F(ScoreStoreTest, ValuesAreHeldWithinTheCap) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    struct Case {
        std::int64_t sent;
        std::int64_t kept;
    };
    // Both ends of the range: the cap itself stays, one above it is the first value to be cut, and
    // negative values rise to 0.
    const Case cases[] = {
        {ScoreStore::kValueCap, ScoreStore::kValueCap},
        {ScoreStore::kValueCap + 1, ScoreStore::kValueCap},
        {INT64_MAX, ScoreStore::kValueCap},
        {-5, 0},
        {INT64_MIN, 0},
    };
    // Each case has a board of its own. A board keeps its best value, so on a shared one every
    // later case would hide behind the first, which is already at the cap.
    int board = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(store.SubmitScore(board, c.sent));
        EXPECT_EQ(store.Board(board)->best, c.kept) << c.sent;
        ++board;
    }
    // Achievement progress has the same floor: -3 is kept as 0.
    ASSERT_TRUE(store.SetAchievement(4, -3));
    EXPECT_EQ(store.Achievements().at(0).progress, 0);
}

TEST_F(ScoreStoreTest, AchievementsKeepTheHighestProgress) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetAchievement(4, 3));
    ASSERT_TRUE(store.SetAchievement(4, 1));  // a streak that broke
    ASSERT_TRUE(store.SetAchievement(2, 9));
    const auto all = store.Achievements();
    ASSERT_EQ(all.size(), 2u);
    // The list comes in ascending id although 4 was sent before 2, and achievement 4 still has its
    // 3 after the later 1.
    EXPECT_EQ(all[0].id, 2);
    EXPECT_EQ(all[0].progress, 9);
    EXPECT_EQ(all[1].id, 4);
    EXPECT_EQ(all[1].progress, 3);
}

TEST_F(ScoreStoreTest, ABatchLandsOnlyWhenCommitted) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SubmitScore(4, 1));
    ASSERT_TRUE(store.SubmitScore(5, 10000));
    // There is no separate call to begin: the first value sent opens the batch.
    EXPECT_TRUE(store.InBatch());
    // Another reader sees nothing of an open batch...
    EXPECT_EQ(rowsSeenOutside(), 0);
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.InBatch());
    // ...and all of it once it is committed.
    EXPECT_EQ(rowsSeenOutside(), 2);
}

TEST_F(ScoreStoreTest, ValuesSurviveAReopen) {
    {
        ScoreStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_TRUE(store.SubmitScore(6, 123456789));
        ASSERT_TRUE(store.SetAchievement(1, 10));
        // Closing commits what is pending.
    }
    // A new object, so nothing remembered in memory can answer: the values have to come from the
    // file.
    ScoreStore again;
    ASSERT_TRUE(again.Open(path_));
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_EQ(again.Board(6)->best, 123456789);
    ASSERT_EQ(again.Achievements().size(), 1u);
    EXPECT_EQ(again.Achievements()[0].progress, 10);
}

struct Damage {
    const char* name;
    std::string bytes;  // the file found at start; empty: a real database cut short
};

class DamagedDatabase : public ScoreStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsKeptAsideAndANewOneStarts) {
    std::string original = GetParam().bytes;
    if (original.empty()) {
        {
            ScoreStore store;
            ASSERT_TRUE(store.Open(path_));
            // Fills several boards and achievements so that there are real rows to damage. The
            // store's scope ends before the file is read, which commits them and closes the file.
            for (int i = 1; i <= 6; ++i) store.SubmitScore(i, i * 1000);
            for (int i = 1; i <= 26; ++i) store.SetAchievement(i, i);
        }
        original = read(path_);
        // The overwriting below starts at offset 4104, so a file of one 4096-byte page would give
        // it nothing to hit.
        ASSERT_GT(original.size(), 4096u);
        // Cuts the file in the middle of a page: 16384 bytes, for example, become 8292, which is
        // 100 past the page boundary at 8192. The loop's second bound keeps it inside the
        // shortened string.
        original.resize(original.size() / 2 + 100);
        // Scribble over the second page, where the tables' rows live.
        for (std::size_t i = 4096 + 8; i < 4096 + 400 && i < original.size(); ++i) original[i] = '\x5a';
    }
    write(path_, original);

    ScoreStore store;
    // Damage is no reason for Open to fail: it moves the file away and succeeds with a new one.
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged");
    // The damaged file is kept byte for byte.
    EXPECT_EQ(read(store.MovedAside()), original);
    // The new database works and starts empty.
    EXPECT_TRUE(store.Boards().empty());
    // An empty list could also come from a store that cannot write, so a value is sent, committed
    // and read back.
    ASSERT_TRUE(store.SubmitScore(1, 42));
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.Board(1)->best, 42);
}

// The header text is given its length, 16, because its last byte is a zero that a plain literal
// would drop. With the 84 bytes after it the file is exactly 100 bytes, the size of SQLite's
// header and nothing more. TornPages passes no bytes, which selects the file built in the test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDatabase,
    ::testing::Values(Damage{"NotADatabase", std::string("this is no database at all, only text\n", 38) +
                                                 std::string(5000, 'x')},
                      Damage{"TornPages", ""},
                      Damage{"HeaderOnly", std::string("SQLite format 3\0", 16) + std::string(84, '\xff')}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ScoreStoreTest, ADatabaseOfAnotherShapeIsKeptAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // A sound SQLite file whose leaderboard has only a name column. Nothing in it is corrupt,
        // but the store cannot keep scores in such a table, so it must be moved aside rather than
        // altered.
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TABLE leaderboard(name TEXT); INSERT INTO leaderboard VALUES('x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closed before the store opens the path, so no second connection is in the way.
        sqlite3_close(db);
    }
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged");
    EXPECT_TRUE(fs::exists(store.MovedAside()));
    ASSERT_TRUE(store.SubmitScore(3, 2));
    EXPECT_EQ(store.Board(3)->best, 2);
}

// Found by the fuzzer: a changed header byte left a file SQLite reads but
// never writes, and every score stayed out of it.
TEST_F(ScoreStoreTest, AHeaderThatForbidsWritingIsDamageAndIsKeptAside) {
    {
        ScoreStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_TRUE(store.SubmitScore(1, 5));
    }
    std::string bytes = read(path_);
    ASSERT_GT(bytes.size(), 100u);
    // Byte 18 of an SQLite header is the write version, where 1 and 2 are the known values. A
    // larger one, here 120, makes SQLite treat the file as read-only, so reading alone would not
    // reveal the trouble.
    bytes[18] = '\x78';
    write(path_, bytes);
    ScoreStore store;
    // The output is captured only to keep it out of the test's log; its text is not checked.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged");
    EXPECT_EQ(read(path_ + ".damaged"), bytes);
    ASSERT_TRUE(store.SubmitScore(2, 7));
    // The commit is the point of the test: values must reach the new file, not just be accepted.
    EXPECT_TRUE(store.Commit()) << store.Error();
    EXPECT_EQ(store.Board(2)->best, 7);
}

TEST_F(ScoreStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    write(path_ + ".damaged", "first");
    write(path_, std::string(3000, 'y'));
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    // The plain name is taken, so a number is added. The two reads below show that the old copy
    // and the new one both survive.
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged.1");
    EXPECT_EQ(read(path_ + ".damaged"), "first");
    EXPECT_EQ(read(path_ + ".damaged.1"), std::string(3000, 'y'));
}

TEST_F(ScoreStoreTest, NoDatabaseWhereNoneCanBeMade) {
    ScoreStore store;
    // SQLite creates a missing file but not missing directories, so there is nothing to open and
    // nothing to move aside.
    EXPECT_FALSE(store.Open((dir_ / "missing" / "deeper" / "scores.db").string()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Error().empty());
    // Sending and reading still do no harm.
    EXPECT_FALSE(store.SubmitScore(1, 5));
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.Boards().empty());
}

// Another program holding the database's write lock, for the object's
// lifetime.
class OutsideLock {
  public:
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
    // statement. The constructor cannot return a failure, so users must check held() before
    // relying on the lock.
    explicit OutsideLock(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Rolling back ends the transaction without changing the file. If BEGIN had failed, the
    // ROLLBACK is only an error that nobody reads.
    ~OutsideLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool held() const { return held_; }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// A round's worth of values sent and committed while the lock is held: the
// main thread does not wait on it, and stderr hears of it once.
void SendARoundUnderTheLock(ScoreStore& store, int round) {
    testing::internal::CaptureStderr();
    // A steady clock, so a change of the system time cannot distort the measured wait.
    const auto started = std::chrono::steady_clock::now();
    // Round 1 sends 1000 to 1023 to boards 100 to 123, round 2 sends 2000 to 2023 to the same
    // boards. The results are not checked here; the commits and InBatch below tell the outcome.
    for (int i = 0; i < 24; ++i) store.SubmitScore(100 + i, round * 1000 + i);
    store.SetAchievement(7, round);
    EXPECT_FALSE(store.Commit());
    // A second try in the same round must fail as quickly as the first and add no further line to
    // stderr.
    EXPECT_FALSE(store.Commit());
    const auto waited = std::chrono::steady_clock::now() - started;
    const std::string err = testing::internal::GetCapturedStderr();
    // Covers all the sends and both commits together, so a busy timeout on any of them would show
    // up here.
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    EXPECT_TRUE(store.InBatch()) << "the batch is kept";
    // Round 1 has to be the store's first meeting with the lock, since it expects the message;
    // later rounds expect silence. Counting newlines checks that it is a single line.
    if (round == 1) {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("another program is using the database"), std::string::npos) << err;
    } else {
        EXPECT_EQ(err, "") << "the same cause is told once";
    }
}

TEST_F(ScoreStoreTest, ALockDuringPlayKeepsTheBatchWithoutWaitingAndTheNextCommitLandsIt) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    {
        OutsideLock lock(path_);
        ASSERT_TRUE(lock.held());
        SendARoundUnderTheLock(store, 1);
        // Joins the batch that round 1 could not land, so two rounds are waiting when the lock
        // goes.
        SendARoundUnderTheLock(store, 2);
    }
    ASSERT_TRUE(store.Commit()) << store.Error();
    // 24 rows and not 48, because both rounds sent to the same boards.
    EXPECT_EQ(rowsSeenOutside(), 24);
    // Board 100 got 1000 and then 2000. Two submissions show that no round was lost, and that the
    // four failed commits did not count a value twice.
    EXPECT_EQ(store.Board(100)->best, 2000);
    EXPECT_EQ(store.Board(100)->last, 2000);
    EXPECT_EQ(store.Board(100)->submissions, 2);
    EXPECT_EQ(store.Achievements().at(0).progress, 2);
}

TEST_F(ScoreStoreTest, ALockAtLaunchDoesNotTurnTheBoardsOffForTheSession) {
    {
        ScoreStore first;
        ASSERT_TRUE(first.Open(path_));
        ASSERT_TRUE(first.SubmitScore(1, 5));
    }
    // Declared outside the lock's scope, because the object whose Open failed must be the one that
    // recovers, without a second call to Open.
    ScoreStore store;
    {
        OutsideLock lock(path_);
        ASSERT_TRUE(lock.held());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Open(path_));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::exists(path_)) << "a locked file is not damaged";
        SendARoundUnderTheLock(store, 1);
    }
    // The lock is gone: the next commit opens the database and lands what
    // waited.
    ASSERT_TRUE(store.Commit()) << store.Error();
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.MovedAside().empty());
    EXPECT_EQ(store.Board(1)->best, 5);
    // Board 123 is the last of the round: i is 23, so its value is 1 * 1000 + 23.
    EXPECT_EQ(store.Board(123)->best, 1023);
    // The 24 boards that waited, and board 1 from the first store.
    EXPECT_EQ(rowsSeenOutside(), 25);
}

// The extremes of both integer types come back exactly as kept (values held
// to 0..the money cap), through a commit and a reopening: nothing is
// narrowed, rounded or mistaken for another board.
TEST_F(ScoreStoreTest, ExtremeBoardIdsAndValuesComeBackExactly) {
    constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kCap = ScoreStore::kValueCap;
    struct Case {
        int board;
        std::int64_t value, kept;
    };
    // The ids include both ends of int and the values both ends of the 64-bit range. kCap - 1 lies
    // just under the limit and must come back unchanged.
    const Case cases[] = {
        {std::numeric_limits<int>::min(), kMax64, kCap},
        {std::numeric_limits<int>::max(), kMin64, 0},
        {0, -1, 0},
        {202612, kCap, kCap},
        {7, kCap - 1, kCap - 1},
    };
    {
        ScoreStore store;
        ASSERT_TRUE(store.Open(path_));
        for (const Case& c : cases) ASSERT_TRUE(store.SubmitScore(c.board, c.value)) << c.board;
        ASSERT_TRUE(store.Commit());
    }
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    // As many boards as cases: no two ids were folded into one, as narrowing could do.
    EXPECT_EQ(store.Boards().size(), std::size(cases));
    for (const Case& c : cases) {
        const std::optional<BoardScore> b = store.Board(c.board);
        ASSERT_TRUE(b.has_value()) << c.board;
        EXPECT_EQ(b->board, c.board);
        EXPECT_EQ(b->best, c.kept) << c.board;
        // Each board got a single value, so last must equal best; this also shows that last is
        // held within the limits.
        EXPECT_EQ(b->last, c.kept) << c.board;
    }
}

}  // namespace

namespace {

TEST_F(ScoreStoreTest, DamageFoundWhilePlayingIsKeptAsideAndTheValueStillLands) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SubmitScore(1, 10));
    ASSERT_TRUE(store.Commit());
    // Something else scribbles over the file while the game runs.
    const std::string garbage(8192, '\x77');
    // The whole file is replaced under the store's open connection, so not even the header is left
    // intact.
    write(path_, garbage);
    // Open is not called again: the store has to notice the damage by itself, and the caller does
    // not have to send the value twice.
    EXPECT_TRUE(store.SubmitScore(2, 20)) << store.Error();
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(read(path_ + ".damaged"), garbage);
    EXPECT_EQ(store.Board(2)->best, 20);
    // Board 1 was in the file that was overwritten, so the new database does not have it.
    EXPECT_FALSE(store.Board(1).has_value());
}

}  // namespace

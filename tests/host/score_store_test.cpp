// The SQLite store on its own: what a board and an achievement keep, the
// batches, reopening, and damaged files kept aside.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/score_store.h"

namespace {

namespace fs = std::filesystem;

class ScoreStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pf_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "scores.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // The number of leaderboard rows a second, independent connection sees.
    int rowsSeenOutside() const {
        sqlite3* db = nullptr;
        int rows = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM leaderboard", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                rows = sqlite3_column_int(st, 0);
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
    const Case cases[] = {
        {ScoreStore::kValueCap, ScoreStore::kValueCap},
        {ScoreStore::kValueCap + 1, ScoreStore::kValueCap},
        {INT64_MAX, ScoreStore::kValueCap},
        {-5, 0},
        {INT64_MIN, 0},
    };
    int board = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(store.SubmitScore(board, c.sent));
        EXPECT_EQ(store.Board(board)->best, c.kept) << c.sent;
        ++board;
    }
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
            for (int i = 1; i <= 6; ++i) store.SubmitScore(i, i * 1000);
            for (int i = 1; i <= 26; ++i) store.SetAchievement(i, i);
        }
        original = read(path_);
        ASSERT_GT(original.size(), 4096u);
        original.resize(original.size() / 2 + 100);
        // Scribble over the second page, where the tables' rows live.
        for (std::size_t i = 4096 + 8; i < 4096 + 400 && i < original.size(); ++i) original[i] = '\x5a';
    }
    write(path_, original);

    ScoreStore store;
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged");
    // The damaged file is kept byte for byte.
    EXPECT_EQ(read(store.MovedAside()), original);
    // The new database works and starts empty.
    EXPECT_TRUE(store.Boards().empty());
    ASSERT_TRUE(store.SubmitScore(1, 42));
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.Board(1)->best, 42);
}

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
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TABLE leaderboard(name TEXT); INSERT INTO leaderboard VALUES('x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_)) << store.Error();
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged");
    EXPECT_TRUE(fs::exists(store.MovedAside()));
    ASSERT_TRUE(store.SubmitScore(3, 2));
    EXPECT_EQ(store.Board(3)->best, 2);
}

TEST_F(ScoreStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    write(path_ + ".damaged", "first");
    write(path_, std::string(3000, 'y'));
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.MovedAside(), path_ + ".damaged.1");
    EXPECT_EQ(read(path_ + ".damaged"), "first");
    EXPECT_EQ(read(path_ + ".damaged.1"), std::string(3000, 'y'));
}

TEST_F(ScoreStoreTest, NoDatabaseWhereNoneCanBeMade) {
    ScoreStore store;
    EXPECT_FALSE(store.Open((dir_ / "missing" / "deeper" / "scores.db").string()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Error().empty());
    // Sending and reading still do no harm.
    EXPECT_FALSE(store.SubmitScore(1, 5));
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.Boards().empty());
}

TEST_F(ScoreStoreTest, BoardIdsAndValuesAreBoundNotSpliced) {
    ScoreStore store;
    ASSERT_TRUE(store.Open(path_));
    // Parameterised statements: any integer is just a value.
    ASSERT_TRUE(store.SubmitScore(-2147483647 - 1, 1));
    ASSERT_TRUE(store.SubmitScore(2147483647, 2));
    EXPECT_EQ(store.Boards().size(), 2u);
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
    write(path_, garbage);
    EXPECT_TRUE(store.SubmitScore(2, 20)) << store.Error();
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(read(path_ + ".damaged"), garbage);
    EXPECT_EQ(store.Board(2)->best, 20);
    EXPECT_FALSE(store.Board(1).has_value());
}

}  // namespace

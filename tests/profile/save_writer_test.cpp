// Saves written on a thread of their own: in order, the latest state winning over one not begun
// yet, never an older snapshot after a newer one, and the last save whole on disk once the game
// quits; a failure is still told once, on the main thread.

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "profile/atomic_file_testing.h"
#include "profile/save_writer.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

// A write that records the snapshots it was given (their first byte numbers them) and can be
// held at its start, as a slow disk would hold it.
class RecordingDisk {
  public:
    SaveWriter::WriteFn write() {
        return [this](const std::string&, const std::vector<unsigned char>& bytes, std::string*) {
            std::unique_lock<std::mutex> l(lock_);
            ++started_;
            changed_.notify_all();
            changed_.wait(l, [this] { return !held_; });
            written_.push_back(bytes.empty() ? -1 : bytes[0]);
            return true;
        };
    }
    void hold() {
        std::lock_guard<std::mutex> l(lock_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard<std::mutex> l(lock_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Waits until n writes have begun.
    void waitForStarts(int n) {
        std::unique_lock<std::mutex> l(lock_);
        changed_.wait(l, [this, n] { return started_ >= n; });
    }
    std::vector<int> written() {
        std::lock_guard<std::mutex> l(lock_);
        return written_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    int started_ = 0;
    std::vector<int> written_;
};

std::vector<unsigned char> Numbered(int n) {
    return std::vector<unsigned char>(64, static_cast<unsigned char>(n));
}

TEST(SaveWriter, TheLatestSnapshotReplacesOnesNotBegunAndNoneGoesBack) {
    RecordingDisk disk;
    SaveWriter writer(disk.write(), {});
    disk.hold();
    writer.Submit("f", Numbered(1));
    disk.waitForStarts(1);
    // While the first is being written, three more come: only the last of them is worth a write.
    for (int n = 2; n <= 4; ++n) writer.Submit("f", Numbered(n));
    disk.release();
    writer.Flush();
    EXPECT_EQ(disk.written(), (std::vector<int>{1, 4}));
    EXPECT_EQ(writer.LastWritten(), 4u);
}

TEST(SaveWriter, SnapshotsFromARacingCallerAreWrittenInOrderEndingWithTheLast) {
    RecordingDisk disk;
    SaveWriter writer(disk.write(), {});
    constexpr int kSnapshots = 200;
    for (int n = 1; n <= kSnapshots; ++n) {
        writer.Submit("f", Numbered(n));
        if (n % 7 == 0) std::this_thread::yield();
    }
    writer.Flush();
    const std::vector<int> written = disk.written();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), kSnapshots);
    for (size_t i = 1; i < written.size(); ++i)
        EXPECT_LT(written[i - 1], written[i]) << "an older snapshot was written after a newer one";
}

TEST(SaveWriter, FlushWaitsForTheWriteAndTheEndWritesWhatStillWaits) {
    RecordingDisk disk;
    {
        SaveWriter writer(disk.write(), {});
        disk.hold();
        const std::uint64_t first = writer.Submit("f", Numbered(7));
        disk.waitForStarts(1);
        std::thread later([&disk] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            disk.release();
        });
        writer.Flush();
        EXPECT_EQ(writer.LastWritten(), first) << "Flush returned before the write was over";
        later.join();
        // Handed over right before the end, never flushed: the end writes it.
        disk.hold();
        writer.Submit("f", Numbered(8));
        disk.waitForStarts(2);
        disk.release();
    }
    EXPECT_EQ(disk.written(), (std::vector<int>{7, 8}));
}

// The game's way: Save() hands a snapshot over, the writer's report is posted to the main thread,
// and quitting flushes.
class BackgroundSaveTest : public ProfileTest {
  protected:
    void SetUp() override {
        app().setSaveFailureListener([this] { ++listenerCalls_; });
        app().setSavesInBackground([this](std::function<void()> work) {
            std::lock_guard<std::mutex> l(postedLock_);
            posted_.push_back(std::move(work));
        });
        ASSERT_TRUE(app().savesInBackground());
    }
    void TearDown() override {
        app().setSavesInBackground(nullptr);
        ProfileTest::TearDown();
    }
    // The main thread's turn: what the writer posted runs here.
    int runPosted() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> l(postedLock_);
            work.swap(posted_);
        }
        for (auto& w : work) w();
        return static_cast<int>(work.size());
    }
    S_SAVE_DATA loaded() {
        auto other = AppManagerTestPeer::Make();
        EXPECT_EQ(other->Load(), 1);
        return static_cast<S_SAVE_DATA&>(*other);
    }

    int listenerCalls_ = 0;
    std::mutex postedLock_;
    std::vector<std::function<void()>> posted_;
};

TEST_F(BackgroundSaveTest, ASaveRightBeforeQuitIsOnDiskWholeAfterIt) {
    struct Quit {
        const char* how;
        std::function<void(AppManager&)> quit;
    };
    const Quit quits[] = {
        {"the quit request flushes", [](AppManager& a) { a.FlushSaves(); }},
        {"the host's end turns the writer off", [](AppManager& a) { a.setSavesInBackground(nullptr); }},
    };
    std::int64_t money = 5000;
    for (const Quit& q : quits) {
        SCOPED_TRACE(q.how);
        if (!app().savesInBackground()) SetUp();
        // Several saves in a row, as a round's end makes them; the last one counts.
        for (int i = 0; i < 5; ++i) {
            app().m_lUserMoney = ++money;
            app().m_iTotalGames = static_cast<std::int32_t>(money % 1000);
            app().Save();
        }
        q.quit(app());
        const std::vector<unsigned char> bytes = ReadBytes(dir_.file(kSaveName));
        ASSERT_EQ(bytes.size(), sizeof(S_SAVE_DATA));
        const S_SAVE_DATA back = loaded();
        EXPECT_EQ(back.m_lUserMoney, money);
        EXPECT_EQ(back.m_iTotalGames, money % 1000);
        EXPECT_EQ(std::memcmp(&back, static_cast<const S_SAVE_DATA*>(&app()), sizeof back), 0)
            << "the file holds the record as it was at the last save";
    }
    EXPECT_FALSE(app().saveFailing());
    EXPECT_EQ(listenerCalls_, 0);
}

TEST_F(BackgroundSaveTest, AFailedBackgroundSaveIsToldOnceOnTheMainThread) {
    app().m_lUserMoney = 10;
    app().Save();
    app().FlushSaves();
    const std::vector<unsigned char> good = ReadBytes(dir_.file(kSaveName));
    ASSERT_EQ(good.size(), sizeof(S_SAVE_DATA));
    runPosted();
    {
        AtomicFileTesting::ScopedFault fault(AtomicFileTesting::Fault::RenameFails);
        testing::internal::CaptureStderr();
        app().m_lUserMoney = 20;
        app().Save();
        app().Save();
        app().FlushSaves();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    }
    EXPECT_TRUE(app().saveFailing());
    EXPECT_EQ(listenerCalls_, 1);
    EXPECT_TRUE(app().takeSaveFailureNotice());
    EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), good) << "the previous file stays whole";
    // The posted turns find the outcomes noted already: nothing is told twice.
    EXPECT_GE(runPosted(), 1);
    EXPECT_EQ(listenerCalls_, 1);
    EXPECT_FALSE(app().takeSaveFailureNotice());

    app().Save();
    app().FlushSaves();
    EXPECT_FALSE(app().saveFailing());
    EXPECT_EQ(loaded().m_lUserMoney, 20);
}

}  // namespace
}  // namespace profile_test

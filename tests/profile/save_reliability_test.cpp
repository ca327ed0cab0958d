// What a save does when the disk lets it down, when a crash left a temporary
// file behind, and when a second copy of the game shares the data folder.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "profile/atomic_file.h"
#include "profile/atomic_file_testing.h"
#include "profile/data_dir_lock.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

using AtomicFileTesting::Fault;
using AtomicFileTesting::ScopedFault;

// Names of temporary files of the save file in dir.
std::vector<std::string> TempNames(const TempWritableDir& dir) {
    std::vector<std::string> temps;
    // Matches on the start of the name, so it finds both the plain .tmp name and names with a
    // process id and write number after it.
    for (const std::string& name : dir.Names()) {
        if (name.rfind(std::string(kSaveName) + ".tmp", 0) == 0) temps.push_back(name);
    }
    return temps;
}

// Starts each test with a good file holding 1111 as money, whose bytes are kept in saved_ for
// comparison, and with a listener that counts how often a failure is announced.
class SaveFailureTest : public ProfileTest {
  protected:
    void SetUp() override {
        // Registered before the first save. That save succeeds, so the count is still 0 when the
        // test body begins.
        app().setSaveFailureListener([this] { ++listenerCalls_; });
        app().m_lUserMoney = 1111;
        app().Save();
        saved_ = ReadBytes(dir_.file(kSaveName));
        ASSERT_EQ(saved_.size(), 2856u);
    }

    // Saves with the fault, returning what the save printed on stderr.
    std::string FailingSave(Fault fault) {
        // The fault ends with this function, so a plain Save afterwards runs without it. The
        // capture covers only the save, which keeps other output out of the message.
        ScopedFault inject(fault);
        testing::internal::CaptureStderr();
        app().Save();
        return testing::internal::GetCapturedStderr();
    }

    int listenerCalls_ = 0;
    std::vector<unsigned char> saved_;
};

TEST_F(SaveFailureTest, EachFailedStepKeepsThePreviousFileAndSaysWhy) {
    struct Case {
        Fault fault;
        const char* step;  // words the message must hold
    };
    // The faults follow the order of a save: create, write, flush, rename. The short write stops
    // at half the record, 1428 of 2856 bytes, and the message must give both numbers.
    for (const Case& c :
         {Case{Fault::OpenTemp, "cannot create"}, Case{Fault::ShortWrite, "wrote 1428 of 2856"},
          Case{Fault::FlushFails, "cannot flush"}, Case{Fault::RenameFails, "cannot replace"},
          Case{Fault::BeforeRename, "stopped before replacing"}}) {
        SCOPED_TRACE(c.step);
        app().m_lUserMoney = 2222;
        const std::string err = FailingSave(c.fault);
        EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
        EXPECT_NE(err.find(c.step), std::string::npos) << err;
        EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), saved_) << "the previous file is untouched";
        EXPECT_TRUE(app().saveFailing());
        // BeforeRename stands for a crash between writing and renaming, so its temporary file
        // stays. The other faults are errors the writer handles, and it must clean up after
        // itself. The case comes last so that its leftover does not upset the checks of the
        // others.
        if (c.fault != Fault::BeforeRename) {
            EXPECT_TRUE(TempNames(dir_).empty()) << "no temporary file is left";
        }
    }
    // Five failures in a row are one run: the player hears of it once.
    EXPECT_EQ(listenerCalls_, 1);
    // Taking the notice also clears it, so the second call gives false and the player is not told
    // twice about the same run.
    EXPECT_TRUE(app().takeSaveFailureNotice());
    EXPECT_FALSE(app().takeSaveFailureNotice());

    // A working save ends the run of failures and clears away the temporary file that the
    // BeforeRename case left.
    app().Save();
    EXPECT_FALSE(app().saveFailing());
    auto loaded = AppManagerTestPeer::Make();
    ASSERT_EQ(loaded->Load(), 1);
    EXPECT_EQ(loaded->m_lUserMoney, 2222);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{kSaveName}) << "the crash's temporary file went too";
}

TEST_F(SaveFailureTest, ASuccessfulSaveEndsTheRunAndClearsAnUnshownNotice) {
    FailingSave(Fault::ShortWrite);
    EXPECT_EQ(listenerCalls_, 1);
    app().Save();
    // The failure was announced but its notice never taken. The successful save has to withdraw
    // it, or the player would be warned about a problem that is over.
    EXPECT_FALSE(app().takeSaveFailureNotice()) << "nothing is owed once saving works again";

    FailingSave(Fault::OpenTemp);
    EXPECT_EQ(listenerCalls_, 2) << "a new run of failures is told again";
    EXPECT_TRUE(app().takeSaveFailureNotice());
}

TEST_F(SaveFailureTest, ASaveFailingAgainForTheSameCauseIsToldOnce) {
    // A full disk at every save of a round.
    std::string told;
    // Five failures with one cause give a single line on stderr, hence the count of one newline.
    // The text is the system's message for a full disk.
    for (int i = 0; i < 5; ++i) told += FailingSave(Fault::FlushFails);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
    // Another cause is told, and the first one again after a save worked.
    EXPECT_NE(FailingSave(Fault::RenameFails).find("cannot replace"), std::string::npos);
    app().Save();
    EXPECT_NE(FailingSave(Fault::FlushFails).find("cannot flush"), std::string::npos);
}

TEST_F(SaveFailureTest, AMissingDirectoryFailsLikeAFullDisk) {
    // The directory named here is never made, so a real system error is met in place of an
    // injected one and must take the same path to the flag and the listener.
    VexoUtil::SetWritablePath((dir_.path() / "gone").string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(app().Save(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
    EXPECT_TRUE(app().saveFailing());
    EXPECT_EQ(listenerCalls_, 1);
    VexoUtil::SetWritablePath(dir_.path().string());
}

TEST_F(SaveFailureTest, AFailedDirectoryFlushIsReportedThoughTheNewFileIsInPlace) {
    app().m_lUserMoney = 3333;
    // Here the rename has already happened, so Load finds 3333. The save still counts as failed,
    // because without the directory flush a power cut could undo the rename.
    const std::string err = FailingSave(Fault::DirSyncFails);
    EXPECT_NE(err.find("cannot flush its directory"), std::string::npos) << err;
    EXPECT_TRUE(app().saveFailing());
    auto loaded = AppManagerTestPeer::Make();
    ASSERT_EQ(loaded->Load(), 1);
    EXPECT_EQ(loaded->m_lUserMoney, 3333);
}

TEST_F(SaveFailureTest, MemorySavesNeverTouchTheFileNorFail) {
    app().saveTarget = AppManager::SaveTarget::Memory;
    // The fault would make any attempt to write the file fail, so saveFailing staying false shows
    // that the file writer was not used.
    ScopedFault inject(Fault::OpenTemp);
    app().m_lUserMoney = 4444;
    app().Save();
    EXPECT_FALSE(app().saveFailing());
    EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), saved_);
    // The copy in memory is scrambled like a file. It is unscrambled in a separate vector, which
    // leaves memorySave itself as the save made it.
    std::vector<unsigned char> unscrambled(app().memorySave.begin(), app().memorySave.end());
    VexoUtil::SimpleEncrypt(unscrambled.data(), unscrambled.size());
    EXPECT_EQ(unscrambled, RecordBytes(app()));
}

using TempFileTest = ProfileTest;

// A process id that is certainly not running: a child that has ended.
long EndedPid() {
    const pid_t child = ::fork();
    EXPECT_GT(child, -1) << "fork: " << std::strerror(errno);
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // output buffers copied from the parent.
    if (child == 0) ::_exit(0);
    // Waiting removes the ended child from the process table. Until then it would remain as a
    // zombie, whose id still counts as an existing process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

TEST_F(TempFileTest, NamesCarryTheProcessIdAndTheWrite) {
    const std::string path = (dir_.path() / kSaveName).string();
    const std::string pid = std::to_string(static_cast<long>(::getpid()));
    // The write number follows the process id, so write 7 of this process ends in .tmp, the id and
    // .7. The id separates processes and the number separates writes within one.
    EXPECT_EQ(AtomicFile::TempPathFor(path, 7), path + ".tmp." + pid + ".7");
    EXPECT_NE(AtomicFile::TempPathFor(path, 7), AtomicFile::TempPathFor(path, 8));
}

// Threads of one process saving the same file at once: each write has its own
// temporary file, and no write's clean-up removes another's.
TEST_F(TempFileTest, ConcurrentWritesAllSucceedAndTheFileIsAlwaysOneWholeRecord) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 60;
    const std::string path = (dir_.path() / kSaveName).string();
    std::atomic<int> failed{0};
    std::string firstError;
    std::mutex errorMutex;
    std::atomic<bool> stop{false};
    std::atomic<int> tornReads{0};
    // A reader meanwhile: the file is always one record some writer wrote.
    std::thread reader([&] {
        while (!stop.load()) {
            // The path is read without any lock shared with the writers; only the atomic
            // replacement of the file can keep the reader from seeing half a record.
            const std::vector<unsigned char> bytes = ReadBytes(path);
            // Nothing has been written when the reader starts, and a missing file reads as empty,
            // so an empty result is not counted as torn.
            if (bytes.empty()) continue;
            if (bytes.size() != 2856u ||
                std::count(bytes.begin(), bytes.end(), bytes[0]) != static_cast<long>(bytes.size()))
                ++tornReads;
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                // Each record repeats one byte, so a mix of two writes shows up as differing
                // bytes. The value wraps at 256: thread 5, write 0 gives 300, stored as 44. Two
                // writes may thus share a value, but each record is still uniform.
                const std::vector<unsigned char> record(2856, static_cast<unsigned char>(t * kWrites + i));
                std::string error;
                if (!AtomicFile::Write(path, record.data(), record.size(), &error)) {
                    ++failed;
                    // The counter is atomic, but the string is not and needs the lock. Only the
                    // first error is kept, as the explanation for the check at the end.
                    std::lock_guard<std::mutex> lock(errorMutex);
                    if (firstError.empty()) firstError = error;
                }
            }
        });
    }
    // The writers are joined before the reader is stopped, so the reader runs alongside all the
    // writes. It must be joined too before its count is checked and the variables it uses go out
    // of scope.
    for (std::thread& w : writers) w.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failed.load(), 0) << firstError;
    EXPECT_EQ(tornReads.load(), 0);
    EXPECT_TRUE(TempNames(dir_).empty());
    EXPECT_EQ(ReadBytes(path).size(), 2856u);
}

TEST_F(TempFileTest, TheNextSaveRemovesTemporaryFilesNoRunningProcessOwns) {
    const std::string base = kSaveName;
    const std::string ended = base + ".tmp." + std::to_string(EndedPid());
    // The parent process, whatever started the tests, is still running, so its id gives a live
    // owner other than this process.
    const std::string running = base + ".tmp." + std::to_string(static_cast<long>(::getppid()));
    for (const std::string& name :
         {base + ".tmp", ended, running, base + ".tmp.notes", std::string("other.tmp.1")}) {
        WriteBytes(dir_.file(name), {1, 2, 3});
    }
    app().Save();
    // Names returns a sorted list, which sets the order here: other comes before the save name,
    // and digits come before the letters of notes.
    EXPECT_EQ(dir_.Names(),
              (std::vector<std::string>{"other.tmp.1", base,
                                        base + ".tmp." + std::to_string(static_cast<long>(::getppid())),
                                        base + ".tmp.notes"}))
        << "the shared old name and the ended process's file go; a running process's file and other names "
           "stay";
}

// Numbers that no process id can be (pid_t is an int; a long has 32 bits in
// the browser edition) name no process of ours: those files are not this
// writer's and stay, and the save goes on.
TEST_F(TempFileTest, AnEndingBeyondAnyProcessIdIsNotOursAndStays) {
    // Each number would mislead a careless conversion: 2147483648 is one past the largest int,
    // 4294967296 cut to 32 bits becomes 0, and 9999999999999999999 does not fit even a signed
    // 64-bit long. Two of the names also carry a write number.
    const std::string base = kSaveName;
    const std::vector<std::string> strange = {base + ".tmp.2147483648", base + ".tmp.9999999999999999999",
                                              base + ".tmp.4294967296.1", base + ".tmp.99999999999.2"};
    for (const std::string& name : strange) WriteBytes(dir_.file(name), {1, 2, 3});
    EXPECT_EQ(app().Save(), 1);
    std::vector<std::string> want = strange;
    want.push_back(base);
    // Names gives a sorted list, so the expected one is sorted the same way.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(dir_.Names(), want);
}

// ---- One game per data folder ----

// Runs fn in a child process and gives its exit code; a child that cannot be
// made fails the test (waiting for no child would read as a clean exit).
template <typename Fn>
int InChild(Fn fn) {
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return -1;
    }
    // The system keeps only the low eight bits of an exit code, so fn has to return a value from 0
    // to 255. _exit also keeps the child from going on with the remaining tests.
    if (child == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code and gives -1, which no normal exit can produce.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The added 10 keeps a lock result apart from a plain exit code: a result numbered 0 leaves the
// child as 10 and cannot be mistaken for a clean exit.
int AsCode(DataDirLock::Result r) {
    return static_cast<int>(r) + 10;
}

TEST(DataDirLockTest, ASecondProcessIsRefusedUntilTheFirstEnds) {
    TempWritableDir dir;
    const std::string path = dir.path().string();
    // Two pipes keep the processes in step: on ready the holder reports whether it got the lock,
    // and on release the test tells it to end.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The lock is taken in the child, so that it belongs to a process the test can end while
        // it goes on itself.
        const bool held = DataDirLock::Acquire(path, nullptr) == DataDirLock::Result::Held;
        char c = held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);  // holds the lock until told
        ::_exit(0);
    }
    char c = 0;
    // This read blocks until the holder has tried for the lock. Without it the second process
    // could ask first and get the lock itself.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    EXPECT_EQ(InChild([&] { return AsCode(DataDirLock::Acquire(path, nullptr)); }),
              AsCode(DataDirLock::Result::Busy));
    // What the host does: it says so and gives up.
    EXPECT_EQ(
        InChild([&] {
            // Captured in the child, since its stderr is what the message goes to. The exit code
            // tells the outcomes apart: 0 is refused with the message, 1 is let through, 2 is
            // refused without the expected words.
            testing::internal::CaptureStderr();
            const bool goOn = DataDirLock::HoldForProcess(path);
            const std::string err = testing::internal::GetCapturedStderr();
            return goOn ? 1 : err.find("another copy of the game is using") != std::string::npos ? 0 : 2;
        }),
        0);

    (void)!::write(release[1], "x", 1);
    // The holder must have ended before the next attempt; otherwise the lock might still be held
    // and the result would depend on timing.
    int status = 0;
    ::waitpid(holder, &status, 0);
    // The system dropped the lock with the process.
    EXPECT_EQ(InChild([&] { return AsCode(DataDirLock::Acquire(path, nullptr)); }),
              AsCode(DataDirLock::Result::Held));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(DataDirLockTest, TheHoldingProcessMayAskAgainAndAFolderWithoutALockIsLetThrough) {
    TempWritableDir dir;
    const std::string path = dir.path().string();
    // Run in a child so that the lock goes away with it and the test process itself never holds
    // one.
    EXPECT_EQ(InChild([&] {
                  const bool twice = DataDirLock::Acquire(path, nullptr) == DataDirLock::Result::Held &&
                                     DataDirLock::Acquire(path, nullptr) == DataDirLock::Result::Held;
                  std::string why;
                  // A folder whose lock file cannot be opened gives Unavailable, not Busy.
                  // HoldForProcess lets the game start in that case and refuses only when another
                  // process has the lock.
                  const bool missing =
                      DataDirLock::Acquire(path + "/no/such/dir", &why) == DataDirLock::Result::Unavailable &&
                      why.find("cannot open") != std::string::npos;
                  // The capture only keeps the expected warning out of the test output; its text
                  // is not checked.
                  testing::internal::CaptureStderr();
                  const bool letThrough = DataDirLock::HoldForProcess(path + "/no/such/dir");
                  testing::internal::GetCapturedStderr();
                  return twice && missing && letThrough ? 0 : 1;
              }),
              0);
}

// ---- Options out of range ----

using OptionRepairTest = ProfileTest;

TEST_F(OptionRepairTest, OutOfRangeOptionsAreRepairedAndTheFileKeptAside) {
    struct Case {
        std::int32_t speed, background;
        std::int32_t wantSpeed, wantBackground;
        bool damaged;
    };
    // Speeds 0 to 3 and backgrounds 0 to 2 pass unchanged, and anything else becomes 0 without
    // touching the other option: 4/1 loads as 0/1 and 2/9 as 2/0. A speed of -1000 still passes
    // the plausibility check, so the file is read as scrambled and then repaired.
    for (const Case& c :
         {Case{3, 2, 3, 2, false}, Case{0, 0, 0, 0, false}, Case{4, 1, 0, 1, true}, Case{-1, 2, 0, 2, true},
          Case{2, 9, 2, 0, true}, Case{1, -3, 1, 0, true}, Case{-1000, INT32_MAX, 0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.speed) + "/" + std::to_string(c.background));
        TempWritableDir dir;
        auto writer = AppManagerTestPeer::Make();
        writer->m_lUserMoney = 777;
        writer->m_iUserLevel = 3;
        writer->m_iGameSpeed = c.speed;
        writer->m_iBgSetting = c.background;
        // The file is built by hand and not with Save, so it holds exactly the values of the case,
        // and the same bytes can be compared with the kept copy.
        std::vector<unsigned char> file = RecordBytes(*writer);
        VexoUtil::SimpleEncrypt(file.data(), file.size());
        WriteBytes(dir.file(kSaveName), file);

        auto app = AppManagerTestPeer::Make();
        ASSERT_EQ(app->Load(), 1);
        EXPECT_EQ(app->m_iGameSpeed, c.wantSpeed);
        EXPECT_EQ(app->m_iBgSetting, c.wantBackground);
        EXPECT_EQ(app->m_lUserMoney, 777) << "the rest of the record is kept";
        // A copy must exist exactly when something was repaired; a file with options in range
        // leaves none.
        EXPECT_EQ(std::filesystem::exists(dir.file(std::string(kSaveName) + ".damaged")), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(ReadBytes(dir.file(std::string(kSaveName) + ".damaged")), file);
        }
    }
}

}  // namespace
}  // namespace profile_test

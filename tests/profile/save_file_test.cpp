/*
 * Checks how AppManager writes its 2856-byte record and reads it back, and what becomes of files
 * that are short, long, damaged or not scrambled. A typical test builds record bytes, puts them on
 * disk directly or through Save, and calls Load, often on a second AppManager so that values left
 * in memory cannot pass for loaded ones. Files that Load cannot take as they stand are kept beside
 * the save under an added ending, which the tests compare byte for byte. The last tests cover the
 * plain file calls and the XOR used for scrambling.
 */
#include <cstring>
#include <random>

#include "profile/atomic_file_testing.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

using AtomicFileTesting::Fault;
using AtomicFileTesting::ScopedFault;

// Every byte of the record set, reserved ranges included, with the fields
// that carry meaning kept valid.
void FillPattern(AppManager& app, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(seed);
    auto* bytes = reinterpret_cast<unsigned char*>(static_cast<S_SAVE_DATA*>(&app));
    for (std::size_t i = 0; i < sizeof(S_SAVE_DATA); ++i) bytes[i] = static_cast<unsigned char>(gen());
    // A bool may hold only 0 or 1. Random bytes here would be changed by Load, which turns a flag
    // byte such as 7 into 1, and the byte comparison would then fail.
    app.m_bSound = true;
    app.m_bBGM = false;
    app.m_bVibrate = true;
    app.m_bReview = false;
    app.m_bMessageAlarm = true;
    // Load ends the 40-byte id at its last byte, so that byte has to be zero already for the
    // record to come back unchanged.
    app.m_sUID[39] = '\0';
    // Speed, background and level must be values that Load accepts. A random level below -1000
    // would make the scrambled reading look implausible, and an option out of range would be
    // repaired.
    app.m_iGameSpeed = 2;
    app.m_iBgSetting = 1;
    app.m_cAiStrength = 2;
    app.m_iUserLevel = 17;
    // Save stamps appVersion into m_iSaveVer. Making them equal beforehand keeps the stamp from
    // altering the record that the tests compare with.
    app.appVersion = app.m_iSaveVer;
}

// The XOR undoes itself, so the same call turns a plain record into file bytes and file bytes into
// a plain record. The vector is taken by value, which leaves the caller's bytes as they were.
std::vector<unsigned char> Scrambled(std::vector<unsigned char> bytes) {
    VexoUtil::SimpleEncrypt(bytes.data(), bytes.size());
    return bytes;
}

std::vector<unsigned char> NewProfileBytes() {
    auto app = AppManagerTestPeer::Make();
    app->appVersion = 7;
    app->m_lUserMoney = app->m_lComMoney = app->m_lUserLevelMoney = 10000;
    app->m_lPointStake = 100;
    app->m_iUserLevel = 1;
    app->m_iSaveVer = 7;
    app->m_bBGM = app->m_bSound = app->m_bMessageAlarm = true;
    return RecordBytes(*app);
}

using SaveFileTest = ProfileTest;

TEST_F(SaveFileTest, SavedRecordLoadsByteIdenticalIncludingReservedBytes) {
    FillPattern(app(), 42);
    // Taken before Save, so the comparison also shows that saving leaves the record in memory as
    // it was and does not scramble it in place.
    const std::vector<unsigned char> before = RecordBytes(app());
    EXPECT_EQ(app().Save(), 1);

    const std::vector<unsigned char> file = ReadBytes(dir_.file(kSaveName));
    ASSERT_EQ(file.size(), 2856u);
    EXPECT_NE(file, before) << "the file is scrambled";
    EXPECT_EQ(Scrambled(file), before);

    auto loaded = AppManagerTestPeer::Make();
    EXPECT_EQ(loaded->Load(), 1);
    EXPECT_EQ(RecordBytes(*loaded), before);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{kSaveName}) << "no temporary or aside files remain";
}

TEST_F(SaveFileTest, EverySaveStampsTheRunningVersion) {
    // The two versions differ on purpose: if Save kept the old 3, the loaded record would show it
    // instead of 412.
    app().m_iSaveVer = 3;
    app().appVersion = 412;
    app().Save();
    auto loaded = AppManagerTestPeer::Make();
    ASSERT_EQ(loaded->Load(), 1);
    EXPECT_EQ(loaded->m_iSaveVer, 412);
}

TEST_F(SaveFileTest, UnscrambledFileLoadsAsWritten) {
    const std::vector<unsigned char> raw = NewProfileBytes();
    // The premise: read as scrambled, this record fails the plausibility check.
    auto probe = AppManagerTestPeer::Make();
    // Load tries the scrambled reading first and falls back on the raw bytes when that looks
    // implausible. Were this misreading plausible, the raw file would be taken for a scrambled one
    // and the test would prove nothing.
    std::vector<unsigned char> misread = Scrambled(raw);
    std::memcpy(static_cast<void*>(static_cast<S_SAVE_DATA*>(probe.get())), misread.data(), misread.size());
    ASSERT_FALSE(probe->check_save_file());

    WriteBytes(dir_.file(kSaveName), raw);
    EXPECT_EQ(app().Load(), 1);
    EXPECT_EQ(RecordBytes(app()), raw);
    EXPECT_EQ(app().m_lUserMoney, 10000);
    EXPECT_EQ(app().m_iUserLevel, 1);
}

TEST_F(SaveFileTest, LongerFileLoadsFromItsFirstBytesAndIsKept) {
    FillPattern(app(), 7);
    const std::vector<unsigned char> record = RecordBytes(app());
    std::vector<unsigned char> file = Scrambled(record);
    // The 100 extra bytes make the file 2956 bytes long, the number the message on stderr must
    // name. They stay unscrambled because only the first 2856 bytes are read as the record.
    for (int i = 0; i < 100; ++i) file.push_back(static_cast<unsigned char>(i));
    WriteBytes(dir_.file(kSaveName), file);

    auto loaded = AppManagerTestPeer::Make();
    testing::internal::CaptureStderr();
    EXPECT_EQ(loaded->Load(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(RecordBytes(*loaded), record);
    EXPECT_EQ(ReadBytes(dir_.file(std::string(kSaveName) + ".long")), file);
    EXPECT_NE(err.find("holds 2956 bytes"), std::string::npos) << err;
    EXPECT_NE(err.find("kept as"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), Scrambled(record)) << "the profile is in its place at once";
}

// A file of many gigabytes (sparse, so the test costs no disk) is read no
// further than the record, and moved aside, not copied.
TEST_F(SaveFileTest, AVeryLongFileCostsOnlyItsHead) {
    FillPattern(app(), 9);
    const std::vector<unsigned char> record = RecordBytes(app());
    WriteBytes(dir_.file(kSaveName), Scrambled(record));
#ifdef __EMSCRIPTEN__
    // The WebAssembly runtime hands only the low 32 bits of a length to truncate().
    constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 30;
#else
    constexpr std::uintmax_t kHuge = std::uintmax_t{64} << 30;
#endif
    std::error_code ec;
    // Growing the file leaves the record at its head and adds a hole that reads as zeros. Where
    // the file system refuses the size, the test is skipped, since that says nothing about Load.
    std::filesystem::resize_file(dir_.file(kSaveName), kHuge, ec);
    if (ec) GTEST_SKIP() << "no sparse file here: " << ec.message();
    ASSERT_EQ(std::filesystem::file_size(dir_.file(kSaveName), ec), kHuge);

    auto loaded = AppManagerTestPeer::Make();
    testing::internal::CaptureStderr();
    EXPECT_EQ(loaded->Load(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(RecordBytes(*loaded), record);
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{kSaveName, std::string(kSaveName) + ".long"}));
    // Only the size of the kept file is compared; reading it with ReadBytes would pull the whole
    // length into memory.
    EXPECT_EQ(std::filesystem::file_size(dir_.file(std::string(kSaveName) + ".long"), ec), kHuge);
    EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), Scrambled(record));
    EXPECT_NE(err.find("holds " + std::to_string(kHuge) + " bytes"), std::string::npos) << err;
}

TEST_F(SaveFileTest, ShortOrEmptyFileIsKeptAsideAndTheStartGoesOnWithoutAFile) {
    // 2855 is one byte short of a record, the largest size that must still be refused.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2855}}) {
        SCOPED_TRACE(size);
        // Each size gets a directory of its own, which hides the fixture's dir_ as the writable
        // path. Otherwise the second kept file would be named .short.1 and the check for .short
        // would read the first one.
        TempWritableDir dir;
        std::vector<unsigned char> file(size, 0xab);
        WriteBytes(dir.file(kSaveName), file);

        auto app = AppManagerTestPeer::Make();
        // A value other than zero, so that the all-zero check shows Load clearing the record and
        // not merely leaving it alone.
        app->m_lUserMoney = 5;
        EXPECT_EQ(app->Load(), 0);
        EXPECT_EQ(RecordBytes(*app), std::vector<unsigned char>(2856, 0)) << "no file: all zero";
        EXPECT_FALSE(std::filesystem::exists(dir.file(kSaveName)));
        EXPECT_EQ(ReadBytes(dir.file(std::string(kSaveName) + ".short")), file);

        // The new profile saved next does not touch the kept file.
        app->OnPrevSave(0, "");
        EXPECT_EQ(ReadBytes(dir.file(kSaveName)).size(), 2856u);
        EXPECT_EQ(ReadBytes(dir.file(std::string(kSaveName) + ".short")), file);
    }
}

TEST_F(SaveFileTest, SecondShortFileDoesNotReplaceTheFirstKeptOne) {
    WriteBytes(dir_.file(kSaveName), {1, 2, 3});
    EXPECT_EQ(app().Load(), 0);
    // The first Load moved the save file away, so this creates a new one and does not overwrite
    // the three bytes already kept.
    WriteBytes(dir_.file(kSaveName), {4, 5});
    EXPECT_EQ(app().Load(), 0);
    EXPECT_EQ(ReadBytes(dir_.file(std::string(kSaveName) + ".short")), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(ReadBytes(dir_.file(std::string(kSaveName) + ".short.1")), (std::vector<unsigned char>{4, 5}));
}

TEST_F(SaveFileTest, SomethingUnreadableInThePlaceOfTheFileIsKeptAsideToo) {
    std::filesystem::create_directory(dir_.file(kSaveName));
    // A file inside makes the directory non-empty, so it cannot simply be replaced by a file, and
    // it serves as the mark by which the moved directory is found again.
    WriteBytes(dir_.file(kSaveName) / "inside", {1});
    EXPECT_EQ(app().Load(), 0);
    app().OnPrevSave(0, "");
    EXPECT_EQ(ReadBytes(dir_.file(kSaveName)).size(), 2856u) << "the new profile could be saved";
    bool kept = false;
    // The ending is left open: any name that starts with the save name and a dot will do, except
    // the temporary file's. rfind with position 0 matches only at the start of the name.
    for (const std::string& name : dir_.Names()) {
        if (name.rfind(std::string(kSaveName) + ".", 0) == 0 && name != std::string(kSaveName) + ".tmp") {
            kept = std::filesystem::exists(dir_.file(name) / "inside");
        }
    }
    EXPECT_TRUE(kept);
}

TEST_F(SaveFileTest, NoFileLeavesAnAllZeroRecord) {
    app().m_lUserMoney = 99;
    EXPECT_EQ(app().Load(), 0);
    EXPECT_EQ(RecordBytes(app()), std::vector<unsigned char>(2856, 0));
    EXPECT_EQ(app().m_lUserMoney, 0);
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(SaveFileTest, InterruptedSaveLeavesTheOldFileIntact) {
    app().m_lUserMoney = 1111;
    app().Save();
    const std::vector<unsigned char> old = ReadBytes(dir_.file(kSaveName));

    // These faults stop the write at three points before the new file takes the old one's place:
    // no temporary file, a partly written one, and one that is never renamed.
    for (Fault fault : {Fault::OpenTemp, Fault::ShortWrite, Fault::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The fault lasts until the end of this pass. Load runs under it too, which is fine
        // because reading the healthy file needs none of the failing steps.
        ScopedFault inject(fault);
        app().m_lUserMoney = 2222;
        EXPECT_EQ(app().Save(), 1) << "a failed write is not reported";
        EXPECT_EQ(ReadBytes(dir_.file(kSaveName)), old);
        auto loaded = AppManagerTestPeer::Make();
        ASSERT_EQ(loaded->Load(), 1);
        EXPECT_EQ(loaded->m_lUserMoney, 1111);
        EXPECT_EQ(app().m_lUserMoney, 2222) << "memory stays authoritative";
    }

    // The next save without a fault goes through.
    app().Save();
    auto loaded = AppManagerTestPeer::Make();
    ASSERT_EQ(loaded->Load(), 1);
    EXPECT_EQ(loaded->m_lUserMoney, 2222);
}

TEST_F(SaveFileTest, DamagedFlagBytesAndUidLoadAsValidValues) {
    std::vector<unsigned char> raw = NewProfileBytes();
    // Neither 7 nor 0x80 is a valid bool. Both must load as true, and the byte itself must become
    // 1, so that reading the field is well defined.
    raw[offsetof(S_SAVE_DATA, m_bBGM)] = 7;
    raw[offsetof(S_SAVE_DATA, m_bVibrate)] = 0x80;
    // Fills all 40 bytes and leaves no terminator. After loading, strlen must stop at 39, because
    // the last byte has been made the terminator.
    for (std::size_t i = 0; i < 40; ++i) raw[offsetof(S_SAVE_DATA, m_sUID) + i] = 'x';
    WriteBytes(dir_.file(kSaveName), Scrambled(raw));

    ASSERT_EQ(app().Load(), 1);
    EXPECT_TRUE(app().m_bBGM);
    EXPECT_TRUE(app().m_bVibrate);
    const auto bytes = RecordBytes(app());
    EXPECT_EQ(bytes[offsetof(S_SAVE_DATA, m_bBGM)], 1);
    EXPECT_EQ(std::strlen(app().m_sUID), 39u);
    EXPECT_EQ(ReadBytes(dir_.file(std::string(kSaveName) + ".damaged")), Scrambled(raw))
        << "the original is kept";
}

TEST_F(SaveFileTest, FileImplausibleBothWaysLoadsRawAndIsKept) {
    std::vector<unsigned char> raw = NewProfileBytes();
    // Level below -1000 as written; read scrambled it is implausible too.
    const std::int32_t level = -5000;
    // memcpy writes the level into the byte buffer without treating the buffer as an int32_t,
    // which avoids alignment and aliasing trouble.
    std::memcpy(&raw[offsetof(S_SAVE_DATA, m_iUserLevel)], &level, 4);
    WriteBytes(dir_.file(kSaveName), raw);

    ASSERT_EQ(app().Load(), 1);
    EXPECT_EQ(RecordBytes(app()), raw);
    // Saving replaces the file at its own path, so the original bytes now survive only in the copy
    // that Load made.
    app().Save();
    EXPECT_EQ(ReadBytes(dir_.file(std::string(kSaveName) + ".damaged")), raw);
}

TEST_F(SaveFileTest, HealthyFilesAreNotCopiedAside) {
    // One scrambled and one raw file are loaded in turn. Both are normal inputs, so neither may
    // leave a .damaged copy behind.
    FillPattern(app(), 3);
    app().Save();
    app().Load();
    WriteBytes(dir_.file(kSaveName), NewProfileBytes());
    app().Load();
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{kSaveName});
}

TEST_F(SaveFileTest, PlausibilityCheckIsASignedComparisonAtMinus1000) {
    struct Case {
        std::int32_t speed, level;
        bool ok;
    };
    // Both values must be at least -1000, the limit itself included. Compared as unsigned, -1000
    // would be a huge number and even the speed 0 of the first case would fall below it.
    for (const Case& c : {Case{0, 1, true}, Case{-1000, -1000, true}, Case{-1001, 5, false},
                          Case{3, -1001, false}, Case{INT32_MIN, INT32_MAX, false}}) {
        app().m_iGameSpeed = c.speed;
        app().m_iUserLevel = c.level;
        EXPECT_EQ(app().check_save_file(), c.ok) << c.speed << " " << c.level;
    }
}

TEST_F(SaveFileTest, GameSaveSetsTheRoundFlagAndSaves) {
    app().roundInProgress = 1;
    EXPECT_EQ(app().Game_Save(0), 1);
    EXPECT_EQ(app().roundInProgress, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.file(kSaveName)));
}

using VexoFileTest = ProfileTest;

TEST_F(VexoFileTest, LoadFileNeedsBothOutputsAndClearsThem) {
    WriteBytes(dir_.file("a.bin"), {9, 8, 7});
    // A size that LoadFile would not produce here shows whether it was written: with one output
    // missing the call must leave the other alone.
    std::size_t size = 55;
    VexoUtil::LoadFile("a.bin", nullptr, &size);
    EXPECT_EQ(size, 55u);

    // The buffer starts out filled, so the null check below shows that a missing file releases the
    // old contents and does not leave them to be taken for the file's.
    std::unique_ptr<unsigned char[]> buf(new unsigned char[1]);
    VexoUtil::LoadFile("missing.bin", &buf, &size);
    EXPECT_EQ(buf, nullptr);
    EXPECT_EQ(size, 0u);

    VexoUtil::LoadFile("a.bin", &buf, &size);
    ASSERT_NE(buf, nullptr);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(buf[2], 7);
}

TEST_F(VexoFileTest, SaveFileRefusesNothingToWriteAndReportsFailure) {
    const unsigned char data[2] = {1, 2};
    EXPECT_FALSE(VexoUtil::SaveFile("x.bin", nullptr, 2));
    EXPECT_FALSE(VexoUtil::SaveFile("x.bin", data, 0));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("x.bin")));
    EXPECT_TRUE(VexoUtil::SaveFile("x.bin", data, 2));
    EXPECT_EQ(ReadBytes(dir_.file("x.bin")), (std::vector<unsigned char>{1, 2}));
    // The parent directory does not exist, and SaveFile must return false without creating it.
    EXPECT_FALSE(VexoUtil::SaveFile("no/such/dir/x.bin", data, 2));
}

TEST(SimpleEncrypt, IsARepeatingFourByteXorThatUndoesItself) {
    // Zeros turn into the key bytes themselves, which makes the repeat visible: byte 4 equals byte
    // 0, byte 8 equals byte 4. Nine bytes also cover a length that is not a multiple of four.
    std::vector<unsigned char> zero(9, 0);
    std::vector<unsigned char> s = zero;
    VexoUtil::SimpleEncrypt(s.data(), s.size());
    EXPECT_NE(s, zero);
    for (std::size_t i = 4; i < s.size(); ++i) EXPECT_EQ(s[i], s[i - 4]);
    VexoUtil::SimpleEncrypt(s.data(), s.size());
    EXPECT_EQ(s, zero);
}

}  // namespace
}  // namespace profile_test

// The computer's strength kept in the record's byte at 0xaf3.

#include <filesystem>
#include <string>

#include "profile_test_support.h"

namespace profile_test {
namespace {

// Builds a save file without calling Save: the record's raw bytes are scrambled in place, so a
// test can put a strength on disk that no menu choice would give.
std::vector<unsigned char> ScrambledRecord(const AppManager& app) {
    std::vector<unsigned char> file = RecordBytes(app);
    VexoUtil::SimpleEncrypt(file.data(), file.size());
    return file;
}

using AiStrengthOptionTest = ProfileTest;

TEST_F(AiStrengthOptionTest, KeptThroughSaveAndLoad) {
    for (std::uint8_t strength : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
        // Each strength gets a fresh directory, so a file left by the previous value cannot
        // satisfy the checks below.
        TempWritableDir dir;
        auto writer = AppManagerTestPeer::Make();
        writer->m_iUserLevel = 1;
        writer->m_cAiStrength = strength;
        ASSERT_EQ(writer->Save(), 1);
        const std::vector<unsigned char> file = ReadBytes(dir.file(kSaveName));
        ASSERT_EQ(file.size(), 2856u);
        std::vector<unsigned char> plain = file;
        // The call that scrambles a record also restores it, so running it over the saved bytes
        // gives the plain record. The size is asserted first because the index 0xaf3 (2803) must
        // lie inside the 2856 bytes.
        VexoUtil::SimpleEncrypt(plain.data(), plain.size());
        EXPECT_EQ(plain[0xaf3], strength) << "the byte at 0xaf3 holds it";

        auto reader = AppManagerTestPeer::Make();
        ASSERT_EQ(reader->Load(), 1);
        EXPECT_EQ(reader->m_cAiStrength, strength);
        EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(kSaveName) + ".damaged")));
        // Saved again as loaded.
        ASSERT_EQ(reader->Save(), 1);
        // Comparing whole files shows that loading a valid strength changes nothing else in the
        // record either.
        EXPECT_EQ(ReadBytes(dir.file(kSaveName)), file);
    }
}

TEST_F(AiStrengthOptionTest, OutOfRangeIsRepairedToGentleAndTheFileKeptAside) {
    // 3 is the first value past the valid 0 to 2. 128 and 255 would turn negative if the byte were
    // read as signed, and would then pass a check of the upper bound alone.
    for (int stored : {3, 7, 128, 255}) {
        SCOPED_TRACE(stored);
        TempWritableDir dir;
        auto writer = AppManagerTestPeer::Make();
        writer->m_lUserMoney = 777;
        writer->m_iGameSpeed = 2;
        writer->m_cAiStrength = static_cast<std::uint8_t>(stored);
        const std::vector<unsigned char> file = ScrambledRecord(*writer);
        WriteBytes(dir.file(kSaveName), file);

        auto app = AppManagerTestPeer::Make();
        ASSERT_EQ(app->Load(), 1);
        EXPECT_EQ(app->m_cAiStrength, 0);
        EXPECT_EQ(app->m_iGameSpeed, 2) << "the other options are kept";
        EXPECT_EQ(app->m_lUserMoney, 777) << "the rest of the record is kept";
        // The copy must equal the file as it was before the repair, still scrambled and with the
        // bad strength in it.
        EXPECT_EQ(ReadBytes(dir.file(std::string(kSaveName) + ".damaged")), file);
    }
}

// A record written before the strength existed has 0 in its reserved byte.
TEST_F(AiStrengthOptionTest, AnOlderRecordPlaysAgainstTheGentleComputer) {
    TempWritableDir dir;
    auto writer = AppManagerTestPeer::Make();
    writer->m_lUserMoney = 4321;
    std::vector<unsigned char> bytes = RecordBytes(*writer);
    ASSERT_EQ(bytes[0xaf3], 0);
    VexoUtil::SimpleEncrypt(bytes.data(), bytes.size());
    WriteBytes(dir.file(kSaveName), bytes);

    auto app = AppManagerTestPeer::Make();
    app->m_cAiStrength = 2;  // whatever was there before the load
    ASSERT_EQ(app->Load(), 1);
    EXPECT_EQ(app->m_cAiStrength, 0);
    EXPECT_EQ(app->m_lUserMoney, 4321);
    // Zero is a valid strength, so an older record needs no repair and leaves no copy.
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(kSaveName) + ".damaged")));
}

}  // namespace
}  // namespace profile_test

/*
 * Checks how a profile is taken over from a text of "_key=value" lines. OnPrevSave gets a code and
 * a text: code 0 makes a new profile, while the other codes used here add the text to
 * prevSaveText, turn its entries into fields and save the record. Several tests then load that
 * record into a second manager to see what reached the file. FindIdx and ReadString are also tried
 * alone, and the last test covers the number reading beneath the conversions.
 */
#include <chrono>
#include <cstring>

#include "profile/decimal_reading.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

using ImportTest = ProfileTest;

// Builds one complete entry: Entry("m_i승리", "5") gives "_m_i승리=5" and a newline. The underscore
// and the equals sign bound the key, and the newline bounds the value; an entry lacking the
// newline counts as missing.
std::string Entry(const std::string& key, const std::string& value) {
    return "_" + key + "=" + value + "\n";
}

TEST_F(ImportTest, ATextLongerThanAnyRealOneIsRefusedWholeAndANewProfileStarts) {
    const std::string entries = Entry("m_i유저레벨", "7") + Entry("m_l유저머니", "55000");
    std::string atLimit = entries;
    // The padding brings the text to exactly the limit, so the single "x" added further down is
    // the byte that goes over it. The entries stand in front, so a partial import of the longer
    // text would show as level 7.
    atLimit.resize(AppManager::kPrevSaveTextLimit, 'x');
    {
        auto b = AppManagerTestPeer::Make();
        b->OnPrevSave(1, atLimit);
        EXPECT_EQ(b->m_iUserLevel, 7) << "a text at the limit is taken";
    }
    // The refusal is reported on stderr, so the capture has to start before the call and end right
    // after it.
    testing::internal::CaptureStderr();
    app().OnPrevSave(1, atLimit + "x");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothing of it is imported"), std::string::npos) << err;
    EXPECT_EQ(app().m_iUserLevel, 1);
    EXPECT_EQ(app().m_lUserMoney, 10000) << "a new profile";
    EXPECT_TRUE(app().prevSaveText.empty());
    // Loading into a second manager shows that the new profile was written to the file and not
    // just set in memory.
    auto saved = AppManagerTestPeer::Make();
    ASSERT_EQ(saved->Load(), 1);
    EXPECT_EQ(saved->m_iUserLevel, 1);
}

// Texts shaped to make a search per key slow: the import reads them in one
// pass, so 8 MB of any of them take a fraction of a second.
TEST_F(ImportTest, TheImportCostsTheSameForAnyTextOfALength) {
    constexpr std::size_t kSize = 8u << 20;
    for (const std::string& unit :
         {std::string("_"), std::string("="), std::string("_m_i"), std::string("_m_i승리"),
          std::string("_m_i승리=1"), std::string("_=\n")}) {
        SCOPED_TRACE(unit);
        std::string text;
        text.reserve(kSize + unit.size());
        while (text.size() < kSize) text += unit;
        auto b = AppManagerTestPeer::Make();
        // The text is put in place directly and setPrevSaveData called alone, so the time measured
        // is that of the import without the save. Most fillers contain no newline, so the last key
        // stands in the middle of one huge line and must be found there too.
        b->prevSaveText = text + Entry("m_i패배", "3");
        const auto started = std::chrono::steady_clock::now();
        b->setPrevSaveData();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(b->m_iLose, 3) << "a key after the filler is still found";
    }
}

TEST_F(ImportTest, CodeZeroMakesANewProfileAndSavesIt) {
    app().appInfo.strings[2] = "31";
    app().appVersion = 31;
    EXPECT_EQ(app().OnPrevSave(0, ""), 1);
    EXPECT_EQ(app().m_lUserMoney, 10000);
    EXPECT_EQ(app().m_lComMoney, 10000);
    EXPECT_EQ(app().m_lUserLevelMoney, 10000);
    EXPECT_EQ(app().m_lPointStake, 100);
    EXPECT_EQ(app().m_iUserLevel, 1);
    EXPECT_EQ(app().m_lBestUserMoney, 1000);
    EXPECT_EQ(app().m_iBgSetting, 0);
    EXPECT_EQ(app().m_iSaveVer, 31);
    EXPECT_TRUE(app().m_bBGM);
    EXPECT_TRUE(app().m_bSound);
    EXPECT_TRUE(app().m_bMessageAlarm);
    EXPECT_FALSE(app().m_bVibrate);
    EXPECT_EQ(app().m_iWin, 0);
    EXPECT_EQ(app().getIntValue(1), 1);

    auto saved = AppManagerTestPeer::Make();
    ASSERT_EQ(saved->Load(), 1);
    // Comparing the whole records also covers the fields that are not checked by name above.
    EXPECT_EQ(RecordBytes(*saved), RecordBytes(app()));
}

TEST_F(ImportTest, EveryKeyReachesItsField) {
    // This beginning has no underscore and belongs to no entry; the import has to pass over it.
    std::string text = "PrefsOfTheOldStore:";
    text += Entry("m_sUID", "user-7");
    text += Entry("m_iSaveVer", "12");
    text += Entry("m_bMessageAlarm", "1");
    text += Entry("m_bSound", "1");
    text += Entry("m_bBGM", "0");
    text += Entry("m_bVibrate", "1");
    text += Entry("m_bReview", "1");
    text += Entry("m_iGameSpeed", "1");
    text += Entry("m_i유저레벨", "9");
    text += Entry("m_i점당판돈", "200");
    text += Entry("m_l유저머니", "123456789012");
    text += Entry("m_l컴머니", "90000");
    text += Entry("m_l유저레벨머니", "80000");
    text += Entry("m_i총게임수", "500");
    text += Entry("m_l총플레이타임", "3600500");
    const char* intKeys[] = {
        "m_i승리",     "m_i패배",     "m_i레벨게임수", "m_i레벨승리", "m_i레벨패배", "m_i연승",   "m_i연패",
        "m_i최다연승", "m_i상대파산", "m_i유저파산",   "m_i고",       "m_i스톱",     "m_i밀기",   "m_i총통",
        "m_i나가리",   "m_i오광",     "m_i사광",       "m_i삼광",     "m_i비광",     "m_i고도리", "m_i홍단",
        "m_i청단",     "m_i초단",     "m_i쪽",         "m_i뻑",       "m_i자뻑",     "m_i따닥",   "m_i싹쓸",
        "m_i광박",     "m_i고박",     "m_i멍박",       "m_i피박"};
    // Each counter gets its own number, 1000 to 1031, so two keys that end up in each other's
    // field are noticed.
    int v = 1000;
    for (const char* k : intKeys) text += Entry(k, std::to_string(v++));
    const char* moneyKeys[] = {"m_l획득금액",     "m_l누적획득금액", "m_l누적잃은금액",
                               "m_l최고획득금액", "m_l최고획득점수", "m_l최고유저머니"};
    // These amounts do not fit in 32 bits, so a money field read through a 32-bit number would
    // come out wrong.
    std::int64_t m = 5000000000LL;
    for (const char* k : moneyKeys) text += Entry(k, std::to_string(m++));
    text += Entry("m_i배경설정", "2");
    text += Entry("m_i출석날짜", "20240301");
    text += Entry("m_i출석횟수", "4");
    // Months in the keys count from 0, and the row is the year minus 2016: m_arr2016[0] holds
    // 201600 and lands in [0][0], m_arr2021[11] holds 202111 and lands in [5][11].
    for (int y = 2016; y <= 2021; ++y)
        for (int mo = 0; mo < 12; ++mo)
            text += Entry("m_arr" + std::to_string(y) + "[" + std::to_string(mo) + "]",
                          std::to_string(y * 100 + mo));

    // Set to true first, so that the false checked below must come from the import and not from
    // the starting value.
    app().m_bVibrate = true;
    app().OnPrevSave(1, text);

    EXPECT_STREQ(app().m_sUID, "user-7");
    EXPECT_TRUE(app().m_bMessageAlarm);
    EXPECT_TRUE(app().m_bSound);
    EXPECT_FALSE(app().m_bBGM);
    EXPECT_FALSE(app().m_bVibrate) << "vibration always starts off";
    EXPECT_TRUE(app().m_bReview);
    // The speed is stored as 4 minus the value in the text, here 4 - 1 = 3.
    EXPECT_EQ(app().m_iGameSpeed, 3);
    EXPECT_EQ(app().m_iUserLevel, 9);
    EXPECT_EQ(app().m_lPointStake, 200);
    EXPECT_EQ(app().m_lUserMoney, 123456789012LL);
    EXPECT_EQ(app().m_lComMoney, 90000);
    EXPECT_EQ(app().m_lUserLevelMoney, 80000);
    EXPECT_EQ(app().m_iTotalGames, 500);
    EXPECT_EQ(app().m_lTotalPlayTime, 3600) << "milliseconds become seconds";
    // The counters in the earlier edition's order map onto the index view.
    const int statIndex[] = {7,  8,  9,  10, 11, 12, 13, 14, 16, 15, 17, 18, 19, 20, 21, 22,
                             23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(app().m_iStat(statIndex[i]), 1000 + i) << intKeys[i];
    EXPECT_EQ(app().m_iComBankrupt, 1008);
    EXPECT_EQ(app().m_iUserBankrupt, 1009);
    EXPECT_EQ(app().m_iJunkBak, 1031);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(app().m_lStat(i), 5000000000LL + i) << moneyKeys[i];
    EXPECT_EQ(app().m_iBgSetting, 2);
    EXPECT_EQ(app().m_iAttendDate, 20240301);
    EXPECT_EQ(app().m_iAttendCount, 4);
    EXPECT_EQ(app().m_lMonthIncome[0][0], 201600);
    EXPECT_EQ(app().m_lMonthIncome[5][11], 202111);
    // Rows 6 to 15 stand for 2022 to 2031, for which the text has no keys.
    for (int row = 6; row < 16; ++row)
        for (int mo = 0; mo < 12; ++mo) EXPECT_EQ(app().m_lMonthIncome[row][mo], 0);

    auto saved = AppManagerTestPeer::Make();
    ASSERT_EQ(saved->Load(), 1);
    EXPECT_EQ(saved->m_lUserMoney, 123456789012LL);
}

TEST_F(ImportTest, ValueConversions) {
    struct Case {
        const char* key;
        const char* value;
        // Reads the field under test as a 64-bit number, so that one table can hold switches,
        // 32-bit and 64-bit fields.
        std::function<std::int64_t(const AppManager&)> field;
        std::int64_t want;
    };
    const auto speed = [](const AppManager& a) { return a.m_iGameSpeed; };
    // 3 becomes 0 and 2 stays 2, while the other values tried, even one that is no number, become
    // 1.
    const auto bg = [](const AppManager& a) { return a.m_iBgSetting; };
    // The value is read as a number and only 1 switches the sound on: "01" does, "2" does not, and
    // "true" has no digits and reads as 0.
    const auto sound = [](const AppManager& a) { return a.m_bSound ? 1 : 0; };
    // Reading takes an optional sign and then digits up to the first other character, so "12abc"
    // gives 12. A leading space already ends it, giving 0. Numbers too large for the field stop at
    // its bounds.
    const auto level = [](const AppManager& a) { return a.m_iUserLevel; };
    const auto money = [](const AppManager& a) { return a.m_lUserMoney; };
    // Milliseconds are divided by 1000 and the rest dropped, so 999 gives 0. A number that is too
    // long first stops at INT64_MAX and is divided after that.
    const auto play = [](const AppManager& a) { return a.m_lTotalPlayTime; };
    // The stake stops at the 32-bit bound although it is compared here as a 64-bit number.
    const auto stake = [](const AppManager& a) { return a.m_lPointStake; };
    const Case cases[] = {
        {"m_iGameSpeed", "1", speed, 3},
        {"m_iGameSpeed", "4", speed, 0},
        {"m_iGameSpeed", "-2147483648", speed, INT32_MAX},  // 4 - value stays in range
        {"m_i배경설정", "3", bg, 0},
        {"m_i배경설정", "2", bg, 2},
        {"m_i배경설정", "1", bg, 1},
        {"m_i배경설정", "7", bg, 1},
        {"m_i배경설정", "x", bg, 1},
        {"m_bSound", "1", sound, 1},
        {"m_bSound", "2", sound, 0},
        {"m_bSound", "01", sound, 1},
        {"m_bSound", "true", sound, 0},
        {"m_i유저레벨", "12abc", level, 12},
        {"m_i유저레벨", "-5", level, -5},
        {"m_i유저레벨", "+7", level, 7},
        {"m_i유저레벨", "abc", level, 0},
        {"m_i유저레벨", " 5", level, 0},
        {"m_i유저레벨", "99999999999999999999999", level, INT32_MAX},
        {"m_i유저레벨", "-99999999999999999999999", level, INT32_MIN},
        {"m_l유저머니", "9223372036854775807", money, AppManager::kMoneyLimit},
        {"m_l유저머니", "99999999999999999999999999", money, AppManager::kMoneyLimit},
        {"m_l유저머니", "-42", money, -42},
        {"m_l총플레이타임", "3600500", play, 3600},
        {"m_l총플레이타임", "999", play, 0},
        {"m_l총플레이타임", "99999999999999999999", play, INT64_MAX / 1000},
        {"m_i점당판돈", "3000000000", stake, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Texts handed to the same manager are appended and the first entry of a key counts, so
        // each case needs a new manager; otherwise the second speed would still read the first
        // one.
        auto a = AppManagerTestPeer::Make();
        a->OnPrevSave(1, Entry(c.key, c.value));
        EXPECT_EQ(c.field(*a), c.want);
    }
}

TEST_F(ImportTest, KeysAreMatchedWholeNotAsPartsOfLongerKeys) {
    app().OnPrevSave(1, Entry("m_i레벨승리", "8") + Entry("m_i고도리", "4") + Entry("m_i레벨게임수", "2"));
    EXPECT_EQ(app().m_iLevelWin, 8);
    EXPECT_EQ(app().m_iWin, 0) << "\"m_i승리\" is not found inside \"m_i레벨승리\"";
    // m_i고 is the beginning of m_i고도리, so a key matches only when the equals sign follows it
    // directly.
    EXPECT_EQ(app().m_iGodori, 4);
    EXPECT_EQ(app().m_iGo, 0);
    EXPECT_EQ(app().m_iTotalGames, 0);

    auto b = AppManagerTestPeer::Make();
    b->OnPrevSave(1, Entry("m_i승리", "5") + Entry("m_i고", "3"));
    EXPECT_EQ(b->m_iWin, 5);
    EXPECT_EQ(b->m_iLevelWin, 0);
    EXPECT_EQ(b->m_iGo, 3);
    EXPECT_EQ(b->m_iGodori, 0);
}

TEST_F(ImportTest, AValueWithoutALineEndIsMissing) {
    app().m_iWin = 77;
    app().OnPrevSave(1, Entry("m_i패배", "3") + "_m_i승리=5");
    EXPECT_EQ(app().m_iLose, 3);
    EXPECT_EQ(app().m_iWin, 77) << "left as it was";
    EXPECT_EQ(AppManager::ReadString("_a=5", "a"), "");
    EXPECT_EQ(AppManager::ReadString("_a=5\n", "a"), "5");
    // An empty value and a missing one both come back as an empty string, so the result of
    // ReadString alone does not tell them apart.
    EXPECT_EQ(AppManager::ReadString("_a=\n_b=1\n", "a"), "");
}

TEST_F(ImportTest, FindIdxGivesTheFirstOccurrence) {
    // The index is that of the first character of the value, not of the key: "xx_a=" takes places
    // 0 to 4, so the 5 stands at place 5. Without the underscore in front there is no match and
    // the result is -1.
    EXPECT_EQ(AppManager::FindIdx("xx_a=5\n_a=6\n", "a"), 5);
    EXPECT_EQ(AppManager::FindIdx("a=5\n", "a"), -1);
    EXPECT_EQ(AppManager::FindIdx("", "a"), -1);
    EXPECT_EQ(AppManager::ReadString("_a=5\n_a=6\n", "a"), "5");
}

TEST_F(ImportTest, MissingMonthlyKeysStoreZero) {
    app().m_lMonthIncome[3][5] = 999;
    app().m_lMonthIncome[7][0] = 555;
    // Row 3 is 2019. Unlike the counters, which keep their value when their key is missing, the
    // monthly cells of 2016 to 2021 are overwritten with 0, so the 999 in month 5 goes while its
    // neighbours get 10 and 30.
    app().OnPrevSave(1, Entry("m_arr2019[4]", "10") + Entry("m_arr2019[6]", "30"));
    EXPECT_EQ(app().m_lMonthIncome[3][4], 10);
    EXPECT_EQ(app().m_lMonthIncome[3][5], 0);
    EXPECT_EQ(app().m_lMonthIncome[3][6], 30);
    EXPECT_EQ(app().m_lMonthIncome[7][0], 555) << "rows after 2021 are not touched";
}

TEST_F(ImportTest, LongUidIsCutTo39Bytes) {
    const std::string uid(60, 'u');
    app().OnPrevSave(1, Entry("m_sUID", uid));
    // 39 bytes remain, followed by the zero that ends the string.
    EXPECT_EQ(std::strlen(app().m_sUID), 39u);
    EXPECT_EQ(std::string(app().m_sUID), uid.substr(0, 39));
    app().OnPrevSave(1, "");  // appended: the first UID still counts
    EXPECT_EQ(std::strlen(app().m_sUID), 39u);
}

TEST_F(ImportTest, ALaterHandOverKeepsTheEarlierValuesOfItsKeys) {
    app().OnPrevSave(1, Entry("m_i승리", "5"));
    // The second text is added behind the first and the whole is read again. The earlier 5 is
    // found before the 9, while m_i패배 occurs only in the new part and gives 2.
    app().OnPrevSave(201, Entry("m_i승리", "9") + Entry("m_i패배", "2"));
    EXPECT_EQ(app().m_iWin, 5);
    EXPECT_EQ(app().m_iLose, 2);
}

TEST_F(ImportTest, StrangeTextsEndInASavedProfile) {
    // The texts include bytes that are not valid UTF-8: 0xFF and 0xFE, an encoded surrogate, and a
    // 0xC3 without its second byte. The string with a zero byte is given its length, since it
    // would otherwise end at that byte.
    const std::string texts[] = {
        "",
        "no entries at all",
        "_m_i승리",
        "=====\n\n\n",
        std::string("_m_i승리=1\0"
                    "2\n",
                    sizeof("_m_i승리=1\0"
                           "2\n") -
                        1),
        "\xff\xfe_m_i\xed\xa0\x80=3\n_m_i패배=\xc3\n",
        std::string(100000, '_'),
        "_m_sUID=" + std::string(5000, '\0') + "\n",
    };
    for (const std::string& t : texts) {
        // The file of the round before is removed, so the size checked below belongs to a file
        // written in this round.
        std::filesystem::remove(dir_.file(kSaveName));
        auto a = AppManagerTestPeer::Make();
        EXPECT_EQ(a->OnPrevSave(7, t), 1);
        // The record has the same size whatever the text held.
        EXPECT_EQ(ReadBytes(dir_.file(kSaveName)).size(), 2856u);
        EXPECT_LT(std::strlen(a->m_sUID), 40u);
        EXPECT_FALSE(a->m_bVibrate);
    }
}

TEST_F(ImportTest, ZeroByteInsideAValueEndsTheNumber) {
    // The literal is split after the zero because "\02" would be read as one octal escape. sizeof
    // also counts the closing zero, hence the - 1 below.
    const char raw[] =
        "_m_i승리=1\0"
        "2\n";
    app().OnPrevSave(1, std::string(raw, sizeof(raw) - 1));
    // Reading stops at the zero byte, so the value is 1 and not 12.
    EXPECT_EQ(app().m_iWin, 1);
}

TEST(DecimalReading, SaturatesAtTheBoundsOfItsType) {
    using DecimalReading::ReadInt32;
    using DecimalReading::ReadInt64;
    EXPECT_EQ(ReadInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ReadInt64("9223372036854775808"), INT64_MAX);
    // The lowest value has no positive counterpart in 64 bits, so it has to be reached without
    // first building 9223372036854775808 as a positive number.
    EXPECT_EQ(ReadInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ReadInt64("-9223372036854775809"), INT64_MIN);
    // A sign with no digit directly after it gives 0.
    EXPECT_EQ(ReadInt64("-"), 0);
    EXPECT_EQ(ReadInt64("--1"), 0);
    EXPECT_EQ(ReadInt64("007"), 7);
    EXPECT_EQ(ReadInt32("2147483648"), INT32_MAX);
    EXPECT_EQ(ReadInt32("-2147483649"), INT32_MIN);
    EXPECT_EQ(ReadInt32("-2147483648"), INT32_MIN);
}

}  // namespace
}  // namespace profile_test

/*
 * Checks the numbered queries of the manager: getIntValue answers 0 with the message alarm, 1 with
 * the user level and 2 with a multiplier worked out from pushCount. The tests change the state
 * directly or through set_lv_up, Save and Load, then ask again. The last test asks from a second
 * thread while the main thread writes, so an answer has to be a whole value at any moment.
 */
#include <thread>

#include "profile_test_support.h"

namespace profile_test {
namespace {

using HostQueryTest = ProfileTest;

TEST_F(HostQueryTest, IntQueriesFollowTheSavedProfile) {
    app().m_bMessageAlarm = true;
    app().m_iUserLevel = 12;
    app().Save();
    EXPECT_EQ(app().getIntValue(0), 1);
    EXPECT_EQ(app().getIntValue(1), 12);
    EXPECT_EQ(app().getIntValue(3), 0);
    EXPECT_EQ(app().getIntValue(-1), 0);

    app().m_bMessageAlarm = false;
    app().Save();
    EXPECT_EQ(app().getIntValue(0), 0);
}

TEST_F(HostQueryTest, LevelQueryFollowsALevelUpAndALoad) {
    app().m_iUserLevel = 4;
    app().set_lv_up();
    EXPECT_EQ(app().getIntValue(1), 5);
    app().Save();
    auto loaded = AppManagerTestPeer::Make();
    // A manager that has not loaded answers 0, so the 5 below comes from the saved record.
    EXPECT_EQ(loaded->getIntValue(1), 0);
    loaded->Load();
    EXPECT_EQ(loaded->getIntValue(1), 5);
}

TEST_F(HostQueryTest, PushMultiplierIsTwoToThePushCountPlusOneIn32Bits) {
    struct Case {
        std::int32_t pushes;
        std::int32_t value;
    };
    // 11 pushes give 2^12 = 4096. 30 pushes give 2^31, which reads as INT32_MIN, and from 31 on
    // the single bit has left the 32 bits, so 0 remains.
    for (const Case& c : {Case{-1, 1}, Case{0, 2}, Case{1, 4}, Case{11, 4096}, Case{29, 1 << 30},
                          Case{30, INT32_MIN}, Case{31, 0}, Case{INT32_MAX, 0}}) {
        app().pushCount = c.pushes;
        EXPECT_EQ(app().getIntValue(2), c.value) << c.pushes;
    }
}

TEST_F(HostQueryTest, Int64QueryGivesTheClockOnlyFor1001AndStringsAreEmpty) {
    WallClock::ScopedPin pin(At(2024, 3, 15, 9, 30));
    EXPECT_EQ(app().getInt64Value(1001), At(2024, 3, 15, 9, 30));
    EXPECT_EQ(app().getInt64Value(1000), 0);
    EXPECT_EQ(app().getStringValue(0), "");
    EXPECT_EQ(app().getStringValue(1001), "");
}

TEST_F(HostQueryTest, QueriesFromAnotherThreadSeeWholeValuesWhileTheMainThreadWrites) {
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread host([&] {
        while (!stop.load()) {
            const std::int32_t level = app().getIntValue(1);
            const std::int32_t push = app().getIntValue(2);
            if (level < 0 || level > 200) bad.fetch_add(1);
            // A power of two has a single bit set, so push & (push - 1) is 0 for it.
            if (push != 1 && (push & (push - 1)) != 0) bad.fetch_add(1);
            app().getInt64Value(1001);
        }
    });
    for (int i = 0; i < 100; ++i) {
        app().set_lv_up();
        app().pushCount = i % 9;
    }
    // The loop in the other thread ends only on this flag, so it must be set before join.
    stop = true;
    host.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(app().getIntValue(1), 100);
}

}  // namespace
}  // namespace profile_test

/*
 * Pins the wall clock to chosen moments and checks what the profile derives from them: dates,
 * attendance streaks, the background, the ranking period, the daily cursor and the play timer.
 * Most tests set the clock first, then the stored fields, then call one method and read back both
 * its result and the fields it changed. Day logic is tested close to midnight and at month and
 * year ends, because it must follow the calendar date and not the hours elapsed. Several tests
 * repeat this beyond 2038, where a 32-bit count of seconds would overflow.
 */
#include <limits>

#include "profile_test_support.h"

namespace profile_test {
namespace {

using CalendarTest = ProfileTest;

TEST_F(CalendarTest, CurrentDayIsTheLocalDateAsADecimalNumber) {
    // The number is year * 10000 + month * 100 + day, so 15 March 2024 gives 20240315. The
    // argument shifts the date by whole days.
    WallClock::Pin(At(2024, 3, 15, 0, 0, 1));
    EXPECT_EQ(app().GetCurrentDayInt(0), 20240315);
    EXPECT_EQ(app().GetCurrentDayInt(-1), 20240314);
    WallClock::Pin(At(2024, 1, 1, 12));
    // The shift has to happen on the calendar before the number is formed: 20240101 - 1 would give
    // 20240100, which is no date.
    EXPECT_EQ(app().GetCurrentDayInt(-1), 20231231);
    WallClock::Pin(At(2024, 2, 28, 12));
    EXPECT_EQ(app().GetCurrentDayInt(1), 20240229);
}

TEST_F(CalendarTest, FirstAttendanceCountsDayOne) {
    WallClock::Pin(At(2024, 5, 1, 9));
    EXPECT_TRUE(app().check_daily());
    EXPECT_EQ(app().m_iAttendCount, 1);
    EXPECT_EQ(app().m_iAttendDate, 20240501);
    EXPECT_EQ(app().attendBonus, 1);
}

TEST_F(CalendarTest, SecondVisitOnTheSameDayCountsNothingButRederivesTheBonus) {
    WallClock::Pin(At(2024, 5, 1, 9));
    app().m_iAttendDate = 20240501;
    // The stored bonus of 1 disagrees with a count of 5. The call returns false and leaves the
    // count alone, yet still sets the bonus from the count.
    app().m_iAttendCount = 5;
    app().attendBonus = 1;
    EXPECT_FALSE(app().check_daily());
    EXPECT_EQ(app().m_iAttendCount, 5);
    EXPECT_EQ(app().attendBonus, 5);
}

TEST_F(CalendarTest, EightConsecutiveDaysAcrossAMonthEnd) {
    // Indexed by the streak count less one: days three and four both give 3, and the eighth day
    // shows that the bonus stays at 10 instead of starting over.
    const int wantBonus[] = {1, 2, 3, 3, 5, 7, 10, 10};
    // The visits alternate between 00:01 and 23:59, so the gaps alternate between almost 48 hours
    // and two minutes, and each still counts as one day. The day passed to At runs past the end of
    // February and is carried over: 26 + 7 = 33 becomes 4 March.
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE(day);
        // 2024-02-26 .. 2024-03-04, through the leap day; late at night and early in the morning.
        WallClock::Pin(At(2024, 2, 26 + day, day % 2 ? 23 : 0, day % 2 ? 59 : 1));
        EXPECT_TRUE(app().check_daily());
        EXPECT_EQ(app().m_iAttendCount, day + 1);
        EXPECT_EQ(app().attendBonus, wantBonus[day]);
    }
    EXPECT_EQ(app().m_iAttendDate, 20240304);
}

TEST_F(CalendarTest, AMissedDayOrAClockSetBackRestartsTheStreak) {
    struct Case {
        std::int32_t lastDate;
        const char* why;
    };
    // Today is 10 May 2024, so only 20240509 would continue the streak. The second case has that
    // month and day in another year, which shows that the year is compared too.
    for (const Case& c :
         {Case{20240508, "one day missed"}, Case{20230509, "a year ago"}, Case{20240511, "clock set back"}}) {
        SCOPED_TRACE(c.why);
        WallClock::Pin(At(2024, 5, 10, 12));
        app().m_iAttendDate = c.lastDate;
        // Had the streak gone on, the count would be 7 and the bonus 10, so the expected 1 and 1
        // can only come from a restart.
        app().m_iAttendCount = 6;
        EXPECT_TRUE(app().check_daily());
        EXPECT_EQ(app().m_iAttendCount, 1);
        EXPECT_EQ(app().attendBonus, 1);
        EXPECT_EQ(app().m_iAttendDate, 20240510);
    }
}

// The new count and date live only in memory after check_daily; a caller has to save them, or they
// are lost when the process ends.
TEST_F(CalendarTest, AttendanceDoesNotSave) {
    WallClock::Pin(At(2024, 5, 10, 12));
    app().check_daily();
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(CalendarTest, BackgroundFollowsTheHourUnlessFixed) {
    struct Case {
        int hour, minute, want;
    };
    // Background 1 runs from 7:00 through 18:59 and background 2 covers the rest; the cases sit on
    // both sides of each switch. Setting 0 follows the hour, while 1 and 2 are returned as they
    // are.
    for (const Case& c : {Case{6, 59, 2}, Case{7, 0, 1}, Case{18, 59, 1}, Case{19, 0, 2}, Case{0, 0, 2},
                          Case{23, 59, 2}, Case{12, 0, 1}}) {
        WallClock::Pin(At(2024, 7, 1, c.hour, c.minute, 30));
        app().m_iBgSetting = 0;
        EXPECT_EQ(app().get_bg_num(), c.want) << c.hour << ":" << c.minute;
        app().m_iBgSetting = 2;
        EXPECT_EQ(app().get_bg_num(), 2);
        app().m_iBgSetting = 1;
        EXPECT_EQ(app().get_bg_num(), 1);
    }
}

TEST_F(CalendarTest, RankingPeriodEndsAtMidnightOfTheNextMonthsFirstDay) {
    // In the last second of the year the period's end must carry into 2025 while rankYear stays
    // 2024. rankMonth counts from zero, so December is 11.
    WallClock::Pin(At(2024, 12, 31, 23, 59, 59));
    app().init_rank_time();
    EXPECT_EQ(app().rankYear, 2024);
    EXPECT_EQ(app().rankMonth, 11);
    EXPECT_EQ(app().rankEndTime, At(2025, 1, 1, 0, 0, 0));

    // The first second of March already belongs to March: a period includes its start and excludes
    // its end.
    WallClock::Pin(At(2024, 3, 1, 0, 0, 0));
    app().init_rank_time();
    EXPECT_EQ(app().rankMonth, 2);
    EXPECT_EQ(app().rankEndTime, At(2024, 4, 1, 0, 0, 0));
}

// The income table has 16 rows: 2016..2031, so the years after 2024 (today's
// among them) have their row too; nothing outside the table is addressed.
TEST_F(CalendarTest, EveryYearOfTheIncomeTableHasARow) {
    // An argument of -1 means the current rankYear, here 2020 - 2016 = row 4. Other years are
    // looked up directly, and those without a row give -1, which a caller must check before
    // indexing.
    app().rankYear = 2020;
    struct Case {
        int year, row;
    };
    for (const Case& c :
         {Case{2015, -1}, Case{2016, 0}, Case{2024, 8}, Case{2025, 9}, Case{2026, 10}, Case{2031, 15},
          Case{2032, -1}, Case{-1, 4}, Case{0, -1}, Case{std::numeric_limits<int>::max(), -1}}) {
        EXPECT_EQ(app().get_rank_year_index(c.year), c.row) << c.year;
    }
    app().rankYear = 2026;
    EXPECT_EQ(app().get_rank_year_index(-1), 10);
    // The current year goes through the same range check: 2026 gives row 10, but 2032 has no row.
    app().rankYear = 2032;
    EXPECT_EQ(app().get_rank_year_index(-1), -1);
}

TEST_F(CalendarTest, DailyCheckComparesMonthAndDayOnly) {
    const std::int64_t now = At(2024, 6, 15, 10);
    WallClock::Pin(now);
    struct Case {
        std::int64_t t;
        int want;
        const char* why;
    };
    // The result is 1 for yesterday, 0 for today, 2 for an earlier day and -1 for a later one. As
    // the year is left out, 15 June 2023 also gives 0 and 14 June 2023 gives 1.
    for (const Case& c :
         {Case{At(2024, 6, 14, 23), 1, "yesterday"}, Case{At(2024, 6, 15, 1), 0, "today"},
          Case{At(2023, 6, 15, 10), 0, "a year ago today"}, Case{At(2024, 6, 12, 10), 2, "past"},
          Case{At(2024, 6, 17, 10), -1, "future"}, Case{At(2023, 6, 14, 10), 1, "a year and a day"}}) {
        EXPECT_EQ(VexoUtil::getDailyChk(c.t), c.want) << c.why;
    }
    WallClock::Pin(At(2025, 1, 1, 0, 30));
    EXPECT_EQ(VexoUtil::getDailyChk(At(2024, 12, 31, 23)), 1) << "across the new year";
}

TEST_F(CalendarTest, CrossCursorTimeFromADamagedRecordStartsTheDayAfresh) {
    WallClock::Pin(At(2024, 6, 15, 10));
    EXPECT_EQ(VexoUtil::getDailyChk(std::numeric_limits<std::int64_t>::max()), -1);
    // A time too large to be a date is handled like any other day that is not today: the cursor 4
    // is dropped and the current time takes its place.
    app().m_lCrossSaveTime = std::numeric_limits<std::int64_t>::max();
    app().m_iCrossCursor = 4;
    EXPECT_EQ(app().get_cross_save_csr(), 0);
    EXPECT_EQ(app().m_lCrossSaveTime, At(2024, 6, 15, 10));
}

TEST_F(CalendarTest, CrossCursorHoldsForTheDayAndResetsOnTheNext) {
    WallClock::Pin(At(2024, 6, 15, 10));
    // The first read of a day also stamps the current time into the record, in memory only;
    // set_cross_save_csr is what writes the file.
    EXPECT_EQ(app().get_cross_save_csr(), 0);
    EXPECT_EQ(app().m_lCrossSaveTime, At(2024, 6, 15, 10));
    EXPECT_TRUE(dir_.Names().empty()) << "reading the cursor does not save";

    EXPECT_EQ(app().set_cross_save_csr(3), 1);
    EXPECT_EQ(app().m_iCrossCursor, 3);
    EXPECT_TRUE(std::filesystem::exists(dir_.file(kSaveName)));
    WallClock::Pin(At(2024, 6, 15, 22));
    EXPECT_EQ(app().get_cross_save_csr(), 3);

    app().set_cross_save_csr(-1);
    EXPECT_EQ(app().m_iCrossCursor, 3) << "a negative answer keeps the cursor";

    // Only ten hours after the last read, but on a new date, so both the cursor and its time are
    // renewed.
    WallClock::Pin(At(2024, 6, 16, 8));
    EXPECT_EQ(app().get_cross_save_csr(), 0);
    EXPECT_EQ(app().m_iCrossCursor, 0);
    EXPECT_EQ(app().m_lCrossSaveTime, At(2024, 6, 16, 8));
}

TEST_F(CalendarTest, PlayTimerRemovesPausesAndIgnoresRepeatedOnes) {
    WallClock::Pin(At(2024, 6, 15, 10));
    app().timerStart();
    WallClock::Advance(30'000);
    EXPECT_EQ(app().getTimerTime(), 30);

    app().timerPause();
    WallClock::Advance(50'000);
    // Were the pause time moved here, the reading below would be 80 seconds instead of 30.
    app().timerPause();  // a second pause does not move the pause time
    WallClock::Advance(50'000);
    EXPECT_EQ(app().getTimerTime(), 30) << "paused";
    app().timerResume();
    EXPECT_TRUE(app().timerRunning);
    EXPECT_FALSE(app().timerPaused);
    WallClock::Advance(10'000);
    // 140 seconds have passed on the clock and 100 of them were paused, which leaves 40.
    EXPECT_EQ(app().getTimerTime(), 40);

    app().timerResume();  // never paused since: nothing changes
    WallClock::Advance(5'000);
    EXPECT_EQ(app().timerStop(), 45);
    EXPECT_FALSE(app().timerRunning);
    WallClock::Advance(60'000);
    EXPECT_EQ(app().getTimerTime(), 45);
    EXPECT_EQ(app().timerStop(), 45) << "a stopped timer counts no further";
}

TEST_F(CalendarTest, StoppingATimerThatNeverRanCountsNothing) {
    WallClock::Pin(At(2024, 6, 15, 10));
    EXPECT_EQ(app().timerStop(), 0);
    // Pausing and resuming must not start a timer that was never started, or it would count from a
    // start time that was never set.
    app().timerPause();
    app().timerResume();
    EXPECT_FALSE(app().timerRunning);
    EXPECT_EQ(app().getTimerTime(), 0);
}

// The days a 32-bit clock cannot reach: the streak goes on over its last
// second (2038-01-19 03:14:07 UTC), the leap day of 2040 and the day an
// unsigned 32-bit clock would end (2106-02-07).
TEST_F(CalendarTest, AttendanceStreaksAcrossTheEndOf32BitTime) {
    struct Case {
        int year, month, firstDay;
        std::int32_t dates[3];
    };
    for (const Case& c : {Case{2038, 1, 18, {20380118, 20380119, 20380120}},
                          Case{2040, 2, 28, {20400228, 20400229, 20400301}},
                          Case{2106, 2, 6, {21060206, 21060207, 21060208}}}) {
        SCOPED_TRACE(c.year);
        // Clearing the last date makes each case begin a new streak at 1, whatever date and count
        // the case before it left.
        app().m_iAttendDate = 0;
        for (int i = 0; i < 3; ++i) {
            // Late at night, then early the next morning, then in the middle of the day.
            const int hours[] = {23, 0, 12};
            WallClock::Pin(At(c.year, c.month, c.firstDay + i, hours[i], 59, 59));
            EXPECT_TRUE(app().check_daily());
            EXPECT_EQ(app().m_iAttendDate, c.dates[i]);
            EXPECT_EQ(app().m_iAttendCount, i + 1);
            if (i > 0) {
                EXPECT_EQ(app().GetCurrentDayInt(-1), c.dates[i - 1]);
            }
        }
        EXPECT_FALSE(app().check_daily()) << "a second visit on the same day";
    }
}

TEST_F(CalendarTest, RankingMonthAndItsEndAfter2038) {
    struct Case {
        std::int64_t now;
        int year, month;
        std::int64_t end;
    };
    // The months are zero-based, while At takes them from one. The first and last cases lie just
    // past the ends of signed and unsigned 32-bit seconds when read as UTC.
    for (const Case& c : {Case{At(2038, 1, 19, 3, 14, 8), 2038, 0, At(2038, 2, 1, 0, 0, 0)},
                          Case{At(2040, 2, 29, 23, 59, 59), 2040, 1, At(2040, 3, 1, 0, 0, 0)},
                          Case{At(2105, 12, 31, 12), 2105, 11, At(2106, 1, 1, 0, 0, 0)},
                          Case{At(2106, 2, 7, 6, 28, 16), 2106, 1, At(2106, 3, 1, 0, 0, 0)}}) {
        SCOPED_TRACE(c.year * 100 + c.month + 1);
        WallClock::Pin(c.now);
        app().init_rank_time();
        EXPECT_EQ(app().rankYear, c.year);
        EXPECT_EQ(app().rankMonth, c.month);
        EXPECT_EQ(app().rankEndTime, c.end);
        EXPECT_GT(app().rankEndTime, c.now);
        // The longest month has 31 days, and the extra hour allows for a clock change within the
        // month.
        EXPECT_LE(app().rankEndTime - c.now, 31 * 86400 + 3600);
        EXPECT_EQ(app().get_rank_year_index(-1), -1) << "no income row so far ahead";
    }
}

TEST_F(CalendarTest, PlayTimerCountsOverTheLastSecondOf32BitTime) {
    // This is 7 seconds before the signed 32-bit maximum of 2147483647, so the 30 seconds counted
    // run across it to 2147483670.
    WallClock::PinMillis(2147483640'000);
    app().timerStart();
    WallClock::Advance(30'000);
    EXPECT_EQ(app().getTimerTime(), 30);
    EXPECT_EQ(app().timerStop(), 30);
    EXPECT_EQ(app().getInt64Value(1001), 2147483670);
}

TEST_F(CalendarTest, DurationText) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The text starts at the largest unit that is not zero and keeps every smaller one, even at
    // zero: 3605 is 1 hour, 0 minutes, 5 seconds. Zero and negative durations give an empty text.
    for (const Case& c :
         {Case{90061, "1일 1시간 1분 1초"}, Case{3605, "1시간 0분 5초"}, Case{185, "3분 5초"},
          Case{59, "59초"}, Case{60, "1분 0초"}, Case{86400, "1일 0시간 0분 0초"}, Case{0, ""}, Case{-5, ""},
          Case{-90061, ""}, Case{2147483647, "24855일 3시간 14분 7초"}}) {
        EXPECT_EQ(app().get_time_text(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace profile_test

// The wall clock's own calendar: 64-bit moments, days to dates and back, the
// local zone's offset, in the years after 2038 too (the browser's time_t ends
// on 2038-01-19 03:14:07 UTC).
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "profile_test_support.h"

namespace profile_test {
namespace {

struct Fields {
    long long year;
    int month, day, hour, minute, second;
};

// A tm counts years from 1900 and months from 0. The conversion lets the tables below spell dates
// as people write them, so tm_year 140 and tm_mon 0 become 2040 and 1. The LL makes the sum
// 64-bit, so a year far in the future cannot overflow int.
Fields FieldsOf(const std::tm& tm) {
    return {tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool operator==(const Fields& a, const Fields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// EXPECT_EQ prints both sides through this operator when they differ; without it a failure would
// show only raw bytes.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
               << f.second;
}

// Sets the process's time zone for one test: the C library's on the desktop,
// JavaScript's (the one the browser edition asks) under node.
class ZoneTest : public ProfileTest {
  protected:
    // The test framework calls this even after a fatal assertion has ended the body early, so a
    // zone set in the middle of a loop does not leak into the next test.
    void TearDown() override {
        RestoreZone();
        ProfileTest::TearDown();
    }

#ifdef __EMSCRIPTEN__
    // Only the first call in a test saves the old zone, so a loop over several zones still returns
    // to the one from before the test. The key's presence is what counts, because the saved value
    // is undefined when TZ was not set.
    static void UseZone(const char* name) {
        // clang-format off
        EM_ASM({
            if (!("pfZoneBefore" in Module)) Module.pfZoneBefore = process.env.TZ;
            process.env.TZ = UTF8ToString($0);
        }, name);
        // clang-format on
    }
    // Does nothing if the test never changed the zone. An unset TZ has to be deleted, since
    // assigning undefined to process.env would store the text "undefined". Dropping the saved key
    // lets the next test save afresh.
    static void RestoreZone() {
        // clang-format off
        EM_ASM({
            if (!("pfZoneBefore" in Module)) return;
            if (Module.pfZoneBefore === undefined) delete process.env.TZ;
            else process.env.TZ = Module.pfZoneBefore;
            delete Module.pfZoneBefore;
        });
        // clang-format on
    }
#else
    // The C library may keep the zone it read earlier, so tzset must follow every change of TZ.
    void UseZone(const char* name) {
        ::setenv("TZ", name, 1);
        ::tzset();
    }
    void RestoreZone() {
        if (before_)
            ::setenv("TZ", before_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    // Copies the text, because the pointer from getenv may go stale once setenv changes the
    // variable. An empty optional means TZ was unset, which is not the same as set to an empty
    // string.
    static std::optional<std::string> CurrentZone() {
        const char* zone = std::getenv("TZ");
        if (!zone) return std::nullopt;
        return std::string(zone);
    }
    // Read while the fixture is being built, before the test body can call UseZone.
    std::optional<std::string> before_ = CurrentZone();
#endif
};

// Day 0 is 1970-01-01 and earlier days are negative. Each row is checked in both directions. For
// example, 2147483647 / 86400 is 24855 whole days, which is 2038-01-19.
TEST(CivilCalendar, DaysAndDatesOnBothSidesOfTheEpochAndPast2038) {
    struct Case {
        long long year;
        int month, day;
        std::int64_t days;
    };
    for (const Case& c : {Case{1970, 1, 1, 0}, Case{1969, 12, 31, -1}, Case{1, 1, 1, -719162},
                          Case{1600, 3, 1, -135080}, Case{2000, 2, 29, 11016}, Case{2038, 1, 19, 24855},
                          Case{2038, 1, 20, 24856}, Case{2040, 2, 29, 25626}, Case{2100, 3, 1, 47541},
                          Case{2106, 2, 7, 49710}, Case{9999, 12, 31, 2932896}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(WallClock::DaysFromCivil(c.year, c.month, c.day), c.days);
        const WallClock::CivilDate date = WallClock::CivilFromDays(c.days);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
    }
}

// The Gregorian rule, written out: every fourth year is a leap year, except
// the centuries that 400 does not divide.
int DaysInMonth(long long year, int month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Coming back to the same number would not expose two conversions that are wrong in the same way,
// so each date must also be the successor of the one before. The range reaches about 1095 years to
// either side of 1970, and prev starts one day outside it so that the first day has a predecessor
// too.
TEST(CivilCalendar, EveryDayOfTwoThousandYearsComesBackAsItself) {
    WallClock::CivilDate prev = WallClock::CivilFromDays(-400000 - 1);
    for (std::int64_t days = -400000; days <= 400000; ++days) {
        const WallClock::CivilDate date = WallClock::CivilFromDays(days);
        ASSERT_EQ(WallClock::DaysFromCivil(date.year, date.month, date.day), days);
        // Each day follows the one before it: the next day of the month, or the first of the next month.
        const bool nextDay = date.year == prev.year && date.month == prev.month && date.day == prev.day + 1;
        // From December, prev.month + 1 is 13, which no date carries, so the turn of the year
        // falls to the second branch: month 1 after month 12, with the year one higher.
        const bool nextMonth = date.day == 1 && prev.day == DaysInMonth(prev.year, prev.month) &&
                               (date.month == prev.month + 1
                                    ? date.year == prev.year
                                    : date.month == 1 && prev.month == 12 && date.year == prev.year + 1);
        ASSERT_TRUE(nextDay || nextMonth) << date.year << "-" << date.month << "-" << date.day;
        prev = date;
    }
}

// Weekdays count from Sunday as 0 and year days from January 1 as 0, so 2040-03-22 is 31 + 29 + 21
// = 81. The rows straddle the signed 32-bit end and reach 2^32. The last two share one date
// because a moment past kLimit is held at kLimit.
TEST(UtcClock, MomentsAroundTheEndsOf32BitTime) {
    struct Case {
        std::int64_t t;
        Fields want;
        int weekday, yearDay;
    };
    for (const Case& c :
         {Case{-1, {1969, 12, 31, 23, 59, 59}, 3, 364}, Case{0, {1970, 1, 1, 0, 0, 0}, 4, 0},
          Case{2147483647, {2038, 1, 19, 3, 14, 7}, 2, 18}, Case{2147483648, {2038, 1, 19, 3, 14, 8}, 2, 18},
          Case{2208988800, {2040, 1, 1, 0, 0, 0}, 0, 0}, Case{2215987200, {2040, 3, 22, 0, 0, 0}, 4, 81},
          Case{4294967296, {2106, 2, 7, 6, 28, 16}, 0, 37},
          Case{WallClock::kLimit, {275760, 9, 13, 0, 0, 0}, 6, 256},
          Case{std::numeric_limits<std::int64_t>::max(), {275760, 9, 13, 0, 0, 0}, 6, 256}}) {
        SCOPED_TRACE(c.t);
        const std::tm tm = WallClock::Utc(c.t);
        EXPECT_EQ(FieldsOf(tm), c.want);
        EXPECT_EQ(tm.tm_wday, c.weekday);
        EXPECT_EQ(tm.tm_yday, c.yearDay);
    }
}

// The offset is local time minus UTC in seconds: 03:14:07 UTC plus 9 hours reads 12:14:07 in
// Seoul. New York has a winter and a summer row, and the Berlin row is noon on the day summer time
// ends, already back at 3600.
TEST_F(ZoneTest, LocalDatesAroundAndAfter2038InThreeZones) {
    struct Case {
        const char* zone;
        Fields local;
        std::int64_t utc;
        int offset;
    };
    for (const Case& c : {
             Case{"Asia/Seoul", {2038, 1, 19, 12, 14, 7}, 2147483647, 9 * 3600},
             Case{"Asia/Seoul", {2038, 1, 19, 12, 14, 8}, 2147483648, 9 * 3600},
             Case{"Asia/Seoul", {2040, 2, 29, 23, 59, 59}, 2214140399, 9 * 3600},
             Case{"America/New_York", {2040, 1, 1, 0, 0, 0}, 2209006800, -5 * 3600},
             Case{"America/New_York", {2040, 7, 1, 12, 0, 0}, 2224771200, -4 * 3600},
             Case{"America/New_York", {2106, 2, 7, 1, 28, 16}, 4294967296, -5 * 3600},
             Case{"UTC", {2106, 2, 7, 6, 28, 16}, 4294967296, 0},
             Case{"Europe/Berlin", {2040, 10, 28, 12, 0, 0}, 2235034800, 3600},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.utc));
        UseZone(c.zone);
        const Fields& l = c.local;
        EXPECT_EQ(WallClock::FromLocal(static_cast<int>(l.year), l.month, l.day, l.hour, l.minute, l.second),
                  c.utc);
        EXPECT_EQ(FieldsOf(WallClock::Local(c.utc)), c.local);
        EXPECT_EQ(WallClock::LocalOffset(c.utc), c.offset);
    }
}

TEST_F(ZoneTest, EveryHourOfAYearAfter2038RoundTripsThroughTheLocalDate) {
    struct Case {
        const char* zone;
        std::set<int> offsets;
    };
    for (const Case& c : {Case{"Asia/Seoul", {9 * 3600}}, Case{"America/New_York", {-5 * 3600, -4 * 3600}},
                          Case{"Australia/Sydney", {10 * 3600, 11 * 3600}}}) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        std::set<int> offsets;
        const std::int64_t start = 2208988800;  // 2040-01-01 00:00 UTC
        // 2040 is a leap year, hence 366 days. The extra seven seconds per step make the minutes
        // and seconds drift, so the samples are not all on the full hour.
        for (std::int64_t t = start; t < start + 366 * 86400; t += 3600 + 7) {
            const std::tm tm = WallClock::Local(t);
            const std::int64_t back = WallClock::FromLocal(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                           tm.tm_hour, tm.tm_min, tm.tm_sec);
            // The hour that autumn repeats reads the same twice: either moment is that reading.
            if (back != t) {
                // In New York 01:30 on 2040-11-04 comes twice, an hour apart, and FromLocal can
                // return only one of the two. Comparing the fields accepts that but still catches
                // a wrong reading.
                ASSERT_EQ(FieldsOf(WallClock::Local(back)), FieldsOf(tm)) << t;
            }
            offsets.insert(WallClock::LocalOffset(t));
        }
        // Summer time is still kept there in 2040.
        EXPECT_EQ(offsets, c.offsets);
    }
}

// Month 13 of 2039 is January 2040, day 0 of March is the last of February, hour 24 is the next
// midnight and second -1 belongs to the day before.
TEST_F(ZoneTest, FieldsOutOfRangeCountOnAndASkippedHourReadsAsTheHourAfter) {
    UseZone("America/New_York");
    EXPECT_EQ(WallClock::FromLocal(2039, 13, 1), WallClock::FromLocal(2040, 1, 1));
    EXPECT_EQ(WallClock::FromLocal(2040, 3, 0), WallClock::FromLocal(2040, 2, 29));
    EXPECT_EQ(WallClock::FromLocal(2040, 2, 29, 24), WallClock::FromLocal(2040, 3, 1));
    EXPECT_EQ(WallClock::FromLocal(2040, 1, 1, 0, 0, -1), WallClock::FromLocal(2039, 12, 31, 23, 59, 59));
    // The clocks skip an hour there on 2040-03-11, from 02:00 to 03:00 (west of UTC), and in Berlin on
    // 2040-03-25 (east of it).
    struct Case {
        const char* zone;
        int day;
        std::int64_t utc;
    };
    // The skipped 02:30 is taken with the winter offset: in New York it is 07:30 UTC, which the
    // clocks there show as 03:30. In Berlin it is 01:30 UTC, again shown as 03:30.
    for (const Case& c : {Case{"America/New_York", 11, 2215063800}, Case{"Europe/Berlin", 25, 2216251800}}) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        EXPECT_EQ(WallClock::FromLocal(2040, 3, c.day, 2, 30), c.utc);
        EXPECT_EQ(FieldsOf(WallClock::Local(c.utc)), (Fields{2040, 3, c.day, 3, 30, 0}));
    }
}

TEST_F(ZoneTest, TheGamesDayAndHourFollowTheZoneAfter2038) {
    UseZone("Asia/Seoul");
    // 2038-01-19 03:14:08 UTC is past noon in Seoul; 16:00 UTC is the next day there.
    WallClock::Pin(2147483648);
    EXPECT_EQ(app().GetCurrentDayInt(0), 20380119);
    EXPECT_EQ(app().get_bg_num(), 1);
    WallClock::Pin(2147483648 + 13 * 3600);
    EXPECT_EQ(app().GetCurrentDayInt(0), 20380120);
    EXPECT_EQ(app().get_bg_num(), 2);
    // The pinned moment stays the same, 16:14 UTC on the 19th; only the zone changes, and the date
    // goes back a day.
    UseZone("America/New_York");
    EXPECT_EQ(app().GetCurrentDayInt(0), 20380119);
}

using PinnedClockTest = ProfileTest;

// Seconds round down, not towards zero: -1 ms lies in second -1 and -1001 ms in second -2, where
// plain integer division would give 0 and -1.
TEST_F(PinnedClockTest, MillisecondsAndSecondsAgreeAfter2038AndBeforeTheEpoch) {
    struct Case {
        std::int64_t ms, seconds;
    };
    for (const Case& c : {Case{2147483648123, 2147483648}, Case{4294967296999, 4294967296}, Case{-1, -1},
                          Case{-1000, -1}, Case{-1001, -2}}) {
        WallClock::PinMillis(c.ms);
        EXPECT_EQ(WallClock::NowMillis(), c.ms);
        EXPECT_EQ(WallClock::Now(), c.seconds) << c.ms;
    }
    // kLimit in milliseconds still fits 64 bits, while the largest 64-bit second count times 1000
    // would not.
    WallClock::Pin(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(WallClock::Now(), WallClock::kLimit);
}

TEST(RealClock, SecondsAndMillisecondsReadTheSameClock) {
    ASSERT_FALSE(WallClock::IsPinned());
    // The seconds are read between two millisecond readings, so they must lie between both once
    // those are cut to whole seconds. This needs the real clock, hence the check for a pin first.
    const std::int64_t before = WallClock::NowMillis();
    const std::int64_t now = WallClock::Now();
    const std::int64_t after = WallClock::NowMillis();
    EXPECT_LE(before / 1000, now);
    EXPECT_LE(now, after / 1000);
    EXPECT_LE(after - before, 10'000);
    EXPECT_GT(now, 1'700'000'000) << "the machine's clock is set to a date after November 2023";
}

}  // namespace
}  // namespace profile_test

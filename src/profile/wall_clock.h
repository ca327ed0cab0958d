#pragma once
// The one seam through which the game reads the wall clock: shuffle and
// opponent seeds, attendance, the ranking month, the play timer and the host's
// time query. Tests and simulations pin it to a chosen moment; by default it
// follows the real clock. Frame time never comes from here.
//
// Moments are 64-bit seconds since the epoch and the calendar is our own
// arithmetic, never std::time_t: WebAssembly's time_t has 32 bits and ends on
// 2038-01-19, and the game must keep counting days after that. Only the local
// zone's offset comes from the platform (wall_clock_zone*.cpp).

#include <cstdint>
#include <ctime>

namespace WallClock {

// Seconds since the epoch.
std::int64_t Now();
// Milliseconds since the epoch (same source as Now()).
std::int64_t NowMillis();

// Broken-down local time of a moment (tm_isdst is -1: not known).
std::tm Local(std::int64_t t);
// Broken-down UTC of a moment.
std::tm Utc(std::int64_t t);
// The moment of a local date and time (month 1..12). Out-of-range fields count
// on as mktime's do: month 13 is January of the next year, day 0 the last day
// of the month before, hour 24 the next day's midnight.
std::int64_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Seconds east of UTC of the local zone at moment t.
int LocalOffset(std::int64_t t);

// The proleptic Gregorian calendar: days since 1970-01-01 of a date (month
// 1..12, day 1..31), and back.
struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
CivilDate CivilFromDays(std::int64_t days);

// Moments beyond this many seconds on either side of the epoch (JavaScript's
// own limit, about the year 275 760) read as the limit itself; only a damaged
// record holds them.
inline constexpr std::int64_t kLimit = 8'640'000'000'000;

// Freezes the clock at a moment; Advance moves a frozen clock forward.
void Pin(std::int64_t t);
void PinMillis(std::int64_t ms);
void Advance(std::int64_t milliseconds);
void Unpin();
bool IsPinned();

// Pins the clock for the lifetime of the object, then restores the real clock.
class ScopedPin {
  public:
    explicit ScopedPin(std::int64_t t) { Pin(t); }
    ~ScopedPin() { Unpin(); }
    ScopedPin(const ScopedPin&) = delete;
    ScopedPin& operator=(const ScopedPin&) = delete;
};

}  // namespace WallClock

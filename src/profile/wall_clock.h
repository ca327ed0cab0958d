#pragma once
// The one seam through which the game reads the wall clock: shuffle and
// opponent seeds, attendance, the ranking month, the play timer and the host's
// time query. Tests and simulations pin it to a chosen moment; by default it
// follows the real clock. Frame time never comes from here.

#include <cstdint>
#include <ctime>

namespace WallClock {

// Seconds since the epoch.
std::time_t Now();
// Milliseconds since the epoch (same source as Now()).
std::int64_t NowMillis();

// Broken-down local time of a moment.
std::tm Local(std::time_t t);
// The moment of a local date and time (month 1..12), as mktime normalises it.
std::time_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Freezes the clock at a moment; Advance moves a frozen clock forward.
void Pin(std::time_t t);
void PinMillis(std::int64_t ms);
void Advance(std::int64_t milliseconds);
void Unpin();
bool IsPinned();

// Pins the clock for the lifetime of the object, then restores the real clock.
class ScopedPin {
  public:
    explicit ScopedPin(std::time_t t) { Pin(t); }
    ~ScopedPin() { Unpin(); }
    ScopedPin(const ScopedPin&) = delete;
    ScopedPin& operator=(const ScopedPin&) = delete;
};

}  // namespace WallClock

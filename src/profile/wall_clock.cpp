#include "profile/wall_clock.h"

#include <algorithm>
#include <atomic>

#include "profile/wall_clock_platform.h"

namespace WallClock {
namespace {
// Atomic because the host may ask for the time from its own thread while a
// test or simulation moves the pinned clock.
std::atomic<bool> g_pinned{false};
std::atomic<std::int64_t> g_pinnedMs{0};

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

std::int64_t Clamp(std::int64_t t) {
    return std::clamp(t, -kLimit, kLimit);
}

// The fields of a count of seconds on a calendar without zones. |s| stays
// within kLimit and a day, so the year fits tm_year.
std::tm BrokenDown(std::int64_t s) {
    const std::int64_t days = FloorDiv(s, kDay);
    const auto inDay = static_cast<int>(s - days * kDay);
    const CivilDate date = CivilFromDays(days);
    std::tm out{};
    out.tm_year = static_cast<int>(date.year - 1900);
    out.tm_mon = date.month - 1;
    out.tm_mday = date.day;
    out.tm_hour = inDay / 3600;
    out.tm_min = inDay / 60 % 60;
    out.tm_sec = inDay % 60;
    // 1970-01-01 was a Thursday.
    out.tm_wday = static_cast<int>((days % 7 + 11) % 7);
    out.tm_yday = static_cast<int>(days - DaysFromCivil(date.year, 1, 1));
    out.tm_isdst = 0;
    return out;
}

}  // namespace

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years counted from March, so that the leap day ends a year (the
    // well-known era arithmetic: 400 years are 146 097 days).
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t NowMillis() {
    if (g_pinned) return g_pinnedMs.load();
    return Platform::RealMillis();
}

std::int64_t Now() {
    return FloorDiv(NowMillis(), 1000);
}

int LocalOffset(std::int64_t t) {
    return Platform::ZoneOffset(Clamp(t));
}

std::tm Utc(std::int64_t t) {
    return BrokenDown(Clamp(t));
}

std::tm Local(std::int64_t t) {
    const std::int64_t moment = Clamp(t);
    std::tm out = BrokenDown(moment + LocalOffset(moment));
    out.tm_isdst = -1;
    return out;
}

std::int64_t FromLocal(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t y = FloorDiv(months, 12);
    const auto m = static_cast<int>(months - y * 12 + 1);
    const std::int64_t local = (DaysFromCivil(y, m, 1) + day - 1) * kDay +
                               static_cast<std::int64_t>(hour) * 3600 +
                               static_cast<std::int64_t>(minute) * 60 + second;
    // The offset is the zone's at the moment sought, not at the local reading
    // taken as UTC: one correction settles it. A reading that the clock
    // skipped (the hour lost in spring) has no moment; as with mktime it
    // counts on into the new offset, so 02:30 there reads 03:30.
    const int offsetAsRead = LocalOffset(local);
    const std::int64_t guess = local - offsetAsRead;
    const int offsetThen = LocalOffset(guess);
    if (offsetThen == offsetAsRead) return guess;
    const std::int64_t corrected = local - offsetThen;
    if (LocalOffset(corrected) == offsetThen) return corrected;
    return std::max(guess, corrected);
}

void Pin(std::int64_t t) {
    PinMillis(Clamp(t) * 1000);
}

void PinMillis(std::int64_t ms) {
    g_pinnedMs = ms;
    g_pinned = true;
}

void Advance(std::int64_t milliseconds) {
    if (g_pinned) g_pinnedMs.fetch_add(milliseconds);
}

void Unpin() {
    g_pinned = false;
}

bool IsPinned() {
    return g_pinned;
}

}  // namespace WallClock

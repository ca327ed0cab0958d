#include "profile/wall_clock.h"

#include <atomic>
#include <chrono>

namespace WallClock {
namespace {
// Atomic because the host may ask for the time from its own thread while a
// test or simulation moves the pinned clock.
std::atomic<bool> g_pinned{false};
std::atomic<std::int64_t> g_pinnedMs{0};
}  // namespace

std::int64_t NowMillis() {
    if (g_pinned) return g_pinnedMs.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::time_t Now() {
    if (g_pinned) return static_cast<std::time_t>(g_pinnedMs.load() / 1000);
    return std::time(nullptr);
}

std::tm Local(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::time_t FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void Pin(std::time_t t) {
    PinMillis(static_cast<std::int64_t>(t) * 1000);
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

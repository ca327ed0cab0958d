#pragma once
// What the wall clock asks of the platform: the real time and the local zone's
// offset. wall_clock_platform.cpp answers on the desktop, wall_clock_platform_web.cpp
// in the browser, where time_t has 32 bits.

#include <cstdint>

namespace WallClock::Platform {

// Milliseconds since the epoch by the real clock.
std::int64_t RealMillis();
// Seconds east of UTC at moment t, |t| <= kLimit; 0 when the platform cannot tell.
int ZoneOffset(std::int64_t t);

}  // namespace WallClock::Platform

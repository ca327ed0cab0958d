// The desktop's clock and zone: the C library's, whose time_t has 64 bits here.
#ifndef __EMSCRIPTEN__

#include <chrono>
#include <ctime>

#include "profile/wall_clock.h"
#include "profile/wall_clock_platform.h"

static_assert(sizeof(std::time_t) >= sizeof(std::int64_t), "the desktop's time_t must hold 64-bit moments");

namespace WallClock::Platform {

std::int64_t RealMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Reads the local fields back as if they were UTC and subtracts t: at t = 0 in a zone nine hours
// ahead they say 09:00 on 1 January 1970, which gives 32400.
int ZoneOffset(std::int64_t t) {
    const std::time_t moment = static_cast<std::time_t>(t);
    std::tm local{};
    if (!localtime_r(&moment, &local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0, while DaysFromCivil takes the full year and
    // months 1 to 12.
    const std::int64_t day =
        DaysFromCivil(static_cast<std::int64_t>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday);
    const std::int64_t localSeconds =
        day * 86400 + static_cast<std::int64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    return static_cast<int>(localSeconds - t);
}

}  // namespace WallClock::Platform

#endif

// The browser's clock and zone, from JavaScript's Date directly: the C
// library's time_t has 32 bits in this runtime, so its localtime() and time()
// end on 2038-01-19.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cmath>

#include "profile/wall_clock_platform.h"

// Minutes west of UTC at a moment in milliseconds, or 0 where Date has no answer.
// clang-format off
EM_JS(double, pf_zone_minutes_west, (double ms), {
    var west = new Date(ms).getTimezoneOffset();
    return isFinite(west) ? west : 0;
});
EM_JS(double, pf_date_now, (), {
    return Date.now();
});
// clang-format on

namespace WallClock::Platform {

std::int64_t RealMillis() {
    return static_cast<std::int64_t>(pf_date_now());
}

int ZoneOffset(std::int64_t t) {
    // Doubles hold every millisecond of Date's range exactly; a zone of the
    // old days may be off UTC by a fraction of a minute.
    const double west = pf_zone_minutes_west(static_cast<double>(t) * 1000.0);
    return -static_cast<int>(std::lround(west * 60.0));
}

}  // namespace WallClock::Platform

#endif

/*
 * Tells how a stored moment's local day relates to today, reading both through WallClock so that a
 * pinned clock governs the answer.
 */
#include <limits>

#include "profile/vexo_util.h"
#include "profile/wall_clock.h"

std::tm VexoUtil::LocalTimeT(std::int64_t t) {
    return WallClock::Local(t);
}

int VexoUtil::getDailyChk(std::int64_t t) {
    const std::int64_t now = WallClock::Now();
    const std::tm today = LocalTimeT(now);
    const std::tm day = LocalTimeT(t);
    // A stored instant from a damaged record may lie at the end of time.
    constexpr std::int64_t kDay = 86400;
    const std::tm next = LocalTimeT(t > std::numeric_limits<std::int64_t>::max() - kDay ? t : t + kDay);
    const auto same = [](const std::tm& a, const std::tm& b) {
        return a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
    };
    // With t on 31 January, next is 1 February, so the end of a month needs no special case.
    if (same(today, next)) return 1;
    if (same(today, day)) return 0;
    if (t < now) return 2;
    return -1;
}

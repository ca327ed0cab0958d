// The play timer of a round, in wall-clock seconds.

#include "profile/app_manager.h"
#include "profile/wall_clock.h"

namespace {
std::int64_t NowSeconds() {
    return WallClock::Now();
}
}  // namespace

void AppManager::timerStart() {
    timerRunning = true;
    timerPaused = false;
    timerElapsed = 0;
    timerStartTime = NowSeconds();
}

std::int64_t AppManager::timerStop() {
    // A timer that is not running has nothing more to count; measuring from
    // an unset start would add the whole epoch to the play time.
    if (!timerRunning) return timerElapsed;
    timerRunning = false;
    timerElapsed = NowSeconds() - timerStartTime;
    return timerElapsed;
}

void AppManager::timerPause() {
    if (!timerRunning || timerPaused) return;
    timerPaused = true;
    timerPauseTime = NowSeconds();
    timerElapsed = timerPauseTime - timerStartTime;
}

void AppManager::timerResume() {
    if (!timerRunning || !timerPaused) return;
    const std::int64_t now = NowSeconds();
    timerStartTime += now - timerPauseTime;
    timerPaused = false;
    timerElapsed = now - timerStartTime;
}

std::int64_t AppManager::getTimerTime() {
    if (!timerRunning || timerPaused) return timerElapsed;
    timerElapsed = NowSeconds() - timerStartTime;
    return timerElapsed;
}

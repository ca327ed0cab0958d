#pragma once
// The host's phone services: ads, leaderboards, achievements, sign-in,
// sharing, store and privacy pages, notices, cross-promotion, vibration.

#include <cstdint>

#include "bridge/java_call_helpers.h"

class PlatformAddon : public JavaCallHelpers {
  public:
    // Leaderboard values never exceed the money limit, also on the way out.
    static constexpr std::uint64_t kLeaderBoardCap = 9220000000000000000ULL;

    static void CallAppInfo();
    static void Vibrate(int duration);
    static void CallPrivacy();
    static void GoogleLogin();
    static void AskNotificationPermission();
    static void CallNotice();
    static int GetCrossCursor(int cursor);
    static void CallCrossPop();
    static void CallMarketBrowser();
    static void CallAppShare();
    static void CallLeaderBoard(int board);
    static void SendLeaderBoard(int board, std::uint64_t value);
    static void CallAchievement();
    static void SendAchievement(int id, int value);
    static void LoadADFront(int kind);
    static void ShowInterstialAds();
    static void ShowRewardAds();

    PlatformAddon() = delete;
};

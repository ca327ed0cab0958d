#pragma once
// The desktop host's services behind the host operations: simulated
// advertisements, the local leaderboards and achievements, the information
// windows, the clipboard share and quitting. One object per host channel.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/ad_overlays.h"
#include "host/host_overlay.h"
#include "host/score_committer.h"
#include "host/score_store.h"

// The database file in the data directory.
inline constexpr const char* kScoreDatabaseFile = "scores.db";

struct DesktopServicesConfig {
    // Advertisements answered at once, without a window.
    bool instantAds = false;
    AdTimings adTimings;
    // Puts text on the system clipboard; true when it is there. Empty: SDL's
    // clipboard, which needs a video driver.
    std::function<bool(const std::string&)> setClipboard;
    // The privacy statement, the project page and the share text.
    std::string privacyBody;
    std::string projectBody;
    std::string shareText;
    // The round's scores are committed on a thread of their own (the window's game): the store is
    // waited for before any other use. Otherwise each commit runs in the caller, as in the browser
    // edition, which has no threads.
    bool commitInBackground = false;
};

class DesktopServices {
  public:
    explicit DesktopServices(DesktopServicesConfig config = {});
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Advertisements.
    void LoadInterstitial();
    void ShowInterstitial();
    void ShowRewardedVideo();
    // 1 while an interstitial is prepared and not yet shown.
    int interstitialsPrepared() const { return prepared_; }

    // Leaderboards and achievements. The database opens at first use, in the
    // profile's writable directory.
    void SendLeaderBoard(int board, std::int64_t value);
    void SendAchievement(int id, std::int64_t progress);
    void SaveAchievements();
    void LoadAchievements();
    void CallLeaderBoard(int board);
    void CallAchievement();
    // The store, once no commit runs in the background.
    ScoreStore& store();

    // Pages and sharing.
    void CallPrivacy();
    void CallMarketBrowser();
    void CallAppShare();

    // Quitting: the profile is saved, the scores committed, the loop ended.
    void AppFinishRequest();

    // The window now on show (the topmost), or null.
    HostOverlay* overlay() const;

  private:
    DesktopServicesConfig config_;
    ScoreStore store_;
    bool storeTried_ = false;
    int prepared_ = 0;
    // After the store, so that it ends (and its last commit lands) before the store closes.
    std::unique_ptr<ScoreCommitter> committer_;
};

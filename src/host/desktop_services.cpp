/*
 * Carries out the host operations of the desktop game: advertisements, scores, information windows
 * and the final save. Operations the core waits on end in a NativeHandlers call, made within the
 * request or later from an overlay's answer callback. Score operations reach the database through
 * store(), which first waits for the committer and opens the file on first use. Commits are made
 * in SaveAchievements and AppFinishRequest, not with each submitted score.
 */
#include "host/desktop_services.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "bridge/exports/native_handlers.h"
#include "framework/director.h"
#include "host/host_overlay.h"
#include "host/host_texts.h"
#include "host/info_overlays.h"
#include "host/score_catalog.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"

namespace {

bool SdlClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace

// An empty field in the configuration means the default. After this setClipboard can be called,
// which CallAppShare relies on without checking.
DesktopServices::DesktopServices(DesktopServicesConfig config) : config_(std::move(config)) {
    if (!config_.setClipboard) config_.setClipboard = SdlClipboard;
    if (config_.privacyBody.empty()) config_.privacyBody = HostTexts::kPrivacyBody;
    if (config_.projectBody.empty()) config_.projectBody = HostTexts::kProjectBody;
    if (config_.shareText.empty()) config_.shareText = HostTexts::kShareText;
#ifndef __EMSCRIPTEN__
    // Where this is skipped, committer_ stays null and SaveAchievements commits within the call.
    if (config_.commitInBackground) committer_ = std::make_unique<ScoreCommitter>(store_);
#endif
}

DesktopServices::~DesktopServices() {
    // The committer works on store_, so it has to be gone before the store closes.
    committer_.reset();
    store_.Close();
}

HostOverlay* DesktopServices::overlay() const {
    return HostOverlay::Topmost();
}

void DesktopServices::LoadInterstitial() {
    // Nothing to download: the simulated interstitial is drawn when shown.
    // One is kept ready, however often a round asks.
    prepared_ = 1;
}

void DesktopServices::ShowInterstitial() {
    // Cleared without being checked: showing works the same with or without a load before it.
    prepared_ = 0;
    if (config_.instantAds) {
        NativeHandlers::nativeOnInerstialAds(kInterstitialShown);
        return;
    }
    // The returned overlay can be ignored, since a null one has already sent its answer through
    // the same lambda.
    ShowInterstitialOverlay(config_.adTimings.interstitialSeconds,
                            [](int code) { NativeHandlers::nativeOnInerstialAds(code); });
}

void DesktopServices::ShowRewardedVideo() {
    if (config_.instantAds) {
        // Reports the code for a video watched to the end, so the reward path runs without a
        // window.
        NativeHandlers::nativeOnRewardAds(kVideoWatched);
        return;
    }
    ShowRewardedVideoOverlay(config_.adTimings.videoSeconds,
                             [](int code) { NativeHandlers::nativeOnRewardAds(code); });
}

// Waiting comes first, so the caller does not touch the store while a requested commit is under
// way.
ScoreStore& DesktopServices::store() {
    if (committer_) committer_->Wait();
    if (!storeTried_) {
        // Set before the attempt, so a failed open is tried and reported here once, not on each
        // score.
        storeTried_ = true;
        const std::string path = VexoUtil::GetWritablePath() + kScoreDatabaseFile;
        if (!store_.Open(path))
            std::fprintf(
                stderr,
                "petalfold: leaderboards and achievements are kept in memory until the score database "
                "opens: %s\n",
                store_.Error().c_str());
    }
    return store_;
}

void DesktopServices::SendLeaderBoard(int board, std::int64_t value) {
    // Checked before store() is called, so an unknown board neither opens the database nor waits
    // for a commit.
    if (!IsKnownBoard(board)) {
        std::fprintf(stderr, "petalfold: ignored a score for the unknown board %d\n", board);
        return;
    }
    store().SubmitScore(board, value);
}

void DesktopServices::SendAchievement(int id, std::int64_t progress) {
    if (!FindAchievement(id)) {
        std::fprintf(stderr, "petalfold: ignored progress for the unknown achievement %d\n", id);
        return;
    }
    store().SetAchievement(id, progress);
}

void DesktopServices::SaveAchievements() {
    // Called even when the committer does the work: it lets an earlier commit finish and makes
    // sure opening was tried before the next one is requested.
    ScoreStore& scores = store();
    if (committer_) {
        committer_->RequestCommit();
        return;
    }
    scores.Commit();
}

void DesktopServices::LoadAchievements() {
    // The local store is the achievements' only copy, so loading is opening
    // it; the sync report carries how many are known and asks for no save.
    const int known = static_cast<int>(store().Achievements().size());
    NativeHandlers::nativeAchieveSyncComplete(known, 0);
}

void DesktopServices::CallLeaderBoard(int board) {
    ShowLeaderboardOverlay(store(), board);
}

void DesktopServices::CallAchievement() {
    ShowAchievementOverlay(store());
}

void DesktopServices::CallPrivacy() {
    ShowTextOverlay(HostTexts::kPrivacyTitle, config_.privacyBody);
}

void DesktopServices::CallMarketBrowser() {
    ShowTextOverlay(HostTexts::kProjectTitle, config_.projectBody);
}

void DesktopServices::CallAppShare() {
    const bool copied = config_.setClipboard(config_.shareText);
    if (!copied)
        std::fprintf(stderr, "petalfold: cannot put the share text on the clipboard: %s\n", SDL_GetError());
    // Shown in both cases; the flag tells the note whether the copy worked.
    ShowShareNote(config_.shareText, copied);
}

// The order matters: the profile is saved and flushed, then the scores are committed, and the core
// is told to finish last, when nothing is left to write.
void DesktopServices::AppFinishRequest() {
    AppManager::GetInstance()->Save();
    // The last save is whole on disk before the game ends.
    AppManager::GetInstance()->FlushSaves();
    // Not store(): a store never opened stays closed; but a commit under way ends first.
    if (committer_) committer_->Wait();
    // Runs on this thread, which the wait above allows.
    store_.Commit();
    NativeHandlers::nativeAppFinish();
}

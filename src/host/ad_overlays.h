#pragma once
// The desktop's simulated advertisements: a full-screen interstitial that
// ends by itself after a few seconds, and a rewarded video with a visible
// countdown and a close control. Each reports one answer code, in the form
// the phone host gives it.

#include <functional>

class HostOverlay;

struct AdTimings {
    float interstitialSeconds = 3.0f;
    float videoSeconds = 5.0f;
};

// Interstitial answers: 1 shown (also when the player closed it).
inline constexpr int kInterstitialShown = 1;
// Rewarded video answers: 0 watched to the end; 1 closed early by the player,
// a code the game answers without a toast (nothing failed: the window itself
// says that no reward follows); 10 a video that could not be shown at all,
// which the game answers with its load-failure toast.
inline constexpr int kVideoWatched = 0;
inline constexpr int kVideoClosedEarly = 1;
inline constexpr int kVideoNotShown = 10;
// How long the note after an early close stays, unless clicked away.
inline constexpr float kVideoClosedNoteSeconds = 2.5f;
inline constexpr const char* kVideoClosedNote = "영상을 끝까지 보지 않아 보상이 없습니다.";

using AdAnswer = std::function<void(int code)>;

// Both return the overlay on show, or null when there was no screen to show
// it on; the answer is then given at once (shown, or not shown). A video
// closed early leaves a short note saying that no reward follows.
HostOverlay* ShowInterstitialOverlay(float seconds, const AdAnswer& answer);
HostOverlay* ShowRewardedVideoOverlay(float seconds, const AdAnswer& answer);

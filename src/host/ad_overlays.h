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
// Rewarded video answers: 0 watched to the end; closing early is reported as
// a video that did not play, which the game answers with its toast.
inline constexpr int kVideoWatched = 0;
inline constexpr int kVideoClosedEarly = 10;

using AdAnswer = std::function<void(int code)>;

// Both return the overlay on show, or null when there was no screen to show
// it on; the answer is then given at once (shown, or not watched).
HostOverlay* ShowInterstitialOverlay(float seconds, const AdAnswer& answer);
HostOverlay* ShowRewardedVideoOverlay(float seconds, const AdAnswer& answer);

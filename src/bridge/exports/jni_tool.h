#pragma once
// Advertisement requests and the host's answers to them. Every request kind
// shares one success/failure pair: a request replaces both, and an answer
// runs whichever is stored when its delay has passed, so a newer request
// takes over an older one that is still waiting. An action stays stored after
// it ran; a repeated answer runs it again.

#include <functional>

class JNITool {
  public:
    using Callback = std::function<void()>;

    // Delays between the host's answer and the action, so the action runs
    // from the main loop and not inside the host's call.
    static constexpr float kRewardAnswerDelay = 0.5f;
    static constexpr float kInterstitialAnswerDelay = 0.3f;

    static JNITool* getInstance();

    // The int is the video kind; the host is always asked for kind 0.
    void showRewardAds(int kind, Callback onSuccess, Callback onFailure);
    void showInterstialAds(Callback onSuccess, Callback onFailure);

    // 0 is a watched video; 100 and 10 show a toast before the failure.
    void Result_RewardAds(int code);
    // 1 is a shown interstitial; anything else is a failure, without a toast.
    void Result_InterstialAds(int code);
    void Result_GoogleSave(int code);
    void Result_GoogleLoad(int code);

    static Callback _successCallback;
    static Callback _failCallback;

    JNITool(const JNITool&) = delete;
    JNITool& operator=(const JNITool&) = delete;

  private:
    JNITool() = default;
    // Runs fn on the running scene after the delay. Without a running scene
    // the answer is dropped: the screen that asked is gone.
    static void RunLater(float delay, std::function<void()> fn);
    // Runs a copy, so an action that makes a new request (and so replaces
    // the stored pair) does not destroy itself while it runs.
    static void RunStored(const Callback& stored);
};

/*
 * Passes ad requests to the host and, once the answer has come and a delay has passed, runs the
 * caller's success or failure callback. Both kinds of ad share one stored pair, so a later request
 * replaces the callbacks of an earlier one.
 */
#include "bridge/exports/jni_tool.h"

#include <utility>

#include "bridge/platform_addon.h"
#include "framework/actions_compose.h"
#include "framework/actions_instant.h"
#include "framework/actions_interval.h"
#include "framework/director.h"
#include "profile/app_manager.h"

JNITool::Callback JNITool::_successCallback;
JNITool::Callback JNITool::_failCallback;

JNITool* JNITool::getInstance() {
    static JNITool instance;
    return &instance;
}

void JNITool::showRewardAds(int /*kind*/, Callback onSuccess, Callback onFailure) {
    _successCallback = std::move(onSuccess);
    _failCallback = std::move(onFailure);
    PlatformAddon::ShowRewardAds();
}

void JNITool::showInterstialAds(Callback onSuccess, Callback onFailure) {
    _successCallback = std::move(onSuccess);
    _failCallback = std::move(onFailure);
    PlatformAddon::ShowInterstialAds();
}

void JNITool::Result_RewardAds(int code) {
    RunLater(kRewardAnswerDelay, [code] {
        if (code == 0) {
            RunStored(_successCallback);
            return;
        }
        // The toast builder picks the text by code; most codes show none.
        AppManager::GetInstance()->showImgToastNetError(code);
        RunStored(_failCallback);
    });
}

void JNITool::Result_InterstialAds(int code) {
    // Here 1 is success and any other code, 0 included, runs the failure callback; for reward ads
    // 0 is success.
    RunLater(kInterstitialAnswerDelay, [code] { RunStored(code == 1 ? _successCallback : _failCallback); });
}

void JNITool::Result_GoogleSave(int /*code*/) {}

void JNITool::Result_GoogleLoad(int /*code*/) {}

void JNITool::RunLater(float delay, std::function<void()> fn) {
    fw::Scene* scene = fw::Director::getInstance()->getRunningScene();
    // With no running scene to carry the delay, the answer is dropped and neither callback runs.
    if (!scene) return;
    scene->runAction(
        fw::Sequence::create({fw::DelayTime::create(delay), fw::CallFunc::create(std::move(fn))}));
}

void JNITool::RunStored(const Callback& stored) {
    // The callback may start a new request, which overwrites the stored one while it is still
    // running.
    Callback copy = stored;
    if (copy) copy();
}

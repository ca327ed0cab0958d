/*
 * Carries each host answer onto the main thread. The handlers that do work pack copies of their
 * arguments into a closure and hand it to fw::RunOnMainThread, where it reaches AppManager,
 * JNITool, JNIAddonData, the main layer or the director. The three value getters skip that step
 * and return AppManager's answer on the calling thread, since the host waits for the result.
 */
#include "bridge/exports/native_handlers.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "bridge/exports/jni_tool.h"
#include "bridge/java_text.h"
#include "bridge/jni_addon_data.h"
#include "framework/director.h"
#include "framework/main_thread.h"
#include "profile/app_manager.h"
#include "shell/scene_navigation.h"

namespace NativeHandlers {

void nativeCallAppInfo(const std::string (&strings)[6], std::int32_t first, std::int32_t second) {
    // The parameter refers to the caller's own array, which may be gone before queued work runs.
    // The six texts are copied here, on the calling thread, and the closure takes the copy over.
    std::array<std::string, 6> texts;
    std::copy(std::begin(strings), std::end(strings), texts.begin());
    fw::RunOnMainThread([texts = std::move(texts), first, second] {
        S_APP_INFO& info = AppManager::GetInstance()->appInfo;
        for (std::size_t i = 0; i < texts.size(); ++i) info.strings[i] = texts[i];
        info.values[0] = first;
        info.values[1] = second;
        info.values[2] = 0;
    });
}

void nativeCallAppInfoAA(const std::string (&strings)[6], std::int32_t first, std::int32_t second) {
    nativeCallAppInfo(strings, first, second);
}

void nativeOnSendIntValue(std::int32_t value) {
    fw::RunOnMainThread([value] { SendIntValueToMainLayer(value); });
}

void nativeOnRewardAds(std::int32_t code) {
    fw::RunOnMainThread([code] { JNITool::getInstance()->Result_RewardAds(code); });
}

void nativeOnInerstialAds(std::int32_t code) {
    fw::RunOnMainThread([code] { JNITool::getInstance()->Result_InterstialAds(code); });
}

void nativeOnGoogleSave(std::int32_t /*code*/) {}

void nativeOnGoogleLoad(std::int32_t /*code*/) {}

void nativeAppFinish() {
    fw::RunOnMainThread([] { fw::Director::getInstance()->end(); });
}

std::int32_t nativeGetIntValue(std::int32_t index) {
    return AppManager::GetInstance()->getIntValue(index);
}

std::int64_t nativeGetInt64Value(std::int32_t index) {
    return AppManager::GetInstance()->getInt64Value(index);
}

std::string nativeGetStringValue(std::int32_t index) {
    return AppManager::GetInstance()->getStringValue(index);
}

void nativeGoogleLoginSuccess() {}

void nativeAchieveSyncComplete(std::int32_t a, std::int32_t /*b*/) {
    // The sign is tested before anything is handed over, so 0 or a positive value does not even
    // queue work.
    if (a < 0) fw::RunOnMainThread([] { AppManager::GetInstance()->Save(); });
}

// With code 0 the bytes may be null, and onGetPrevSaveData still runs, with an empty text.
void nativeonPrevSave(std::int32_t code, const std::uint8_t* bytes, std::size_t length) {
    // The text is taken here: the caller's bytes are gone when queued work runs.
    std::string text = code == 0 ? std::string() : JavaText::TextUpToZero(bytes, length);
    fw::RunOnMainThread([code, text = std::move(text)] { JNIAddonData::onGetPrevSaveData(code, text); });
}

void nativeOnGoogleLoadWithData(const std::uint8_t* bytes, std::size_t length) {
    // The capture is evaluated on the calling thread before RunOnMainThread starts, so the bytes
    // need to stay valid only for this call.
    fw::RunOnMainThread(
        [text = JavaText::TextUpToZero(bytes, length)] { JNIAddonData::onGetPrevSaveData(201, text); });
}

}  // namespace NativeHandlers

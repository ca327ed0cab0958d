#include "bridge/exports/native_handlers.h"

#include "bridge/exports/jni_tool.h"
#include "bridge/java_text.h"
#include "bridge/jni_addon_data.h"
#include "framework/director.h"
#include "profile/app_manager.h"
#include "shell/scene_navigation.h"

namespace NativeHandlers {

void nativeCallAppInfo(const std::string (&strings)[6], std::int32_t first, std::int32_t second) {
    S_APP_INFO& info = AppManager::GetInstance()->appInfo;
    for (int i = 0; i < 6; ++i) info.strings[i] = strings[i];
    info.values[0] = first;
    info.values[1] = second;
    info.values[2] = 0;
}

void nativeCallAppInfoAA(const std::string (&strings)[6], std::int32_t first, std::int32_t second) {
    nativeCallAppInfo(strings, first, second);
}

void nativeOnSendIntValue(std::int32_t value) {
    SendIntValueToMainLayer(value);
}

void nativeOnRewardAds(std::int32_t code) {
    JNITool::getInstance()->Result_RewardAds(code);
}

void nativeOnInerstialAds(std::int32_t code) {
    JNITool::getInstance()->Result_InterstialAds(code);
}

void nativeOnGoogleSave(std::int32_t /*code*/) {}

void nativeOnGoogleLoad(std::int32_t /*code*/) {}

void nativeAppFinish() {
    fw::Director::getInstance()->end();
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
    if (a < 0) AppManager::GetInstance()->Save();
}

void nativeonPrevSave(std::int32_t code, const std::uint8_t* bytes, std::size_t length) {
    if (code == 0) {
        JNIAddonData::onGetPrevSaveData(0, std::string());
        return;
    }
    JNIAddonData::onGetPrevSaveData(code, JavaText::TextUpToZero(bytes, length));
}

void nativeOnGoogleLoadWithData(const std::uint8_t* bytes, std::size_t length) {
    JNIAddonData::onGetPrevSaveData(201, JavaText::TextUpToZero(bytes, length));
}

}  // namespace NativeHandlers

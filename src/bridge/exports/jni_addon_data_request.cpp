// The request half of JNIAddonData: it reaches the profile, so it lives with
// the host's answers rather than with the facades.

#include <utility>

#include "bridge/exports/jni_tool.h"
#include "bridge/jni_addon_data.h"
#include "profile/app_manager.h"

JNIAddonData::Callback JNIAddonData::_successCallback;
JNIAddonData::Callback JNIAddonData::_failCallback;

void JNIAddonData::getPrevSaveData(Callback onSuccess, Callback onFailure) {
    _successCallback = std::move(onSuccess);
    _failCallback = std::move(onFailure);
    chkPrevSave();
}

void JNIAddonData::onGetPrevSaveData(int code, const std::string& text) {
    AppManager::GetInstance()->OnPrevSave(code, text);
    if (code == 201) {
        JNITool::getInstance()->Result_GoogleLoad(201);
        return;
    }
    // A copy: the action may make a new request, which replaces the pair.
    Callback success = _successCallback;
    if (success) success();
}

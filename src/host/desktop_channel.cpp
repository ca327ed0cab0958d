#include "host/desktop_channel.h"

#include <cstdio>
#include <memory>

#include "bridge/exports/native_handlers.h"
#include "profile/vexo_util.h"

namespace {

// What a phone host would answer: the earlier edition's text when it left
// some, else "nothing there", which makes the start create a new profile.
void AnswerPrevSave() {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    VexoUtil::LoadFile(kDesktopPrevSaveFile, &bytes, &size);
    if (!bytes || size == 0) {
        NativeHandlers::nativeonPrevSave(0, nullptr, 0);
        return;
    }
    NativeHandlers::nativeonPrevSave(1, bytes.get(), size);
}

}  // namespace

std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info) {
    auto channel = std::make_shared<InProcessChannel>();
    // Answered within the call, as the launch expects.
    channel->OnVoid("CallAppInfo", [info](const HostCall&) {
        NativeHandlers::nativeCallAppInfo(info.strings, info.values[0], info.values[1]);
    });
    channel->OnVoid("AppFinishRequest", [](const HostCall&) { NativeHandlers::nativeAppFinish(); });
    channel->OnVoid("chkPrevSave", [](const HostCall&) { AnswerPrevSave(); });
    // The desktop has no achievement store, sign-in or notification
    // permission to start: accepted and done.
    channel->OnVoid("loadAcievement", [](const HostCall&) {});
    channel->OnVoid("GoogleLogin", [](const HostCall&) {});
    channel->OnVoid("AskNotificationPermission", [](const HostCall&) {});
    channel->OnVoid("CallPrivacy", [](const HostCall&) {
        std::printf("Petalfold Matgo keeps its profile on this computer only and sends nothing anywhere.\n");
        std::fflush(stdout);
    });
    return channel;
}

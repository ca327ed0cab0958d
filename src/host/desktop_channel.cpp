#include "host/desktop_channel.h"

#include "bridge/exports/native_handlers.h"

std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info) {
    auto channel = std::make_shared<InProcessChannel>();
    // Answered within the call, as the launch expects.
    channel->OnVoid("CallAppInfo", [info](const HostCall&) {
        NativeHandlers::nativeCallAppInfo(info.strings, info.values[0], info.values[1]);
    });
    channel->OnVoid("AppFinishRequest", [](const HostCall&) { NativeHandlers::nativeAppFinish(); });
    return channel;
}

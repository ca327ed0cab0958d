#include "host/desktop_channel.h"

#include "framework/director.h"
#include "profile/app_manager.h"

void StoreAppInfo(AppManager& app, const std::string (&strings)[6], std::int32_t first, std::int32_t second) {
    for (int i = 0; i < 6; ++i) app.appInfo.strings[i] = strings[i];
    app.appInfo.values[0] = first;
    app.appInfo.values[1] = second;
    app.appInfo.values[2] = 0;
}

std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info) {
    auto channel = std::make_shared<InProcessChannel>();
    // Answered within the call, as the launch expects.
    channel->OnVoid("CallAppInfo", [info](const HostCall&) {
        StoreAppInfo(*AppManager::GetInstance(), info.strings, info.values[0], info.values[1]);
    });
    channel->OnVoid("AppFinishRequest", [](const HostCall&) { fw::Director::getInstance()->end(); });
    return channel;
}

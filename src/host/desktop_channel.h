#pragma once
// The desktop host's answers to the core's host operations. Operations it
// does not answer yet are unknown to the channel, so the core sees "", 0 or
// false for them, as on a host that lacks them.

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/in_process_channel.h"

class AppManager;

// What the desktop host reports about the application.
struct DesktopAppInfo {
    // Package, name, version number in decimal digits, version name, platform, language.
    std::string strings[6] = {
        "com.raduzov.assist.petalfold", "Petalfold Matgo", "100", "1.0.0", "desktop", "ko"};
    // Version code and build number.
    std::int32_t values[2] = {100, 1};
};

// The host's answer to CallAppInfo: the six texts and two values go into the
// profile's appInfo, and its third value is cleared.
void StoreAppInfo(AppManager& app, const std::string (&strings)[6], std::int32_t first, std::int32_t second);

// The channel the desktop host installs: CallAppInfo answered with `info`,
// AppFinishRequest ends the main loop.
std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info = {});

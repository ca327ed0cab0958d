#pragma once
// The desktop host's answers to the core's host operations: every operation
// the core calls has a handler here, answered the way its callers rely on.

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/in_process_channel.h"
#include "host/desktop_services.h"

// What the desktop host reports about the application.
struct DesktopAppInfo {
    // Package, name, version number in decimal digits, version name, platform, language.
    std::string strings[6] = {
        "com.raduzov.assist.petalfold", "Petalfold Matgo", "100", "1.0.0", "desktop", "ko"};
    // Version code and build number.
    std::int32_t values[2] = {100, 1};
};

// The file in the writable directory that stands for an earlier edition's
// data: its text, in the earlier edition's key=value form, is handed over when
// the start finds no save file.
inline constexpr const char* kDesktopPrevSaveFile = "prev_save.txt";

// The desktop has no cross-promotion: the menu is told so and never waits
// for a promotion window.
inline constexpr std::int32_t kNoCrossPromotion = -1;

// The channel the desktop host installs. Its handlers share `services`,
// which lives as long as the channel.
std::shared_ptr<InProcessChannel> MakeDesktopChannel(std::shared_ptr<DesktopServices> services,
                                                     const DesktopAppInfo& info = {});
// The same with services of the default configuration.
std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info = {});

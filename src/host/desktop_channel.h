#pragma once
// The desktop host's answers to the core's host operations. Operations it
// does not answer yet are unknown to the channel, so the core sees "", 0 or
// false for them, as on a host that lacks them.

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/in_process_channel.h"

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

// The channel the desktop host installs: CallAppInfo answered with `info`
// through the same handler the JNI export uses, AppFinishRequest ends the
// main loop, chkPrevSave answered at once from kDesktopPrevSaveFile (none or
// an empty one: no earlier data), and the start screen's other services
// (achievement load, sign-in, notification permission, privacy page) accepted
// so that the start never waits on them.
std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info = {});

// Only a JVM calls these, so the JNI channel is installed exactly when one
// loaded the library; other builds keep the channel their host installs.

#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bridge/host_bridge.h"
#include "bridge/jni/jni_channel.h"
#include "framework/file_utils.h"
#include "profile/user_data_dir.h"
#include "profile/vexo_util.h"

namespace {

// Without this the save file would land in whatever directory the host
// process happens to run in. The per-user data directory is the one the
// desktop game uses too; a host that set a directory first keeps it.
void UseUserDataDirectory() {
    if (!VexoUtil::GetWritablePath().empty()) return;
    const std::string dir = PerUserDataDirectory();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return;
    VexoUtil::SetWritablePath(dir);
    fw::FileUtils::getInstance()->setWritablePath(dir);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    UseUserDataDirectory();
    HostBridge::Install(std::make_shared<JniChannel>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    HostBridge::Install(nullptr);
}

}  // extern "C"

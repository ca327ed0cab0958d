// Only a JVM calls these, so the JNI channel is installed exactly when one
// loaded the library; other builds keep the channel their host installs.

#include <SDL.h>
#include <jni.h>

#include <memory>
#include <string>

#include "bridge/host_bridge.h"
#include "bridge/jni/jni_channel.h"
#include "framework/file_utils.h"
#include "profile/vexo_util.h"

namespace {

// Without this the save file would land in whatever directory the host
// process happens to run in. The per-user data directory is the one the
// desktop game uses too; a host that set a directory first keeps it.
void UseUserDataDirectory() {
    if (!VexoUtil::GetWritablePath().empty()) return;
    char* pref = SDL_GetPrefPath("Petalfold", "Matgo");
    if (pref == nullptr) return;
    const std::string dir = pref;
    SDL_free(pref);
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

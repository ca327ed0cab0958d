// Only a JVM calls these, so the JNI channel is installed exactly when one
// loaded the library; other builds keep the channel their host installs.

#include <jni.h>

#include <memory>

#include "bridge/host_bridge.h"
#include "bridge/jni/jni_channel.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    HostBridge::Install(std::make_shared<JniChannel>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    HostBridge::Install(nullptr);
}

}  // extern "C"

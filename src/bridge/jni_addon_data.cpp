/*
 * Sends three parameterless requests to the host, one to kPrevSave and two to kG, borrowing the
 * call helpers that JNIAddon inherits.
 */
#include "bridge/jni_addon_data.h"

#include "bridge/host_classes.h"
#include "bridge/jni_addon.h"

void JNIAddonData::chkPrevSave() {
    JNIAddon::CallVoidReturnJavaFunc(HostClass::kPrevSave, "chkPrevSave", "()V");
}
void JNIAddonData::loadAcievement() {
    JNIAddon::CallVoidReturnJavaFunc(HostClass::kG, "loadAcievement", "()V");
}
void JNIAddonData::saveAcievement() {
    JNIAddon::CallVoidReturnJavaFunc(HostClass::kG, "saveAcievement", "()V");
}

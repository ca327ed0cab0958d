/*
 * Turns each service request into a static call on the Java class kG, given by method name and JNI
 * signature. The signature must agree with the arguments and the helper used: "(IJ)V" takes an
 * int, then a 64-bit long, and returns nothing. Only the cross-promotion cursor reads an answer
 * back.
 */
#include "bridge/platform_addon.h"

#include <algorithm>

#include "bridge/host_classes.h"

using HostClass::kG;

void PlatformAddon::CallAppInfo() {
    CallVoidReturnJavaFunc(kG, "CallAppInfo", "()V");
}
void PlatformAddon::Vibrate(int duration) {
    CallVoidReturnJavaFunc(kG, "Vibrate", "(I)V", duration);
}
void PlatformAddon::CallPrivacy() {
    CallVoidReturnJavaFunc(kG, "CallPrivacy", "()V");
}
void PlatformAddon::GoogleLogin() {
    CallVoidReturnJavaFunc(kG, "GoogleLogin", "()V");
}
void PlatformAddon::AskNotificationPermission() {
    CallVoidReturnJavaFunc(kG, "AskNotificationPermission", "()V");
}
void PlatformAddon::CallNotice() {
    CallVoidReturnJavaFunc(kG, "CallNotice", "()V");
}
int PlatformAddon::GetCrossCursor(int cursor) {
    return CallIntReturnJavaFuncI(kG, "GetCrossCursor", "(I)I", cursor);
}
void PlatformAddon::CallCrossPop() {
    CallVoidReturnJavaFunc(kG, "CallCrossPop", "()V");
}
void PlatformAddon::CallMarketBrowser() {
    CallVoidReturnJavaFunc(kG, "CallMarketBrowser", "()V");
}
void PlatformAddon::CallAppShare() {
    CallVoidReturnJavaFunc(kG, "CallAppShare", "()V");
}
void PlatformAddon::CallLeaderBoard(int board) {
    CallVoidReturnJavaFunc(kG, "CallLeaderBoard", "(I)V", board);
}

// The minimum is taken while the value is still unsigned; casting first could turn a huge value
// negative. For example 9500000000000000000 goes out as 9220000000000000000, while 5 is unchanged.
void PlatformAddon::SendLeaderBoard(int board, std::uint64_t value) {
    // The cap keeps the value inside Java's signed long as well.
    CallVoidReturnJavaFuncIL(kG, "SendLeaderBoard", "(IJ)V", board,
                             static_cast<std::int64_t>(std::min(value, kLeaderBoardCap)));
}

void PlatformAddon::CallAchievement() {
    CallVoidReturnJavaFunc(kG, "CallAchievement", "()V");
}

void PlatformAddon::SendAchievement(int id, int value) {
    CallVoidReturnJavaFuncII(kG, "SendAchievement", "(II)V", id, value);
}

void PlatformAddon::LoadADFront(int kind) {
    CallVoidReturnJavaFunc(kG, "LoadADFront", "(I)V", kind);
}
// The Java method has a different name from this one, so the string must follow the host's
// spelling.
void PlatformAddon::ShowInterstialAds() {
    CallVoidReturnJavaFunc(kG, "ShowADFront", "()V");
}
// The signature demands an int, and 0 is the one value sent.
void PlatformAddon::ShowRewardAds() {
    CallVoidReturnJavaFunc(kG, "ShowVideoAD", "(I)V", 0);
}

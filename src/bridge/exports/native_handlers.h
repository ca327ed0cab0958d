#pragma once
// The host's answers as plain C++: what each exported native does. The JNI
// exports only convert their arguments and call these; the desktop host and
// the tests call them directly. Any thread may call any of them: the three
// value queries answer from values kept for that, and every other one hands
// its work to the main thread (framework/main_thread.h: at once on the loop's
// own thread, queued from any other, and under one shared lock while no loop
// runs), so that the work never races the game or another host thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace NativeHandlers {

// The host's application info: six texts (the third is the version number in
// decimal digits) and two values; the third value is cleared.
void nativeCallAppInfo(const std::string (&strings)[6], std::int32_t first, std::int32_t second);
void nativeCallAppInfoAA(const std::string (&strings)[6], std::int32_t first, std::int32_t second);

// To the current screen ("mainlayer" of the running scene); nothing without one.
void nativeOnSendIntValue(std::int32_t value);

void nativeOnRewardAds(std::int32_t code);
void nativeOnInerstialAds(std::int32_t code);
void nativeOnGoogleSave(std::int32_t code);
void nativeOnGoogleLoad(std::int32_t code);

// Ends the framework's main loop.
void nativeAppFinish();

std::int32_t nativeGetIntValue(std::int32_t index);
std::int64_t nativeGetInt64Value(std::int32_t index);
std::string nativeGetStringValue(std::int32_t index);

void nativeGoogleLoginSuccess();

// A negative a saves the profile; anything else does nothing.
void nativeAchieveSyncComplete(std::int32_t a, std::int32_t b);

// The earlier edition's profile. Code 0 means there is none (the bytes are
// not read); any other code hands over the bytes as text, read up to a zero
// byte or the end of the array.
void nativeonPrevSave(std::int32_t code, const std::uint8_t* bytes, std::size_t length);
// The cloud load's hand-over of the same text (code 201).
void nativeOnGoogleLoadWithData(const std::uint8_t* bytes, std::size_t length);

}  // namespace NativeHandlers

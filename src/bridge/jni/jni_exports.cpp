// The natives the host declares on com.raduzov.assist.G and
// com.raduzov.assist.PrevSave. Each converts its arguments and hands them to
// the plain C++ handler of the same name.

#include <jni.h>

#include <cstdint>
#include <string>

#include "bridge/exports/native_handlers.h"
#include "bridge/jni/jni_channel.h"

namespace {

// Taking both arrays by reference fixes their length at six in the type, so passing any other
// count fails to compile. Slot i of the output always comes from slot i of the input, and a null
// string arrives as "".
void ToAppInfo(JNIEnv* env, jstring (&in)[6], std::string (&out)[6]) {
    for (int i = 0; i < 6; ++i) out[i] = JStringToUtf8(env, in[i]);
}

// The array's elements, released without copying back (nothing is written to
// them). A null array or one the JVM cannot hand out reads as no bytes.
class ByteArrayView {
  public:
    // The view borrows the environment and the array reference without making a global one, so it
    // has to stay on the calling thread and end within the native call that created it.
    ByteArrayView(JNIEnv* env, jbyteArray array) : env_(env), array_(array) {
        if (array_ == nullptr) return;
        const jsize length = env_->GetArrayLength(array_);
        bytes_ = env_->GetByteArrayElements(array_, nullptr);
        if (bytes_ == nullptr) {
            // A failed request can leave an exception pending. Left in place, it would make most
            // later JNI calls illegal and would surface in Java once the native returned.
            env_->ExceptionClear();
            return;
        }
        // The length is stored only after the elements were obtained, so size() is 0 whenever
        // data() is null and a handler can rely on the size alone.
        length_ = static_cast<std::size_t>(length < 0 ? 0 : length);
    }
    ~ByteArrayView() {
        // JNI_ABORT frees the elements without writing them back to the Java array. There is
        // nothing to release when the constructor stopped early.
        if (bytes_ != nullptr) env_->ReleaseByteArrayElements(array_, bytes_, JNI_ABORT);
    }
    // A copy would release the same elements a second time in its destructor.
    ByteArrayView(const ByteArrayView&) = delete;
    ByteArrayView& operator=(const ByteArrayView&) = delete;
    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(bytes_); }
    std::size_t size() const { return length_; }

  private:
    JNIEnv* env_;
    jbyteArray array_;
    jbyte* bytes_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace

extern "C" {

// The JVM finds these functions by their exported names, which spell out package, class and
// method. Renaming either side alone makes the Java call fail with UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeCallAppInfo(JNIEnv* env, jclass, jstring s0,
                                                                   jstring s1, jstring s2, jstring s3,
                                                                   jstring s4, jstring s5, jint first,
                                                                   jint second) {
    // The parameters are gathered into an array because ToAppInfo binds only to arrays of six; s0
    // becomes strings[0] and s5 becomes strings[5].
    jstring in[6] = {s0, s1, s2, s3, s4, s5};
    std::string strings[6];
    ToAppInfo(env, in, strings);
    NativeHandlers::nativeCallAppInfo(strings, first, second);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeCallAppInfoAA(JNIEnv* env, jclass, jstring s0,
                                                                     jstring s1, jstring s2, jstring s3,
                                                                     jstring s4, jstring s5, jint first,
                                                                     jint second) {
    jstring in[6] = {s0, s1, s2, s3, s4, s5};
    std::string strings[6];
    ToAppInfo(env, in, strings);
    NativeHandlers::nativeCallAppInfoAA(strings, first, second);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnSendIntValue(JNIEnv*, jclass, jint value) {
    NativeHandlers::nativeOnSendIntValue(value);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnRewardAds(JNIEnv*, jclass, jint code) {
    NativeHandlers::nativeOnRewardAds(code);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnInerstialAds(JNIEnv*, jclass, jint code) {
    NativeHandlers::nativeOnInerstialAds(code);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnGoogleSave(JNIEnv*, jclass, jint code) {
    NativeHandlers::nativeOnGoogleSave(code);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnGoogleLoad(JNIEnv*, jclass, jint code) {
    NativeHandlers::nativeOnGoogleLoad(code);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeAppFinish(JNIEnv*, jclass) {
    NativeHandlers::nativeAppFinish();
}

JNIEXPORT jint JNICALL Java_com_raduzov_assist_G_nativeGetIntValue(JNIEnv*, jclass, jint index) {
    return NativeHandlers::nativeGetIntValue(index);
}

JNIEXPORT jlong JNICALL Java_com_raduzov_assist_G_nativeGetInt64Value(JNIEnv*, jclass, jint index) {
    return NativeHandlers::nativeGetInt64Value(index);
}

JNIEXPORT jstring JNICALL Java_com_raduzov_assist_G_nativeGetStringValue(JNIEnv* env, jclass, jint index) {
    return Utf8ToJString(env, NativeHandlers::nativeGetStringValue(index));
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeGoogleLoginSuccess(JNIEnv*, jclass) {
    NativeHandlers::nativeGoogleLoginSuccess();
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeAchieveSyncComplete(JNIEnv*, jclass, jint a, jint b) {
    NativeHandlers::nativeAchieveSyncComplete(a, b);
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_PrevSave_nativeonPrevSave(JNIEnv* env, jclass, jint code,
                                                                         jbyteArray data) {
    // Code 0 never looks at the array: even a call with code 0 and 500 bytes reaches the handler
    // as (0, nullptr, 0).
    if (code == 0) {
        NativeHandlers::nativeonPrevSave(0, nullptr, 0);
        return;
    }
    // The bytes are released when this function returns, after the handler is done, so the pointer
    // is good only during that call.
    ByteArrayView bytes(env, data);
    NativeHandlers::nativeonPrevSave(code, bytes.data(), bytes.size());
}

JNIEXPORT void JNICALL Java_com_raduzov_assist_G_nativeOnGoogleLoadWithData(JNIEnv* env, jclass,
                                                                            jbyteArray data) {
    // A null array still reaches the handler, as a null pointer with size 0.
    ByteArrayView bytes(env, data);
    NativeHandlers::nativeOnGoogleLoadWithData(bytes.data(), bytes.size());
}

}  // extern "C"

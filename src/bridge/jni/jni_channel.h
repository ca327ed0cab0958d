#pragma once
// The host channel of the shared library: each call is a Java static method
// of the host, called through the JavaVM that loaded us.

#include <jni.h>

#include "bridge/host_channel.h"

class JniChannel : public HostChannel {
  public:
    explicit JniChannel(JavaVM* vm) : vm_(vm) {}

    // False (the caller sees "", 0 or false) when the class or method cannot
    // be found, when the arguments do not fit the signature, or when no JNI
    // environment can be had for this thread. An exception thrown by the Java
    // method is cleared; the call then answers the default too.
    bool Invoke(const HostCall& call, HostAnswer& answer) override;

  private:
    JavaVM* vm_;
};

// The Java string's characters as UTF-8; "" for null.
std::string JStringToUtf8(JNIEnv* env, jstring s);
// A new Java string of the UTF-8 text; null only when the JVM is out of memory.
jstring Utf8ToJString(JNIEnv* env, const std::string& text);

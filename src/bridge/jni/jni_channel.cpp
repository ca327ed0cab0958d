/*
 * Performs a HostCall as a static Java method call through JNI, and converts strings in both
 * directions. Invoke first checks the signature against the arguments and the expected return,
 * then gets the thread's JNIEnv, finds the class and method, and makes the call. Exceptions raised
 * on the way are cleared, so they do not stay pending for the next JNI call. False means the Java
 * method was not run; one that ran and threw still counts as performed, with 0, false or an empty
 * text.
 */
#include "bridge/jni/jni_channel.h"

#include <string>
#include <vector>

#include "bridge/java_text.h"

namespace {

// The JNIEnv of the calling thread, attaching a thread the JVM does not know
// for the length of one call.
class ThreadEnv {
  public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (vm_ == nullptr) return;
        void* env = nullptr;
        const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (got == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (got == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
                attached_ = true;
            } else {
                env_ = nullptr;
            }
        }
    }
    ~ThreadEnv() {
        // Detaches only what this object attached; a thread that was already known to the JVM must
        // keep its JNIEnv for the code that still uses it.
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

  private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Local references made during one call, dropped when it ends.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        // Without this, a reference would stay until control returns to Java or the thread
        // detaches, and a long-running native loop would pile them up.
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

  private:
    JNIEnv* env_;
    jobject ref_;
};

// Tells whether an exception was pending and discards it.
bool ClearPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The parameter letters and the return part of a JNI method signature;
// false for a malformed one.
bool SplitSignature(const std::string& sig, std::string& params, std::string& ret) {
    // The shortest valid signature is ()V, three characters. (IJ)V splits into IJ and V.
    if (sig.size() < 3 || sig[0] != '(') return false;
    const std::size_t close = sig.find(')');
    if (close == std::string::npos) return false;
    params = sig.substr(1, close - 1);
    ret = sig.substr(close + 1);
    return true;
}

// Arguments as the signature wants them. The JVM reads each jvalue by the
// signature's type, so a mismatch is refused instead of being passed on.
bool BuildArgs(const std::string& params, const HostCall& call, std::vector<jvalue>& out) {
    if (params.size() != call.args.size()) return false;
    out.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const HostArg& arg = call.args[i];
        if (params[i] == 'I' && std::holds_alternative<std::int32_t>(arg)) {
            out[i].i = std::get<std::int32_t>(arg);
        } else if (params[i] == 'J' && std::holds_alternative<std::int64_t>(arg)) {
            out[i].j = std::get<std::int64_t>(arg);
        } else {
            return false;
        }
    }
    return true;
}

// The return type decides which CallStatic function Invoke uses, so it has to match the signature
// exactly. An empty return part matches nothing.
bool ReturnFits(const std::string& ret, HostReturn kind) {
    switch (kind) {
        case HostReturn::Void:
            return ret == "V";
        case HostReturn::Int:
            return ret == "I";
        case HostReturn::Bool:
            return ret == "Z";
        case HostReturn::String:
            return ret == "Ljava/lang/String;";
    }
    return false;
}

}  // namespace

std::string JStringToUtf8(JNIEnv* env, jstring s) {
    if (s == nullptr) return {};
    // The length counts UTF-16 units and is needed because the characters from GetStringChars are
    // not guaranteed to end in a zero.
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (chars == nullptr) {
        ClearPending(env);
        return {};
    }
    // The cast below reads jchar units as char16_t, which needs both to have the same size.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    std::string text =
        JavaText::Utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(s, chars);
    return text;
}

// The result is a local reference that the caller owns. It is null when the string could not be
// created, with the exception already cleared.
jstring Utf8ToJString(JNIEnv* env, const std::string& text) {
    const std::u16string units = JavaText::Utf8ToUtf16(text);
    jstring s =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (s == nullptr) ClearPending(env);
    return s;
}

bool JniChannel::Invoke(const HostCall& call, HostAnswer& answer) {
    std::string params;
    std::string ret;
    std::vector<jvalue> args;
    // These checks need no JVM, so a call that does not fit is refused before a thread is
    // attached. SplitSignature goes first because it fills params and ret for the other two.
    if (!SplitSignature(call.signature, params, ret) || !ReturnFits(ret, call.returns) ||
        !BuildArgs(params, call, args)) {
        return false;
    }

    ThreadEnv threadEnv(vm_);
    JNIEnv* env = threadEnv.get();
    if (env == nullptr) return false;
    // An exception already pending would make every JNI call below undefined.
    if (env->ExceptionCheck()) return false;

    // Declared after threadEnv and so destroyed before it: the reference has to be deleted while
    // the thread is still attached.
    LocalRef cls(env, env->FindClass(call.classPath.c_str()));
    if (cls.get() == nullptr) {
        ClearPending(env);
        return false;
    }
    auto* jcls = static_cast<jclass>(cls.get());
    jmethodID method = env->GetStaticMethodID(jcls, call.method.c_str(), call.signature.c_str());
    // A failed lookup leaves a Java exception pending, which has to be cleared before returning.
    if (method == nullptr) {
        ClearPending(env);
        return false;
    }

    const jvalue* argv = args.empty() ? nullptr : args.data();
    switch (call.returns) {
        case HostReturn::Void:
            env->CallStaticVoidMethodA(jcls, method, argv);
            ClearPending(env);
            break;
        case HostReturn::Int: {
            const jint v = env->CallStaticIntMethodA(jcls, method, argv);
            // After an exception the returned value means nothing, so 0 takes its place.
            answer.intValue = ClearPending(env) ? 0 : v;
            break;
        }
        case HostReturn::Bool: {
            const jboolean v = env->CallStaticBooleanMethodA(jcls, method, argv);
            answer.boolValue = ClearPending(env) ? false : v == JNI_TRUE;
            break;
        }
        case HostReturn::String: {
            // The result is wrapped before the exception check so that it is released on both
            // paths; a null result needs no release.
            LocalRef result(env, env->CallStaticObjectMethodA(jcls, method, argv));
            if (ClearPending(env)) {
                answer.stringValue.clear();
            } else {
                // A Java null also becomes an empty text here.
                answer.stringValue = JStringToUtf8(env, static_cast<jstring>(result.get()));
            }
            break;
        }
    }
    return true;
}

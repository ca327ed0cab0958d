#include "bridge/java_call_helpers.h"

#include <utility>
#include <vector>

#include "bridge/host_bridge.h"

namespace {

// Hands one call to the installed channel; false when there is no channel or
// the channel has no such method.
bool Dispatch(const char* classPath, const char* method, const char* signature, HostReturn returns,
              std::vector<HostArg> args, HostAnswer& answer) {
    // Holding a reference for the whole call keeps the channel alive even if another thread
    // installs a different one meanwhile.
    std::shared_ptr<HostChannel> channel = HostBridge::Installed();
    // The channel is tested again because it may have been removed since HasChannel answered. Null
    // names are refused because a std::string must not be built from a null pointer.
    if (!channel || classPath == nullptr || method == nullptr || signature == nullptr) return false;
    // The initializers follow the field order of HostCall.
    HostCall call{classPath, method, signature, std::move(args), returns};
    return channel->Invoke(call, answer);
}

// The result of Dispatch is dropped, so a caller cannot tell an unknown void method from one that
// ran.
void CallVoid(const char* classPath, const char* method, const char* signature, std::vector<HostArg> args) {
    HostAnswer answer;
    Dispatch(classPath, method, signature, HostReturn::Void, std::move(args), answer);
}

std::int32_t CallInt(const char* classPath, const char* method, const char* signature,
                     std::vector<HostArg> args) {
    HostAnswer answer;
    // On failure the answer is not read, even if the channel wrote to it. A returned 0 may
    // therefore mean a failed call or a real 0.
    if (!Dispatch(classPath, method, signature, HostReturn::Int, std::move(args), answer)) return 0;
    return answer.intValue;
}

std::string CallString(const char* classPath, const char* method, const char* signature,
                       std::vector<HostArg> args) {
    HostAnswer answer;
    if (!Dispatch(classPath, method, signature, HostReturn::String, std::move(args), answer)) return {};
    // The text is a member of answer, not a local variable of its own, so without std::move it
    // would be copied.
    return std::move(answer.stringValue);
}

}  // namespace

// Each helper looks for a channel before it builds the argument list: with
// none installed (a program without a host) a call costs nothing.
void JavaCallHelpers::CallVoidReturnJavaFunc(const char* classPath, const char* method,
                                             const char* signature) {
    if (!HostBridge::HasChannel()) return;
    CallVoid(classPath, method, signature, {});
}

void JavaCallHelpers::CallVoidReturnJavaFunc(const char* classPath, const char* method, const char* signature,
                                             std::int32_t a) {
    if (!HostBridge::HasChannel()) return;
    // The braces make a list of one argument, not a vector of a elements: a = 3 sends the single
    // int 3, for a signature such as (I)V.
    CallVoid(classPath, method, signature, {a});
}

void JavaCallHelpers::CallVoidReturnJavaFuncL(const char* classPath, const char* method,
                                              const char* signature, std::int64_t a) {
    if (!HostBridge::HasChannel()) return;
    CallVoid(classPath, method, signature, {a});
}

void JavaCallHelpers::CallVoidReturnJavaFuncIL(const char* classPath, const char* method,
                                               const char* signature, std::int32_t a, std::int64_t b) {
    if (!HostBridge::HasChannel()) return;
    // The order matters: the int comes first and the long second, matching (IJ)V.
    CallVoid(classPath, method, signature, {a, b});
}

void JavaCallHelpers::CallVoidReturnJavaFuncII(const char* classPath, const char* method,
                                               const char* signature, std::int32_t a, std::int32_t b) {
    if (!HostBridge::HasChannel()) return;
    CallVoid(classPath, method, signature, {a, b});
}

void JavaCallHelpers::CallVoidReturnJavaFuncIII(const char* classPath, const char* method,
                                                const char* signature, std::int32_t a, std::int32_t b,
                                                std::int32_t c) {
    if (!HostBridge::HasChannel()) return;
    CallVoid(classPath, method, signature, {a, b, c});
}

std::int32_t JavaCallHelpers::CallIntReturnJavaFunc(const char* classPath, const char* method,
                                                    const char* signature) {
    if (!HostBridge::HasChannel()) return 0;
    return CallInt(classPath, method, signature, {});
}

std::int32_t JavaCallHelpers::CallIntReturnJavaFuncI(const char* classPath, const char* method,
                                                     const char* signature, std::int32_t a) {
    if (!HostBridge::HasChannel()) return 0;
    return CallInt(classPath, method, signature, {a});
}

// Uses Dispatch directly and reads boolValue, so the signature has to return Z, as in ()Z.
bool JavaCallHelpers::CallBoolReturnJavaFunc(const char* classPath, const char* method,
                                             const char* signature) {
    if (!HostBridge::HasChannel()) return false;
    HostAnswer answer;
    if (!Dispatch(classPath, method, signature, HostReturn::Bool, {}, answer)) return false;
    return answer.boolValue;
}

// An empty result may be a failed call or a host that answered with empty text.
std::string JavaCallHelpers::CallStringReturnJavaFunc(const char* classPath, const char* method,
                                                      const char* signature) {
    if (!HostBridge::HasChannel()) return {};
    return CallString(classPath, method, signature, {});
}

std::string JavaCallHelpers::CallStringReturnJavaFunc(const char* classPath, const char* method,
                                                      const char* signature, std::int32_t a) {
    if (!HostBridge::HasChannel()) return {};
    return CallString(classPath, method, signature, {a});
}

#pragma once
// The seam between the core and whatever answers host operations: a JVM
// through JNI on the phone, handlers in the desktop host, a recorder in tests.
// A call names the Java static method it stands for (class path, method name,
// JNI signature) so every channel sees the same description.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One argument: a Java int (I) or a Java long (J).
using HostArg = std::variant<std::int32_t, std::int64_t>;

enum class HostReturn { Void, Int, Bool, String };

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
    HostReturn returns = HostReturn::Void;

    // The argument at index as a number; 0 when there is no such argument.
    std::int64_t Arg(std::size_t index) const;
};

// The host's answer; only the member matching HostCall::returns is read.
struct HostAnswer {
    std::int32_t intValue = 0;
    bool boolValue = false;
    std::string stringValue;
};

class HostChannel {
  public:
    virtual ~HostChannel() = default;
    // Performs the call. Returns false when the channel has no such method;
    // the answer is then ignored and the caller sees 0, false or "".
    virtual bool Invoke(const HostCall& call, HostAnswer& answer) = 0;
};

#pragma once
// The host's Java classes whose static methods the facades call.

namespace HostClass {
inline constexpr const char* kG = "com/raduzov/assist/G";
inline constexpr const char* kPrevSave = "com/raduzov/assist/PrevSave";
}  // namespace HostClass

#pragma once
// Reading numbers out of texts from elsewhere (the host, an earlier edition's
// profile): an optional sign and decimal digits from the first character,
// stopping at anything else. No digits reads as 0; a reading beyond the
// type's range stops at its bound instead of wrapping.

#include <cstdint>
#include <string_view>

namespace DecimalReading {

std::int64_t ReadInt64(std::string_view text);
std::int32_t ReadInt32(std::string_view text);

}  // namespace DecimalReading

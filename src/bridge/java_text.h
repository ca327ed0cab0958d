#pragma once
// Text crossing the Java boundary. Java strings are UTF-16; the core speaks
// UTF-8. JNI's own "UTF" functions use a modified encoding that differs for
// characters outside the basic plane and rejects malformed input, so the JNI
// glue converts through these instead. Malformed input becomes U+FFFD rather
// than being passed on.

#include <cstddef>
#include <cstdint>
#include <string>

namespace JavaText {

std::string Utf16ToUtf8(const char16_t* units, std::size_t count);
std::u16string Utf8ToUtf16(const std::string& text);

// The bytes of a host byte array as text: up to the first zero byte or the
// end of the array, whichever comes first. Null bytes give the empty text.
std::string TextUpToZero(const std::uint8_t* bytes, std::size_t length);

}  // namespace JavaText

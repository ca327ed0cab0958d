// The text conversions at the Java boundary over arbitrary units and bytes:
// the output is always well formed, well-formed input comes back unchanged,
// and a byte array's text stops at its first zero byte.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/java_text.h"

namespace {

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "java_text: %s\n", what);
    std::abort();
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool WellFormedUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 1;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3;
            cp = b & 0x07u;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

bool WellFormedUtf16(const std::u16string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as UTF-8 text.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = JavaText::Utf8ToUtf16(bytes);
    if (!WellFormedUtf16(units)) Finding("UTF-16 from bytes is not well formed");
    const std::string back = JavaText::Utf16ToUtf8(units.data(), units.size());
    if (!WellFormedUtf8(back)) Finding("UTF-8 from UTF-16 is not well formed");
    if (WellFormedUtf8(bytes) && back != bytes) Finding("well-formed UTF-8 did not come back unchanged");

    // The bytes as UTF-16 units, as a Java string may hold any of them.
    std::u16string raw(size / 2, u'\0');
    std::memcpy(raw.data(), data, raw.size() * 2);
    const std::string utf8 = JavaText::Utf16ToUtf8(raw.data(), raw.size());
    if (!WellFormedUtf8(utf8)) Finding("UTF-8 from arbitrary units is not well formed");
    const std::u16string again = JavaText::Utf8ToUtf16(utf8);
    if (WellFormedUtf16(raw) && again != raw) Finding("well-formed UTF-16 did not come back unchanged");

    // A byte array's text.
    const std::string text = JavaText::TextUpToZero(data, size);
    const void* zero = std::memchr(data, 0, size);
    const std::size_t want =
        zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) : size;
    if (text.size() != want || std::memcmp(text.data(), data, want) != 0) Finding("text up to zero");
    if (!JavaText::TextUpToZero(nullptr, size).empty()) Finding("null bytes gave text");
    return 0;
}

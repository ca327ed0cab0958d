/*
 * Converts between UTF-16 and UTF-8 by decoding one code point at a time and encoding it in the
 * other form. A malformed piece gives one U+FFFD and decoding goes on after it, so both converters
 * produce well-formed text from any input. TextUpToZero only cuts and copies; it does not check
 * the encoding.
 */
#include "bridge/java_text.h"

namespace JavaText {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The size of cp picks one to four bytes; the first holds the top bits and each later one six
// more. U+20AC becomes E2 82 AC. The range is not checked here: callers pass no surrogates and
// nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // The remaining 20 bits are split into two halves of ten. U+1F600 leaves 0xF600, which
        // gives 0x3D and 0x200, so the pair is D83D DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string Utf16ToUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    if (units == nullptr) return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        // The bounds test comes before the read of the next unit, so a high surrogate at the very
        // end counts as unpaired.
        if (IsHigh(u) && i + 1 < count && IsLow(units[i + 1])) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            // Skips the low half, which would otherwise be read again as an unpaired surrogate.
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs a sequence of this length; anything below it was encoded
        // too long.
        char32_t min = 0;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            // Reached for a continuation byte without a lead, for C0 and C1, which could only
            // start overlong forms, and for F5 and above, which would pass U+10FFFF.
            AppendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (s[j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // For E2 82 41 the loop stops with j on 41, so the output is one U+FFFD and then A. ED A0
        // 80 is complete but decodes to the surrogate D800, so all three bytes become one U+FFFD.
        if (!ok) {
            AppendUtf16(out, kReplacement);
            // Resume at the first byte that did not belong to the sequence.
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        AppendUtf16(out, cp);
        i = j;
    }
    return out;
}

std::string TextUpToZero(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr) return {};
    std::size_t end = 0;
    while (end < length && bytes[end] != 0) ++end;
    return std::string(reinterpret_cast<const char*>(bytes), end);
}

}  // namespace JavaText

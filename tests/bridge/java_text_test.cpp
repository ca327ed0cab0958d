// Text crossing the Java boundary: UTF-16 <-> UTF-8 and the host's byte arrays.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bridge/java_text.h"

namespace {

using JavaText::TextUpToZero;
using JavaText::Utf16ToUtf8;
using JavaText::Utf8ToUtf16;

std::string FromUtf16(const std::u16string& s) {
    return Utf16ToUtf8(s.data(), s.size());
}

TEST(JavaText, RoundTripsKoreanAsciiAndCharactersBeyondTheBasicPlane) {
    const std::string texts[] = {"", "100", "네트워크 연결을 확인해 주세요.", "m_i유저레벨=7\n", "카드 🎴 패"};
    for (const std::string& t : texts) {
        EXPECT_EQ(FromUtf16(Utf8ToUtf16(t)), t) << t;
    }
    // A supplementary character is one surrogate pair, and four UTF-8 bytes
    // (JNI's modified encoding would give six).
    EXPECT_EQ(Utf8ToUtf16("🎴"), (std::u16string{0xD83C, 0xDFB4}));
    EXPECT_EQ(FromUtf16(u"🎴").size(), 4u);
    // An embedded NUL stays one byte, as in Java's own string.
    const std::u16string withNul{u'a', 0, u'b'};
    EXPECT_EQ(FromUtf16(withNul), std::string("a\0b", 3));
}

TEST(JavaText, MalformedInputBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::u16string in;
        std::string out;
    };
    const Case utf16[] = {
        {{0xD83C}, fffd},              // lone high surrogate at the end
        {{0xDFB4, u'x'}, fffd + "x"},  // lone low surrogate
        {{0xD83C, u'x'}, fffd + "x"},  // high surrogate not followed by a low one
    };
    for (const Case& c : utf16) EXPECT_EQ(FromUtf16(c.in), c.out);
    EXPECT_EQ(Utf16ToUtf8(nullptr, 5), "");

    struct Case8 {
        std::string in;
        std::u16string out;
    };
    const Case8 utf8[] = {
        {"\xFF", u"\xFFFD"},              // never a UTF-8 byte
        {"\xC0\xAF", u"\xFFFD\xFFFD"},    // overlong lead byte, then a stray continuation
        {"\xE0\x80\xAF", u"\xFFFD"},      // overlong three-byte form
        {"\xED\xA0\x80", u"\xFFFD"},      // an encoded surrogate
        {"\xEB\x84", u"\xFFFD"},          // cut short at the end
        {"\xEB\x84x", u"\xFFFDx"},        // cut short before an ASCII byte
        {"\xF4\x90\x80\x80", u"\xFFFD"},  // past U+10FFFF
        {"a\x80z", u"a\xFFFDz"},          // stray continuation
    };
    for (const Case8& c : utf8) EXPECT_EQ(Utf8ToUtf16(c.in), c.out);
}

TEST(JavaText, ByteArraysAreReadUpToAZeroByteOrTheirEnd) {
    const std::uint8_t withZero[] = {'_', 'a', '=', '1', '\n', 0, '_', 'b', '=', '2', '\n'};
    EXPECT_EQ(TextUpToZero(withZero, sizeof withZero), "_a=1\n");
    // No terminator: exactly the array, never a byte past it.
    const std::uint8_t unterminated[] = {'_', 'a', '=', '1'};
    EXPECT_EQ(TextUpToZero(unterminated, sizeof unterminated), "_a=1");
    EXPECT_EQ(TextUpToZero(unterminated, 2), "_a");
    const std::uint8_t leadingZero[] = {0, 'x'};
    EXPECT_EQ(TextUpToZero(leadingZero, sizeof leadingZero), "");
    EXPECT_EQ(TextUpToZero(nullptr, 10), "");
    EXPECT_EQ(TextUpToZero(unterminated, 0), "");
}

}  // namespace

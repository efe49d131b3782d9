#include "platform/rtl/ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(Ansi, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const String utf8 = AnsiToUtf8(all);
    EXPECT_EQ(Utf8ToAnsi(utf8), all);
    // ASCII takes one byte; 0xA0-0xFF, the five C1 controls and ten letters
    // of 0x80-0x9F take two; the other seventeen of 0x80-0x9F three.
    EXPECT_EQ(utf8.size(), 128u + 2 * (96u + 5u + 10u) + 3 * 17u);
}

TEST(Ansi, CodePageTable) {
    struct TCase {
        unsigned char byte;
        const char* utf8;
    };
    const TCase cases[] = {
        {0x41, "A"},
        {0x80, "\xE2\x82\xAC"},  // euro sign
        {0x81, "\xC2\x81"},      // undefined in the code page: the C1 control
        {0x8A, "\xC5\xA0"},      // S with caron
        {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x93, "\xE2\x80\x9C"},  // left double quotation mark
        {0x99, "\xE2\x84\xA2"},  // trade mark
        {0x9D, "\xC2\x9D"},
        {0x9F, "\xC5\xB8"},  // Y with diaeresis
        {0xA0, "\xC2\xA0"},
        {0xE9, "\xC3\xA9"},
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(AnsiToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), byte) << int(c.byte);
    }
}

TEST(Ansi, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
    struct TCase {
        const char* utf8;
        const char* ansi;
    };
    const TCase cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two CJK characters
        {"\xF0\x9F\x98\x80!", "?!"},         // a four-byte character
        {"\xC2\x80", "?"},                   // a C1 control 1252 puts a character on
        {"\xC3", "?"},                       // truncated
        {"\xC3(", "?("},
        {"\xE2\x82"
         "A",
         "??A"},
        {"\x80"
         "a",
         "?a"},                        // lone continuation byte
        {"\xC0\xAF", "??"},            // overlong '/'
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xFE\xFF", "??"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

}  // namespace

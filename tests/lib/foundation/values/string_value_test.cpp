/*
 * Checks the bytes that a string value takes in a component stream: a kind byte, a length and the
 * text in Windows-1252.
 */
#include <gtest/gtest.h>

#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(const String& text) {
    TMemoryStream stream;
    {
        // The inner block ends the writer before the stream is read, so that bytes it still
        // buffers are written out.
        TWriter writer(stream);
        WriteStringValue(writer, text);
    }
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

TEST(WriteStringValue, ShortAndLongKinds) {
    const std::vector<Byte> shortest = Written("");
    EXPECT_EQ(shortest, (std::vector<Byte>{0x06, 0x00}));

    // 255 is the longest text whose length fits the single length byte.
    const std::vector<Byte> short255 = Written(String(255, 'a'));
    ASSERT_EQ(short255.size(), 2u + 255);
    EXPECT_EQ(short255[0], 0x06);  // vaString
    EXPECT_EQ(short255[1], 0xFF);

    const std::vector<Byte> long256 = Written(String(256, 'a'));
    ASSERT_EQ(long256.size(), 5u + 256);
    // The long kind has a four-byte length, lowest byte first, so 256 is written 00 01 00 00.
    EXPECT_EQ((std::vector<Byte>(long256.begin(), long256.begin() + 5)),
              (std::vector<Byte>{0x0C, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(long256.back(), 'a');
}

// The length counts the Windows-1252 bytes written, not the UTF-8 bytes held:
// 255 "é" are 510 bytes here and 255 in the stream.
TEST(WriteStringValue, LengthCountsTheAnsiCharacters) {
    String text;
    for (int i = 0; i < 255; ++i) text += "\xC3\xA9";
    // Counting the 510 bytes held would choose the long kind with its five leading bytes.
    const std::vector<Byte> bytes = Written(text);
    ASSERT_EQ(bytes.size(), 2u + 255);
    EXPECT_EQ(bytes[0], 0x06);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xE9);
}

}  // namespace

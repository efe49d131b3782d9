// Text as enhanced metafiles hold it: UTF-16 little-endian, converted by the
// platform's one Unicode module.
#include <gtest/gtest.h>

#include "platform/graphics/codecs/utf16.h"

namespace {

// Each byte of a malformed sequence gives its own U+FFFD, so three bad bytes make three units. A
// valid four-byte character becomes a surrogate pair: U+1D11E less 0x10000 is 0xD11E, split into
// 0xD834 and 0xDD1E.
TEST(MetafileText, MalformedUtf8BecomesReplacementsNotCharacters) {
    struct TCase {
        const char* name;
        String utf8;
        std::vector<uint16_t> units;
    };
    const TCase cases[] = {
        {"overlong NUL", "\xC0\x80", {0xFFFD, 0xFFFD}},
        {"overlong slash", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xB0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"Stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e",
         {'S', 't', 'r', 'a', 0xDF, 'e'}},
        {"G clef", "\xF0\x9D\x84\x9E", {0xD834, 0xDD1E}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units) << c.name;
}

TEST(MetafileText, LittleEndianUnitsWithUnpairedSurrogates) {
    const Byte units[] = {'a', 0, 0x34, 0xD8, 0x1E, 0xDD, 0x34, 0xD8, 'b', 0};
    // The length counts units, not bytes. The second 0xD834 has no partner and becomes U+FFFD,
    // while the b after it survives.
    EXPECT_EQ(Utf16ToUtf8(units, 5),
              "a\xF0\x9D\x84\x9E\xEF\xBF\xBD"
              "b");
}

}  // namespace

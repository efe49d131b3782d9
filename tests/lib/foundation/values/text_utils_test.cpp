#include <gtest/gtest.h>

#include "lib/foundation/values/text_utils.h"
#include "platform/rtl/exceptions.h"

namespace {

TEST(TextUtils, RepeatText) {
    EXPECT_EQ(RepeatText("ab", 3), "ababab");
    EXPECT_EQ(RepeatText("ab", 0), "");
    EXPECT_EQ(RepeatText("ab", -2), "");
}

TEST(TextUtils, TextEqualsIgnoresCaseBeyondAscii) {
    EXPECT_TRUE(TextEquals("Grid", "gRID"));
    EXPECT_TRUE(TextEquals("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));  // Été, éTÉ
    EXPECT_FALSE(TextEquals("Grid", "Grids"));
}

TEST(TextUtils, ProperCase) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"hELLO wORLD", "Hello World"},
        {"one,two.three[four]five", "One,Two.Three[Four]Five"},
        {"  two  blanks", "  Two  Blanks"},
        {"o'neil-smith", "O'neil-smith"},            // only the listed characters end a word
        {"\xC3\xA9T\xC3\x89", "\xC3\x89t\xC3\xA9"},  // éTÉ -> Été
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProperCase(c.text), c.expected) << c.text;
}

TEST(TextUtils, RemoveAccelMarks) {
    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {"&File", "File"}, {"Save && Exit", "Save & Exit"}, {"a&b&&c", "ab&c"}, {"&", ""}, {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveAccelMarks(c.caption, false), c.expected) << c.caption;
        EXPECT_EQ(RemoveAccelMarks(c.caption, true), c.caption) << c.caption;
    }
}

TEST(TextUtils, HashTextIsTheElfHash) {
    // Values worked by hand from h := (h shl 4) + c, folding the top nibble.
    EXPECT_EQ(HashText("", 53), 0);
    EXPECT_EQ(HashText("A", 1000), 65);
    EXPECT_EQ(HashText("AB", 100000), 65 * 16 + 66);
    EXPECT_EQ(HashText("AB", 53), (65 * 16 + 66) % 53);
    // Longer names push bits into the top nibble, which is folded back; bytes
    // above 127 count unsigned.
    EXPECT_EQ(HashText("SC40SB03", 1000000000), 108359747);
    EXPECT_EQ(HashText("SC40SB03", 53), 28);
    EXPECT_EQ(HashText("DFT_COLLIGHT", 53), 3);
    EXPECT_EQ(HashText("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 1000000), 69615);
    EXPECT_THROW(HashText("x", 0), ERangeError);
}

}  // namespace

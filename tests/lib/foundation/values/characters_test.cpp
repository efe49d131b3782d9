#include <gtest/gtest.h>

#include "lib/foundation/values/characters.h"

namespace {

// "aé€𝄞b": characters of 1, 2, 3, 4 and 1 bytes.
const String Mixed =
    "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
    "b";

TEST(Characters, CountAndPositionsFollowWholeCharacters) {
    EXPECT_EQ(CharCount(Mixed), 5);
    EXPECT_EQ(CharCount(""), 0);
    const struct {
        Integer chars;
        Integer bytes;
    } positions[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 11}, {9, 11}, {-1, 0}};
    for (const auto& p : positions) {
        EXPECT_EQ(CharPosToBytePos(Mixed, p.chars), p.bytes) << p.chars;
        if (p.chars >= 0 && p.chars <= 5) {
            EXPECT_EQ(BytePosToCharPos(Mixed, p.bytes), p.chars) << p.bytes;
        }
    }
    // A byte count that ends inside a character counts that character.
    EXPECT_EQ(BytePosToCharPos(Mixed, 2), 2);
    EXPECT_EQ(BytePosToCharPos(Mixed, 100), 5);
}

TEST(Characters, CharAtAndCharCopy) {
    EXPECT_EQ(CharAt(Mixed, 1), "a");
    EXPECT_EQ(CharAt(Mixed, 3), "\xE2\x82\xAC");
    EXPECT_EQ(CharAt(Mixed, 4), "\xF0\x9D\x84\x9E");
    EXPECT_EQ(CharAt(Mixed, 0), "");
    EXPECT_EQ(CharAt(Mixed, 6), "");

    EXPECT_EQ(CharCopy(Mixed, 2, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(CharCopy(Mixed, 4, 99),
              "\xF0\x9D\x84\x9E"
              "b");                        // the end beyond the text
    EXPECT_EQ(CharCopy(Mixed, 9, 1), "");  // the start beyond the text
    EXPECT_EQ(CharCopy(Mixed, 0, 1), "a");
    EXPECT_EQ(CharCopy(Mixed, 1, 0), "");
}

TEST(Characters, BrokenSequencesCountByteByByte) {
    // A lead byte without its continuation, a stray continuation byte, and a
    // sequence cut by the end of the text.
    const String broken =
        "\xC3"
        "a\x80\xE2\x82";
    EXPECT_EQ(CharCount(broken), 5);
    EXPECT_EQ(CharAt(broken, 1), "\xC3");
    EXPECT_EQ(CharAt(broken, 5), "\x82");
}

TEST(Characters, CharReplaceKeepsEverythingAfterTheCharacter) {
    String text = Mixed;
    CharReplace(text, 3, "xyz");
    EXPECT_EQ(text,
              "a\xC3\xA9xyz\xF0\x9D\x84\x9E"
              "b");

    String longText(5000, 'q');
    longText[4999] = 'z';
    CharReplace(longText, 2, "\xC3\xA9");
    EXPECT_EQ(longText.size(), 5001u);
    EXPECT_EQ(longText.substr(0, 3), "q\xC3\xA9");
    EXPECT_EQ(longText.back(), 'z');
    EXPECT_EQ(CharCount(longText), 5000);

    String shortText = "ab";
    CharReplace(shortText, 5, "c");  // beyond the end: appended
    EXPECT_EQ(shortText, "abc");
}

TEST(Characters, RangesConvertBothWays) {
    Integer start = 1, length = 3;  // é € 𝄞
    CharRangeToBytes(Mixed, start, length);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 9);
    ByteRangeToChars(Mixed, start, length);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 3);

    start = 3;
    length = 1000;  // an end beyond the text counts as the character count
    ByteRangeToChars(Mixed, start, length);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 3);

    start = 2;
    length = INT32_MAX;
    CharRangeToBytes(Mixed, start, length);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 8);
}

TEST(Characters, PointersStepWholeCharactersAndStopAtTheEnd) {
    const char* p = Mixed.c_str();
    std::vector<String> seen;
    while (*p != '\0') {
        seen.push_back(CharAtPtr(p));
        NextCharPtr(p);
    }
    EXPECT_EQ(seen, (std::vector<String>{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "b"}));
    const char* end = p;
    NextCharPtr(p);
    EXPECT_EQ(p, end);
    EXPECT_EQ(CharAtPtr(p), "");

    // A lead byte right before the terminator is one character of one byte.
    const char cut[] = "\xE2\x82";
    const char* q = cut;
    EXPECT_EQ(CharAtPtr(q), "\xE2");
    NextCharPtr(q);
    NextCharPtr(q);
    EXPECT_EQ(q, cut + 2);
    NextCharPtr(q);
    EXPECT_EQ(q, cut + 2);
}

}  // namespace

/*
 * Checks the string routines for trimming, case, comparison, quoting, replacing and searching.
 * Strings hold UTF-8 bytes. The plain case and comparison routines treat only ASCII letters as
 * letters, while their Ansi counterparts map and collate accented ones too. Larger tests are
 * tables whose rows each show one rule.
 */
#include "platform/rtl/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimRemovesBlanksAndControlCharacters) {
    // Control characters such as 0x01 go from the ends like blanks do; the blank between a and b
    // stays.
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1F "), "a b");
    EXPECT_EQ(TrimLeft("\t a "), "a ");
    EXPECT_EQ(TrimRight(" a \n"), " a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");  // bytes above 0x7F are text
}

TEST(Text, PlainCaseMappingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("abc xyz \xC3\xA9"), "ABC XYZ \xC3\xA9");
    // '@' and '[' are the direct neighbours of A and Z, so a range that is one too wide would
    // change them.
    EXPECT_EQ(LowerCase("ABC[@] \xC3\x89"), "abc[@] \xC3\x89");
    EXPECT_EQ(AnsiUpperCase("a\xC3\xA9"), "A\xC3\x89");  // aé -> AÉ
    EXPECT_EQ(AnsiLowerCase("\xC3\x80"
                            "B"),
              "\xC3\xA0"
              "b");  // ÀB -> àb
    // The result has one letter more than the input, so upper-casing cannot go character by
    // character in place.
    EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F"
                            "e"),
              "STRASSE");  // ß has no single upper case
}

// Brings a comparison result down to -1, 0 or 1, so that the tables rely on its sign and not on
// its size.
int SignOf(int v) { return (v > 0) - (v < 0); }

// CompareText folds A-Z and compares bytes; the Ansi comparisons collate.
TEST(Text, CompareTextVersusAnsiCompareText) {
    struct TCase {
        const char* a;
        const char* b;
        int compareStr, compareText, ansiCompareStr, ansiCompareText;
    };
    // By bytes 'a' (0x61) follows 'A' (0x41), while the collation puts the small letter first.
    // Accents count only when the letters are equal: côte comes after cote but before coter,
    // because the missing r decides first.
    const TCase cases[] = {
        {"abc", "abc", 0, 0, 0, 0},
        {"a", "A", 1, 0, -1, 0},
        {"apple", "Banana", 1, -1, -1, -1},
        {"\xC3\xA9", "\xC3\x89", 1, 1, -1, 0},    // é, É
        {"Zebra", "\xC3\xA4pfel", -1, -1, 1, 1},  // äpfel sorts with the a's
        {"cote", "c\xC3\xB4te", -1, -1, -1, -1},  // côte: the accent counts
        {"c\xC3\xB4te", "coter", 1, 1, -1, -1},   // but after the letters
        {"ab", "abc", -1, -1, -1, -1},
        {"", "a", -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignOf(CompareStr(c.a, c.b)), c.compareStr) << c.a << " / " << c.b;
        EXPECT_EQ(SignOf(CompareText(c.a, c.b)), c.compareText) << c.a << " / " << c.b;
        EXPECT_EQ(SignOf(AnsiCompareStr(c.a, c.b)), c.ansiCompareStr) << c.a << " / " << c.b;
        EXPECT_EQ(SignOf(AnsiCompareText(c.a, c.b)), c.ansiCompareText) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign, which any sort built on the comparison needs.
        EXPECT_EQ(SignOf(AnsiCompareText(c.b, c.a)), -c.ansiCompareText) << c.b << " / " << c.a;
    }
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));
    EXPECT_TRUE(AnsiSameText("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(AnsiSameText("cote", "c\xC3\xB4te"));
    // Decomposed and composed é collate alike; the string order still tells them apart.
    EXPECT_EQ(AnsiCompareText("e\xCC\x81", "\xC3\xA9"), 0);
    EXPECT_NE(AnsiCompareStr("e\xCC\x81", "\xC3\xA9"), 0);
}

TEST(Text, AnsiRoutinesSurviveMalformedUtf8) {
    // A malformed byte must still compare, without raising and without passing for the letter.
    EXPECT_NE(AnsiCompareText("\xFF", "a"), 0);
    EXPECT_EQ(AnsiUpperCase("a\xFF"), "A\xEF\xBF\xBD");  // the bad byte becomes U+FFFD
}

TEST(Text, Quoting) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
}

TEST(Text, AnsiExtractQuotedStrConsumesTheQuotedText) {
    struct TCase {
        const char* input;
        char quote;
        const char* result;
        const char* rest;
    };
    // The routine cuts what it reads off the front of its argument. In the first row the doubled
    // quote yields one quote, the next single one ends the text, and "rest" stays behind. Text
    // that does not begin with the quote is left whole. An empty result alone therefore does not
    // tell '' from unquoted text; the remainder does.
    const TCase cases[] = {
        {"'ab''c'rest", '\'', "ab'c", "rest"},
        {"\"x\";y", '"', "x", ";y"},
        {"''", '\'', "", ""},
        {"''''", '\'', "'", ""},
        {"'unterminated", '\'', "unterminated", ""},
        {"'ends in doubled''", '\'', "ends in doubled'", ""},
        {"noquote'", '\'', "", "noquote'"},
        {"\"x\"", '\'', "", "\"x\""},
        {"", '\'', "", ""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, since the call changes it.
        String s = c.input;
        EXPECT_EQ(AnsiExtractQuotedStr(s, c.quote), c.result) << c.input;
        EXPECT_EQ(s, c.rest) << c.input;
    }
}

TEST(Text, StringReplace) {
    struct TCase {
        const char* s;
        const char* from;
        const char* to;
        TReplaceFlags flags;
        const char* result;
    };
    // Without rfReplaceAll only the first match is replaced. In "aaa" the first two letters become
    // "a" and the search goes on behind them, where one "a" is too short to match. An empty search
    // text matches nowhere.
    const TCase cases[] = {
        {"a-b-c", "-", "+", {}, "a+b-c"},
        {"a-b-c", "-", "+", {rfReplaceAll}, "a+b+c"},
        {"Abc abc ABC", "abc", "x", {rfReplaceAll}, "Abc x ABC"},
        {"Abc abc ABC", "abc", "x", {rfReplaceAll, rfIgnoreCase}, "x x x"},
        {"Abc abc", "ABC", "x", {rfIgnoreCase}, "x abc"},
        {"aaa", "aa", "a", {rfReplaceAll}, "aa"},  // no rescan of the replacement
        {"abc", "", "x", {rfReplaceAll}, "abc"},
        {"abc", "abc", "", {}, ""},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", "e", {rfReplaceAll, rfIgnoreCase}, "ete"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.result) << c.s;
}

TEST(Text, PosCountsFromOne) {
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("abc", "abc"), 1);
    EXPECT_EQ(Pos("c", "abcabc"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // An empty search text counts as not found, so 0 does not always mean that other text was
    // searched for in vain.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);
}

}  // namespace

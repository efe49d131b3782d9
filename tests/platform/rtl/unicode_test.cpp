/*
 * Checks conversions between UTF-8, UTF-16, UTF-32 and code pages, arithmetic on character and
 * byte positions, and the letter tests. The UTF-8 tests share one rule: a malformed byte is one
 * character whether text is counted, stepped over or converted, so the functions can be checked
 * against each other. Positions start at 0 and are either character numbers or byte offsets. The
 * two differ only in text beyond ASCII, so the shared strings hold accents and a four-byte
 * character.
 */
#include "platform/rtl/unicode.h"

#include <gtest/gtest.h>

namespace {

// Spanish, French, German, and a character outside the Basic Multilingual
// Plane (the G clef, four bytes, a surrogate pair in UTF-16).
const String Spanish =
    "Espa\xC3\xB1"
    "a";                                                        // España: 6 characters, 7 bytes
// A hex escape swallows each hex digit after it, so literals are split where a letter from a to f
// follows, as in Spanish. Here o, a space and u follow, and one literal will do.
const String French = "gar\xC3\xA7on \xC3\xA0 l'\xC5\x93uvre";  // garçon à l'œuvre
const String German =
    "Stra\xC3\x9F"
    "e \xC3\xBC"
    "ber";                               // Straße über
const String Clef = "\xF0\x9D\x84\x9E";  // U+1D11E

// Every malformed byte is a character of its own and converts to U+FFFD; the
// count of characters is the same in UTF-8 and after conversion.
TEST(Unicode, MalformedUtf8BecomesOneReplacementPerByte) {
    struct TCase {
        const char* name;
        // A std::string built from a plain literal ends at the first NUL, so the NUL row passes
        // its length of 3.
        std::string bytes;
        std::u16string utf16;
    };
    // Several rows have the right byte pattern but a forbidden second byte: E0 needs at least A0,
    // F0 at least 90, ED at most 9F, F4 at most 8F. A failed sequence gives up one byte and
    // decoding resumes at the next, so C3 C3 A9 yields U+FFFD and then é.
    const TCase cases[] = {
        {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"overlong slash", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lone continuation",
         "a\x80"
         "b",
         u"a\uFFFD"
         "b"},
        {"truncated at the end", "\xE2\x82", u"\uFFFD\uFFFD"},
        {"truncated before ASCII",
         "\xE2\x82"
         "A",
         u"\uFFFD\uFFFD"
         "A"},
        {"truncated before a character", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
        {"bytes never used", "\xFE\xFF\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"well-formed", "\x7F\xC2\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF", u"\u007F\u0080\uFFFD\U0010FFFF"},
        {"NUL itself", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.utf16) << c.name;
        // The repaired text is derived from the expected UTF-16, so the two UTF-8 repairs below
        // are measured against the table and not against each other.
        const String clean = Utf16ToUtf8(c.utf16);
        EXPECT_EQ(WellFormedUtf8(c.bytes), clean) << c.name;
        EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(c.bytes)), clean) << c.name;
        // Repair changes the length but not the count: E2 82 is two bytes and two characters, its
        // repaired form six bytes and still two characters.
        EXPECT_EQ(Utf8CharCount(c.bytes), Utf8CharCount(clean)) << c.name;
        EXPECT_EQ(Utf8CharCount(c.bytes), static_cast<Integer>(Utf8ToUtf32(c.bytes).size())) << c.name;
    }
}

TEST(Unicode, UnpairedSurrogatesAndNonScalarsBecomeReplacements) {
    // The pair joins as 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E. In the next check the halves are
    // in the wrong order and apart, so each becomes U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(u"\xD834\xDD1E"), Clef);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD834, u'a', 0xDD1E}),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf32ToUtf8(std::u32string{0x1D11E, 0xD800, 0x110000, U'z'}), Clef +
                                                                                "\xEF\xBF\xBD\xEF\xBF\xBD"
                                                                                "z");
}

TEST(Unicode, CharacterIndexesOfSpanishFrenchGermanAndAstralText) {
    EXPECT_EQ(Utf8CharCount(Spanish), 6);
    EXPECT_EQ(Utf8CharCount(French), 16);
    EXPECT_EQ(Utf8CharCount(German), 11);
    EXPECT_EQ(Utf8CharCount(Clef + Clef), 2);

    EXPECT_EQ(CharToByteIndex(Spanish, 4), 4);   // at ñ
    EXPECT_EQ(CharToByteIndex(Spanish, 5), 6);   // after ñ
    EXPECT_EQ(CharToByteIndex(Spanish, 99), 7);  // past the end: the end
    EXPECT_EQ(ByteToCharIndex(Spanish, 6), 5);
    // The result is the number of characters that start before the byte offset. Offsets 5 and 6
    // both give 5, so the function undoes CharToByteIndex only at character boundaries.
    EXPECT_EQ(ByteToCharIndex(Spanish, 5), 5);  // inside ñ: ñ has started
    EXPECT_EQ(ByteToCharIndex(German, 99), 11);

    // Byte offsets: a at 0, the clef at 1 to 4, é at 5 and 6, the end at 7.
    const String text = "a" + Clef + "\xC3\xA9";  // a 𝄞 é
    EXPECT_EQ(CharToByteIndex(text, 2), 5);
    EXPECT_EQ(ByteToCharIndex(text, 5), 2);
    // NextCharIndex and PrevCharIndex take and return byte offsets, not character numbers. They
    // stay put at the end and at 0.
    EXPECT_EQ(NextCharIndex(text, 1), 5);
    EXPECT_EQ(NextCharIndex(text, 5), 7);
    EXPECT_EQ(NextCharIndex(text, 7), 7);
    EXPECT_EQ(PrevCharIndex(text, 7), 5);
    EXPECT_EQ(PrevCharIndex(text, 5), 1);
    EXPECT_EQ(PrevCharIndex(text, 1), 0);
    EXPECT_EQ(PrevCharIndex(text, 0), 0);
}

TEST(Unicode, StepsAgreeWithTheCountOnDamagedText) {
    // A character, stray continuation bytes, an overlong form and a truncated one.
    const String text = "\xC3\xA9\x80\x80\x80\x80\x80\xC0\xAF" + Clef + "\xE2\x82";
    // 1 for é, 5 stray bytes, 2 for the overlong form, 1 for the clef and 2 for the truncated one
    // make 11.
    const Integer count = Utf8CharCount(text);
    EXPECT_EQ(count, 11);
    Integer forward = 0;
    // The loop ends only because NextCharIndex moves at least one byte before the end. At each
    // boundary the two index functions must be inverses.
    for (Integer at = 0; at < static_cast<Integer>(text.size()); at = NextCharIndex(text, at)) {
        EXPECT_EQ(ByteToCharIndex(text, at), forward);
        EXPECT_EQ(CharToByteIndex(text, forward), at);
        ++forward;
    }
    EXPECT_EQ(forward, count);
    Integer backward = 0;
    // Going back is harder, as a continuation byte may be stray. From offset 3 the step must end
    // at 2, not at the start of é, which is already complete.
    for (Integer at = static_cast<Integer>(text.size()); at > 0; at = PrevCharIndex(text, at)) ++backward;
    EXPECT_EQ(backward, count);
}

TEST(Unicode, CopyInsertAndDeleteByCharacters) {
    EXPECT_EQ(CopyChars(Spanish, 3, 2), "a\xC3\xB1");
    EXPECT_EQ(CopyChars(French, 7, 1), "\xC3\xA0");
    // A count beyond the end is cut to what is left; a start beyond the end, as in the next check,
    // gives an empty text.
    EXPECT_EQ(CopyChars(French, 11, 99), "\xC5\x93uvre");
    EXPECT_EQ(CopyChars(German, 20, 2), "");
    EXPECT_EQ(CopyChars(German, 0, 0), "");

    String text = German;
    DeleteChars(text, 4, 1);
    EXPECT_EQ(text,
              "Stra"
              "e \xC3\xBC"
              "ber");
    InsertChars(text, 4, "\xC3\x9F");
    EXPECT_EQ(text, German);
    InsertChars(text, 0, Clef);
    EXPECT_EQ(Utf8CharCount(text), 12);
    DeleteChars(text, 0, 1);
    EXPECT_EQ(text, German);
    InsertChars(text, 99, "!");
    EXPECT_EQ(text, German + "!");
    // The text has 12 characters here, counting the added exclamation mark. Character 9 is the e
    // of über, so that e and the rest go.
    DeleteChars(text, 9, 99);
    EXPECT_EQ(text,
              "Stra\xC3\x9F"
              "e \xC3\xBC"
              "b");
}

TEST(Unicode, LeadBytesStartTheCharactersThatNextCharIndexStepsOver) {
    const String text = Spanish + French + German + Clef;
    // In well-formed text a lead byte and a step of more than one byte go together. IsLeadByte
    // sees a single byte, so the two part ways in damaged text, as shown below.
    for (Integer at = 0; at < static_cast<Integer>(text.size()); at = NextCharIndex(text, at))
        EXPECT_EQ(IsLeadByte(text[at]), NextCharIndex(text, at) - at > 1) << at;
    // A lead byte without its continuation bytes is a character of one byte.
    EXPECT_TRUE(IsLeadByte('\xC3'));
    EXPECT_EQ(NextCharIndex("\xC3"
                            "a",
                            0),
              1);
    EXPECT_FALSE(IsLeadByte('\x80'));
    EXPECT_FALSE(IsLeadByte('\xC0'));  // only ever overlong
    EXPECT_FALSE(IsLeadByte('\xF5'));  // only ever past U+10FFFF
}

TEST(Unicode, LettersOfEveryScript) {
    struct TCase {
        char32_t c;
        bool alpha;
        bool alphaNumeric;
    };
    // Digits of other scripts count as alphanumeric but not as letters. The last two values are no
    // characters at all and must be answered with false.
    const TCase cases[] = {
        {U'a', true, true},        {U'\u00F1', true, true},     {U'\u00DF', true, true},    // ñ ß
        {U'\u0153', true, true},   {U'\u03A9', true, true},     {U'\u044F', true, true},    // œ Ω я
        {U'\u65E5', true, true},   {U'\U0001D400', true, true},                             // 日, mathematical bold A
        {U'7', false, true},       {U'\u0663', false, true},                                // Arabic-Indic three
        {U'_', false, false},      {U' ', false, false},        {U'\u20AC', false, false},  // €
        {U'\u00D7', false, false}, {U'\u2014', false, false},   {U'\U0001F600', false, false},
        {0xD800, false, false},    {0x110000, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCharAlpha(c.c), c.alpha) << std::hex << uint32_t(c.c);
        EXPECT_EQ(IsCharAlphaNumeric(c.c), c.alphaNumeric) << std::hex << uint32_t(c.c);
    }
}

TEST(Unicode, CodePages) {
    struct TCase {
        int codePage;
        std::string bytes;
        std::u32string text;
    };
    // One byte can mean different characters: 80 is € in 1252 and А in 10007. In 932 a byte such
    // as 82 needs a second one, and alone it becomes U+FFFD.
    const TCase cases[] = {
        {1252,
         "Espa\xF1"
         "a \x80",
         U"Espa\u00F1a \u20AC"},
        {1250, "\xB9", U"\u0105"},                     // ą
        {1251, "\xDF", U"\u042F"},                     // Я
        {932, "\x82\xA0\x93\xFA", U"\u3042\u65E5"},    // あ日
        {10000, "caf\x8E \xA5", U"caf\u00E9 \u2022"},  // Mac Roman é •
        {10001, "\x82\xA0", U"\u3042"},                // Mac Japanese あ
        {10007, "\x80", U"\u0410"},                    // Mac Cyrillic А
        {10029, "\x88", U"\u0105"},                    // Mac Central European ą
        {4711,
         "Espa\xF1"
         "a",
         U"Espa\u00F1a"},                              // unknown: read as 1252
        {932, "\x82", U"\uFFFD"},                      // truncated double-byte character
        {932, "\x1A\x1C\x7F", U"\u001A\u001C\u007F"},  // control codes stay themselves
    };
    for (const auto& c : cases) EXPECT_EQ(CodePageToUtf32(c.bytes, c.codePage), c.text) << c.codePage;
    EXPECT_EQ(CodePageToUtf8("caf\x8E", 10000), "caf\xC3\xA9");
    EXPECT_EQ(CodePageToUtf8("\x82\xA0\x82", 932), "\xE3\x81\x82\xEF\xBF\xBD");
    EXPECT_TRUE(IsKnownCodePage(1252));
    EXPECT_TRUE(IsKnownCodePage(10000));
    // Unknown here, although CodePageToUtf32 still accepts the number and falls back to 1252.
    EXPECT_FALSE(IsKnownCodePage(4711));
    EXPECT_FALSE(IsKnownCodePage(-1));
    EXPECT_EQ(Utf8ToCodePage("Espa\xC3\xB1"
                             "a \xE2\x82\xAC",
                             1252),
              "Espa\xF1"
              "a \x80");
    // What the code page cannot hold becomes one question mark per character, not per byte: one
    // for the four-byte clef and one for the malformed C0.
    EXPECT_EQ(Utf8ToCodePage("\xE3\x81\x82" + Clef + "\xC0", 932), "\x82\xA0??");
    EXPECT_EQ(Utf8ToCodePage("\x1A\x1C\x7F", 932), "\x1A\x1C\x7F");
}

}  // namespace

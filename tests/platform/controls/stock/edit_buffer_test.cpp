/*
 * Checks the edit buffer with no window: UTF-8 text is decoded to char32_t characters, held in a
 * TEditBuffer and encoded back. Positions, lengths and limits in the buffer tests count
 * characters, with CR and LF as two characters that no caret may part. BufferOf gives a test a
 * filled buffer, which the test then moves, selects, replaces and undoes in, and the order of
 * those calls matters because the caret and the undo state carry over.
 */
#include <gtest/gtest.h>

#include "platform/controls/stock/edit_buffer.h"

namespace {

TEditBuffer BufferOf(const char32_t* text) {
    TEditBuffer buffer;
    buffer.Assign(text);
    return buffer;
}

}  // namespace

// Well-formed characters of one to four bytes decode to one character each;
// bytes that form no character survive the way back unchanged.
TEST(EditBuffer, TextDecodesToCharactersAndBackUnchanged) {
    struct TCase {
        const char* utf8;
        size_t characters;
    };
    // Each byte that forms no character counts as one: C0 AF gives 2, ED A0 80 gives 3. The
    // literal with FF is split so that the b after it is not read as another hex digit.
    const TCase cases[] = {
        {"abc", 3},
        {"\xC3\xA9t\xC3\xA9", 3},
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", 2},
        {"a\xFF"
         "b",
         3},                  // a byte that starts nothing
        {"\xE6\x97", 2},      // a character cut short
        {"\xC0\xAF", 2},      // an overlong form
        {"\xED\xA0\x80", 3},  // a surrogate
    };
    for (const TCase& c : cases) {
        const std::u32string chars = DecodeEditText(c.utf8);
        EXPECT_EQ(chars.size(), c.characters) << c.utf8;
        EXPECT_EQ(EncodeEditText(chars), c.utf8);
    }
    EXPECT_EQ(DisplayEditText(DecodeEditText("a\xFF")), "a\xEF\xBF\xBD") << "shown as the replacement character";
}

TEST(EditBuffer, ALineBreakIsOneStepAndNeverSplit) {
    // Positions are a 0, b 1, CR 2, LF 3, c 4, so 3 is the place inside the break.
    TEditBuffer buffer = BufferOf(U"ab\r\ncd");
    EXPECT_EQ(buffer.NextChar(2), 4);
    EXPECT_EQ(buffer.PrevChar(4), 2);
    buffer.MoveCaret(3, false);
    EXPECT_EQ(buffer.Caret(), 4) << "between CR and LF is no place for the caret: moving on passes it";
    buffer.MoveCaret(3, false);
    EXPECT_EQ(buffer.Caret(), 2) << "moving back stops before it";
    buffer.Select(1, 3);
    EXPECT_EQ(buffer.SelEnd(), 4) << "a selection growing takes the whole break";

    // A CR put before an LF, or the text between them taken out, joins them.
    TEditBuffer joined = BufferOf(U"a\nb\rx\nc");
    joined.MoveCaret(1, false);
    joined.ReplaceSelection(U"\r", true);
    EXPECT_EQ(joined.Caret(), 3);
    // The text is now a, CR, LF, b, CR, x, LF, c. Taking out x at 5 joins CR and LF around the
    // caret, which therefore passes on to 6.
    joined.Select(5, 6);
    joined.ReplaceSelection(U"", true);
    EXPECT_EQ(joined.Chars(), U"a\r\nb\r\nc");
    EXPECT_EQ(joined.Caret(), 6);
}

TEST(EditBuffer, WordsAreRunsOfOneKind) {
    TEditBuffer buffer = BufferOf(U"go, \u00E9t\u00E9  x_1\r\nnext");
    struct TCase {
        int from, next, prev;
    };
    const TCase cases[] = {
        {0, 2, 0},     // "go" -> ","
        {2, 4, 0},     // ", " -> "été"
        {4, 9, 2},     // "été  " -> "x_1"
        {9, 12, 4},    // "x_1" -> the line break
        {12, 14, 9},   // the break is one step
        {14, 18, 12},  // the next line
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(buffer.NextWord(c.from), c.next) << c.from;
        EXPECT_EQ(buffer.PrevWord(c.from), c.prev) << c.from;
    }
    int start = 0, end = 0;
    // Position 5 is the t of "été"; the word ends at 7, without the two spaces that NextWord steps
    // over.
    buffer.WordAt(5, start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    buffer.WordAt(12, start, end);
    EXPECT_EQ(start, 9) << "at the end of a line the word before counts";
    EXPECT_EQ(end, 12);
}

TEST(EditBuffer, MaxLengthCutsWhatDoesNotFitAndNeverHalfALineBreak) {
    TEditBuffer buffer;
    buffer.SetMaxLength(5);
    buffer.Assign(U"abc\r\nd");
    EXPECT_EQ(buffer.Chars(), U"abc\r\n");
    // The limit of 5 would fall between CR and LF, so the cut moves back to 4.
    buffer.Assign(U"abcd\r\ne");
    EXPECT_EQ(buffer.Chars(), U"abcd") << "no lone CR at the cut";
    buffer.MoveCaret(4, false);
    EXPECT_FALSE(buffer.ReplaceSelection(U"\r\n", true)) << "no room for the whole break";
    EXPECT_TRUE(buffer.ReplaceSelection(U"xyz", true));
    EXPECT_EQ(buffer.Chars(), U"abcdx");
    // The buffer is full at 5; the two selected characters free two places, so "12" goes in and
    // "3" is dropped.
    buffer.Select(0, 2);
    EXPECT_TRUE(buffer.ReplaceSelection(U"123", true));
    EXPECT_EQ(buffer.Chars(), U"12cdx") << "a replaced selection makes room";
}

TEST(EditBuffer, TypingIsOneUndoStepAndUndoToggles) {
    TEditBuffer buffer = BufferOf(U"x");
    buffer.MoveCaret(1, false);
    for (char32_t c : std::u32string(U"abc")) buffer.ReplaceSelection(std::u32string(1, c), true, ecTyping);
    EXPECT_EQ(buffer.Chars(), U"xabc");
    // Moving the caret ends the run of typing, so the "!" is a step of its own.
    buffer.MoveCaret(0, false);
    buffer.ReplaceSelection(U"!", true, ecTyping);
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Chars(), U"xabc") << "typing elsewhere starts a new step";
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Chars(), U"!xabc");
    buffer.Assign(U"new");
    EXPECT_FALSE(buffer.CanUndo());
}

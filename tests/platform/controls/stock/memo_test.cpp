/*
 * Drives a memo through its Lines, its Windows edit messages and typed keys, and checks that all
 * three agree about the text. Lines splits the text only at CR LF, while the line messages count
 * displayed rows, so wrapping makes the two differ. Positions are offsets in the whole text, where
 * each break takes two. The later tests read the scroll bar and the painted pixels after Settle.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/windows/scroll_bars.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

std::vector<String> LinesOf(const TCustomMemo* memo) {
    std::vector<String> lines;
    for (int i = 0; i < memo->Lines()->Count(); ++i) lines.push_back(memo->Lines()->Strings(i));
    return lines;
}

using TLines = std::vector<String>;

}  // namespace

// Lines reads and writes the memo's text; each change is one change of the memo.
TEST_F(TEditTest, LinesAreTheMemoTextBetweenLineBreaks) {
    TMemo* memo = NewEdit<TMemo>("", 200, 100);
    TStrings* lines = memo->Lines();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add("one");
    lines->Add("three");
    lines->Insert(1, "two");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
    lines->SetStrings(2, "3");
    // Deleting the first line moves the others down, so "3" is at index 1 for the next Delete.
    lines->Delete(0);
    EXPECT_EQ(LinesOf(memo), (TLines{"two", "3"}));
    lines->Delete(1);
    EXPECT_EQ(memo->Text(), "two") << "the last line takes its break along";
    // Two Adds, one Insert, one SetStrings and two Deletes make six.
    EXPECT_EQ(Changes, 6);
    EXPECT_FALSE(memo->Modified()) << "changes by code";

    memo->SetText("a\nb\rc\r\n");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\n") << "every break becomes CR LF";
    EXPECT_EQ(LinesOf(memo), (TLines{"a", "b", "c"})) << "a final break starts no line";
    // The text already ends in a break, so "d" goes straight after it and no empty line appears
    // between "c" and "d".
    lines->Add("d");
    EXPECT_EQ(lines->Text(), "a\r\nb\r\nc\r\nd");
    // Four lines have indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(lines->Strings(4), EStringListError);
    lines->Clear();
    EXPECT_EQ(memo->Text(), "");
}

// Line messages count the lines the window shows: a wrapped line is several.
TEST_F(TEditTest, LineMessagesFollowTheWrappedRows) {
    TMemo* memo = NewEdit<TMemo>("", 120, 120);
    memo->SetText("aaaa bbbb cccc dddd eeee ffff\r\nshort");
    const int rows = int(memo->Perform(EM_GETLINECOUNT));
    ASSERT_GT(rows, 2) << "the first line wraps";
    int previous = 0;
    // Row 0 starts at 0 and the last row is "short", so the loop visits just the rows made by
    // wrapping.
    for (int row = 1; row < rows - 1; ++row) {
        const int start = int(memo->Perform(EM_LINEINDEX, row));
        EXPECT_GT(start, previous);
        EXPECT_EQ(memo->Perform(EM_LINEFROMCHAR, start), row);
        EXPECT_NE(memo->Text()[start], ' ') << "rows start after the blank they broke at";
        previous = start;
    }
    // The first line has six words of four letters and five blanks, 29 characters, and its break
    // adds two: "short" starts at 31.
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, rows - 1), 31);
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, rows), -1);
    // EM_LINELENGTH takes a character position, not a row number.
    EXPECT_EQ(memo->Perform(EM_LINELENGTH, 31), 5);

    memo->SetWordWrap(false);
    EXPECT_EQ(memo->Perform(EM_GETLINECOUNT), 2);
    EXPECT_EQ(memo->Perform(EM_LINEFROMCHAR, 33), 1);
    memo->SetSelStart(33);
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, WPARAM(-1)), 31) << "-1 is the caret's line";
}

TEST_F(TEditTest, EnterAndTabAreTypedIntoAMemoAsItWants) {
    TMemo* memo = NewEdit<TMemo>("", 200, 100);
    Type("ab");
    Press(VK_RETURN);
    Type("c");
    EXPECT_EQ(memo->Text(), "ab\r\nc");
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(memo->Text(), "ab") << "backspace takes the whole break";

    memo->SetWantReturns(false);
    Press(VK_RETURN);
    EXPECT_EQ(memo->Text(), "ab");
    // Ctrl+Enter works with WantReturns off, which stops only the plain Enter.
    Chord({VK_CONTROL}, VK_RETURN);
    EXPECT_EQ(memo->Text(), "ab\r\n") << "Ctrl+Enter still breaks the line";

    memo->SetWantTabs(true);
    Press(VK_TAB);
    EXPECT_EQ(memo->Text(), "ab\r\n\t");
    EXPECT_TRUE(memo->Focused());
}

// Up and Down keep the column the caret started from across shorter lines.
TEST_F(TEditTest, UpAndDownKeepTheColumn) {
    TMemo* memo = NewEdit<TMemo>("", 200, 100);
    // A fixed-width face makes the same column fall at the same x on each line.
    memo->Font()->SetName("Courier New");
    memo->SetText("long line\r\nab\r\nanother");
    // The lines start at 0, 11 and 15. Column 7 does not exist in "ab", so the caret stops at its
    // end, 11 + 2 = 13; on "another" it is 15 + 7 = 22.
    memo->SetSelStart(7);
    Press(VK_DOWN);
    EXPECT_EQ(memo->SelStart(), 13) << "the end of the short line";
    Press(VK_DOWN);
    EXPECT_EQ(memo->SelStart(), 22) << "back in the starting column";
    // The anchor stays at 22 while the caret climbs back to 7, so the selection is 15 long, breaks
    // included.
    Chord({VK_SHIFT}, VK_UP);
    Chord({VK_SHIFT}, VK_UP);
    EXPECT_EQ(memo->SelStart(), 7);
    EXPECT_EQ(memo->SelLength(), 15);
    Chord({VK_CONTROL}, VK_END);
    EXPECT_EQ(memo->SelStart(), 22);
    Press(VK_HOME);
    EXPECT_EQ(memo->SelStart(), 15);
}

// The vertical scroll bar follows the rows: its range is the rows, its page
// the rows that fit, and scrolling by it or by the caret moves the text.
TEST_F(TEditTest, TheScrollBarFollowsTheRows) {
    TMemo* memo = NewEdit<TMemo>("", 200, 100);
    memo->SetScrollBars(ssVertical);
    ASSERT_TRUE(memo->Focused()) << "a new window keeps the focus";
    String text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    memo->SetText(text);
    Settle();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMax, 30) << "31 rows: the last one empty";
    const int page = int(info.nPage);
    // The page depends on the font's height, so only a range is checked and the later rows are
    // worked out from it.
    EXPECT_GT(page, 2);
    EXPECT_LT(page, 10);
    EXPECT_EQ(info.nPos, 0);

    Chord({VK_CONTROL}, VK_END);
    // The caret is on row 30, the last. With a page of 6, the first visible row would be 25, so
    // that rows 25 to 30 show.
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE), 31 - page) << "the caret's row in view";
    EXPECT_EQ(GetScrollPos(memo->Handle(), SB_VERT), 31 - page);
    memo->Perform(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE), 0);
    memo->Perform(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE), page);
    // Scrolling by the bar left the caret at the end of the text, so bringing it into view scrolls
    // back down there.
    memo->Perform(EM_SCROLLCARET);
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE), 31 - page);

    memo->Lines()->Clear();
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMax, 0);
    EXPECT_TRUE(GetWindowLongPtr(memo->Handle(), GWL_STYLE) & WS_VSCROLL) << "the bar stays, disabled";
}

TEST_F(TEditTest, AWrappedMemoWithAScrollBarIsPainted) {
    TMemo* memo = NewEdit<TMemo>("", 180, 110);
    memo->SetScrollBars(ssVertical);
    memo->Font()->SetHeight(-13);
    memo->SetText(
        "A memo wraps its long lines between words, so that no line is wider than the memo itself.\r\n"
        "Short line.\r\nThird line with \xC3\xA9t\xC3\xA9 and \xE6\x97\xA5\xE6\x9C\xAC.\r\n4\r\n5\r\n6\r\n7\r\n8");
    memo->Perform(EM_SETSEL, 2, 6);
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("memo_wrapped.png"));
    // GetScreenPixel takes screen coordinates, so the scan adds the client area's origin.
    const TPoint origin = memo->ClientToScreen(TPoint{0, 0});
    int inkRight = 0;
    // Finds the rightmost pixel that has exactly the window text colour; inkRight stays 0 if none
    // is found.
    for (int x = 0; x < memo->ClientWidth(); ++x)
        for (int y = 0; y < memo->ClientHeight(); ++y)
            if (Display->GetScreenPixel(origin.X + x, origin.Y + y) == COLORREF(ColorToRGB(clWindowText)))
                inkRight = std::max(inkRight, x);
    EXPECT_GT(inkRight, memo->ClientWidth() / 2) << "text is drawn";
    EXPECT_LT(inkRight, memo->ClientWidth()) << "and stays inside the client area";
    // The text has eight lines, so a ninth row can come only from wrapping.
    EXPECT_GT(memo->Perform(EM_GETLINECOUNT), 8);
}

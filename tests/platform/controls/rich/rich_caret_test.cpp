// The caret and the mouse in a rich edit whose lines mix font sizes: a click
// lands on the character under the pointer, and Up/Down keep the caret's x.
#include <cstdlib>

#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_layout.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/streams.h"
#include "platform/windows/scroll_bars.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

// Line 0 mixes 8 and 24 points; line 1 is small; line 2 is big.
const char* const MixedRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0"
    "\\fs16 tiny words \\fs48 BIG Word\\fs16  small end\\par"
    "\\fs16 abcdefghijklmnopqrstuvwxyz0123456789\\par"
    "\\fs48 Large Line}";

class TRichCaretTest : public TEditTest {
protected:
    TRichEdit* NewMixedEdit() {
        TRichEdit* edit = NewEdit<TRichEdit>("", 300, 160);
        TMemoryStream stream;
        stream.WriteBuffer(MixedRtf, static_cast<Int64>(std::strlen(MixedRtf)));
        stream.SetPosition(0);
        edit->Lines()->LoadFromStream(stream);
        Settle();
        return edit;
    }

    // The edit's lines as laid out for the screen at its format width (or
    // unbroken without word wrap).
    std::unique_ptr<TRichLayout> LayoutOf(TRichEdit* edit) {
        TRect rect;
        edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        Format = rect;
        HDC screen = GetDC(nullptr);
        auto layout = std::make_unique<TRichLayout>(edit->Document(), screen, edit->WordWrap() ? rect.Width() : 0);
        ReleaseDC(nullptr, screen);
        return layout;
    }

    // The middle of character `position` in client coordinates.
    TPoint CharCentre(const TRichLayout& layout, int position) const {
        const TRichLine& line = layout.Lines()[layout.LineOf(position)];
        const int x = (layout.XOf(position) + layout.XOf(position + 1)) / 2;
        return TPoint{Format.Left + x, Format.Top + line.Y + line.Height / 2};
    }

    int Position(TRichEdit* edit, const char* text) { return edit->FindText(text, 0, -1, {stMatchCase}); }

    TRect Format;
};

TEST_F(TRichCaretTest, AClickSelectsTheCharacterUnderThePointer) {
    TRichEdit* edit = NewMixedEdit();
    auto layout = LayoutOf(edit);
    const int big = Position(edit, "BIG");
    const int small = Position(edit, "small");
    const int digits = Position(edit, "0123");
    // Characters after the big run and on other lines, where a layout in
    // one font would land several characters off.
    for (int target : {big + 1, big + 6, small + 2, digits + 3, Position(edit, "Line") + 1}) {
        const TPoint centre = CharCentre(*layout, target);
        // Just right of the character's left edge: the boundary before it.
        ClickOn(edit, Format.Left + layout->XOf(target) + 2, centre.Y);
        EXPECT_EQ(edit->SelStart(), target) << "at " << target;
        EXPECT_EQ(edit->SelLength(), 0);
    }

    // The caret is drawn where the click put it, the height of the big line.
    const int g = big + 2;
    ClickOn(edit, Format.Left + layout->XOf(g) + 1, CharCentre(*layout, g).Y);
    ASSERT_EQ(edit->SelStart(), g);
    edit->Repaint();
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("rich_caret_mixed_sizes.png"));
    const TPoint top =
        edit->ClientToScreen(TPoint{Format.Left + layout->XOf(g), Format.Top + layout->Lines()[0].Y + 1});
    const TPoint bottom = edit->ClientToScreen(
        TPoint{Format.Left + layout->XOf(g), Format.Top + layout->Lines()[0].Y + layout->Lines()[0].Height - 2});
    EXPECT_EQ(Display->GetScreenPixel(top.X, top.Y), COLORREF(ColorToRGB(clWindowText)));
    EXPECT_EQ(Display->GetScreenPixel(bottom.X, bottom.Y), COLORREF(ColorToRGB(clWindowText)));
    LPARAM place = edit->Perform(EM_POSFROMCHAR, WPARAM(g));
    EXPECT_EQ(LParamToPoint(place).X, Format.Left + layout->XOf(g));
}

TEST_F(TRichCaretTest, DraggingAndDoubleClickingSelectByTheRichLayout) {
    TRichEdit* edit = NewMixedEdit();
    auto layout = LayoutOf(edit);
    const int word = Position(edit, "Word");
    const int end = Position(edit, "end");

    const TPoint from = edit->ClientToScreen(TPoint{Format.Left + layout->XOf(word) + 1, CharCentre(*layout, word).Y});
    const TPoint to = edit->ClientToScreen(TPoint{Format.Left + layout->XOf(end) + 1, CharCentre(*layout, end).Y});
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Display->MouseMove(to.X, to.Y);
    Display->MouseUp();
    Settle();
    EXPECT_EQ(edit->SelText(), "Word small ");

    const TPoint onBig = edit->ClientToScreen(CharCentre(*layout, Position(edit, "BIG") + 1));
    Display->DoubleClick(onBig.X, onBig.Y);
    Settle();
    EXPECT_EQ(edit->SelText(), "BIG");
}

// The boundary of `line` whose x is nearest to x.
int NearestOnLine(const TRichLayout& layout, int line, int x) {
    const TRichLine& l = layout.Lines()[line];
    int best = l.Start;
    for (int p = l.Start; p <= l.End; ++p)
        if (std::abs(layout.XOf(p) - x) < std::abs(layout.XOf(best) - x)) best = p;
    return best;
}

TEST_F(TRichCaretTest, UpAndDownKeepTheCaretsXAcrossLinesOfOtherSizes) {
    TRichEdit* edit = NewMixedEdit();
    auto layout = LayoutOf(edit);
    ASSERT_EQ(layout->Lines().size(), 3u) << "the test wants the lines unwrapped";
    const int start = Position(edit, "Word") + 2;
    edit->SetSelStart(start);
    const int x = layout->XOf(start);

    Press(VK_DOWN);
    EXPECT_EQ(edit->SelStart(), NearestOnLine(*layout, 1, x));
    Press(VK_DOWN);
    EXPECT_EQ(edit->SelStart(), NearestOnLine(*layout, 2, x));
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(edit->SelStart(), start) << "back where it started, not drifted by the lines between";

    Chord({VK_SHIFT}, VK_DOWN);
    EXPECT_EQ(edit->SelStart(), start);
    EXPECT_EQ(edit->SelLength(), NearestOnLine(*layout, 1, x) - start);

    struct TCase {
        Word key;
        int expected;
    };
    const int second = layout->Lines()[1].Start;
    const TCase cases[] = {
        {VK_HOME, second},
        {VK_END, layout->Lines()[1].End},
        {VK_NEXT, NearestOnLine(*layout, 2, layout->XOf(layout->Lines()[1].End))},
        {VK_PRIOR, NearestOnLine(*layout, 0, layout->XOf(layout->Lines()[1].End))},
    };
    edit->SetSelStart(second + 5);
    for (const TCase& c : cases) {
        Press(c.key);
        EXPECT_EQ(edit->SelStart(), c.expected) << "key " << c.key;
        EXPECT_EQ(edit->SelLength(), 0);
    }
}

}  // namespace

namespace {

// The line messages count the lines as shown, so that a line and its index
// give the caret's column however the fonts wrap the text.
TEST_F(TRichCaretTest, LineMessagesCountTheLinesAsShown) {
    TRichEdit* edit = NewMixedEdit();
    edit->SetWidth(140);
    Settle();
    auto layout = LayoutOf(edit);
    const int count = static_cast<int>(layout->Lines().size());
    ASSERT_GT(count, 3) << "the narrow edit wraps the big words";
    EXPECT_EQ(edit->Perform(EM_GETLINECOUNT), count);
    for (int line = 0; line < count; ++line) {
        const TRichLine& l = layout->Lines()[line];
        EXPECT_EQ(edit->Perform(EM_LINEINDEX, WPARAM(line)), l.Start) << line;
        EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, WPARAM(l.Start)), line) << line;
        EXPECT_EQ(edit->Perform(EM_EXLINEFROMCHAR, 0, LPARAM(l.Start)), line) << line;
        EXPECT_EQ(edit->Perform(EM_LINELENGTH, WPARAM(l.Start)), l.End - l.Start) << line;
        const TPoint onLine = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(l.Start)));
        const LRESULT hit =
            edit->Perform(EM_CHARFROMPOS, 0, PointToLParam(TPoint{onLine.X + 1, onLine.Y + l.Height / 2}));
        EXPECT_EQ(HIWORD(hit), line) << line;
    }
    EXPECT_EQ(edit->Perform(EM_LINEINDEX, WPARAM(count)), -1);
    const int caret = Position(edit, "Large") + 3;
    edit->SetSelStart(caret);
    EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, WPARAM(-1)), layout->LineOf(caret));
    EXPECT_EQ(edit->Perform(EM_LINEINDEX, WPARAM(-1)), layout->Lines()[layout->LineOf(caret)].Start);
}

}  // namespace

namespace {

// Lines of 24 points in a view that holds about three: the view follows the
// caret line by line, and the vertical bar counts pixels.
TEST_F(TRichCaretTest, TheViewScrollsByTheLinesAsLaidOut) {
    TRichEdit* edit = NewEdit<TRichEdit>("", 260, 120);
    edit->SetScrollBars(ssVertical);
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 small first\\par\\fs48 ";
    for (int i = 1; i <= 12; ++i) rtf += "Big line " + std::to_string(i) + "\\par ";
    rtf += "\\fs16 small last}";
    edit->LoadRichText(rtf);
    Settle();
    auto layout = LayoutOf(edit);
    const auto& lines = layout->Lines();
    ASSERT_EQ(lines.size(), 14u);

    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMax, layout->Height() - 1) << "pixels, not rows";
    EXPECT_EQ(static_cast<int>(info.nPage), Format.Height());

    for (size_t line = 1; line < lines.size(); ++line) {
        Press(VK_DOWN);
        ASSERT_EQ(layout->LineOf(edit->SelStart()), static_cast<int>(line));
        const TPoint caret = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(edit->SelStart())));
        EXPECT_GE(caret.Y, Format.Top) << "line " << line;
        EXPECT_LE(caret.Y + lines[line].Height, Format.Bottom) << "line " << line;
    }
    EXPECT_GT(edit->Perform(EM_GETFIRSTVISIBLELINE), 9);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), layout->Height() - Format.Height()) << "at the bottom";
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("rich_scrolled.png"));

    // A click on a line scrolled into view lands on it.
    const int target = edit->FindText("line 12", 0, -1, {stMatchCase}) + 5;
    const TPoint at = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(target)));
    ClickOn(edit, at.X + 2, at.Y + lines[layout->LineOf(target)].Height / 2);
    EXPECT_EQ(edit->SelStart(), target);

    edit->Perform(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(edit->Perform(EM_GETFIRSTVISIBLELINE), 0);
    edit->Perform(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(edit->Perform(EM_GETFIRSTVISIBLELINE), 1);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), lines[1].Y) << "a line down is the next line's top";
    EXPECT_EQ(edit->SelStart(), target) << "scrolling leaves the caret where it is";
}

}  // namespace

namespace {

// Without word wrap a long line of big text scrolls across by pixels.
TEST_F(TRichCaretTest, ALongLineScrollsAcrossWithTheCaret) {
    TRichEdit* edit = NewEdit<TRichEdit>("", 200, 100);
    edit->SetWordWrap(false);
    edit->SetScrollBars(ssBoth);
    edit->LoadRichText(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 start \\fs48 a long line of big words that runs on\\fs16  "
        "end\\par next}");
    Settle();
    auto layout = LayoutOf(edit);
    ASSERT_EQ(layout->Lines().size(), 2u);
    ASSERT_GT(layout->Width(), 2 * Format.Width());

    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit->Handle(), SB_HORZ, &info));
    EXPECT_EQ(info.nMax, layout->Width());
    EXPECT_EQ(static_cast<int>(info.nPage), Format.Width());

    Press(VK_END);
    const int end = layout->Lines()[0].End;
    ASSERT_EQ(edit->SelStart(), end);
    TPoint caret = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(end)));
    EXPECT_GE(caret.X, Format.Left);
    EXPECT_LT(caret.X, Format.Right);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_HORZ), layout->XOf(end) + Format.Left - caret.X);
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("rich_scrolled_across.png"));

    // A click where the scrolled text shows lands on its character.
    const int target = edit->FindText("runs", 0, -1, {stMatchCase}) + 2;
    caret = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(target)));
    ASSERT_GE(caret.X, Format.Left) << "in view after End";
    ClickOn(edit, caret.X + 2, caret.Y + layout->Lines()[0].Height / 2);
    EXPECT_EQ(edit->SelStart(), target);

    Press(VK_HOME);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_HORZ), 0);
    edit->Perform(WM_HSCROLL, SB_BOTTOM);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_HORZ), layout->Width() + 1 - Format.Width());
    EXPECT_EQ(edit->SelStart(), 0) << "scrolling leaves the caret where it is";
}

}  // namespace

namespace {

// Wrapped text needs no bar across: a line that fits exactly, or whose
// blank hangs past the right edge, is not wider than the box.
TEST_F(TRichCaretTest, WrappedTextThatFitsShowsNoBarAcross) {
    const String text = "Giant Maori Wrasse lives on coral reefs";
    TRichEdit* edit = NewEdit<TRichEdit>("", 300, 200);
    edit->SetScrollBars(ssBoth);
    edit->SetText(text);
    Settle();
    const int blank = edit->FindText(" Wrasse", 0, -1, {stMatchCase});
    // Where "Giant Maori" ends and where the blank after it ends, unbroken.
    HDC screen = GetDC(nullptr);
    const TRichLayout unbroken(edit->Document(), screen, 0);
    ReleaseDC(nullptr, screen);
    const int inked = unbroken.XOf(blank);
    const int blankWidth = unbroken.XOf(blank + 1) - inked;
    ASSERT_GT(blankWidth, 1);
    struct TCase {
        const char* What;
        int Room;  // the format width
    };
    const TCase cases[] = {{"the blank hangs past the edge", inked},
                           {"the blank hangs partly past it", inked + blankWidth - 1},
                           {"an exact fit", inked + blankWidth}};
    for (const TCase& c : cases) {
        // Twice: a bar that goes or comes changes the room again.
        for (int pass = 0; pass < 2; ++pass) {
            TRect rect;
            edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
            edit->SetWidth(edit->Width() + c.Room - rect.Width());
            Settle();
        }
        auto layout = LayoutOf(edit);
        ASSERT_EQ(Format.Width(), c.Room) << c.What;
        ASSERT_GT(layout->Lines().size(), 1u) << c.What;
        EXPECT_EQ(layout->Lines()[1].Start, blank + 1) << c.What;
        EXPECT_LE(layout->Width(), Format.Width()) << c.What;
        EXPECT_FALSE(GetWindowLongPtr(edit->Handle(), GWL_STYLE) & WS_HSCROLL) << c.What;
        edit->Perform(WM_HSCROLL, SB_BOTTOM);
        EXPECT_EQ(GetScrollPos(edit->Handle(), SB_HORZ), 0) << c.What;
    }
}

}  // namespace

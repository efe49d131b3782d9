// The frame the memo and the rich edit draw themselves: the style's edges,
// the highlight colour while focused, and the square between two bars.
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/windows/scroll_bars.h"
#include "tests/lib/text_controls/text_fixture.h"

class TextLookTest : public TextControlTest {
protected:
    // The colour on screen at a point of the control's window (frame included).
    TColor WindowPixel(TWinControl& control, int x, int y) {
        Settle();
        // The window rectangle includes the frame and is in screen coordinates, so x = 0 is the
        // outermost frame column; client coordinates would start inside the frame.
        TRect window;
        GetWindowRect(control.Handle(), &window);
        const COLORREF c = Display->GetScreenPixel(window.Left + x, window.Top + y);
        return TColor(c & 0xFFFFFF);
    }
    // Turns system colours into real ones and drops the top byte, as WindowPixel does, so that the
    // two can be compared.
    static TColor Plain(TColor color) { return TColor(ColorToRGB(color) & 0xFFFFFF); }
};

TEST_F(TextLookTest, TheFrameFollowsTheStyleAndTheFocus) {
    QzApplication->PkgDisplay()->SetsColor().Add("Focus")->SetColor(TColor(0x0000C0));
    QzApplication->PkgDisplay()->SetsColor().Add("Box")->SetColor(TColor(0x00A000));
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 160, 80);
    auto* edit = NewControl<TQzRichEdit>(form, 200, 40, 160, 80);
    // The casts give both list entries one type, without which the loop could not deduce its list.
    for (TWinControl* control : {static_cast<TWinControl*>(memo), static_cast<TWinControl*>(edit)}) {
        const TColor shadow = Plain(DefaultColor("Dft_3DShadow"));
        const TColor light = Plain(DefaultColor("Dft_3DMLight"));
        // Until a style is set, the top and left edges are dark and the bottom and right ones
        // light. The points lie 5 pixels from a corner, where two edges would meet.
        EXPECT_EQ(WindowPixel(*control, 5, 0), shadow) << control->ClassName();
        EXPECT_EQ(WindowPixel(*control, 0, 5), shadow);
        EXPECT_EQ(WindowPixel(*control, 5, control->Height() - 1), light);
        EXPECT_EQ(WindowPixel(*control, control->Width() - 1, 5), light);
    }
    memo->SetColSelBox()->SetName("Focus");
    memo->SetColBox()->SetName("Box");
    memo->SetBorderStyle(bosSingle);
    memo->UpdateState();
    EXPECT_EQ(WindowPixel(*memo, 5, 0), TColor(0x00A000));
    Focus(memo);
    EXPECT_EQ(WindowPixel(*memo, 5, 0), TColor(0x0000C0));
    EXPECT_EQ(WindowPixel(*memo, memo->Width() - 1, 5), TColor(0x0000C0));
    Focus(edit);
    // Moving the focus to the other control must repaint the memo's frame in its ordinary colour.
    EXPECT_EQ(WindowPixel(*memo, 5, 0), TColor(0x00A000));
    memo->SetBorderStyle(bosNone);
    Settle();
    // With no frame, only the vertical bar takes width from the client area.
    EXPECT_EQ(memo->ClientWidth(), memo->Width() - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(TextLookTest, TheSquareBetweenTheBarsShowsTheCornerBackground) {
    QzApplication->PkgDisplay()->SetsBackGround().Add("Corner")->SetColor(TColor(0x40C0C0));
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 160, 100);
    // Wrapped lines would never need the horizontal bar, and without both bars there is no square.
    memo->TextGroup()->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    memo->SetBackGroundCorner()->SetName("Corner");
    memo->UpdateState();
    String lines;
    for (int i = 0; i < 20; ++i) lines += "a long line of the memo that needs the bar across\r\n";
    memo->Lines()->SetText(lines);
    Settle();
    // Aims at the middle of the square: with bars 16 pixels thick, x is 160 - 1 - 8 = 151 and y is
    // 100 - 1 - 8 = 91, clear of the frame.
    const int x = memo->Width() - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int y = memo->Height() - 1 - GetSystemMetrics(SM_CYHSCROLL) / 2;
    EXPECT_EQ(WindowPixel(*memo, x, y), TColor(0x40C0C0));
}

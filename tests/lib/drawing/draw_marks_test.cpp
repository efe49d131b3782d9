// Check and radio marks: measuring each style, the state's image, shape fill
// and text, grayed without AllowGrayed, radio shapes filled by state.
#include "appearance_fixture.h"
#include "lib/drawing/draw_marks.h"

namespace {

class MarksTest : public DrawingTest {
protected:
    // Registers the colour under the name and hands out a set that refers to it. The fixture keeps
    // ownership, so the pointer is good until the test ends.
    TQzSetBackGround* Fill(const String& name, TColor color) {
        AddBackGround(name)->SetColor(color);
        FSets.push_back(std::make_unique<TQzSetBackGround>());
        FSets.back()->SetName(name);
        return FSets.back().get();
    }
    // A 15 x 15 shape with a different fill for each state, so that one pixel in the centre tells
    // which state was drawn.
    TQzSingleCheckLook ShapeCheck() {
        TQzSingleCheckLook c;
        c.Style = cksShape;
        c.Shape.Width = 15;
        c.Shape.Height = 15;
        c.SetBGUnChecked = Fill("Un", clWhite);
        c.SetBGChecked = Fill("On", clRed);
        c.SetBGGrayed = Fill("Gray", clGray);
        return c;
    }
    // Held through unique_ptr so that the addresses given to the looks stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<TQzSetBackGround>> FSets;
};

TEST_F(MarksTest, TextMarkMeasuresGrayedOnlyWhenAllowed) {
    TQzSingleCheckLook c;
    c.Style = cksText;
    c.TextUnChecked = "o";
    c.TextChecked = "x";
    c.TextGrayed = "a much longer grayed text";
    TPaper paper(1, 1);
    TRect without, with;
    // The flag after the result rectangle asks for measuring only; the one before the state is
    // AllowGrayed.
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 50, 50), c, without, true, true, nullptr, false, cksUnChecked);
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 50, 50), c, with, true, true, nullptr, true, cksUnChecked);
    EXPECT_EQ(without.Left, 0);
    EXPECT_LT(without.Width(), 20);
    // Both calls measure the unchecked state, yet the long grayed text widens the second result.
    // Room is kept for each text the mark may show, and the width is not cut to the 50 pixels of
    // the target.
    EXPECT_GT(with.Width(), 60);
    EXPECT_EQ(with.Height(), without.Height());
}

TEST_F(MarksTest, ShapeMarkFillsByStateAndGrayedNeedsAllowGrayed) {
    const TQzSingleCheckLook c = ShapeCheck();
    TPaper paper(21, 21, 0x123456);
    TRect r;
    // Paper of 21 pixels leaves a rim of 3 around the 15 x 15 mark, (21 - 15) / 2, so that its
    // edges can be checked from both sides.
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 21, 21), c, r, false, true, nullptr, true, cksChecked);
    EXPECT_EQ(paper.Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(3, 10), 0x123456u);  // 15 x 15 centred from 3, inset by 1: the frame from 4 to 16
    EXPECT_NE(paper.Pixel(4, 10), 0x123456u);
    EXPECT_NE(paper.Pixel(16, 10), 0x123456u);
    EXPECT_EQ(paper.Pixel(17, 10), 0x123456u);
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 21, 21), c, r, false, true, nullptr, true, cksGrayed);
    EXPECT_EQ(paper.Pixel(10, 10), 0x808080u);
    // Without AllowGrayed a grayed state is drawn with the unchecked fill.
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 21, 21), c, r, false, true, nullptr, false, cksGrayed);
    EXPECT_EQ(paper.Pixel(10, 10), 0xFFFFFFu);
    // Measuring reports the full 15 x 15, not the area less the inset that is painted.
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 21, 21), c, r, true, true, nullptr, false, cksGrayed);
    EXPECT_EQ(r, Rect(0, 0, 15, 15));
}

TEST_F(MarksTest, ImageMarkShowsTheStateImage) {
    auto on = MakeBitmap(8, 8, [](int, int) -> uint32_t { return 0x00FF00; });
    auto off = MakeBitmap(8, 8, [](int, int) -> uint32_t { return 0x0000FF; });
    TTestImage onImage(*on), offImage(*off);
    TQzSingleCheckLook c;
    c.Style = cksImage;
    c.Image.Transparent = false;
    c.Checked = onImage.Ref();
    c.UnChecked = offImage.Ref();
    // The disabled checked mark borrows the blue image, so the draw below with enabled off must
    // change the pixel from green to blue.
    c.DisChecked = offImage.Ref();
    TPaper paper(8, 8, 0);
    TRect r;
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 8, 8), c, r, false, true, nullptr, false, cksChecked);
    EXPECT_EQ(paper.Pixel(4, 4), 0x00FF00u);
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 8, 8), c, r, false, false, nullptr, false, cksChecked);
    EXPECT_EQ(paper.Pixel(4, 4), 0x0000FFu);
    DrawSingleCheck(paper.Canvas(), Rect(0, 0, 8, 8), c, r, true, true, nullptr, false, cksChecked);
    EXPECT_EQ(r, Rect(0, 0, 0, 0));  // the smallest of the three, and Grayed has no image
}

TEST_F(MarksTest, ARadioShapeIsOneShapeFilledByState) {
    TQzSingleRadioLook radio;
    radio.Style = rasShape;
    radio.Shape.Shape = shaEllipse;
    radio.SetBGChecked = Fill("On", clRed);
    radio.SetBGUnChecked = Fill("Off", clWhite);
    // Each case names the state and the fill expected for it; disabledSet tells whether the look
    // has a fill of its own for disabled marks.
    struct TCase {
        const char* what;
        bool enabled, checked, disabledSet;
        uint32_t fill;
    };
    const TCase cases[] = {
        {"checked", true, true, false, 0xFF0000u},
        {"unchecked", true, false, false, 0xFFFFFFu},
        {"disabled without a disabled set, checked", false, true, false, 0xFF0000u},
        {"disabled without a disabled set, unchecked", false, false, false, 0xFFFFFFu},
        {"disabled, checked", false, true, true, 0x808080u},
        {"disabled, unchecked", false, false, true, 0x808080u},
    };
    TQzSetBackGround* disabled = Fill("Dis", clGray);
    for (const TCase& c : cases) {
        // One look serves all cases and only this pointer changes. When it is null, a disabled
        // mark falls back to the checked or unchecked fill; when set, it wins over both.
        radio.SetBGDisabled = c.disabledSet ? disabled : nullptr;
        TPaper paper(15, 15, 0);
        TRect r;
        DrawRadioMark(paper.Canvas(), Rect(0, 0, 15, 15), radio, r, false, c.enabled, c.checked);
        // The centre and a point between the centre and the edge show one fill, no ring around a dot.
        EXPECT_EQ(paper.Pixel(7, 7), c.fill) << c.what;
        // Row 7 passes through the middle of the ellipse, so x 4 is well inside it.
        EXPECT_EQ(paper.Pixel(4, 7), c.fill) << c.what;
    }
    TRect r;
    TPaper paper(15, 15, 0);
    // No width or height was set on the shape, so the default size of 13 x 13 is measured, not the
    // 15 x 15 target.
    DrawRadioMark(paper.Canvas(), Rect(0, 0, 15, 15), radio, r, true, false, true);
    EXPECT_EQ(r, Rect(0, 0, 13, 13));
}

TEST_F(MarksTest, ACheckedRadioShapeIsDrawnDown) {
    TQzSingleRadioLook radio;
    radio.Style = rasShape;
    radio.Shape.Shape = shaRectangle;
    radio.Shape.BorderStyle = bos3D;
    // Two names with the same red: the fill cannot account for a difference between the two
    // papers.
    radio.SetBGChecked = Fill("On", clRed);
    radio.SetBGUnChecked = Fill("Off", clRed);
    // Centred, the 13 x 13 mark starts at (15 - 13) / 2 = 1. Less one pixel on each side it covers
    // 2 to 12, hence the two corners compared below.
    TPaper up(15, 15, 0), down(15, 15, 0);
    TRect r;
    DrawRadioMark(up.Canvas(), Rect(0, 0, 15, 15), radio, r, false, true, false);
    DrawRadioMark(down.Canvas(), Rect(0, 0, 15, 15), radio, r, false, true, true);
    // Same fill, so only the pressed border tells them apart: the shape
    // takes the centred 13 x 13 mark less one pixel on each side.
    EXPECT_NE(up.Pixel(2, 2), down.Pixel(2, 2));
    EXPECT_NE(up.Pixel(12, 12), down.Pixel(12, 12));
}

}  // namespace

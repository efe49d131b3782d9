// Shape painters: borders single and 3D, pressed, disabled, fills from sets
// (plain and styled), and the shadow silhouette.
#include "appearance_fixture.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_shape_painters.h"

namespace {

class ShapePainterTest : public DrawingTest {
protected:
    // Looks the expected colour up in the default sets, so the tests follow those defaults instead
    // of repeating their values.
    uint32_t DefaultPixel(const char* name) { return Px(ColorRgb(FindDefaultSetColor(name)->GetColor())); }
    // The plain colour serves style 0, while red and blue are the ends of the gradient styles. The
    // fixture keeps the set, so the pointer lasts for the whole test.
    TQzSetBackGround* Set(const String& name, int style, TColor color) {
        TQzPkgDisplaySetBackGround* set = AddBackGround(name);
        set->SetStyle(static_cast<Byte>(style));
        set->SetColor(color);
        set->SetColor1(clRed);
        set->SetColor2(clBlue);
        FSets.push_back(std::make_unique<TQzSetBackGround>());
        FSets.back()->SetName(name);
        return FSets.back().get();
    }
    // Owns the sets; unique_ptr keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<TQzSetBackGround>> FSets;
};

TEST_F(ShapePainterTest, DisabledSingleRectangleFramedInMidLight) {
    // Enabled is the argument before the last one. Switched off, it turns the single border to the
    // mid light colour while the fill stays lime.
    TPaper paper(20, 20, 0);
    DrawPenBrushShape(paper.Canvas(), Rect(0, 0, 20, 20), bosSingle, 1, shaRectangle, false, sorDefault, false,
                      Set("Green", 0, clLime), nullptr, nullptr, nullptr, false, 0);
    const uint32_t mid = DefaultPixel("Dft_3DMLight");
    EXPECT_EQ(paper.Pixel(0, 10), mid);
    EXPECT_EQ(paper.Pixel(19, 10), mid);
    EXPECT_EQ(paper.Pixel(10, 0), mid);
    EXPECT_EQ(paper.Pixel(10, 10), 0x00FF00u);
}

TEST_F(ShapePainterTest, ThreeDEllipseLightUpperLeftShadowLowerRight) {
    const uint32_t light = DefaultPixel("Dft_3DLight"), shadow = DefaultPixel("Dft_3DShadow");
    // The pen is clear, so the colours found on the rim come from the 3D border and not from the
    // pen.
    TQzPenLook pen{nullptr, pesClear, 2};
    TQzBrushLook brush{Set("Fill", 0, clYellow), brsSolid};
    // Pressing the shape swaps light and shadow. The four points tested are those where the
    // ellipse touches its 40 x 40 rectangle.
    for (bool down : {false, true}) {
        TPaper paper(40, 40, 0);
        DrawPenBrushShape(paper.Canvas(), Rect(0, 0, 40, 40), bos3D, 2, shaEllipse, false, sorDefault, down, nullptr,
                          nullptr, &brush, &pen, true, 0);
        EXPECT_EQ(paper.Pixel(20, 20), 0xFFFF00u);
        EXPECT_EQ(paper.Pixel(20, 0), down ? shadow : light) << down;   // top
        EXPECT_EQ(paper.Pixel(0, 20), down ? shadow : light) << down;   // left
        EXPECT_EQ(paper.Pixel(20, 39), down ? light : shadow) << down;  // bottom
        EXPECT_EQ(paper.Pixel(39, 20), down ? light : shadow) << down;  // right
    }
}

TEST_F(ShapePainterTest, StyledFillSetPaintsItsGradientInsideTheShape) {
    // Style 3 runs from red to blue across the width, and the white passed here is not part of
    // that gradient.
    TQzBrushLook brush{Set("Bands", 3, clWhite), brsSolid};
    TPaper paper(40, 40, 0);
    DrawPenBrushShape(paper.Canvas(), Rect(0, 0, 40, 40), bosNone, 1, shaRhombus, false, sorUp, false, nullptr, nullptr,
                      &brush, nullptr, true, 0);
    // The corner lies outside the rhombus and stays black, so the gradient is clipped to the
    // shape. Row 20 is its widest, which puts x 12 and x 28 both inside.
    EXPECT_EQ(paper.Pixel(0, 0), 0u);
    EXPECT_NE(paper.Pixel(12, 20), paper.Pixel(28, 20));  // a horizontal gradient
    EXPECT_NE(paper.Pixel(20, 20), 0u);
}

TEST_F(ShapePainterTest, NamedSetReplacesTheBrushSet) {
    TQzBrushLook brush{Set("Blue", 0, clBlue), brsSolid};
    TPaper paper(20, 20, 0);
    // Two sets compete for the fill, the one passed by itself and the one in the brush. The pixel
    // would be blue if the brush won.
    DrawPenBrushShape(paper.Canvas(), Rect(0, 0, 20, 20), bosNone, 1, shaRectangle, false, sorUp, false,
                      Set("Red", 0, clRed), nullptr, &brush, nullptr, true, 0);
    EXPECT_EQ(paper.Pixel(10, 10), 0xFF0000u);
}

TEST_F(ShapePainterTest, ShapeSetsThreeDRectangleAndSingleOutline) {
    TPaper paper(20, 20, 0);
    // The last argument is the border width. Light falls on the left edge and shadow on the right
    // one, as the shape is not pressed.
    DrawShapeSets(paper.Canvas(), Rect(0, 0, 20, 20), bos3D, shaRectangle, false, sorUp, false, Set("G", 0, clLime),
                  nullptr, 3);
    EXPECT_EQ(paper.Pixel(0, 5), DefaultPixel("Dft_3DLight"));
    EXPECT_EQ(paper.Pixel(19, 5), DefaultPixel("Dft_3DShadow"));
    EXPECT_EQ(paper.Pixel(10, 10), 0x00FF00u);
    TPaper single(20, 20, 0);
    DrawShapeSets(single.Canvas(), Rect(0, 0, 20, 20), bosSingle, shaEllipse, false, sorUp, false,
                  Set("Y", 0, clYellow), nullptr, 1);
    EXPECT_EQ(single.Pixel(10, 10), 0xFFFF00u);
    // (10, 0) is the top of the ellipse, where the single outline shows the box colour.
    EXPECT_EQ(single.Pixel(10, 0), DefaultPixel("Dft_ColBox"));
}

TEST_F(ShapePainterTest, ShadowSilhouette) {
    // The brush has a grid style and no set, yet the silhouette takes the shadow colour at the
    // point tested.
    TQzBrushLook brush{nullptr, brsGrid};
    TQzFullShapeLook look;
    look.Shape = shaTriangle;
    look.Orientation = sorUp;
    look.Brush = &brush;
    TPaper paper(30, 30, 0);
    DrawFullShapeShadow(paper.Canvas(), Rect(0, 0, 30, 30), look);
    // The triangle points up, so (15, 25) lies within its broad lower part and (1, 1) beside its
    // tip, where the paper must stay black.
    EXPECT_EQ(paper.Pixel(15, 25), DefaultPixel("Dft_ColShadow"));
    EXPECT_EQ(paper.Pixel(1, 1), 0u);
}

}  // namespace

// The 44 shapes: grid vertices at 15 x 15 and scaled, the four turns and the
// mirror, regions, pen insets and the painting modes.
#include "appearance_fixture.h"
#include "lib/drawing/draw_shapes.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

using TPoints = std::vector<TPoint>;

// Returns the vertices of the first polygon. A shape without polygons gives an empty list, so a
// table case for it fails on the comparison instead of reading the front of an empty vector.
TPoints FirstPolygon(const TRect& r, TQzShapes shape, bool reflection, TQzShapeOrientation orientation) {
    const auto polygons = ShapePolygons(r, shape, reflection, orientation);
    return polygons.empty() ? TPoints{} : polygons.front();
}

// One row of the vertex table. Expected is compared as an ordered vector, so the starting vertex
// and the direction round the outline count as much as the positions: the same corners listed from
// another start fail the case.
struct TVertexCase {
    const char* Name;
    TRect R;
    TQzShapes Shape;
    bool Reflection;
    TQzShapeOrientation Orientation;
    TPoints Expected;
};

class ShapeVertexTable : public ::testing::TestWithParam<TVertexCase> {};

TEST_P(ShapeVertexTable, Vertices) {
    const TVertexCase& c = GetParam();
    EXPECT_EQ(FirstPolygon(c.R, c.Shape, c.Reflection, c.Orientation), c.Expected) << c.Name;
}

// Vertices lie on a grid from 0 to 14 stretched to the last pixel of the rectangle, with fractions
// dropped. At 29 pixels wide, grid column 7 becomes 7 * 28 / 14 = 14, plus left 10 gives 24; at 20
// by 10, the middle is 7 * 19 / 14 = 9 and 7 * 9 / 14 = 4. A turn to the right maps (x, y) to (14
// - y, x), after the mirror: (14, 0) becomes (14, 14). The poly rect's slant stays at 45 degrees,
// so the shorter side limits it and a vertex may repeat.
INSTANTIATE_TEST_SUITE_P(
    Grid, ShapeVertexTable,
    ::testing::Values(
        TVertexCase{"up at 15", Rect(0, 0, 15, 15), shaTriangle, false, sorUp, {{7, 0}, {0, 14}, {14, 14}}},
        TVertexCase{"up scaled", Rect(10, 20, 39, 49), shaTriangle, false, sorUp, {{24, 20}, {10, 48}, {38, 48}}},
        TVertexCase{"uneven scale", Rect(0, 0, 20, 10), shaRhombus, false, sorUp, {{9, 0}, {0, 4}, {9, 9}, {19, 4}}},
        TVertexCase{"default right", Rect(0, 0, 15, 15), shaTriangle, false, sorDefault, {{14, 7}, {0, 0}, {0, 14}}},
        TVertexCase{"left", Rect(0, 0, 15, 15), shaTriangle, false, sorLeft, {{0, 7}, {14, 14}, {14, 0}}},
        TVertexCase{"down", Rect(0, 0, 15, 15), shaTriangle, false, sorDown, {{7, 14}, {14, 0}, {0, 0}}},
        TVertexCase{
            "right on a wide rectangle", Rect(0, 0, 29, 15), shaTriangle, false, sorRight, {{28, 7}, {0, 0}, {0, 14}}},
        TVertexCase{"mirrored", Rect(0, 0, 15, 15), shaTriangleRect, true, sorUp, {{14, 0}, {0, 0}, {0, 14}}},
        TVertexCase{
            "mirrored then turned", Rect(0, 0, 15, 15), shaTriangleRect, true, sorRight, {{14, 14}, {14, 0}, {0, 0}}},
        TVertexCase{"poly rect at 45 degrees",
                    Rect(0, 0, 30, 15),
                    shaPoliRect,
                    false,
                    sorUp,
                    {{0, 0}, {14, 14}, {14, 14}, {0, 14}}},
        TVertexCase{
            "poly rect tall", Rect(0, 0, 10, 30), shaPoliRect, false, sorUp, {{0, 0}, {9, 9}, {9, 29}, {0, 29}}}));

TEST(ShapeTableTest, EveryShapeHasGeometryAndADefault) {
    for (int s = 0; s < QzShapeCount; ++s) {
        const auto shape = static_cast<TQzShapes>(s);
        const auto polygons = ShapePolygons(Rect(0, 0, 45, 45), shape, false, sorUp);
        // A shape has either polygons or a primitive form: an empty list for a shape not marked as
        // primitive fails here, and so does a primitive that returns polygons.
        EXPECT_EQ(polygons.empty(), IsPrimitiveShape(shape)) << GetEnumName(shape);
        for (const auto& p : polygons) EXPECT_GE(p.size(), 3u) << GetEnumName(shape);
        // The default must resolve to a real direction, since the turning of the vertices needs
        // one.
        EXPECT_NE(ShapeOrientation(shape, sorDefault), sorDefault);
    }
    // The default direction depends on the shape, right for the plus and up for the letter H,
    // while a direction given explicitly comes back unchanged.
    EXPECT_EQ(ShapeOrientation(shaPlus, sorDefault), sorRight);
    EXPECT_EQ(ShapeOrientation(shaLetterH, sorDefault), sorUp);
    EXPECT_EQ(ShapeOrientation(shaPlus, sorDown), sorDown);
    EXPECT_EQ(ShapePolygons(Rect(0, 0, 45, 45), shaDonut, false, sorUp).front().size(), 32u);
    // The rectangle runs from 5 to 5 and so has no width; the result is an empty list, not a
    // polygon squeezed into one column.
    EXPECT_TRUE(ShapePolygons(Rect(5, 5, 5, 20), shaStar, false, sorUp).empty());
}

TEST(ShapeRegionTest, PolygonsPrimitivesAndEmptyRectangles) {
    HRGN region = nullptr;
    // No canvas is passed here: the call hands the outline back through the last argument as a
    // region. The test owns that region and has to delete it before the variable is used for the
    // next one.
    DrawShapePath(nullptr, Rect(0, 0, 30, 30), shaTriangle, false, sorUp, &region);
    ASSERT_NE(region, nullptr);
    // At 30 pixels the apex of the triangle is at x = 7 * 29 / 14 = 14, so a point low in that
    // column is inside and the two upper corners of the rectangle are outside.
    EXPECT_TRUE(PtInRegion(region, 14, 20));
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    EXPECT_FALSE(PtInRegion(region, 28, 1));
    DeleteObject(region);

    // Mirroring and turning leave the ellipse as it is: even with a left turn, its region still
    // fills the 30 by 20 rectangle and does not swap the sides.
    DrawShapePath(nullptr, Rect(0, 0, 30, 20), shaEllipse, true, sorLeft, &region);
    HRGN ellipse = CreateEllipticRgn(0, 0, 30, 20);
    EXPECT_TRUE(EqualRgn(region, ellipse));
    DeleteObject(ellipse);
    DeleteObject(region);

    DrawShapePath(nullptr, Rect(0, 0, 0, 20), shaStar, false, sorUp, &region);
    ASSERT_NE(region, nullptr);
    TRect box;
    // An empty rectangle still yields a region that can be measured and deleted. GetRgnBox returns
    // NULLREGION for a valid region without area, but 0 for a bad handle, so this tells the two
    // apart.
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    DeleteObject(region);

    // Separate polygons are ORed: the two halves of the parallel bars, not the gap between.
    DrawShapePath(nullptr, Rect(0, 0, 15, 15), shaParallel, false, sorUp, &region);
    EXPECT_TRUE(PtInRegion(region, 7, 2));
    EXPECT_FALSE(PtInRegion(region, 7, 7));
    EXPECT_TRUE(PtInRegion(region, 7, 12));
    DeleteObject(region);
}

class DrawShapeTest : public DrawingTest {};

// A wide pen centred on the edge of the rectangle would spill over it, so the outline has to be
// moved inwards by an amount that depends on the width. The rectangle covers pixels 2 to 21. With
// width 3 the pen must fill columns 2 to 4 and 19 to 21, leaving columns 1, 5, 18 and 22 white.
TEST_F(DrawShapeTest, OutlineStaysInsideForEveryPenWidth) {
    for (int width : {1, 2, 3, 4, 5}) {
        TPaper paper(24, 24);
        DrawShape(paper.Canvas(), Rect(2, 2, 22, 22), smoOutline, shaRectangle, false, sorDefault, brsClear, clWhite,
                  pesSolid, clBlack, width);
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(paper.Pixel(1, i), 0xFFFFFFu) << "width " << width;
            EXPECT_EQ(paper.Pixel(22, i), 0xFFFFFFu) << "width " << width;
            EXPECT_EQ(paper.Pixel(i, 1), 0xFFFFFFu) << "width " << width;
            EXPECT_EQ(paper.Pixel(i, 22), 0xFFFFFFu) << "width " << width;
        }
        EXPECT_EQ(paper.Pixel(2, 12), 0u) << "width " << width;
        EXPECT_EQ(paper.Pixel(21, 12), 0u) << "width " << width;
        EXPECT_EQ(paper.Pixel(2 + width, 12), 0xFFFFFFu) << "width " << width;
        EXPECT_EQ(paper.Pixel(21 - width, 12), 0xFFFFFFu) << "width " << width;
    }
}

TEST_F(DrawShapeTest, MaskIsWhiteOutsideAndBlackInside) {
    TPaper paper(30, 30, 0x123456);
    // The clear brush, the dotted pen and the red colours must have no effect on a mask, which
    // comes out in plain black and white. The canvas starts in another colour, so a white corner
    // shows that the mask also paints outside the shape.
    DrawShape(paper.Canvas(), Rect(0, 0, 30, 30), smoMask, shaRhombus, false, sorUp, brsClear, clRed, pesDot, clRed, 1);
    EXPECT_EQ(paper.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(paper.Pixel(15, 15), 0u);
    EXPECT_EQ(paper.Pixel(0, 14), 0u);  // the outline belongs to the mask
}

TEST_F(DrawShapeTest, FillWithClearPenTakesTheFillColourForTheOutline) {
    TPaper paper(20, 20);
    DrawShape(paper.Canvas(), Rect(0, 0, 20, 20), smoFill, shaRectangle, false, sorUp, brsSolid, clRed, pesClear,
              clBlack, 1);
    // Pixel gives the colour as red, green, blue, so clRed reads as 0xFF0000 here. The black
    // passed for the clear pen must not appear on the edge.
    EXPECT_EQ(paper.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(19, 19), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(10, 10), 0xFF0000u);
}

TEST_F(DrawShapeTest, HatchGapsKeepTheCanvas) {
    for (TColor brush : {clBlue, clWhite}) {
        TPaper paper(20, 20, 0x00FF00);
        DrawShape(paper.Canvas(), Rect(0, 0, 20, 20), smoFill, shaRectangle, false, sorUp, brsHorizontal, brush,
                  pesSolid, clWhite, 1);
        int kept = 0, hatched = 0;
        // Rows 0 and 19 are left out because the white outline covers them; with the white brush
        // they would count as hatching. Px turns the brush colour into the byte order that Pixel
        // returns.
        for (int y = 1; y < 19; ++y) {
            kept += paper.Pixel(10, y) == 0x00FF00u;
            hatched += paper.Pixel(10, y) == Px(static_cast<COLORREF>(brush));
        }
        EXPECT_GT(kept, 0) << std::hex << brush;
        EXPECT_GT(hatched, 0) << std::hex << brush;
        EXPECT_EQ(paper.Pixel(0, 10), 0xFFFFFFu);  // the white pen survives the key
    }
}

TEST_F(DrawShapeTest, GridBrushPaintsTheChecker) {
    TPaper paper(20, 20, 0x00FF00);
    DrawShape(paper.Canvas(), Rect(0, 0, 20, 20), smoFill, shaRectangle, false, sorUp, brsGrid, clRed, pesSolid,
              clBlack, 1);
    // The checker alternates from pixel to pixel, so two neighbours must differ. Which of them
    // takes the brush colour is left open.
    EXPECT_NE(paper.Pixel(5, 5), paper.Pixel(6, 5));
    EXPECT_EQ(paper.Pixel(0, 5), 0u);
}

TEST_F(DrawShapeTest, CanvasPenAndBrushPutBack) {
    TPaper paper(20, 20);
    TCanvas& c = paper.Canvas();
    // The pen and brush get values unlike those passed to DrawShape, so a tool left over from the
    // drawing shows up. The brush style is checked as well because the cross hatching needs a
    // style other than solid.
    c.Pen()->SetColor(clLime);
    c.Pen()->SetWidth(3);
    c.Brush()->SetColor(clYellow);
    DrawShape(c, Rect(0, 0, 20, 20), smoFill, shaStar, false, sorUp, brsCross, clRed, pesDash, clBlue, 2);
    EXPECT_EQ(c.Pen()->Color(), clLime);
    EXPECT_EQ(c.Pen()->Width(), 3);
    EXPECT_EQ(c.Brush()->Color(), clYellow);
    EXPECT_EQ(c.Brush()->Style(), bsSolid);
}

}  // namespace

namespace {

TEST_F(DrawShapeTest, EveryShapeInEveryDirectionPaintsInsideItsRectangleOnly) {
    for (int s = 0; s < QzShapeCount; ++s)
        for (TQzShapeOrientation o : {sorUp, sorLeft, sorRight, sorDown})
            for (bool mirrored : {false, true}) {
                const auto shape = static_cast<TQzShapes>(s);
                // The rectangle is 35 by 27 pixels, not a square, so a quarter turn that forgot to
                // fit the shape to the other side would run out of it. The background differs from
                // both the red brush and the blue pen, so a changed pixel means a painted one.
                TPaper paper(41, 35, 0x123456);
                DrawShape(paper.Canvas(), Rect(3, 4, 38, 31), smoFill, shape, mirrored, o, brsSolid, clRed, pesSolid,
                          clBlue, 1);
                int inside = 0, outside = 0;
                for (int y = 0; y < 35; ++y)
                    for (int x = 0; x < 41; ++x) {
                        const bool painted = paper.Pixel(x, y) != 0x123456u;
                        if (x >= 3 && x < 38 && y >= 4 && y < 31) inside += painted;
                        else outside += painted;
                    }
                // The limit is low, 30 of 945 pixels, because thin shapes cover little; it catches
                // a variant that paints next to nothing.
                EXPECT_GT(inside, 30) << GetEnumName(shape) << " " << GetEnumName(o);
                EXPECT_EQ(outside, 0) << GetEnumName(shape) << " " << GetEnumName(o);
                HRGN region = nullptr;
                DrawShapePath(nullptr, Rect(3, 4, 38, 31), shape, mirrored, o, &region);
                TRect box;
                ASSERT_NE(GetRgnBox(region, &box), NULLREGION) << GetEnumName(shape);
                EXPECT_GE(box.Left, 3);
                EXPECT_GE(box.Top, 4);
                // The right and bottom of a region's box are exclusive, like those of the
                // rectangle, so 38 and 31 are still inside.
                EXPECT_LE(box.Right, 38);
                EXPECT_LE(box.Bottom, 31);
                DeleteObject(region);
            }
}

}  // namespace

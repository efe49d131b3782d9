/*
 * Draws lines, rectangles, ellipses, polygons, arcs, frames and edges on small in-memory surfaces
 * and checks the pixels that result. Tests set up a surface's device context, draw through it,
 * then compare areas written as '#' and '.' or probe single pixels. Colours go in through RGB()
 * but are read back as 0xRRGGBB, so RGB(255, 0, 0) comes back as 0xFF0000. Right and bottom edges
 * are exclusive throughout. A TTools must be declared after the surface whose context it uses, so
 * that it is destroyed while that context still exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/shapes.h"
#include "surface_fixture.h"

namespace {

using TRows = std::vector<std::string>;

// Selects a pen and a brush for one test and puts the stock ones back.
class TTools {
public:
    // A null handle leaves the context's current pen or brush selected, so a test names only the
    // tool it cares about. Handles that are passed in belong to this object from here on.
    TTools(HDC dc, HPEN pen, HBRUSH brush) : FDC(dc), FPen(pen), FBrush(brush) {
        if (pen) SelectObject(dc, pen);
        if (brush) SelectObject(dc, brush);
    }
    // The stock tools go in first because GDI does not delete a pen or brush that is still
    // selected. Both are put back even when a null handle was passed, which also displaces a
    // NULL_PEN or NULL_BRUSH that a test selected by hand.
    ~TTools() {
        SelectObject(FDC, GetStockObject(BLACK_PEN));
        SelectObject(FDC, GetStockObject(WHITE_BRUSH));
        if (FPen) DeleteObject(FPen);
        if (FBrush) DeleteObject(FBrush);
    }

private:
    HDC FDC;
    HPEN FPen;
    HBRUSH FBrush;
};

}  // namespace

// The box 1, 1, 6, 5 puts the black outline on columns 1 and 5 and rows 1 and 4, which leaves
// columns 2 to 4 of rows 2 and 3 to the brush.
TEST(Shapes, RectangleWithAOnePixelPenCoversLeftToRightMinusOne) {
    TTestSurface s(8, 6);
    TTools tools(s.DC(), nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(s.DC(), 1, 1, 6, 5);
    EXPECT_EQ(s.Where(0x000000, 0, 0, 8, 6),
              (TRows{"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}));
    EXPECT_EQ(s.Where(0xFF0000, 0, 0, 8, 6),
              (TRows{"........", "........", "..###...", "..###...", "........", "........"}));
}

// The clip keeps rows 2 to 5 of a box that spans rows 0 to 7. The top and bottom outlines are cut
// away, and no new outline may appear where the clip cuts.
TEST(Shapes, RectangleCutByTheClipKeepsItsOutlineAndInteriorInTheRowsLeft) {
    TTestSurface s(8, 8);
    IntersectClipRect(s.DC(), 0, 2, 8, 6);
    TTools tools(s.DC(), nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(s.DC(), 1, 0, 7, 8);
    EXPECT_EQ(s.Where(0x000000, 0, 0, 8, 8),
              (TRows{"........", "........", ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........", "........"}));
    EXPECT_EQ(s.Where(0xFF0000, 0, 0, 8, 8),
              (TRows{"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}));
}

// With an outline the box would reach column 4 and row 3. Without one, those pixels stay untouched
// and the fill covers only columns 1 to 3 of rows 1 and 2.
TEST(Shapes, NullPenFillsTheInteriorShortOfTheRightAndBottomEdges) {
    TTestSurface s(6, 5);
    TTools tools(s.DC(), nullptr, CreateSolidBrush(RGB(0, 0, 0)));
    // This has to follow the TTools line only in scope, not in effect: its destructor later
    // replaces the null pen with the stock black one.
    SelectObject(s.DC(), GetStockObject(NULL_PEN));
    Rectangle(s.DC(), 1, 1, 5, 4);
    EXPECT_EQ(s.Rows(0, 0, 6, 5), (TRows{"......", ".###..", ".###..", "......", "......"}));
}

TEST(Shapes, WidePensAreCentredAndInsideFrameGrowsInward) {
    TTestSurface s(10, 10);
    {
        // A width of 3 spreads one pixel to either side of the outline, so columns 2 and 7 become
        // 1 to 3 and 6 to 8, leaving a hole of two by two pixels.
        TTools tools(s.DC(), CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), nullptr);
        SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
        Rectangle(s.DC(), 2, 2, 8, 8);
    }
    // The one-pixel outline would run along columns and rows 2 and 7.
    EXPECT_EQ(s.Rows(0, 0, 10, 10), (TRows{"..........", ".########.", ".########.", ".########.", ".###..###.",
                                           ".###..###.", ".########.", ".########.", ".########.", ".........."}));
    // Wipes the first picture, whose frame reaches outside the box and would otherwise show in the
    // second comparison.
    s.Fill(0xFFFFFF);
    {
        // The inside frame keeps its outer edge on the box: width 2 covers columns 2 to 3 and 6 to
        // 7, and nothing outside them.
        TTools tools(s.DC(), CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 0)), nullptr);
        SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
        Rectangle(s.DC(), 2, 2, 8, 8);
    }
    EXPECT_EQ(s.Rows(0, 0, 10, 10), (TRows{"..........", "..........", "..######..", "..######..", "..##..##..",
                                           "..##..##..", "..######..", "..######..", "..........", ".........."}));
}

// Each LineTo starts at the current position, so the corner one segment leaves out is drawn as the
// first pixel of the next. Only the last end point, (2, 7), stays blank, although the position has
// moved there.
TEST(Shapes, LinesExcludeTheirEndPointAndMoveTheCurrentPosition) {
    TTestSurface s(8, 8);
    MoveToEx(s.DC(), 1, 1, nullptr);
    LineTo(s.DC(), 5, 1);
    LineTo(s.DC(), 5, 4);
    LineTo(s.DC(), 2, 7);
    TPoint position;
    GetCurrentPositionEx(s.DC(), &position);
    EXPECT_EQ(position, Point(2, 7));
    EXPECT_EQ(s.Rows(0, 0, 8, 8),
              (TRows{"........", ".#####..", ".....#..", ".....#..", ".....#..", "....#...", "...#....", "........"}));
}

TEST(Shapes, StraightLinesKeepTheirPixelsInsideAndAcrossTheClipInEveryDirection) {
    // Wholly inside the clip, partly outside it, leftwards and upwards, with
    // the viewport moved and on an alpha surface whose pixels stay opaque.
    TTestSurface s(9, 7, sfARGB);
    // Logical x 0 is now device column 1. The clip set next is in logical coordinates too, so it
    // covers device columns 1 to 7 and rows 1 to 5.
    SetViewportOrgEx(s.DC(), 1, 0, nullptr);
    IntersectClipRect(s.DC(), 0, 1, 7, 6);
    TTools tools(s.DC(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), nullptr);
    // The leftward line from x 6 to x 2 draws logical 6, 5, 4 and 3, which are device columns 7
    // down to 4. The last entry starts and ends at the same point and so draws nothing.
    const struct {
        TPoint From, To;
    } lines[] = {{{-1, 1}, {9, 1}}, {{6, 2}, {2, 2}}, {{1, 5}, {1, 2}}, {{6, 0}, {6, 7}}, {{3, 4}, {3, 4}}};
    for (const auto& line : lines) {
        MoveToEx(s.DC(), line.From.X, line.From.Y, nullptr);
        LineTo(s.DC(), line.To.X, line.To.Y);
    }
    EXPECT_EQ(s.Rows(0, 0, 9, 7),
              (TRows{".........", ".#######.", "....####.", "..#....#.", "..#....#.", "..#....#.", "........."}));
    // Rows ignores the top byte, so the alpha of a drawn pixel is checked separately.
    EXPECT_EQ(s.RawPixel(4, 2), 0xFF000000u);
}

TEST(Shapes, PenModesMixEveryPixelByTheirTruthTable) {
    // Pixel i of the row has pen bit (i >> 1) and destination bit (i & 1).
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        TTestSurface s(4, 1);
        // Sets the destination bits 0, 1, 0, 1 directly, before the mode is chosen.
        for (int i = 0; i < 4; ++i) s.SetRawPixel(i, 0, (i & 1) ? 0xFFFFFF : 0x000000);
        SetROP2(s.DC(), mode);
        for (int pen = 0; pen < 2; ++pen) {
            TTools tools(s.DC(), CreatePen(PS_SOLID, 1, pen ? RGB(255, 255, 255) : RGB(0, 0, 0)), nullptr);
            // The black pen covers pixels 0 and 1 and the white one pixels 2 and 3; the end point
            // is exclusive, so the two lines do not overlap.
            MoveToEx(s.DC(), pen * 2, 0, nullptr);
            LineTo(s.DC(), pen * 2 + 2, 0);
        }
        for (int i = 0; i < 4; ++i) {
            // R2_XORPEN is 7, and 7 - 1 is binary 0110: pixels 1 and 2 turn white, just those
            // where pen and destination differ.
            const int bit = ((mode - 1) >> i) & 1;  // the mode's value minus one is its table
            EXPECT_EQ(s.Pixel(i, 0), bit ? 0xFFFFFFu : 0u) << "mode " << mode << " input " << i;
        }
    }
}

// XOR undoes itself, so where the shapes overlap it does not matter in which order they were
// drawn. The count of 144 is the whole surface, 12 by 12.
TEST(Shapes, XorModeDrawnTwiceRestoresThePicture) {
    TTestSurface s(12, 12, sfRGB, 0x336699);
    TTools tools(s.DC(), CreatePen(PS_SOLID, 3, RGB(200, 10, 10)), CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)));
    SetROP2(s.DC(), R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        Ellipse(s.DC(), 1, 1, 11, 9);
        Rectangle(s.DC(), 3, 3, 10, 11);
    }
    EXPECT_EQ(s.Count(0x336699), 144);
}

// The dots are three pixels on and three off. In transparent mode the gaps keep the white surface;
// in opaque mode they take the background colour, so pixel 3, the first of a gap, turns red.
TEST(Shapes, DashStylesRepeatTheirPatternAndOpaqueModeFillsTheGaps) {
    TTestSurface s(12, 2);
    TTools tools(s.DC(), CreatePen(PS_DOT, 1, RGB(0, 0, 0)), nullptr);
    SetBkMode(s.DC(), TRANSPARENT);
    MoveToEx(s.DC(), 0, 0, nullptr);
    LineTo(s.DC(), 12, 0);
    SetBkMode(s.DC(), OPAQUE);
    SetBkColor(s.DC(), RGB(255, 0, 0));
    MoveToEx(s.DC(), 0, 1, nullptr);
    LineTo(s.DC(), 12, 1);
    EXPECT_EQ(s.Rows(0, 0, 12, 1), (TRows{"###...###..."}));
    EXPECT_EQ(s.Pixel(3, 1), 0xFF0000u);
    EXPECT_EQ(s.Pixel(0, 1), 0x000000u);
}

// The box leaves a margin of one pixel on every side of the surface. That is why whole rows can be
// compared with their mirror images, column 1 against column 10 and row 1 against row 8.
TEST(Shapes, EllipseFitsItsBoxSymmetrically) {
    TTestSurface s(12, 10);
    Ellipse(s.DC(), 1, 1, 11, 9);
    const TRows rows = s.Rows(0, 0, 12, 10);
    for (size_t y = 0; y < rows.size(); ++y) {
        EXPECT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend())) << y;  // mirror image
        EXPECT_EQ(rows[y], rows[rows.size() - 1 - y]) << y;
    }
    EXPECT_EQ(rows[0], "............");
    EXPECT_NE(rows[1], "............");
    EXPECT_EQ(rows[4].substr(0, 3), ".#.");  // left edge reaches x 1, not beyond
    EXPECT_EQ(rows[8], rows[1]);
    EXPECT_EQ(rows[9], "............");
}

// A ray going right from (4, 4) crosses the edges at x 6 and x 8, both running downwards. Two
// crossings are even, so ALTERNATE leaves the overlap empty, while a winding number of 2 is not
// zero, so WINDING fills it. Points (1, 1) and (7, 7) meet one edge each and are filled in both
// modes.
TEST(Shapes, PolygonFillModesDifferWhereTheOutlineWindsTwice) {
    // Two overlapping squares traced in one direction: the overlap winds twice.
    const TPoint points[] = {{0, 0}, {6, 0}, {6, 6}, {2, 6}, {2, 2}, {8, 2}, {8, 8}, {0, 8}};
    for (int mode : {ALTERNATE, WINDING}) {
        TTestSurface s(10, 10);
        SetPolyFillMode(s.DC(), mode);
        TTools tools(s.DC(), nullptr, CreateSolidBrush(RGB(255, 0, 0)));
        SelectObject(s.DC(), GetStockObject(NULL_PEN));
        Polygon(s.DC(), points, 8);
        EXPECT_EQ(s.Pixel(4, 4), mode == WINDING ? 0xFF0000u : 0xFFFFFFu) << mode;
        EXPECT_EQ(s.Pixel(1, 1), 0xFF0000u);
        EXPECT_EQ(s.Pixel(7, 7), 0xFF0000u);
    }
}

// Polygon closes the figure from the last point to the first, so no vertex is lost to the
// exclusive end of a line. Row 1 runs through to column 6, the second vertex.
TEST(Shapes, PolygonOutlinePassesThroughEveryVertex) {
    TTestSurface s(8, 8);
    const TPoint triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    Polygon(s.DC(), triangle, 3);
    for (TPoint p : triangle) EXPECT_EQ(s.Pixel(p.X, p.Y), 0u) << p.X << "," << p.Y;
    EXPECT_EQ(s.Rows(0, 0, 8, 2), (TRows{"........", ".######."}));
}

// With the brush origin moved down by 3, a hatch line falls on row 3, and its neighbours stay
// white because the transparent mode leaves the gaps alone.
TEST(Shapes, HatchBrushesFollowTheBrushOrigin) {
    TTestSurface s(8, 8);
    TTools tools(s.DC(), nullptr, CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0)));
    SelectObject(s.DC(), GetStockObject(NULL_PEN));
    SetBkMode(s.DC(), TRANSPARENT);
    SetBrushOrgEx(s.DC(), 0, 3, nullptr);
    // Without a pen the fill stops one pixel short, so 9 is needed to cover all eight columns and
    // rows.
    Rectangle(s.DC(), 0, 0, 9, 9);
    EXPECT_EQ(s.Rows(0, 2, 8, 5), (TRows{"........", "########", "........"}));
}

TEST(Shapes, ArcPieAndChordCutTheEllipse) {
    // Counter-clockwise from the right (3 o'clock) to the top (12 o'clock).
    TTestSurface arc(21, 21), pie(21, 21), chord(21, 21);
    // The last two points only give directions: the arc runs between the rays from the centre (10,
    // 10) through (20, 10) and through (10, 0).
    Arc(arc.DC(), 0, 0, 21, 21, 20, 10, 10, 0);
    TTools pieTools(pie.DC(), nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    Pie(pie.DC(), 0, 0, 21, 21, 20, 10, 10, 0);
    Chord(chord.DC(), 0, 0, 21, 21, 20, 10, 10, 0);
    arc.Save("shapes_arc");
    pie.Save("shapes_pie");
    // The arc lies in the top right quarter only.
    EXPECT_EQ(arc.Pixel(10, 0), 0u);
    EXPECT_EQ(arc.Pixel(20, 10), 0u);
    EXPECT_EQ(arc.Pixel(0, 10), 0xFFFFFFu);
    EXPECT_EQ(arc.Pixel(10, 20), 0xFFFFFFu);
    EXPECT_EQ(arc.Pixel(15, 5), 0xFFFFFFu);  // not filled
    EXPECT_EQ(pie.Pixel(15, 5), 0xFF0000u);
    EXPECT_EQ(pie.Pixel(5, 15), 0xFFFFFFu);
    EXPECT_EQ(pie.Pixel(10, 5), 0u);           // the radius up from the centre
    EXPECT_EQ(chord.Pixel(17, 3), 0u);         // on the arc
    EXPECT_EQ(chord.Pixel(15, 3), 0xFFFFFFu);  // between arc and chord: filled with the white brush
    EXPECT_EQ(chord.Pixel(15, 5), 0u);         // on the chord from (20, 10) to (10, 0)
    EXPECT_EQ(chord.Pixel(12, 8), 0xFFFFFFu);  // the centre's side of the chord: untouched
    // The white fill of the first chord looks the same as a blank surface. Drawing it again in
    // green shows that the segment is filled and that the centre's side of the chord is not.
    TTools chordTools(chord.DC(), nullptr, CreateSolidBrush(RGB(0, 255, 0)));
    Chord(chord.DC(), 0, 0, 21, 21, 20, 10, 10, 0);
    EXPECT_EQ(chord.Pixel(15, 3), 0x00FF00u);
    EXPECT_EQ(chord.Pixel(12, 8), 0xFFFFFFu);
}

// A box one pixel wide or high is a line: a ray from its centre meets it at
// its end, however nearly parallel the ray runs, and every kind of arc stays
// in the box.
TEST(Shapes, ArcsOfABoxOnePixelWideOrHighStayInTheirBox) {
    struct TCase {
        TRect box;
        TPoint start, end;  // on the centre line, beyond the box
    };
    // The first box is column 10 with rows 0 to 8, cut by rays going left and right along row 4;
    // the second is the same case with x and y exchanged.
    const TCase cases[] = {{{10, 0, 11, 9}, {0, 4}, {20, 4}}, {{0, 10, 9, 11}, {4, 0}, {4, 20}}};
    using TArcCall = bool (*)(HDC, int, int, int, int, int, int, int, int);
    for (const TCase& c : cases) {
        // Arc, Pie and Chord share one signature, so a single function pointer type serves for all
        // three.
        for (TArcCall draw : {TArcCall(Arc), TArcCall(Pie), TArcCall(Chord)}) {
            TTestSurface s(21, 21);
            TTools tools(s.DC(), nullptr, CreateSolidBrush(RGB(255, 0, 0)));
            EXPECT_TRUE(
                draw(s.DC(), c.box.Left, c.box.Top, c.box.Right, c.box.Bottom, c.start.X, c.start.Y, c.end.X, c.end.Y));
            int inside = 0;
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x) {
                    // Anything that is not white counts as drawn, be it black outline or red fill.
                    if (s.Pixel(x, y) == 0xFFFFFFu) continue;
                    EXPECT_TRUE(PtInRect(c.box, TPoint{x, y})) << x << "," << y;
                    ++inside;
                }
            // Without this, a call that drew nothing at all would pass.
            EXPECT_GT(inside, 0);
        }
    }
}

// The ellipse is far larger than the surface and covers all of it, so only the clip limits the
// black pixels, to 3 by 3 = 9.
TEST(Shapes, NothingIsDrawnOutsideTheClip) {
    TTestSurface s(10, 10);
    IntersectClipRect(s.DC(), 2, 2, 5, 5);
    TTools tools(s.DC(), CreatePen(PS_SOLID, 4, RGB(0, 0, 0)), CreateSolidBrush(RGB(0, 0, 0)));
    Ellipse(s.DC(), -100, -100, 100, 100);
    MoveToEx(s.DC(), 0, 0, nullptr);
    // With an end point this far out, the product of two coordinates no longer fits in 32 bits.
    LineTo(s.DC(), 1000000000, 1000000000);
    EXPECT_EQ(s.Count(0), 9);
    // (1, 1) lies on the bitmap but outside the clip, and CLR_INVALID tells this apart from a real
    // colour.
    EXPECT_EQ(SetPixel(s.DC(), 1, 1, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(s.DC(), 1, 1), CLR_INVALID);
    EXPECT_EQ(SetPixel(s.DC(), 3, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(s.DC(), 3, 3), RGB(1, 2, 3));
}

TEST(Frames, FillFrameAndInvertKeepToTheRectangle) {
    TTestSurface s(6, 6);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(s.DC(), Rect(0, 0, 2, 2), black);
    FrameRect(s.DC(), Rect(2, 2, 6, 6), black);
    // Inverting the top row turns the two black pixels of the filled block white and the four
    // white ones beside them black.
    InvertRect(s.DC(), Rect(0, 0, 6, 1));
    EXPECT_EQ(s.Rows(0, 0, 6, 6), (TRows{"..####", "##....", "..####", "..#..#", "..#..#", "..####"}));
}

TEST(Frames, SolidFillsKeepToTheRectangleInsideAndAcrossTheClip) {
    // With the viewport moved, the clip set and on an alpha surface whose
    // pixels stay opaque; a brush's fill orders its corners, a colour's does not.
    struct TCase {
        const char* Name;
        TRect Rect;
        // True fills through FillRect with a brush, false through FillSolidRect with a colour.
        bool Brush;
        TRows Expected;
    };
    const TRows nothing{"........", "........", "........", "........", "........", "........"};
    // Rect(1, 2, 3, 4) moves one column right with the viewport and so covers device columns 2 and
    // 3.
    const TRows inside{"........", "........", "..##....", "..##....", "........", "........"};
    const TCase cases[] = {
        {"colour inside", Rect(1, 2, 3, 4), false, inside},
        {"colour across",
         Rect(-1, 0, 3, 2),
         false,
         {"........", ".###....", "........", "........", "........", "........"}},
        {"colour reversed", Rect(3, 4, 1, 2), false, nothing},
        {"colour empty", Rect(1, 2, 1, 4), false, nothing},
        {"brush reversed", Rect(3, 4, 1, 2), true, inside},
        {"brush across",
         Rect(4, 0, 9, 9),
         true,
         {"........", ".....##.", ".....##.", ".....##.", ".....##.", "........"}},
    };
    for (const TCase& c : cases) {
        TTestSurface s(8, 6, sfARGB);
        SetViewportOrgEx(s.DC(), 1, 0, nullptr);
        // In device terms the clip is columns 1 to 6 and rows 1 to 4. The "brush across" case,
        // logical 4 to 8, becomes columns 5 to 9 and is cut to 5 and 6.
        IntersectClipRect(s.DC(), 0, 1, 6, 5);
        const TBrushHandle brush(CreateSolidBrush(RGB(0, 0, 0)));
        // Both calls must report success even for the reversed and empty rectangles that paint
        // nothing.
        EXPECT_TRUE(c.Brush ? FillRect(s.DC(), c.Rect, brush.Get()) : FillSolidRect(s.DC(), c.Rect, RGB(0, 0, 0)))
            << c.Name;
        EXPECT_EQ(s.Rows(0, 0, 8, 6), c.Expected) << c.Name;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The surface starts as 0x00FFFFFF, with a zero top byte, so only the pixels the
                // fill reached can be expected to be opaque.
                if (s.Pixel(x, y) == 0) {
                    EXPECT_EQ(s.RawPixel(x, y), 0xFF000000u) << c.Name;
                }
            }
        }
    }
}

TEST(Frames, SolidFillsInAWindowKeepToItsVisibleRegionOfOneRectangleOrMore) {
    struct TCase {
        const char* Name;
        bool LShaped;
        TRows Expected;
    };
    const TCase cases[] = {
        {"one rectangle", false, {"........", ".###....", ".###....", "........"}},
        {"two rectangles", true, {"........", ".###....", ".#......", "........"}},
    };
    for (const TCase& c : cases) {
        TTestSurface buffer(8, 4);
        // The visible region is either 4 by 4, or 4 by 2 with a foot two columns wide below it.
        // The fill covers columns 1 to 5 of rows 1 and 2, so in the L shape row 2 keeps only
        // column 1.
        const TRegionHandle visible(CreateRectRgn(0, 0, 4, c.LShaped ? 2 : 4));
        if (c.LShaped) {
            const TRegionHandle foot(CreateRectRgn(0, 2, 2, 4));
            CombineRgn(visible.Get(), visible.Get(), foot.Get(), RGN_OR);
        }
        // This context draws into the same bitmap that buffer reads back. Being declared last, it
        // is deleted before the region and the bitmap.
        const std::unique_ptr<TDeviceContext, decltype(&DeleteDC)> dc(
            CreateSurfaceDC(buffer.Bitmap(), Point(0, 0), visible.Get()), &DeleteDC);
        EXPECT_TRUE(FillSolidRect(dc.get(), Rect(1, 1, 6, 3), RGB(0, 0, 0))) << c.Name;
        EXPECT_EQ(buffer.Rows(0, 0, 8, 4), c.Expected) << c.Name;
    }
}

// The dots are the border pixels whose x + y is even, which is why the right side starts at row 1
// and the left side at row 0. The second drawing must restore all 6 by 5 = 30 pixels.
TEST(Frames, FocusRectangleIsDottedAndVanishesWhenDrawnAgain) {
    TTestSurface s(6, 5);
    DrawFocusRect(s.DC(), Rect(0, 0, 6, 5));
    EXPECT_EQ(s.Rows(0, 0, 6, 5), (TRows{"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."}));
    DrawFocusRect(s.DC(), Rect(0, 0, 6, 5));
    EXPECT_EQ(s.Count(0xFFFFFF), 30);
}

TEST(Frames, SunkenEdgeDrawsShadowOverDarkShadowAndAdjusts) {
    TTestSurface s(6, 6, sfRGB, 0x123456);
    TRect r = Rect(0, 0, 6, 6);
    // BF_ADJUST shrinks the rectangle by the two-pixel border on each side, from 0..6 to 2..4.
    // Without BF_MIDDLE the inside keeps the surface colour.
    DrawEdge(s.DC(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 4, 4));
    EXPECT_EQ(s.Pixel(0, 0), 0x808080u);  // outer light side: button shadow
    EXPECT_EQ(s.Pixel(5, 0), 0xFFFFFFu);  // the top right corner belongs to the dark side
    EXPECT_EQ(s.Pixel(0, 5), 0xFFFFFFu);
    EXPECT_EQ(s.Pixel(1, 1), 0x000000u);  // inner light side: dark shadow
    EXPECT_EQ(s.Pixel(4, 4), 0xC0C0C0u);  // inner dark side: 3D light
    EXPECT_EQ(s.Pixel(2, 2), 0x123456u);
    TRect flat = Rect(0, 0, 6, 6);
    // BF_MIDDLE now fills the inside as well, and since BF_ADJUST is left out the rectangle comes
    // back unchanged.
    DrawEdge(s.DC(), flat, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_MIDDLE);
    EXPECT_EQ(s.Pixel(0, 0), 0x000000u);
    EXPECT_EQ(s.Pixel(5, 5), 0x000000u);
    EXPECT_EQ(s.Pixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(flat, Rect(0, 0, 6, 6));
}

TEST(Regions, FramesArePaintedInLogicalCoordinates) {
    TTestSurface s(8, 8);
    // A window origin of -1 maps logical 0 to device 1, so the region lands on columns 1 to 5 and
    // rows 1 to 4. A frame 2 wide and 1 high leaves only column 3 of rows 2 and 3 open.
    SetWindowOrgEx(s.DC(), -1, -1, nullptr);
    HRGN region = CreateRectRgn(0, 0, 5, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FrameRgn(s.DC(), region, red, 2, 1);
    EXPECT_EQ(s.Rows(0, 0, 8, 6), (TRows{"........", ".#####..", ".##.##..", ".##.##..", ".#####..", "........"}));
    // Neither object was ever selected into the context, so both can be deleted while it is still
    // alive.
    DeleteObject(region);
    DeleteObject(red);
}

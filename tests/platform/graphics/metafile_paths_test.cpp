// EMF paths and clip regions: figures built between BeginPath and EndPath
// are filled, outlined or made the clip, and a region record sets or resets
// the clip.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// Builds small EMFs in memory, plays them onto a grey 100 x 100 surface and checks single pixels
// or counts of a colour. The tests start from RedAndBlack, whose red brush and black pen let a
// check tell filled area from outline. Records between EmrBeginPath and EmrEndPath collect figures
// instead of drawing them, and a later record uses up the finished path by filling, stroking or
// clipping with it. The clip lasts for the records that follow, so the order of records decides
// which shapes it cuts.
enum : uint32_t {
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrFillPath = 62,
    EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64,
    EmrFlattenPath = 65,
    EmrWidenPath = 66,
    EmrSelectClipPath = 67,
    EmrAbortPath = 68,
    EmrExtSelectClipRgn = 75,
    EmrIntersectClipRect = 30,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
};
constexpr int RgnAnd = 1, RgnCopy = 5;

// Two 16-bit coordinates in one 32-bit value, x in the low word: Packed(40, 80) is 0x00500028. The
// mask keeps the sign bits of a negative x out of y.
int Packed(int x, int y) { return int(uint32_t(y) << 16 | (uint32_t(x) & 0xFFFF)); }

// A red brush (handle 1) and a black pen `width` wide (handle 2), both selected.
TEmfBytes RedAndBlack(int width = 1) {
    // The frame matches the 100 x 100 surface the tests play onto, so record coordinates can be
    // checked as pixel positions.
    TEmfBytes emf(100, 100);
    emf.Record(EmrCreateBrush, {1, 0, 0x0000FF, 0})
        .Record(EmrSelectObject, {1})
        .Record(EmrCreatePen, {2, 0, width, 0, 0})
        .Record(EmrSelectObject, {2});
    return emf;
}

// Adds one closed figure to a path that is already open. Only three sides are drawn as lines;
// EmrCloseFigure supplies the left one, and without it an outline would miss that side. The
// leading move starts a new figure, so earlier figures of the same path stay separate.
void Square(TEmfBytes& emf, int left, int top, int right, int bottom) {
    emf.Record(EmrMoveTo, {left, top})
        .Record(EmrLineTo, {right, top})
        .Record(EmrLineTo, {right, bottom})
        .Record(EmrLineTo, {left, bottom})
        .Record(EmrCloseFigure, {});
}

TEST(MetafilePaths, FillPathFillsTheFiguresWithoutAnOutline) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrBeginPath, {});
    Square(emf, 10, 10, 90, 90);
    emf.Record(EmrEndPath, {}).Record(EmrFillPath, {0, 0, 100, 100});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_fill_path");
    EXPECT_EQ(played.Pixel(50, 50), Red);
    EXPECT_EQ(played.Pixel(11, 11), Red);
    EXPECT_EQ(played.Pixel(5, 50), Grey);
    // The black pen is still selected, so no black pixel means the fill left it unused.
    EXPECT_EQ(played.Count(Black), 0);
    // The margin allows for one row and one column of edge pixels either way: 81 * 81 is 161 more
    // than 80 * 80.
    EXPECT_NEAR(played.Count(Red), 80 * 80, 170);
}

// No record sets a fill mode, so the default alternate rule applies: a point is filled when a ray
// from it crosses an odd number of edges. From (20, 50) leftwards there is one crossing, the
// square's; from (50, 50) there are two, the ellipse's and the square's, so it stays grey.
TEST(MetafilePaths, StrokeAndFillKeepsTheHoleOfNestedFiguresAndOutlinesEveryFigure) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrBeginPath, {});
    Square(emf, 10, 10, 90, 90);
    emf.Record(EmrEllipse, {30, 30, 70, 70});  // the hole, under the alternate rule
    emf.Record(EmrEndPath, {}).Record(EmrStrokeAndFillPath, {0, 0, 100, 100});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_stroke_and_fill_path");
    EXPECT_EQ(played.Pixel(20, 50), Red);
    EXPECT_EQ(played.Pixel(50, 50), Grey);   // inside the ellipse
    EXPECT_EQ(played.Pixel(50, 10), Black);  // the square's outline
    EXPECT_EQ(played.Pixel(10, 50), Black);
    EXPECT_EQ(played.Pixel(30, 50), Black);  // the ellipse's outline
    EXPECT_EQ(played.Pixel(50, 30), Black);
}

// The two "To" records hold no start point and go on from the current position: (10, 80) to (40,
// 80), then a curve that ends at (90, 80). Their values are four bounds, a point count and the
// packed points.
TEST(MetafilePaths, StrokePathOutlinesLinesAndCurvesBetweenTheRecords) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrBeginPath, {})
        .Record(EmrMoveTo, {10, 80})
        .Record(EmrPolylineTo16, {0, 0, 0, 0, 1, Packed(40, 80)})
        .Record(EmrPolyBezierTo16, {0, 0, 0, 0, 3, Packed(50, 20), Packed(80, 20), Packed(90, 80)})
        .Record(EmrEndPath, {})
        .Record(EmrStrokePath, {0, 0, 100, 100});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_stroke_path");
    // The area is half open, so it is row 80 alone, x 10 to 39: 30 pixels.
    EXPECT_EQ(played.CountIn(Black, 10, 80, 40, 81), 30);  // the straight part
    EXPECT_GT(played.CountIn(Black, 40, 20, 91, 80), 40);  // the curve
    // Halfway along, the curve is at (65, 35), well above this area, so black here would mean a
    // fill or a closing line.
    EXPECT_EQ(played.CountIn(Black, 60, 60, 75, 75), 0);   // below the curve, nothing filled
    EXPECT_EQ(played.Count(Red), 0);
}

// The clip is the triangle on the upper left of the line x + y = 100: (60, 30) sums to 90 and is
// drawn, (30, 80) sums to 110 and is not. With the null pen a rectangle comes out one row and one
// column short, so it needs 101 to cover 100 pixels.
TEST(MetafilePaths, SelectClipPathClipsLaterDrawingAndAbortPathDrawsNothing) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrBeginPath, {})
        .Record(EmrMoveTo, {0, 0})
        .Record(EmrLineTo, {100, 0})
        .Record(EmrLineTo, {0, 100})
        .Record(EmrCloseFigure, {})
        .Record(EmrEndPath, {})
        .Record(EmrSelectClipPath, {RgnCopy})
        .Record(EmrSelectClipPath, {RgnCopy})  // no path left: the clip stays
        .Record(EmrSelectObject, {StockNullPen})
        .Record(EmrRectangle, {0, 0, 101, 101})
        .Record(EmrBeginPath, {})
        .Record(EmrRectangle, {0, 0, 100, 100})
        .Record(EmrAbortPath, {})
        .Record(EmrFillPath, {0, 0, 100, 100});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_clip_path");
    EXPECT_EQ(played.Pixel(20, 20), Red);
    EXPECT_EQ(played.Pixel(80, 80), Grey);
    EXPECT_EQ(played.Pixel(60, 30), Red);
    EXPECT_EQ(played.Pixel(30, 80), Grey);
    // Half of 100 * 100, with a margin for the pixels along the diagonal.
    EXPECT_NEAR(played.Count(Red), 5000, 150);
}

// A second clip path away from the first: copied it replaces the clip, added
// or toggled it widens it, and only a narrowing mode is held to the old clip.
TEST(MetafilePaths, ASecondClipPathCombinesWithTheFirstWhereverItLies) {
    // The red pixels expected in each 20 x 20 square, which is 400 when the clip lets it through
    // and 0 when it doesn't.
    struct TCase {
        int mode;
        int inFirst, inSecond;
    };
    // The squares don't overlap, so their intersection is empty, their XOR equals their union, and
    // taking the second from the first leaves the first whole.
    const TCase cases[] = {{RgnCopy, 0, 400},
                           {2 /* RGN_OR */, 400, 400},
                           {3 /* RGN_XOR */, 400, 400},
                           {RgnAnd, 0, 0},
                           {4 /* RGN_DIFF */, 400, 0}};
    for (const TCase& c : cases) {
        TEmfBytes emf = RedAndBlack();
        emf.Record(EmrBeginPath, {});
        Square(emf, 0, 0, 20, 20);
        emf.Record(EmrEndPath, {}).Record(EmrSelectClipPath, {RgnCopy}).Record(EmrBeginPath, {});
        Square(emf, 40, 40, 60, 60);
        emf.Record(EmrEndPath, {})
            .Record(EmrSelectClipPath, {c.mode})
            .Record(EmrSelectObject, {StockNullPen})
            .Record(EmrRectangle, {0, 0, 101, 101});
        const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_second_clip_path");
        EXPECT_EQ(played.CountIn(Red, 0, 0, 20, 20), c.inFirst) << c.mode;
        EXPECT_EQ(played.CountIn(Red, 40, 40, 60, 60), c.inSecond) << c.mode;
        // The total equals the two squares together, so nothing was drawn outside them.
        EXPECT_EQ(played.Count(Red), c.inFirst + c.inSecond) << c.mode;
    }
}

// Widening replaces the line by the outline of the stroke the 20 wide pen would make, so the fill
// paints it with the red brush instead of the black pen. The stroke reaches 10 pixels to each side
// of row 50, and its round ends reach from x 10 to 90. Flattening leaves a straight line as it is.
TEST(MetafilePaths, WidenPathFillsTheAreaThePenCovers) {
    TEmfBytes emf = RedAndBlack(20);
    emf.Record(EmrBeginPath, {})
        .Record(EmrMoveTo, {20, 50})
        .Record(EmrLineTo, {80, 50})
        .Record(EmrEndPath, {})
        .Record(EmrFlattenPath, {})
        .Record(EmrWidenPath, {})
        .Record(EmrFillPath, {0, 0, 100, 100});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_widen_path");
    EXPECT_EQ(played.Pixel(50, 42), Red);
    EXPECT_EQ(played.Pixel(50, 57), Red);
    EXPECT_EQ(played.Pixel(50, 35), Grey);
    EXPECT_EQ(played.Pixel(50, 65), Grey);
    EXPECT_EQ(played.Pixel(15, 50), Red);  // the round end
    EXPECT_EQ(played.Pixel(5, 50), Grey);
    // The body is 60 * 20 = 1200 pixels and the two half discs of radius 10 add about 314.
    EXPECT_NEAR(played.Count(Red), 60 * 20 + 314, 120);
}

// WMF has no path records, so both the fill and the clip must be expressed by other means. The
// clip ends at x 50 and the square reaches 90, so (30, 50) is filled while (70, 50), inside the
// square, stays grey.
TEST(MetafilePaths, AFilledPathAndARectangularClipPathSurviveTheTranslationIntoAWmf) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrBeginPath, {});
    Square(emf, 0, 0, 50, 100);
    emf.Record(EmrEndPath, {}).Record(EmrSelectClipPath, {RgnCopy}).Record(EmrBeginPath, {});
    Square(emf, 10, 10, 90, 90);
    emf.Record(EmrEndPath, {}).Record(EmrFillPath, {0, 0, 100, 100});
    TMetafile original;
    LoadBytes(original, emf.File());
    // Must come before SavedBytes, as this choice decides the format that is written.
    original.SetEnhanced(false);
    const TPlayedMetafile played(SavedBytes(original), 100, 100, Grey, "metafile_path_as_wmf");
    EXPECT_EQ(played.Pixel(30, 50), Red);
    EXPECT_EQ(played.Pixel(70, 50), Grey);
    EXPECT_EQ(played.Count(Black), 0);
}

// EMR_EXTSELECTCLIPRGN with the rectangles, or without region data.
std::vector<int> ClipRegion(int mode, const std::vector<TRect>& rects) {
    // A region data size of 0, then the mode; with RgnCopy this removes the clip.
    if (rects.empty()) return {0, mode};
    // The first value is the size in bytes of the region data: a 32-byte header and 16 bytes for
    // each rectangle, so 64 for two. The header then repeats the count and the bytes of the
    // rectangles alone, followed by their bounds, here the whole picture.
    std::vector<int> v{int(32 + 16 * rects.size()), mode, 32, 1,   int(rects.size()),
                       int(16 * rects.size()),      0,    0,  100, 100};
    for (const TRect& r : rects) v.insert(v.end(), {r.Left, r.Top, r.Right, r.Bottom});
    return v;
}

TEST(MetafileClipRegion, ARegionSetsTheClipAndNoRegionResetsIt) {
    TEmfBytes emf = RedAndBlack();
    emf.Record(EmrSelectObject, {StockNullPen})
        .Record(EmrIntersectClipRect, {0, 0, 50, 100})
        .Record(EmrExtSelectClipRgn, ClipRegion(RgnCopy, {}))  // reset: the whole picture again
        .Record(EmrRectangle, {0, 0, 101, 21})
        .Record(EmrExtSelectClipRgn, ClipRegion(RgnCopy, {{0, 40, 20, 60}, {80, 40, 100, 60}}))
        .Record(EmrRectangle, {0, 40, 101, 61})
        .Record(EmrExtSelectClipRgn, ClipRegion(RgnAnd, {{0, 40, 10, 100}}))
        .Record(EmrCreateBrush, {3, 0, 0xFF0000, 0})
        .Record(EmrSelectObject, {3})
        .Record(EmrRectangle, {0, 40, 101, 61});
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_clip_region");
    EXPECT_EQ(played.CountIn(Red, 0, 0, 100, 20), 2000);  // reaches past the old clip
    // The left rectangle was 20 wide; blue has since covered its first 10 columns, which leaves 10
    // * 20 red.
    EXPECT_EQ(played.CountIn(Red, 10, 40, 20, 60), 200);
    // The AND took this rectangle out of the clip, so the blue drawing didn't reach it.
    EXPECT_EQ(played.CountIn(Red, 80, 40, 100, 60), 400);
    EXPECT_EQ(played.CountIn(Blue, 0, 40, 10, 60), 200);  // the part both regions share
    EXPECT_EQ(played.CountIn(Grey, 20, 40, 80, 60), 60 * 20);
}

TEST(MetafileClipRegion, TheResetNeverReachesBeyondTheClipOfTheCanvas) {
    const std::vector<Byte> file = RedAndBlack()
                                       .Record(EmrExtSelectClipRgn, ClipRegion(RgnCopy, {}))
                                       .Record(EmrRectangle, {0, 0, 100, 100})
                                       .File();
    TMetafile metafile;
    LoadBytes(metafile, file);
    TTestSurface surface(100, 100, sfRGB, Grey);
    // Set on the device context before playing, so the file's reset must return to this clip and
    // not to the whole surface.
    IntersectClipRect(surface.DC(), 0, 0, 30, 100);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(Rect(0, 0, 100, 100), &metafile);
    canvas.SetHandle(nullptr);
    EXPECT_EQ(surface.Pixel(20, 50), Red);
    EXPECT_EQ(surface.Pixel(40, 50), Grey);
}

}  // namespace

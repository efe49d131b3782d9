// Hostile metafiles: shapes far larger than the surface draw only what the
// surface shows, with the work bounded by the surface rather than the shape.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A red dashed pen and the outline of an ellipse some hundred million pixels
// wide whose top edge crosses the picture at row `top`.
std::vector<Byte> HugeDashedEllipseEmf(int top) {
    return TEmfBytes(100, 100)
        .Record(EmrCreatePen, {1, 1 /* PS_DASH */, 1, 0, 0x0000FF})
        .Record(EmrSelectObject, {1})
        .Record(EmrSelectObject, {StockNullBrush})
        .Record(EmrEllipse, {-100000000, top, 100000000, 100000})
        .File();
}

TEST(MetafileBounds, AHugeDashedEllipseDrawsTheDashesTheSurfaceShows) {
    const TPlayedMetafile played(HugeDashedEllipseEmf(10), 100, 100, Grey, "metafile_huge_dashed_ellipse");
    // The top edge runs flat along row 10 in dashes of 18 with gaps of 6.
    const std::vector<std::string> rows = played.Surface().Where(Red, 0, 0, 100, 100);
    int dashes = 0;
    for (int x = 1; x < 100; ++x) dashes += rows[10][x] == '#' && rows[10][x - 1] == '.';
    EXPECT_GE(dashes, 3) << rows[10];
    EXPECT_GE(played.CountIn(Red, 0, 10, 100, 11), 60);
    EXPECT_LE(played.CountIn(Red, 0, 10, 100, 11), 85);
    EXPECT_EQ(played.CountIn(Red, 0, 0, 100, 10), 0);
    EXPECT_EQ(played.CountIn(Red, 0, 11, 100, 100), 0);
}

TEST(MetafileBounds, AHugeDashedRectangleAndArcAreCutToTheSurface) {
    const std::vector<Byte> file = TEmfBytes(100, 100)
                                       .Record(EmrCreatePen, {1, 2 /* PS_DOT */, 1, 0, 0x0000FF})
                                       .Record(EmrSelectObject, {1})
                                       .Record(EmrSelectObject, {StockWhiteBrush})
                                       .Record(EmrRectangle, {-100000000, 20, 100000000, 100000000})
                                       .Record(45 /* arc */, {-100000000, 60, 100000000, 100000, 100, 0, -100, 0})
                                       .File();
    const TPlayedMetafile played(file, 100, 100, Grey, "metafile_huge_dotted_shapes");
    // The dotted top edge of the rectangle: three on, three off.
    EXPECT_GE(played.CountIn(Red, 0, 20, 100, 21), 45);
    EXPECT_LE(played.CountIn(Red, 0, 20, 100, 21), 55);
    EXPECT_EQ(played.Pixel(50, 40), White);              // the brush inside
    EXPECT_GE(played.CountIn(Red, 0, 60, 100, 61), 45);  // the arc's dotted top
    EXPECT_EQ(played.Pixel(50, 10), Grey);
}

}  // namespace

// Pens with a user style (their own dash and gap lengths) and alternate pens
// (every other pixel), in metafiles and on their own.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "platform/graphics/shapes.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// Checks dashed pens by drawing with them and reading pixels back, often as a string with '#' for
// red and '.' for anything else. The metafile tests put the pen into an EMR_EXTCREATEPEN record,
// select it by handle and draw a line or shape; the last test makes its pen with
// CreateUserStylePen and draws on the surface directly. Lengths alternate between dash and gap,
// starting with a dash.
constexpr int Geometric = 0x00010000, UserStyle = 7, Alternate = 8;

// A red line along row 10 from x 0 to 100 with an EMR_EXTCREATEPEN pen.
std::vector<Byte> LineWith(int style, int width, const std::vector<int>& lengths) {
    // The count before the lengths must match the number appended next. An alternate pen passes
    // none, so its record ends with a count of 0.
    std::vector<int> pen{1, 0, 0, 0, 0, style, width, 0 /* BS_SOLID */, 0x0000FF, 0, int(lengths.size())};
    pen.insert(pen.end(), lengths.begin(), lengths.end());
    return TEmfBytes(100, 20)
        .Record(EmrExtCreatePen, pen)
        .Record(EmrSelectObject, {1})
        .Record(EmrMoveTo, {0, 10})
        .Record(EmrLineTo, {100, 10})
        .File();
}

std::string RowOf(const TPlayedMetafile& played, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x) row += played.Pixel(x, y) == Red ? '#' : '.';
    return row;
}

TEST(MetafilePens, AUserStylePenDrawsItsOwnDashesAndGaps) {
    const TPlayedMetafile cosmetic(LineWith(UserStyle, 1, {5, 3}), 100, 20, White, "metafile_user_style_pen");
    EXPECT_EQ(RowOf(cosmetic, 10, 0, 24), "#####...#####...#####...");
    // The 12 periods of 8 take 96 pixels and hold 60 red ones; the line ends 4 pixels into the
    // next dash, which gives 64.
    EXPECT_EQ(cosmetic.Count(Red), 64);  // 12 whole periods and the first dash of the 13th
    // A geometric pen counts its lengths in logical units: here the picture is fitted at twice its size.
    TMetafile metafile;
    // At twice the size the lengths 4, 2, 1, 2 become 8, 4, 2, 4, so one period fills the 18
    // pixels read below.
    LoadBytes(metafile, LineWith(UserStyle | Geometric, 1, {4, 2, 1, 2}));
    TTestSurface surface(200, 40, sfRGB, White);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(Rect(0, 0, 200, 40), &metafile);
    canvas.SetHandle(nullptr);
    std::string row;
    for (int x = 0; x < 18; ++x) row += surface.Pixel(x, 20) == Red ? '#' : '.';
    EXPECT_EQ(row, "########....##....");
}

TEST(MetafilePens, AnAlternatePenDrawsEveryOtherPixel) {
    const TPlayedMetafile played(LineWith(Alternate, 1, {}), 100, 20, White, "metafile_alternate_pen");
    EXPECT_EQ(RowOf(played, 10, 0, 10), "#.#.#.#.#.");
    // The line leaves out its end point, so it covers x 0 to 99 and half of those 100 pixels are
    // red.
    EXPECT_EQ(played.Count(Red), 50);
}

TEST(MetafilePens, AUserStyleOutlinesAShapeAndLengthsThatDashNothingDrawSolid) {
    const std::vector<Byte> file = TEmfBytes(100, 100)
                                       .Record(EmrExtCreatePen, {1, 0, 0, 0, 0, UserStyle, 1, 0, 0x0000FF, 0, 2, 6, 6})
                                       .Record(EmrSelectObject, {1})
                                       .Record(EmrSelectObject, {StockNullBrush})
                                       .Record(EmrEllipse, {10, 10, 90, 90})
                                       .Record(EmrExtCreatePen, {2, 0, 0, 0, 0, UserStyle, 1, 0, 0x0000FF, 0, 2, 0, 0})
                                       .Record(EmrSelectObject, {2})
                                       .Record(EmrMoveTo, {0, 95})
                                       .Record(EmrLineTo, {100, 95})
                                       .File();
    const TPlayedMetafile played(file, 100, 100, White, "metafile_user_style_shapes");
    // Stops above row 95, where the second pen's solid line would add to the count.
    const int ring = played.CountIn(Red, 0, 0, 100, 92);
    EXPECT_GT(ring, 100);  // about half of the ring's some 230 pixels
    EXPECT_LT(ring, 140);
    EXPECT_EQ(played.CountIn(Red, 0, 95, 100, 96), 100);
}

TEST(MetafilePens, AWideUserStylePenDashesARectanglesOutline) {
    const std::vector<Byte> file =
        TEmfBytes(100, 100)
            .Record(EmrExtCreatePen, {1, 0, 0, 0, 0, UserStyle | Geometric, 4, 0, 0x0000FF, 0, 2, 10, 10})
            .Record(EmrSelectObject, {1})
            .Record(EmrSelectObject, {StockWhiteBrush})
            .Record(EmrRectangle, {10, 10, 91, 91})
            .File();
    const TPlayedMetafile played(file, 100, 100, 0x808080, "metafile_wide_user_style_rectangle");
    // Anything not red reads as '.', so a gap looks the same whether white fill or grey background
    // shows through.
    const std::string top = RowOf(played, 10, 10, 90);
    EXPECT_NE(top.find("##########"), std::string::npos) << top;
    EXPECT_NE(top.find("........"), std::string::npos) << top;
    EXPECT_EQ(RowOf(played, 11, 10, 90), top);  // four pixels thick
    EXPECT_EQ(played.Pixel(50, 50), White);
}

// With an odd count the list runs on into a second round with the roles swapped: 2, 1, 3 gives
// dash 2, gap 1, dash 3, gap 2, dash 1, gap 3, a period of 12 pixels.
TEST(UserStylePen, LengthsRepeatAndAnOddCountSwapsDashAndGap) {
    TTestSurface surface(40, 3, sfRGB, White);
    HPEN pen = CreateUserStylePen(1, 0x0000FF, {2, 1, 3});
    ASSERT_NE(pen, nullptr);
    HGDIOBJ old = SelectObject(surface.DC(), pen);
    MoveToEx(surface.DC(), 0, 1, nullptr);
    LineTo(surface.DC(), 40, 1);
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    SelectObject(surface.DC(), old);
    DeleteObject(pen);
    EXPECT_EQ(surface.Where(Red, 0, 1, 12, 2)[0], "##.###..#...");
    // Refused are an empty list, lengths that add up to nothing, a negative length, and 17
    // lengths, one more than GDI allows. Two zeros give no pen here, while the same lengths in a
    // metafile record draw a solid line.
    EXPECT_EQ(CreateUserStylePen(1, 0, {}), nullptr);
    EXPECT_EQ(CreateUserStylePen(1, 0, {0, 0}), nullptr);
    EXPECT_EQ(CreateUserStylePen(1, 0, {1, -1}), nullptr);
    EXPECT_EQ(CreateUserStylePen(1, 0, std::vector<int>(17, 1)), nullptr);
}

}  // namespace

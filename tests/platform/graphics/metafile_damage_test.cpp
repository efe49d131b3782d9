// Metafiles with a damaged record: the record holds less than its header
// implies, or cannot be played at all. What it holds is drawn; what cannot be
// played is skipped, and the rest of the picture draws.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A 40-byte DIB header of `width` x `height` (bottom-up) at `bits` per pixel.
TFileBytes DibHeader(int width, int height, int bits, int coloursUsed = 0) {
    TFileBytes h;
    h.U32(40)
        .I32(width)
        .I32(height)
        .U16(1)
        .U16(uint32_t(bits))
        .U32(0)
        .U32(0)
        .I32(0)
        .I32(0)
        .U32(uint32_t(coloursUsed))
        .U32(0);
    return h;
}

std::vector<Byte> Joined(const TFileBytes& a, const TFileBytes& b) {
    std::vector<Byte> all = a.data();
    all.insert(all.end(), b.data().begin(), b.data().end());
    return all;
}

// EMR_STRETCHDIBITS of the DIB `info` (header and table) with `rows`, onto
// (x, y) `size` x `size`, the whole source of `width` x `height`.
void StretchDib(TEmfBytes& emf, int x, int y, int size, int width, int height, const TFileBytes& info,
                const TFileBytes& rows) {
    const int cbBmi = int(info.size()), cbBits = int(rows.size());
    emf.Record(81, {0, 0, 0, 0, x, y, 0, 0, width, height, 80, cbBmi, 80 + cbBmi, cbBits, 0, 0x00CC0020, size, size},
               Joined(info, rows));
}

TEST(MetafileDamage, AColourTableShorterThanTheHeaderImpliesIsPadded) {
    TEmfBytes emf(100, 100);
    // 8 bits per pixel, all 256 colours implied, only red and green listed.
    TFileBytes eightBit = DibHeader(2, 1, 8);
    eightBit.U32(0x00FF0000).U32(0x0000FF00);
    StretchDib(emf, 0, 0, 40, 2, 1, eightBit, TFileBytes().Bytes({0, 1, 0, 0}));
    // 1 bit per pixel and no table at all: black and white.
    StretchDib(emf, 0, 50, 40, 2, 1, DibHeader(2, 1, 1), TFileBytes().Bytes({0x40, 0, 0, 0}));
    const TPlayedMetafile played(emf.File(), 100, 100, Grey, "metafile_short_colour_tables");
    EXPECT_EQ(played.Pixel(10, 20), Red);
    EXPECT_EQ(played.Pixel(30, 20), Green);
    EXPECT_EQ(played.Pixel(10, 70), Black);
    EXPECT_EQ(played.Pixel(30, 70), White);
    EXPECT_EQ(played.Pixel(70, 20), Grey);
}

TEST(MetafileDamage, AMonochromeBrushWithoutAColourTableFillsBlackAndWhite) {
    TFileBytes rows;  // 8 x 8, columns alternating
    for (int y = 0; y < 8; ++y) rows.U32(0x55);
    const TFileBytes info = DibHeader(8, 8, 1);
    const std::vector<Byte> file = TEmfBytes(100, 100)
                                       .Record(93, {1, 0, 32, 40, 72, int(rows.size())}, Joined(info, rows))
                                       .Record(EmrSelectObject, {1})
                                       .Record(EmrSelectObject, {StockNullPen})
                                       .Record(EmrRectangle, {10, 10, 90, 90})
                                       .File();
    const TPlayedMetafile played(file, 100, 100, Grey, "metafile_mono_brush_without_table");
    const int black = played.CountIn(Black, 10, 10, 89, 89), white = played.CountIn(White, 10, 10, 89, 89);
    EXPECT_EQ(black + white, 79 * 79);
    EXPECT_NEAR(black, white, 79);
    EXPECT_NE(played.Pixel(20, 20), played.Pixel(21, 20));  // alternating columns
    EXPECT_EQ(played.Pixel(20, 20), played.Pixel(20, 21));
}

TEST(MetafileDamage, AWmfMonochromeBrushWithoutAColourTableFillsBlackAndWhite) {
    TFileBytes dib = DibHeader(8, 8, 1);
    for (int y = 0; y < 8; ++y) dib.U32(0x55);  // columns alternating, no table before the rows
    const TRect box{0, 0, 100, 100};
    const std::vector<Byte> wmf = TWmfBytes(&box)
                                      .Record(0x0142, {5 /* a DIB pattern */, 0}, dib.data())
                                      .Record(0x012D, {0})
                                      .Record(0x02FA, {5, 0, 0, 0, 0})  // no outline
                                      .Record(0x012D, {1})
                                      .Record(0x041B, {90, 90, 10, 10})
                                      .File();
    const TPlayedMetafile played(wmf, 100, 100, Grey, "metafile_wmf_mono_brush_without_table");
    const int black = played.CountIn(Black, 10, 10, 89, 89), white = played.CountIn(White, 10, 10, 89, 89);
    EXPECT_EQ(black + white, 79 * 79);
    EXPECT_NEAR(black, white, 79);
    EXPECT_NE(played.Pixel(20, 20), played.Pixel(21, 20));
}

TEST(MetafileDamage, ARecordThatCannotBePlayedIsSkippedAndTheRestDraws) {
    TEmfBytes emf(100, 100);
    StretchDib(emf, 0, 0, 40, 2, 1, DibHeader(2, 1, 7), TFileBytes().Bytes({0, 0, 0, 0}));  // 7 bits per pixel
    emf.Record(EmrPolygon16, {0, 0, 0, 0, 1000, 10, 10});  // 1000 points claimed, 1 held
    emf.Record(EmrCreateBrush, {1, 0, 0x00FF0000, 0})
        .Record(EmrSelectObject, {1})
        .Record(EmrSelectObject, {StockNullPen})
        .Record(EmrRectangle, {50, 50, 90, 90});
    const TPlayedMetafile emfPlayed(emf.File(), 100, 100, Grey, "metafile_emf_bad_record_skipped");
    EXPECT_EQ(emfPlayed.CountIn(Blue, 0, 0, 100, 100), 39 * 39);
    EXPECT_EQ(emfPlayed.Pixel(10, 10), Grey);

    const TRect box{0, 0, 100, 100};
    const std::vector<Byte> wmf = TWmfBytes(&box)
                                      .Record(0x0324, {1000, 1, 1})            // a polygon of 1000 points, 1 held
                                      .Record(0x02FC, {0, 0x00FF, 0x0000, 0})  // a red brush
                                      .Record(0x012D, {0})
                                      .Record(0x041B, {90, 90, 50, 50})
                                      .File();
    const TPlayedMetafile wmfPlayed(wmf, 100, 100, Grey, "metafile_wmf_bad_record_skipped");
    EXPECT_GT(wmfPlayed.CountIn(Red, 50, 50, 90, 90), 30 * 30);
}

}  // namespace

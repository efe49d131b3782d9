// Metafiles with a damaged record: the record holds less than its header
// implies, or cannot be played at all. What it holds is drawn; what cannot be
// played is skipped, and the rest of the picture draws.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A 40-byte DIB header of `width` x `height` (bottom-up) at `bits` per pixel.
FileBytes DibHeader(int width, int height, int bits, int coloursUsed = 0) {
    FileBytes h;
    h.u32(40)
        .i32(width)
        .i32(height)
        .u16(1)
        .u16(uint32_t(bits))
        .u32(0)
        .u32(0)
        .i32(0)
        .i32(0)
        .u32(uint32_t(coloursUsed))
        .u32(0);
    return h;
}

std::vector<Byte> Joined(const FileBytes& a, const FileBytes& b) {
    std::vector<Byte> all = a.data();
    all.insert(all.end(), b.data().begin(), b.data().end());
    return all;
}

// EMR_STRETCHDIBITS of the DIB `info` (header and table) with `rows`, onto
// (x, y) `size` x `size`, the whole source of `width` x `height`.
void StretchDib(EmfBytes& emf, int x, int y, int size, int width, int height, const FileBytes& info,
                const FileBytes& rows) {
    const int cbBmi = int(info.size()), cbBits = int(rows.size());
    emf.record(81, {0, 0, 0, 0, x, y, 0, 0, width, height, 80, cbBmi, 80 + cbBmi, cbBits, 0, 0x00CC0020, size, size},
               Joined(info, rows));
}

TEST(MetafileDamage, AColourTableShorterThanTheHeaderImpliesIsPadded) {
    EmfBytes emf(100, 100);
    // 8 bits per pixel, all 256 colours implied, only red and green listed.
    FileBytes eightBit = DibHeader(2, 1, 8);
    eightBit.u32(0x00FF0000).u32(0x0000FF00);
    StretchDib(emf, 0, 0, 40, 2, 1, eightBit, FileBytes().bytes({0, 1, 0, 0}));
    // 1 bit per pixel and no table at all: black and white.
    StretchDib(emf, 0, 50, 40, 2, 1, DibHeader(2, 1, 1), FileBytes().bytes({0x40, 0, 0, 0}));
    const PlayedMetafile played(emf.file(), 100, 100, Grey, "metafile_short_colour_tables");
    EXPECT_EQ(played.Pixel(10, 20), Red);
    EXPECT_EQ(played.Pixel(30, 20), Green);
    EXPECT_EQ(played.Pixel(10, 70), Black);
    EXPECT_EQ(played.Pixel(30, 70), White);
    EXPECT_EQ(played.Pixel(70, 20), Grey);
}

TEST(MetafileDamage, AMonochromeBrushWithoutAColourTableFillsBlackAndWhite) {
    FileBytes rows;  // 8 x 8, columns alternating
    for (int y = 0; y < 8; ++y) rows.u32(0x55);
    const FileBytes info = DibHeader(8, 8, 1);
    const std::vector<Byte> file = EmfBytes(100, 100)
                                       .record(93, {1, 0, 32, 40, 72, int(rows.size())}, Joined(info, rows))
                                       .record(EmrSelectObject, {1})
                                       .record(EmrSelectObject, {StockNullPen})
                                       .record(EmrRectangle, {10, 10, 90, 90})
                                       .file();
    const PlayedMetafile played(file, 100, 100, Grey, "metafile_mono_brush_without_table");
    const int black = played.CountIn(Black, 10, 10, 89, 89), white = played.CountIn(White, 10, 10, 89, 89);
    EXPECT_EQ(black + white, 79 * 79);
    EXPECT_NEAR(black, white, 79);
    EXPECT_NE(played.Pixel(20, 20), played.Pixel(21, 20));  // alternating columns
    EXPECT_EQ(played.Pixel(20, 20), played.Pixel(20, 21));
}

TEST(MetafileDamage, AWmfMonochromeBrushWithoutAColourTableFillsBlackAndWhite) {
    FileBytes dib = DibHeader(8, 8, 1);
    for (int y = 0; y < 8; ++y) dib.u32(0x55);  // columns alternating, no table before the rows
    const TRect box{0, 0, 100, 100};
    const std::vector<Byte> wmf = WmfBytes(&box)
                                      .record(0x0142, {5 /* a DIB pattern */, 0}, dib.data())
                                      .record(0x012D, {0})
                                      .record(0x02FA, {5, 0, 0, 0, 0})  // no outline
                                      .record(0x012D, {1})
                                      .record(0x041B, {90, 90, 10, 10})
                                      .file();
    const PlayedMetafile played(wmf, 100, 100, Grey, "metafile_wmf_mono_brush_without_table");
    const int black = played.CountIn(Black, 10, 10, 89, 89), white = played.CountIn(White, 10, 10, 89, 89);
    EXPECT_EQ(black + white, 79 * 79);
    EXPECT_NEAR(black, white, 79);
    EXPECT_NE(played.Pixel(20, 20), played.Pixel(21, 20));
}

TEST(MetafileDamage, ARecordThatCannotBePlayedIsSkippedAndTheRestDraws) {
    EmfBytes emf(100, 100);
    StretchDib(emf, 0, 0, 40, 2, 1, DibHeader(2, 1, 7), FileBytes().bytes({0, 0, 0, 0}));  // 7 bits per pixel
    emf.record(EmrPolygon16, {0, 0, 0, 0, 1000, 10, 10});  // 1000 points claimed, 1 held
    emf.record(EmrCreateBrush, {1, 0, 0x00FF0000, 0})
        .record(EmrSelectObject, {1})
        .record(EmrSelectObject, {StockNullPen})
        .record(EmrRectangle, {50, 50, 90, 90});
    const PlayedMetafile emfPlayed(emf.file(), 100, 100, Grey, "metafile_emf_bad_record_skipped");
    EXPECT_EQ(emfPlayed.CountIn(Blue, 0, 0, 100, 100), 39 * 39);
    EXPECT_EQ(emfPlayed.Pixel(10, 10), Grey);

    const TRect box{0, 0, 100, 100};
    const std::vector<Byte> wmf = WmfBytes(&box)
                                      .record(0x0324, {1000, 1, 1})            // a polygon of 1000 points, 1 held
                                      .record(0x02FC, {0, 0x00FF, 0x0000, 0})  // a red brush
                                      .record(0x012D, {0})
                                      .record(0x041B, {90, 90, 50, 50})
                                      .file();
    const PlayedMetafile wmfPlayed(wmf, 100, 100, Grey, "metafile_wmf_bad_record_skipped");
    EXPECT_GT(wmfPlayed.CountIn(Red, 50, 50, 90, 90), 30 * 30);
}

}  // namespace

/*
 * Drives BitBlt, PatBlt, StretchBlt and ScrollDC on small in-memory surfaces and compares the
 * resulting pixels with values worked out by hand. A typical test fills a source and a destination
 * with known colours, sets the device context state that matters (clip, origins, text and
 * background colours, brush, stretch mode), draws once and reads the destination back. The raster
 * operation tests share a fixture whose eight pixels hold every combination of pattern, source and
 * destination bits, so that one call checks a whole operation. Since drawing overwrites the
 * destination bits, the fixture has to be reset before each operation.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "pixel_colors.h"
#include "surface_fixture.h"

namespace {

// Eight pixels, one per combination of pattern, source and destination bits:
// pixel i has P = bit 2 of i, S = bit 1, D = bit 0 (black is 0, white is 1).
struct TTruthRow {
    TTestSurface Dest{8, 1};
    TTestSurface Source{8, 1};
    HBITMAP PatternBits = CreateBitmapSurface(8, 1, sfRGB);
    HBRUSH Brush;

    // The pattern is as wide as the destination and starts at x 0, so its pixel i lands on
    // destination pixel i. P and S are set once here because the operations write only to Dest.
    TTruthRow() {
        const TSurfacePixels px = GetSurfacePixels(PatternBits);
        for (int i = 0; i < 8; ++i) {
            // The row is written as 32-bit words straight into the bitmap memory, since the
            // pattern is a bare bitmap and not a TTestSurface.
            reinterpret_cast<uint32_t*>(px.Bits)[i] = (i & 4) ? White : Black;
            Source.SetRawPixel(i, 0, (i & 2) ? White : Black);
        }
        Brush = CreatePatternBrush(PatternBits);
        SelectObject(Dest.DC(), Brush);
    }
    ~TTruthRow() {
        // GDI does not delete an object properly while it is selected into a device context, so a
        // stock brush takes its place before the pattern brush goes.
        SelectObject(Dest.DC(), GetStockObject(WHITE_BRUSH));
        DeleteObject(Brush);
        DeleteObject(PatternBits);
    }
    // Restores D to 0, 1, 0, 1 and so on. The result of one operation would otherwise become the D
    // input of the next.
    void ResetDest() {
        for (int i = 0; i < 8; ++i) Dest.SetRawPixel(i, 0, (i & 1) ? White : Black);
    }
};

}  // namespace

TEST(RasterOps, EveryTruthTableIsComputedBitByBit) {
    TTruthRow row;
    for (int table = 0; table < 256; ++table) {
        row.ResetDest();
        // The truth table sits in bits 16 to 23 of the operation code. The low word stays zero
        // here, so the result has to follow from the table alone.
        const uint32_t rop = static_cast<uint32_t>(table) << 16;
        ASSERT_TRUE(BitBlt(row.Dest.DC(), 0, 0, 8, 1, row.Source.DC(), 0, 0, rop));
        for (int i = 0; i < 8; ++i) {
            // Bit i of the table is the result for input i. Table 0xCC is 11001100 in binary, with
            // bits 2, 3, 6 and 7 set: exactly the inputs where S is 1, which makes it a plain
            // source copy.
            const uint32_t expected = (table >> i) & 1 ? White : Black;
            ASSERT_EQ(row.Dest.Pixel(i, 0), expected) << "table " << std::hex << table << " input " << i;
        }
    }
}

TEST(RasterOps, NamedOperationsHaveTheirTables) {
    struct TCase {
        uint32_t rop;
        uint8_t table;
    };
    // Each code is paired with the table that its bits 16 to 23 should select. SRCINVERT has 0x66,
    // bits 1, 2, 5 and 6, the inputs where S and D differ. The last code has no named constant:
    // 0xE2 has bits 1, 5, 6 and 7, which keeps D where S is 0 and takes P where S is 1.
    const TCase cases[] = {{SRCCOPY, 0xCC},   {SRCPAINT, 0xEE},   {SRCAND, 0x88},    {SRCINVERT, 0x66},
                           {PATCOPY, 0xF0},   {PATINVERT, 0x5A},  {DSTINVERT, 0x55}, {BLACKNESS, 0x00},
                           {WHITENESS, 0xFF}, {NOTSRCCOPY, 0x33}, {0x00E20746, 0xE2}};
    TTruthRow row;
    for (const TCase& c : cases) {
        row.ResetDest();
        ASSERT_TRUE(BitBlt(row.Dest.DC(), 0, 0, 8, 1, row.Source.DC(), 0, 0, c.rop));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(row.Dest.Pixel(i, 0), (c.table >> i) & 1 ? White : Black) << std::hex << c.rop << " input " << i;
    }
}

TEST(RasterOps, ColourChannelsCombineIndependently) {
    TTestSurface dest(1, 1, sfRGB, 0x00F0F0);
    TTestSurface source(1, 1, sfRGB, 0x0FF00F);
    BitBlt(dest.DC(), 0, 0, 1, 1, source.DC(), 0, 0, SRCINVERT);
    // Worked per channel: 00^0F = 0F, F0^F0 = 00, F0^0F = FF.
    EXPECT_EQ(dest.Pixel(0, 0), 0x0F00FFu);
    BitBlt(dest.DC(), 0, 0, 1, 1, source.DC(), 0, 0, SRCAND);
    // The second call starts from the first result: 0F00FF & 0FF00F gives 0F000F.
    EXPECT_EQ(dest.Pixel(0, 0), 0x0F000Fu);
}

TEST(Blit, SourceCopyHonoursOriginsAndClip) {
    TTestSurface source(10, 10, sfRGB, 0x112233);
    TTestSurface dest(10, 10);
    // Logical (2, 2) now maps to device (0, 0), so the copy to logical (0, 0) below starts at
    // device (-2, -2) and would reach device 7 on both axes without the clip.
    SetWindowOrgEx(dest.DC(), 2, 2, nullptr);
    IntersectClipRect(dest.DC(), 2, 2, 6, 6);  // logical: device 0..4
    ASSERT_TRUE(BitBlt(dest.DC(), 0, 0, 10, 10, source.DC(), 0, 0, SRCCOPY));
    const std::vector<std::string> expected = {"####..", "####..", "####..", "####..", "......"};
    EXPECT_EQ(dest.Rows(0, 0, 6, 5), expected);
}

TEST(Blit, OverlappingCopyOnOneSurfaceMovesThePicture) {
    TTestSurface s(6, 1);
    // Every pixel stores its own x, which shows where a copied pixel came from. Copying left to
    // right in place would spread the 0 over the whole row instead of giving 0, 0, 1, 2, 3, 4.
    for (int x = 0; x < 6; ++x) s.SetRawPixel(x, 0, x);
    BitBlt(s.DC(), 1, 0, 5, 1, s.DC(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(s.Pixel(x, 0), uint32_t(x - 1));
}

TEST(Blit, SourceBeyondItsSurfaceLeavesTheDestinationAlone) {
    TTestSurface source(4, 4, sfRGB, 0x0000FF);
    TTestSurface dest(8, 8);
    // Destination x reads source x - 2. Columns 0 and 1 would read -2 and -1, columns 2 to 5 read
    // 0 to 3, and columns 6 and 7 as well as rows from 4 on lie past the 4 by 4 source. Pixels
    // with no source stay white.
    BitBlt(dest.DC(), 0, 0, 8, 8, source.DC(), -2, 0, SRCCOPY);
    EXPECT_EQ(dest.Pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(dest.Pixel(2, 0), 0x0000FFu);
    EXPECT_EQ(dest.Pixel(5, 3), 0x0000FFu);
    EXPECT_EQ(dest.Pixel(6, 3), 0xFFFFFFu);
    EXPECT_EQ(dest.Pixel(2, 4), 0xFFFFFFu);
}

TEST(Blit, MonochromeSourcePaintsTextAndBackgroundColours) {
    TTestSurface mask(2, 1, sfMono);
    mask.SetRawPixel(0, 0, 0x000000);
    mask.SetRawPixel(1, 0, 0xFFFFFF);
    TTestSurface dest(2, 1);
    // The colours come from the destination context, not from the one that holds the mask.
    SetTextColor(dest.DC(), RGB(255, 0, 0));
    SetBkColor(dest.DC(), RGB(0, 0, 255));
    BitBlt(dest.DC(), 0, 0, 2, 1, mask.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Pixel(0, 0), 0xFF0000u);  // 0 bit: text colour
    EXPECT_EQ(dest.Pixel(1, 0), 0x0000FFu);  // 1 bit: background colour
}

TEST(Blit, ColourOntoMonochromeMarksTheSourceBackground) {
    TTestSurface source(3, 1);
    source.SetRawPixel(0, 0, 0x00FF00);
    source.SetRawPixel(1, 0, 0xFF0000);
    source.SetRawPixel(2, 0, 0xFFFFFF);
    // In this direction the background colour of the source context decides: a pixel equal to it
    // becomes 1 (white) and others become 0. Pixel 2 is white in the source and still turns black,
    // so brightness plays no part.
    SetBkColor(source.DC(), RGB(0, 255, 0));
    TTestSurface mask(3, 1, sfMono);
    BitBlt(mask.DC(), 0, 0, 3, 1, source.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(mask.Pixel(1, 0), 0x000000u);
    EXPECT_EQ(mask.Pixel(2, 0), 0x000000u);
}

TEST(Blit, StretchEnlargesByRepeatingAndMirrorsOnANegativeWidth) {
    TTestSurface source(2, 1);
    source.SetRawPixel(0, 0, 0x0000FF);
    source.SetRawPixel(1, 0, 0x00FF00);
    TTestSurface dest(4, 1);
    StretchBlt(dest.DC(), 0, 0, 4, 1, source.DC(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(dest.Pixel(1, 0), 0x0000FFu);
    EXPECT_EQ(dest.Pixel(2, 0), 0x00FF00u);
    EXPECT_EQ(dest.Pixel(3, 0), 0x00FF00u);
    // Width -4 from x 3 covers x 0..3, mirrored.
    StretchBlt(dest.DC(), 3, 0, -4, 1, source.DC(), 0, 0, 2, 1, SRCCOPY);
    // The last source pixel comes out leftmost, the reverse of the first stretch.
    EXPECT_EQ(dest.Pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(dest.Pixel(3, 0), 0x0000FFu);
}

TEST(Blit, ShrinkingMergesPixelsAsTheStretchModeSays) {
    TTestSurface source(2, 1);
    source.SetRawPixel(0, 0, 0x000000);
    source.SetRawPixel(1, 0, 0xFFFFFF);
    struct TCase {
        int mode;
        uint32_t pixel;
    };
    // Both source pixels fall into one destination pixel. BLACKONWHITE combines them with AND,
    // WHITEONBLACK with OR, COLORONCOLOR drops one, and HALFTONE averages 0 and 255 to 0x80. The
    // destination starts in a colour that no case expects, so a call that draws nothing fails.
    for (const TCase& c : {TCase{BLACKONWHITE, 0x000000}, TCase{WHITEONBLACK, 0xFFFFFF}, TCase{COLORONCOLOR, 0x000000},
                           TCase{HALFTONE, 0x808080}}) {
        TTestSurface dest(1, 1, sfRGB, 0x123456);
        SetStretchBltMode(dest.DC(), c.mode);
        StretchBlt(dest.DC(), 0, 0, 1, 1, source.DC(), 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(dest.Pixel(0, 0), c.pixel) << c.mode;
    }
}

// A source rectangle far larger than its bitmap (a hostile metafile's): the
// pixels merged into a destination pixel are only those the bitmap has, so
// the work is bounded by the bitmap and the output, not by the rectangle
// (here 256 rows of 2^24 source indexes each a pixel would otherwise walk).
TEST(Blit, ShrinkingFromFarBeyondTheBitmapMergesOnlyItsPixels) {
    // White bottom half, black top half after the loop: an average over the whole bitmap is 0x80
    // in each channel.
    TTestSurface source(2, 256, sfRGB, 0xFFFFFF);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 2; ++x) source.SetRawPixel(x, y, 0x000000);
    TTestSurface dest(4, 4, sfRGB, 0x123456);
    SetStretchBltMode(dest.DC(), HALFTONE);
    // Each of the four destination columns spans 2^26 / 4 = 2^24 source indexes, so the 2 by 256
    // bitmap fits entirely into the first destination pixel. The other 15 have no source pixel and
    // keep their colour.
    constexpr int Huge = 1 << 26;
    EXPECT_TRUE(StretchBlt(dest.DC(), 0, 0, 4, 4, source.DC(), 0, 0, Huge, Huge, SRCCOPY));
    EXPECT_EQ(dest.Pixel(0, 0), 0x808080u);  // half of the bitmap black, half white
    EXPECT_EQ(dest.Count(0x123456), 15);
    SetStretchBltMode(dest.DC(), BLACKONWHITE);
    EXPECT_TRUE(StretchBlt(dest.DC(), 3, 3, -4, -4, source.DC(), 0, 0, Huge, Huge, SRCCOPY));
    EXPECT_EQ(dest.Pixel(3, 3), 0x000000u);  // mirrored, into the far corner
    // Pixel (0, 0) keeps its grey from the first call, which leaves 16 - 2 pixels untouched.
    EXPECT_EQ(dest.Count(0x123456), 14);
}

TEST(Blit, PatternInvertTwiceRestoresAndFollowsTheBrushOrigin) {
    TTestSurface s(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(255, 255, 255));
    SelectObject(s.DC(), hatch);
    SetBkColor(s.DC(), RGB(0, 0, 0));  // the gaps between hatch lines
    // The hatch line is column 0 of the 8-pixel pattern, and the origin moves it to x 3. White XOR
    // white gives black there, while the black gaps leave the surface as it was.
    SetBrushOrgEx(s.DC(), 3, 0, nullptr);
    PatBlt(s.DC(), 0, 0, 8, 8, PATINVERT);
    EXPECT_EQ(s.Rows(0, 0, 8, 2), (std::vector<std::string>{"...#....", "...#...."}));
    PatBlt(s.DC(), 0, 0, 8, 8, PATINVERT);
    EXPECT_EQ(s.Count(0xFFFFFF), 64);
    SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
}

TEST(Blit, CopyBetweenAlphaSurfacesKeepsAlphaAndDrawingMakesOpaque) {
    TTestSurface source(1, 1, sfARGB, 0x80404040);
    TTestSurface dest(2, 1, sfARGB, 0x00000000);
    // Between two alpha surfaces the full 32 bits are copied, alpha 0x80 included, with no
    // blending. PatBlt below has no source alpha and writes 0xFF, and a copy to the surface
    // without alpha leaves the top byte zero.
    BitBlt(dest.DC(), 0, 0, 1, 1, source.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(dest.RawPixel(0, 0), 0x80404040u);
    PatBlt(dest.DC(), 1, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(dest.RawPixel(1, 0), 0xFF000000u);
    TTestSurface plain(1, 1, sfRGB, 0);
    BitBlt(plain.DC(), 0, 0, 1, 1, source.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(plain.RawPixel(0, 0), 0x00404040u);
}

TEST(Blit, MissingSourceFailsWhenTheOperationNeedsOne) {
    TTestSurface dest(2, 2);
    EXPECT_FALSE(BitBlt(dest.DC(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    // PatBlt has no source argument, so an operation whose table depends on S has to fail.
    // BLACKNESS ignores S and works even with a null source context.
    EXPECT_FALSE(PatBlt(dest.DC(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(BitBlt(dest.DC(), 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(dest.Count(0), 4);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, dest.DC(), 0, 0, SRCCOPY));
}

TEST(Blit, ScrollDCMovesPixelsAndReportsWhatItUncovered) {
    TTestSurface s(6, 4);
    // The value 10 * y + x names the pixel's first position: 34 found at (4, 2) came from row 3,
    // column 4.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) s.SetRawPixel(x, y, uint32_t(10 * y + x));
    const TRect scroll = Rect(1, 0, 5, 4);
    // ScrollDC fills an existing region, so an empty one is created first and deleted by the test.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    TRect updateRect;
    ASSERT_TRUE(ScrollDC(s.DC(), 0, -1, &scroll, nullptr, update, &updateRect));
    EXPECT_EQ(s.Pixel(1, 0), 11u);  // row 1 moved up
    EXPECT_EQ(s.Pixel(4, 2), 34u);
    EXPECT_EQ(s.Pixel(0, 0), 0u);  // outside the scroll rectangle: untouched
    EXPECT_EQ(s.Pixel(5, 2), 25u);
    EXPECT_EQ(s.Pixel(2, 3), 32u);  // the uncovered row keeps its old pixels
    // Moving up by one leaves only the bottom row of the scroll rectangle without a new pixel.
    EXPECT_EQ(updateRect, Rect(1, 3, 5, 4));
    TRect box;
    EXPECT_EQ(GetRgnBox(update, &box), SIMPLEREGION);
    EXPECT_EQ(box, updateRect);
    DeleteObject(update);
}

// Rows and columns overlap their own source on the way: every pixel of the
// scrolled rectangle must come from where it was before the move.
TEST(Blit, ScrollDCInEachDirectionReadsEveryPixelBeforeOverwritingIt) {
    struct TShift {
        int Dx, Dy;
    };
    // Both signs on each axis, because a copy that runs in the wrong direction overwrites pixels
    // it has yet to read for one sign only. The last shift moves on both axes at once.
    for (const TShift shift : {TShift{0, 2}, TShift{0, -2}, TShift{3, 0}, TShift{-3, 0}, TShift{2, 1}}) {
        SCOPED_TRACE(testing::Message() << shift.Dx << ", " << shift.Dy);
        TTestSurface s(9, 7);
        // The factor 16 exceeds the width of 9, so no two pixels share a value.
        auto original = [](int x, int y) { return uint32_t(16 * y + x + 1); };
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) s.SetRawPixel(x, y, original(x, y));
        const TRect scroll = Rect(1, 1, 8, 6);
        // The same rectangle serves as clip, so pixels pushed beyond it are dropped.
        ASSERT_TRUE(ScrollDC(s.DC(), shift.Dx, shift.Dy, &scroll, &scroll, nullptr, nullptr));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool inside = x >= 1 && x < 8 && y >= 1 && y < 6;
                const int fromX = x - shift.Dx, fromY = y - shift.Dy;
                // With shift (3, 0), x 4 takes the pixel from x 1, while x 3 would need x 0
                // outside the rectangle and keeps its own.
                const bool moved = inside && fromX >= 1 && fromX < 8 && fromY >= 1 && fromY < 6;
                EXPECT_EQ(s.Pixel(x, y), moved ? original(fromX, fromY) : original(x, y)) << x << ", " << y;
            }
    }
}

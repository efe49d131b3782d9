/*
 * Checks the bitmap class by building small .bmp files byte by byte, loading them and comparing
 * the decoded pixels with grids worked out by hand. Fill and PixelsOf write and read whole images
 * through ScanLine, so tests that start from pixels and tests that start from a file compare the
 * same way. The file tests go from the info header and colour table, through the wrapper that adds
 * the file header, to a load, a save or an expected refusal. The later tests cover the live
 * object: resizing, canvas drawing, transparency, masks, palettes, copies, the clipboard and
 * comparison.
 */
#include <gtest/gtest.h>

#include "image_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/png_snapshot.h"
#include "surface_fixture.h"

namespace {

// Pixels are 0xRRGGBB, as ScanLine holds them; the colour tables and 24-bit rows in the files
// below list blue first.
constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;

using TPixels = std::vector<std::vector<uint32_t>>;

// The top row comes first in the result, whichever way round the file stored its rows.
TPixels PixelsOf(TBitmap& bitmap) {
    TPixels rows;
    for (int y = 0; y < bitmap.Height(); ++y)
        rows.emplace_back(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return rows;
}

// The width is taken from the first row, so there must be at least one row and each must be as
// long as the first.
void Fill(TBitmap& bitmap, const TPixels& rows) {
    bitmap.SetSize(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) bitmap.ScanLine(int(y))[x] = rows[y][x];
}

// The 14-byte file header in front of a DIB whose rows start `rowsAt` bytes into it.
std::vector<Byte> BmpFile(const TFileBytes& dib, uint32_t rowsAt) {
    TFileBytes file;
    // The size field covers the file header too, and so does the row offset: a 40-byte header with
    // two 4-byte colours has rowsAt 48 and stores 62. The caller counts rowsAt by hand and nothing
    // checks it against the DIB.
    file.Text("BM").U32(uint32_t(14 + dib.size())).U32(0).U32(14 + rowsAt).Append(dib.data());
    return file.data();
}

// A negative height means the rows are stored top-down. Compression is 0 for plain rows, 1 for
// RLE8, 2 for RLE4 and 3 for bit fields; colours 0 means a full table for the depth. The image
// size field is left zero, so a load has to work it out.
TFileBytes InfoHeader(int width, int height, int bits, uint32_t compression = 0, uint32_t colours = 0) {
    TFileBytes h;
    h.U32(40)
        .I32(width)
        .I32(height)
        .U16(1)
        .U16(uint32_t(bits))
        .U32(compression)
        .U32(0)
        .I32(3780)
        .I32(3780)
        .U32(colours)
        .U32(0);
    return h;
}

struct THandMade {
    const char* Name;
    std::vector<Byte> File;
    // Top row first, so for the bottom-up files the rows stand in the opposite order to their
    // bytes.
    TPixels Expected;
    TPixelFormat Format;
};

std::vector<THandMade> HandMadeBitmaps() {
    std::vector<THandMade> cases;
    {  // 1 bit, black and white, bottom-up: the last row comes first
        TFileBytes dib = InfoHeader(3, 2, 1);
        dib.Bytes({0, 0, 0, 0, 255, 255, 255, 0});
        // Pixels fill a byte from the high bit: 0x40 is 0,1,0, giving black, white, black for the
        // bottom row, and 0xA0 is 1,0,1 for the top. Each row is padded to four bytes.
        dib.Bytes({0x40, 0, 0, 0}).Bytes({0xA0, 0, 0, 0});
        cases.push_back({"1 bit", BmpFile(dib, 48), {{W, K, W}, {K, W, K}}, pf1bit});
    }
    {  // 4 bits, three colours listed
        TFileBytes dib = InfoHeader(3, 2, 4, 0, 3);
        dib.Bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});  // red, green, blue
        // The high nibble is the left pixel: 0x22 0x10 reads 2, 2, 1, giving blue, blue, green,
        // and the last nibble is padding. Three 4-byte entries after the 40-byte header put the
        // rows at 52.
        dib.Bytes({0x22, 0x10, 0, 0}).Bytes({0x01, 0x20, 0, 0});
        cases.push_back({"4 bits", BmpFile(dib, 52), {{R, G, B}, {B, B, G}}, pf4bit});
    }
    {  // 8 bits, two colours listed
        TFileBytes dib = InfoHeader(3, 2, 8, 0, 2);
        // Table entries are blue, green, red and a spare byte, so 0x56, 0x34, 0x12 is the colour
        // 0x123456.
        dib.Bytes({0x56, 0x34, 0x12, 0, 0xFF, 0xFF, 0xFF, 0});
        dib.Bytes({0, 0, 1, 0}).Bytes({1, 0, 1, 0});
        cases.push_back({"8 bits", BmpFile(dib, 48), {{W, 0x123456, W}, {0x123456, 0x123456, W}}, pf8bit});
    }
    {  // 24 bits bottom-up, rows padded to 12 bytes
        TFileBytes dib = InfoHeader(3, 2, 24);
        // The last pixel has three different channels, so a load that swapped red and blue would
        // give 0x123456 instead of 0x563412.
        dib.Bytes({255, 255, 255, 0, 0, 0, 0x12, 0x34, 0x56, 0, 0, 0});
        dib.Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});
        cases.push_back({"24 bits", BmpFile(dib, 40), {{R, G, B}, {W, K, 0x563412}}, pf24bit});
    }
    {  // 24 bits top-down (negative height)
        // The same two rows as the case before, stored in the other order, must give the same
        // picture.
        TFileBytes dib = InfoHeader(3, -2, 24);
        dib.Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});
        dib.Bytes({255, 255, 255, 0, 0, 0, 0x12, 0x34, 0x56, 0, 0, 0});
        cases.push_back({"24 bits top-down", BmpFile(dib, 40), {{R, G, B}, {W, K, 0x563412}}, pf24bit});
    }
    {  // 16 bits 5-5-5 without bit fields
        TFileBytes dib = InfoHeader(3, 2, 16);
        // 0x4210 holds 16 in each channel. Five bits widen to eight by repeating the top bits: 16
        // * 8 + 16 / 4 = 132, which is 0x84. The fourth word of each row pads six bytes to eight.
        dib.U16(0x7FFF).U16(0x0000).U16(0x4210).U16(0);
        dib.U16(0x7C00).U16(0x03E0).U16(0x001F).U16(0);
        cases.push_back({"16 bits 5-5-5", BmpFile(dib, 40), {{R, G, B}, {W, K, 0x848484}}, pf15bit});
    }
    {  // 16 bits 5-6-5 with bit fields after a 40-byte header
        TFileBytes dib = InfoHeader(3, 2, 16, 3);
        // The three masks stand between header and rows, so the rows start at 52. Green has six
        // bits here: 0x8410 holds 32 in it, which widens to 32 * 4 + 32 / 16 = 130 or 0x82, while
        // red and blue give 0x84.
        dib.U32(0xF800).U32(0x07E0).U32(0x001F);
        dib.U16(0xFFFF).U16(0x0000).U16(0x8410).U16(0);
        dib.U16(0xF800).U16(0x07E0).U16(0x001F).U16(0);
        cases.push_back({"16 bits 5-6-5", BmpFile(dib, 52), {{R, G, B}, {W, K, 0x848284}}, pf16bit});
    }
    {  // 32 bits plain: B, G, R and a reserved byte
        TFileBytes dib = InfoHeader(2, 1, 32);
        dib.Bytes({0x33, 0x22, 0x11, 0, 0, 0, 255, 0});
        cases.push_back({"32 bits", BmpFile(dib, 40), {{0x112233, R}}, pf32bit});
    }
    {  // 32 bits, V5 header, bit fields in R, G, B, A byte order
        TFileBytes dib;
        dib.U32(124).I32(2).I32(1).U16(1).U16(32).U32(3).U32(8).I32(0).I32(0).U32(0).U32(0);
        // This header is long enough to hold the masks itself, in bytes 40 to 55, so the rows
        // follow directly at 124. With red in the lowest byte, 0x11, 0x22, 0x33 reads as 0x112233,
        // the reverse of the plain 32-bit case.
        dib.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000).U32(0xFF000000);
        dib.Zeros(124 - 56);
        dib.Bytes({0x11, 0x22, 0x33, 255, 0, 0, 255, 255});
        cases.push_back({"32 bits V5 bit fields", BmpFile(dib, 124), {{0x112233, B}}, pf32bit});
    }
    {  // V4 header, 24 bits
        TFileBytes dib;
        dib.U32(108).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
        dib.Zeros(108 - 40);
        dib.Bytes({0x30, 0x20, 0x10, 0});
        cases.push_back({"24 bits V4", BmpFile(dib, 108), {{0x102030}}, pf24bit});
    }
    {  // OS/2 core header: 16-bit sizes, three-byte colour table entries
        TFileBytes dib;
        // A core header has no field for the number of colours. The row offset, 12 + 2 * 3 = 18,
        // is what shows that the table stops after two entries instead of 256.
        dib.U32(12).U16(2).U16(2).U16(1).U16(8);
        dib.Bytes({0, 0, 255, 255, 0, 0});  // red, blue
        dib.Bytes({1, 0, 0, 0}).Bytes({0, 1, 0, 0});
        cases.push_back({"OS/2 core 8 bits", BmpFile(dib, 18), {{R, B}, {B, R}}, pf8bit});
    }
    {  // RLE8: a run, a run, end of line, an absolute run of three, end of bitmap
        TFileBytes dib = InfoHeader(4, 2, 8, 1, 3);
        dib.Bytes({255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0});  // white, red, blue
        // Two pixels of entry 1 and two of entry 2 make the bottom row red, red, blue, blue.
        dib.Bytes({2, 1, 2, 2, 0, 0});
        // The three literal indexes are followed by a zero that pads them to an even count. They
        // leave the fourth pixel of the top row unwritten, and it is expected to be entry 0,
        // white.
        dib.Bytes({0, 3, 0, 1, 2, 0});
        dib.Bytes({0, 1});
        cases.push_back({"RLE8", BmpFile(dib, 52), {{W, R, B, W}, {R, R, B, B}}, pf8bit});
    }
    {  // RLE8 with a delta: skip two right and one up, then a run of two
        TFileBytes dib = InfoHeader(4, 2, 8, 1, 2);
        dib.Bytes({255, 255, 255, 0, 0, 0, 255, 0});
        // The delta moves from the start of the bottom row to column 2 of the top row, where the
        // run writes two red pixels. Everything skipped is expected to show entry 0, white.
        dib.Bytes({0, 2, 2, 1, 2, 1, 0, 1});
        cases.push_back({"RLE8 delta", BmpFile(dib, 48), {{W, W, R, R}, {W, W, W, W}}, pf8bit});
    }
    {  // RLE4: a run alternating two nibbles, an absolute run of three, a run of two
        TFileBytes dib = InfoHeader(9, 1, 4, 2, 5);
        dib.Bytes({0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});  // K R G B W
        // A run repeats its two nibbles in turn: 4, 0x12 gives 1, 2, 1, 2. The three literal
        // pixels 3, 4, 1 take two bytes, already even, so no padding follows. With the last run of
        // two that makes 4 + 3 + 2 = 9 pixels.
        dib.Bytes({4, 0x12, 0, 3, 0x34, 0x10, 2, 0x44, 0, 1});
        cases.push_back({"RLE4", BmpFile(dib, 60), {{R, G, R, G, B, W, R, W, W}}, pf4bit});
    }
    return cases;
}

TEST(BitmapFile, HandMadeFilesDecodeToTheirPixels) {
    for (const THandMade& c : HandMadeBitmaps()) {
        TBitmap bitmap;
        ASSERT_NO_THROW(LoadBytes(bitmap, c.File)) << c.Name;
        EXPECT_EQ(PixelsOf(bitmap), c.Expected) << c.Name;
        EXPECT_EQ(bitmap.PixelFormat(), c.Format) << c.Name;
    }
}

TEST(BitmapFile, EveryTruncationOfEachKindIsRefusedOrLoads) {
    // A complete one-pixel file: three colour bytes and one of row padding.
    const std::vector<Byte> previous = BmpFile(InfoHeader(1, 1, 24).Bytes({1, 2, 3, 0}), 40);
    for (const THandMade& c : HandMadeBitmaps()) {
        SCOPED_TRACE(c.Name);
        CheckEveryPrefix<TBitmap>(c.File, previous);
    }
}

TEST(BitmapFile, EachPixelFormatRoundTripsPixelEqual) {
    struct TCase {
        TPixelFormat Format;
        TPixels Image;
        // The depth field cannot tell pf15bit from pf16bit, as both store 16; the format read back
        // at the end of the loop has to.
        int BitsInFile;
    };
    // Colours each format holds exactly.
    const TCase cases[] = {
        {pf1bit, {{K, W, W}, {W, K, K}}, 1},
        {pf1bit, {{R, B, R}, {B, B, R}}, 1},  // any two colours, kept in the palette
        {pf4bit, {{R, G, B}, {0x808000, 0xC0C0C0, 0x123456}}, 4},
        {pf8bit, {{R, G, B}, {0x010203, 0xFEFDFC, 0x123456}}, 8},
        {pf15bit, {{R, G, B}, {0x840084, 0x84FF00, W}}, 16},
        {pf16bit, {{R, G, B}, {0x848284, 0x008200, W}}, 16},
        {pf24bit, {{R, G, B}, {0x010203, 0xFEFDFC, 0x123456}}, 24},
        {pf32bit, {{R, G, B}, {0x010203, 0xFEFDFC, 0x123456}}, 32},
    };
    for (const TCase& c : cases) {
        TBitmap bitmap;
        Fill(bitmap, c.Image);
        bitmap.SetPixelFormat(c.Format);
        const std::vector<Byte> file = SavedBytes(bitmap);
        // The depth is a two-byte field at 14 + 14 = 28, so the file must reach 30 bytes before it
        // is read.
        ASSERT_GE(file.size(), 30u);
        EXPECT_EQ(file[28], c.BitsInFile) << c.Format;
        TBitmap back;
        LoadBytes(back, file);
        EXPECT_EQ(PixelsOf(back), c.Image) << c.Format;
        EXPECT_EQ(back.PixelFormat(), c.Format) << c.Format;
    }
}

TEST(BitmapFile, APaletteFormatMapsOtherColoursToTheNearestEntry) {
    TBitmap bitmap;
    Fill(bitmap, {{0x101010, 0xF0F0F0, 0x101010}});
    bitmap.SetPixelFormat(pf1bit);  // its own two colours
    // The new colour is 0x10 per channel from the first palette entry and 0xD0 from the second, so
    // the next conversion must bring it back to 0x101010.
    bitmap.ScanLine(0)[2] = 0x202020;
    bitmap.SetPixelFormat(pf8bit);  // keeps the two-entry palette, which has room
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{0x101010, 0xF0F0F0, 0x101010}}));
    TBitmap many;
    TPixels ramp(1);
    // 300 different colours, more than the 256 an 8-bit palette can hold.
    for (uint32_t i = 0; i < 300; ++i) ramp[0].push_back(i);
    Fill(many, ramp);
    many.SetPixelFormat(pf8bit);  // too many colours: the halftone palette
    PALETTEENTRY entries[256];
    EXPECT_EQ(GetPaletteEntries(many.Palette(), 0, 256, entries), 256u);
}

TEST(BitmapFile, ADeviceBitmapIsWrittenAtTheDisplaysDepth) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G, B}});
    EXPECT_EQ(bitmap.HandleType(), bmDDB);
    EXPECT_EQ(SavedBytes(bitmap)[28], 24);
    // The switch takes no bitmap and so applies beyond this one; it is turned off straight after
    // the save, before the remaining checks.
    SetPaletteDisplay(true);
    const std::vector<Byte> file = SavedBytes(bitmap);
    SetPaletteDisplay(false);
    EXPECT_EQ(file[28], 8);
    TBitmap back;
    LoadBytes(back, file);
    EXPECT_EQ(PixelsOf(back), (TPixels{{R, G, B}}));  // three colours: the palette holds them exactly
    // The palette display is off again here, so the converted bitmap is expected at 24 bits.
    bitmap.SetHandleType(bmDIB);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
}

TEST(BitmapFile, DamagedHeadersAreRefusedWithTheirReason) {
    struct TCase {
        const char* Name;
        std::vector<Byte> File;
        const char* Reason;
    };
    // Each file is wrong in one chosen way. For "rows missing", 100 rows of 300 bytes would need
    // 30000 bytes and four are there; for "RLE8 huge", 64 million pixels are claimed by data that
    // holds just an end marker.
    const TCase cases[] = {
        {"not BM",
         [] {
             auto f = BmpFile(InfoHeader(1, 1, 24).Zeros(4), 40);
             f[0] = 'X';
             return f;
         }(),
         "not a bitmap file"},
        {"zero width", BmpFile(InfoHeader(0, 1, 24).Zeros(4), 40), "no width"},
        {"huge", BmpFile(InfoHeader(30000, 30000, 24).Zeros(4), 40), "too large"},
        {"rows missing", BmpFile(InfoHeader(100, 100, 24).Zeros(4), 40), "truncated pixel data"},
        {"odd depth", BmpFile(InfoHeader(1, 1, 7).Zeros(4), 40), "bits per pixel"},
        {"RLE8 at 24 bits", BmpFile(InfoHeader(1, 1, 24, 1).Zeros(4), 40), "RLE8"},
        {"JPEG inside", BmpFile(InfoHeader(1, 1, 24, 4).Zeros(4), 40), "compression"},
        {"header size", BmpFile(TFileBytes().U32(200).Zeros(196), 200), "header"},
        {"RLE8 without end", BmpFile(InfoHeader(4, 4, 8, 1, 1).Zeros(4).Bytes({2, 0}), 44), "truncated"},
        {"RLE8 huge", BmpFile(InfoHeader(8000, 8000, 8, 1, 1).Zeros(4).Bytes({0, 1}), 44), "larger than its data"},
    };
    for (const TCase& c : cases) {
        TBitmap bitmap;
        try {
            LoadBytes(bitmap, c.File);
            // Without this a file that loads would pass, since the other checks run only in the
            // handler.
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("Bitmap image is not valid"), std::string::npos) << c.Name;
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << c.Name << ": " << e.what();
        }
    }
}

TEST(Bitmap, AFailedLoadKeepsThePreviousImage) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G}});
    // Four bytes do not fill the 14-byte file header, though they start with the right letters.
    EXPECT_THROW(LoadBytes(bitmap, {'B', 'M', 1, 2}), EInvalidGraphic);
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{R, G}}));
}

TEST(Bitmap, LoadingStopsAtTheSizeTheFileHeaderStates) {
    TFileBytes stream;
    stream.Append(BmpFile(InfoHeader(1, 1, 24).Bytes({0, 0, 255, 0}), 40)).Text("after");
    TMemoryStream s;
    WriteTo(s, stream.data());
    TBitmap bitmap;
    bitmap.LoadFromStream(s);
    // 14 + 40 + 4 = 58: the stream is left at the text behind the image, for whoever reads it
    // next.
    EXPECT_EQ(s.Position(), 58);
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{R}}));
}

TEST(Bitmap, SetSizeKeepsTheSharedAreaAndWhitensTheRest) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G}, {B, K}});
    // One side grows while the other shrinks: the first row gains a white pixel and the second row
    // is dropped.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{R, G, W}}));
    // The height has to outlast a zero width, or setting the width again would leave the bitmap
    // empty.
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetWidth(2);  // width then height, as properties are set one by one
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_FALSE(bitmap.Empty());
}

TEST(Bitmap, ScanLineOutsideTheBitmapRaises) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    // Two rows are numbered 0 and 1, so these are the nearest rows outside on either side.
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(Bitmap, CanvasDrawsOnThePixelsAndFiresOnChange) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    int changes = 0;
    bitmap.OnChange = [&](TObject*) { ++changes; };
    bitmap.Canvas()->Brush()->SetColor(clRed);
    // The right and bottom edges are not filled: this paints columns and rows 1 and 2. Pixel 0, 0
    // keeps the white that SetSize gave it.
    bitmap.Canvas()->FillRect(Rect(1, 1, 3, 3));
    EXPECT_EQ(bitmap.ScanLine(1)[1], R);
    EXPECT_EQ(bitmap.ScanLine(0)[0], W);
    EXPECT_GE(changes, 1);
    // Resizing swaps the surface under the canvas, which follows it.
    bitmap.SetSize(6, 6);
    // The brush is not set again, so its red must survive the change of surface, as must the
    // pixels painted before.
    bitmap.Canvas()->FillRect(Rect(5, 5, 6, 6));
    EXPECT_EQ(bitmap.ScanLine(5)[5], R);
    EXPECT_EQ(bitmap.ScanLine(1)[1], R);
}

TEST(Bitmap, TransparentColorIsTheBottomLeftPixelUntilFixed) {
    TBitmap bitmap;
    // An empty bitmap has no bottom-left pixel to take the colour from.
    EXPECT_EQ(bitmap.TransparentColor(), clDefault);
    Fill(bitmap, {{R, G}, {B, K}});
    EXPECT_EQ(bitmap.TransparentColor(), clBlue);
    // Setting a colour also fixes the mode, and setting clDefault returns to following the pixel.
    bitmap.SetTransparentColor(clLime);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clLime);
    bitmap.SetTransparentColor(clDefault);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clBlue);
}

TEST(Bitmap, DrawLeavesTheTransparentColourOut) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G}, {B, B}});  // bottom-left blue is transparent
    bitmap.SetTransparent(true);
    // Grey occurs nowhere in the bitmap, so a grey pixel afterwards is one that was not drawn on.
    TTestSurface surface(4, 4, sfRGB, 0x808080);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    // Each source pixel covers a 2 x 2 block, so the blue bottom row falls on surface rows 2 and
    // 3, which must stay grey.
    canvas.StretchDraw(Rect(0, 0, 4, 4), &bitmap);
    EXPECT_EQ(surface.Pixel(0, 0), R);
    EXPECT_EQ(surface.Pixel(3, 1), G);
    EXPECT_EQ(surface.Pixel(1, 3), 0x808080u);
    EXPECT_EQ(surface.Pixel(3, 3), 0x808080u);
    bitmap.SetTransparent(false);
    canvas.Draw(0, 0, &bitmap);
    EXPECT_EQ(surface.Pixel(0, 1), B);
    canvas.SetHandle(nullptr);
}

TEST(Bitmap, MaskMarksTheColourWhiteAndTheRestBlack) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G, R}});
    // The bitmap itself is replaced by its mask, which is why the checks below read the same
    // object.
    bitmap.Mask(clRed);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{W, K, W}}));
    const std::vector<Byte> file = SavedBytes(bitmap);
    EXPECT_EQ(file[28], 1);
}

TEST(Bitmap, MonochromeBitmapsDrawBlackAndWhite) {
    TBitmap bitmap;
    Fill(bitmap, {{W, R}});
    bitmap.Mask(clRed);
    EXPECT_EQ(PixelsOf(bitmap), (TPixels{{K, W}}));
    TTestSurface surface(2, 1, sfRGB, 0x808080);
    // GDI paints monochrome bitmaps in the text and background colours of the target DC. Green and
    // blue are set so that a draw which let them through would not give black and white.
    SetTextColor(surface.DC(), RGB(0, 255, 0));
    SetBkColor(surface.DC(), RGB(0, 0, 255));
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &bitmap);
    EXPECT_EQ(surface.Pixel(0, 0), K);
    EXPECT_EQ(surface.Pixel(1, 0), W);
    canvas.SetHandle(nullptr);
}

TEST(Bitmap, AssignCopiesBitmapsAndDrawsOtherGraphics) {
    TBitmap source;
    Fill(source, {{R, G}});
    source.SetPixelFormat(pf8bit);
    source.SetTransparent(true);
    TBitmap copy;
    copy.Assign(&source);
    EXPECT_EQ(PixelsOf(copy), PixelsOf(source));
    EXPECT_EQ(copy.PixelFormat(), pf8bit);
    EXPECT_TRUE(copy.Transparent());
    source.ScanLine(0)[0] = B;  // the copy has pixels of its own
    EXPECT_EQ(copy.ScanLine(0)[0], R);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(Bitmap, PaletteIsACopyOfTheEntries) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G}});
    bitmap.SetPixelFormat(pf8bit);
    HPALETTE palette = bitmap.Palette();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256];
    // The buffer has room for 256 entries, but the palette made for two colours reports two.
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 2u);
    TLogPaletteBuffer mine(1);
    mine.Palette().palNumEntries = 1;
    // A PALETTEENTRY lists red first, so this is blue; the same colour in the saved table at 14 +
    // 40 = 54 starts with its blue byte.
    mine.Entries()[0] = {0, 0, 255, 0};
    HPALETTE blue = CreatePalette(mine.Palette());
    bitmap.SetPalette(blue);
    // The handle is deleted before the checks, so they pass only if the bitmap kept entries of its
    // own.
    DeleteObject(blue);
    ASSERT_EQ(GetPaletteEntries(bitmap.Palette(), 0, 256, entries), 1u);
    EXPECT_EQ(entries[0].peBlue, 255);
    EXPECT_TRUE(bitmap.PaletteModified());
    EXPECT_EQ(SavedBytes(bitmap)[54 + 0], 255);  // the saved colour table: blue first
}

TEST(Bitmap, DataPropertyIsTheStreamLengthThenTheStream) {
    TBitmap bitmap;
    Fill(bitmap, {{R}});
    TMemoryStream data;
    // A derived struct may name protected members through itself, and the pointers it gets work on
    // a plain TBitmap, so no TAccess object is made.
    struct TAccess : TBitmap {
        static void Write(TBitmap& b, TStream& s) { (b.*(&TAccess::WriteData))(s); }
        static void Read(TBitmap& b, TStream& s) { (b.*(&TAccess::ReadData))(s); }
    };
    TAccess::Write(bitmap, data);
    const std::vector<Byte> bytes = BytesOf(data);
    const std::vector<Byte> file = SavedBytes(bitmap);
    ASSERT_EQ(bytes.size(), file.size() + 4);
    // Two of the four length bytes are enough: a one-pixel, 24-bit file has 54 + 4 = 58 bytes.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, int(file.size()));
    EXPECT_EQ(bytes[4], 'B');
    TBitmap back;
    // Writing left the position at the end, and the read has to start at the length.
    data.SetPosition(0);
    TAccess::Read(back, data);
    EXPECT_EQ(PixelsOf(back), (TPixels{{R}}));
}

TEST(Bitmap, ClipboardCarriesACopyOfTheSurface) {
    TBitmap bitmap;
    Fill(bitmap, {{R, G}});
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    bitmap.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, CF_BITMAP);
    ASSERT_NE(data, 0u);
    // The clipboard gets a handle different from the bitmap's own, so the test can delete it below
    // without touching the source.
    EXPECT_NE(reinterpret_cast<HBITMAP>(data), bitmap.Handle());
    TBitmap pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    EXPECT_EQ(PixelsOf(pasted), (TPixels{{R, G}}));
    DeleteObject(reinterpret_cast<HBITMAP>(data));
    // Both a format other than CF_BITMAP and a number that is no bitmap handle must be refused.
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_DIB, 0, nullptr), EInvalidGraphic);
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_BITMAP, 12345, nullptr), EInvalidGraphic);
}

TEST(Bitmap, EqualsComparesTheSavedBytes) {
    TBitmap a, b;
    Fill(a, {{R, G}});
    Fill(b, {{R, G}});
    struct TAccess : TBitmap {
        static bool Same(TBitmap& x, TBitmap& y) { return (x.*(&TAccess::Equals))(&y); }
    };
    // The two bitmaps have separate surfaces, so equality here comes from content and not
    // identity; one changed pixel is enough to end it.
    EXPECT_TRUE(TAccess::Same(a, b));
    b.ScanLine(0)[1] = B;
    EXPECT_FALSE(TAccess::Same(a, b));
}

}  // namespace

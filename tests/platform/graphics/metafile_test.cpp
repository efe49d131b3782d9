#include <gtest/gtest.h>

#include "image_fixture.h"
#include "metafile_fixture.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/global_memory.h"
#include "platform/graphics/metafile.h"
#include "surface_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A placeable WMF of 100 x 100 pixels: a red rectangle without outline at (10, 10)-(50, 50).
std::vector<Byte> RedRectangleWmf() {
    const TRect box{0, 0, 100, 100};
    return TWmfBytes(&box)
        .Record(0x02FC, {0 /* solid */, 0x00FF, 0x0000, 0})  // a red brush (COLORREF 0x000000FF)
        .Record(0x012D, {0})
        .Record(0x02FA, {5 /* no outline */, 0, 0, 0, 0})
        .Record(0x012D, {1})
        .Record(0x041B, {50, 50, 10, 10})  // bottom, right, top, left
        .File();
}

// An EMF whose frame is 100 x 100 pixels at 96 per inch: a blue ellipse in (10, 10)-(90, 90).
std::vector<Byte> BlueEllipseEmf() {
    TFileBytes f;
    f.U32(1).U32(88).I32(0).I32(0).I32(99).I32(99).I32(0).I32(0).I32(2646).I32(2646);
    f.U32(0x464D4520).U32(0x10000).U32(0).U32(6).U16(2).U16(0).U32(0).U32(0).U32(0);
    f.I32(960).I32(960).I32(254).I32(254);                   // the reference device: 96 per inch
    f.U32(39).U32(24).U32(1).U32(0).U32(0x00FF0000).U32(0);  // a blue brush, handle 1
    f.U32(37).U32(12).U32(1);                                // select it
    f.U32(37).U32(12).U32(0x80000008);                       // the stock null pen
    f.U32(42).U32(24).I32(10).I32(10).I32(90).I32(90);       // the ellipse
    f.U32(14).U32(20).U32(0).U32(16).U32(20);                // end of file
    f.Patch32(48, uint32_t(f.size()));
    return f.data();
}

std::vector<std::string> DrawnRows(TMetafile& metafile, const TRect& rect, int width, int height, uint32_t colour,
                                   const char* picture = nullptr) {
    TTestSurface surface(width, height, sfRGB, Grey);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(rect, &metafile);
    canvas.SetHandle(nullptr);
    if (picture) SaveForViewing(surface.Bitmap(), picture);
    return surface.Where(colour, 0, 0, width, height);
}

std::vector<uint32_t> DrawnPixels(TMetafile& metafile) {
    TTestSurface surface(100, 100, sfRGB, Grey);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(Rect(0, 0, 100, 100), &metafile);
    canvas.SetHandle(nullptr);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

int CountOf(const std::vector<std::string>& rows, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += rows[y][x] == '#';
    return n;
}

TEST(Metafile, SizeComesFromThePlaceableHeaderOrTheFrame) {
    TMetafile wmf;
    LoadBytes(wmf, RedRectangleWmf());
    EXPECT_FALSE(wmf.Enhanced());
    EXPECT_EQ(wmf.Width(), 100);
    EXPECT_EQ(wmf.Height(), 100);
    EXPECT_EQ(wmf.MMWidth(), 2646);
    TMetafile emf;
    LoadBytes(emf, BlueEllipseEmf());
    EXPECT_TRUE(emf.Enhanced());
    EXPECT_EQ(emf.Width(), 100);
    EXPECT_EQ(emf.MMHeight(), 2646);
    const TRect twice{0, 0, 200, 50};
    TMetafile inches;
    LoadBytes(inches, TWmfBytes(&twice, 1440).File());  // twips
    EXPECT_EQ(inches.Width(), 13);
    EXPECT_EQ(inches.Height(), 3);
    EXPECT_THROW(wmf.SetWidth(5), EAbstractError);
}

TEST(Metafile, TheFileBytesAreSavedUnchanged) {
    for (const auto& file : {RedRectangleWmf(), BlueEllipseEmf()}) {
        TMetafile metafile;
        LoadBytes(metafile, file);
        EXPECT_EQ(SavedBytes(metafile), file);
    }
}

TEST(Metafile, AWmfPlaysItsRecordsFittedToTheRectangle) {
    TMetafile metafile;
    LoadBytes(metafile, RedRectangleWmf());
    std::vector<std::string> rows = DrawnRows(metafile, Rect(0, 0, 100, 100), 100, 100, Red, "metafile_wmf");
    EXPECT_EQ(CountOf(rows, 0, 0, 100, 100), 40 * 40 - 79);  // no outline: one row and column short
    EXPECT_EQ(rows[10][10], '#');
    EXPECT_EQ(rows[9][10], '.');
    rows = DrawnRows(metafile, Rect(0, 0, 200, 100), 200, 100, Red);  // twice as wide
    EXPECT_EQ(rows[20][20], '#');
    EXPECT_EQ(rows[20][97], '#');
    EXPECT_EQ(rows[20][102], '.');
}

TEST(Metafile, AnEmfPlaysItsRecordsFittedToTheRectangle) {
    TMetafile metafile;
    LoadBytes(metafile, BlueEllipseEmf());
    std::vector<std::string> rows = DrawnRows(metafile, Rect(0, 0, 100, 100), 100, 100, Blue, "metafile_emf");
    EXPECT_EQ(rows[50][50], '#');
    EXPECT_EQ(rows[50][12], '#');
    EXPECT_EQ(rows[12][12], '.');
    EXPECT_EQ(rows[50][95], '.');
    rows = DrawnRows(metafile, Rect(50, 0, 100, 50), 100, 100, Blue);  // half size, moved
    EXPECT_EQ(rows[25][75], '#');
    EXPECT_EQ(rows[50][50], '.');
}

TEST(Metafile, WindowOriginAndExtentMapOntoTheRectangle) {
    // No placeable header: the window the records set is the picture.
    TWmfBytes wmf;
    wmf.Record(0x020B, {100, 100})     // window origin (100, 100)
        .Record(0x020C, {50, 50})      // window extent 50 x 50
        .Record(0x02FC, {0, 0, 0, 0})  // a black brush
        .Record(0x012D, {0})
        .Record(0x041B, {125, 125, 100, 100});
    TMetafile metafile;
    LoadBytes(metafile, wmf.File());
    EXPECT_EQ(metafile.Width(), 50);
    const std::vector<std::string> rows = DrawnRows(metafile, Rect(0, 0, 100, 100), 100, 100, 0x000000);
    EXPECT_EQ(rows[0][0], '#');  // the outline
    EXPECT_EQ(rows[49][49], '#');
    EXPECT_EQ(rows[51][51], '.');
}

// A placeable WMF of 100 x 100 pixels: a 2 x 2 bitmap stretched onto (50, 50)
// 40 x 40, a green triangle, a red line 3 wide, and "Hi" in bold Arial.
std::vector<Byte> ShapesWmf() {
    const TRect box{0, 0, 100, 100};
    // A 2 x 2 DIB of 24 bits, bottom row first: blue, white / red, green.
    TFileBytes dib;
    dib.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(16).I32(0).I32(0).U32(0).U32(0);
    dib.Bytes({255, 0, 0, 255, 255, 255, 0, 0}).Bytes({0, 0, 255, 0, 255, 0, 0, 0});
    std::vector<Byte> face{'A', 'r', 'i', 'a', 'l'};
    face.resize(32, 0);
    const std::vector<Byte> text{'H', 'i'};
    TWmfBytes wmf(&box);
    wmf.Record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 40, 40, 50, 50}, dib.data())  // SRCCOPY onto (50, 50) 40 x 40
        .Record(0x02FC, {0, 0xFF00, 0x0000, 0})                                      // a green brush
        .Record(0x012D, {0})
        .Record(0x0324, {3, 10, 10, 40, 10, 10, 40})  // a triangle
        .Record(0x02FA, {0, 3, 0, 0x00FF, 0x0000})    // a red pen 3 wide
        .Record(0x012D, {1})
        .Record(0x0214, {90, 5})                                // move to (5, 90)
        .Record(0x0213, {90, 45})                               // line to (45, 90)
        .Record(0x02FB, {-20, 0, 0, 0, 700, 0, 0, 0, 0}, face)  // Arial, 20 high, bold
        .Record(0x012D, {2})
        .Record(0x0102, {1})                  // transparent text
        .Record(0x0521, {2}, text, {55, 5});  // "Hi" at (5, 55)
    return wmf.File();
}

TEST(Metafile, AnEmfMapsThroughItsWindowViewportAndWorldTransform) {
    TFileBytes f;
    f.U32(1).U32(88).I32(0).I32(0).I32(99).I32(99).I32(0).I32(0).I32(2646).I32(2646);
    f.U32(0x464D4520).U32(0x10000).U32(0).U32(9).U16(1).U16(0).U32(0).U32(0).U32(0);
    f.I32(960).I32(960).I32(254).I32(254);
    f.U32(17).U32(12).U32(8);                           // anisotropic mapping
    f.U32(9).U32(16).I32(200).I32(200);                 // window extent 200 x 200
    f.U32(11).U32(16).I32(100).I32(100);                // onto a viewport of 100 x 100
    f.U32(37).U32(12).U32(0x80000004);                  // the black stock brush
    f.U32(37).U32(12).U32(0x80000008);                  // the null stock pen
    f.U32(43).U32(24).I32(0).I32(0).I32(100).I32(100);  // a quarter of the picture
    f.U32(35).U32(32).U32(0x3F800000).U32(0).U32(0).U32(0x3F800000).U32(0x42C80000).U32(0x42C80000);  // move by (100,
                                                                                                      // 100)
    f.U32(43).U32(24).I32(0).I32(0).I32(100).I32(100);  // the opposite quarter
    f.U32(14).U32(20).U32(0).U32(16).U32(20);
    f.Patch32(48, uint32_t(f.size()));
    TMetafile metafile;
    LoadBytes(metafile, f.data());
    const std::vector<std::string> rows = DrawnRows(metafile, Rect(0, 0, 100, 100), 100, 100, 0x000000);
    EXPECT_EQ(rows[10][10], '#');
    EXPECT_EQ(rows[48][48], '#');
    EXPECT_EQ(rows[51][51], '#');
    EXPECT_EQ(rows[75][75], '#');
    EXPECT_EQ(rows[25][75], '.');
    EXPECT_EQ(rows[75][25], '.');
}

TEST(Metafile, PolygonsLinesTextAndEmbeddedBitmapsPlay) {
    TMetafile metafile;
    LoadBytes(metafile, ShapesWmf());
    TTestSurface surface(100, 100, sfRGB, Grey);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(Rect(0, 0, 100, 100), &metafile);
    canvas.SetHandle(nullptr);
    SaveForViewing(surface.Bitmap(), "metafile_shapes");
    EXPECT_EQ(surface.Pixel(60, 60), Red);  // top-left quarter of the bitmap
    EXPECT_EQ(surface.Pixel(80, 60), 0x00FF00u);
    EXPECT_EQ(surface.Pixel(60, 80), Blue);
    EXPECT_EQ(surface.Pixel(80, 80), White);
    EXPECT_EQ(surface.Pixel(15, 15), 0x00FF00u);  // inside the triangle
    EXPECT_EQ(surface.Pixel(35, 35), Grey);       // beyond its diagonal
    EXPECT_EQ(surface.Pixel(25, 90), Red);        // the line
    EXPECT_EQ(surface.Pixel(25, 92), Grey);
    int ink = 0;  // the text, black
    for (int y = 55; y < 80; ++y)
        for (int x = 5; x < 45; ++x) ink += surface.Pixel(x, y) == 0x000000;
    EXPECT_GT(ink, 30);
    EXPECT_EQ(surface.Pixel(4, 60), Grey);
}

TEST(Metafile, EnhancedDecidesTheFormatWrittenAndTheTranslationDrawsTheSame) {
    for (const auto& file : {RedRectangleWmf(), BlueEllipseEmf(), ShapesWmf()}) {
        TMetafile original;
        LoadBytes(original, file);
        TMetafile converted;
        converted.Assign(&original);
        converted.SetEnhanced(!original.Enhanced());
        const std::vector<Byte> bytes = SavedBytes(converted);
        TMetafile back;
        LoadBytes(back, bytes);
        EXPECT_EQ(back.Enhanced(), !original.Enhanced());
        EXPECT_EQ(back.Width(), original.Width());
        EXPECT_EQ(back.Height(), original.Height());
        EXPECT_EQ(DrawnPixels(back), DrawnPixels(original));
        // And back again, through the other translation.
        back.SetEnhanced(original.Enhanced());
        TMetafile twice;
        LoadBytes(twice, SavedBytes(back));
        EXPECT_EQ(DrawnPixels(twice), DrawnPixels(original));
        converted.SetEnhanced(original.Enhanced());  // the original bytes again
        EXPECT_EQ(SavedBytes(converted), file);
    }
}

TEST(Metafile, TheClipboardCarriesTheFile) {
    TMetafile metafile;
    LoadBytes(metafile, BlueEllipseEmf());
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    metafile.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, CF_ENHMETAFILE);
    TMetafile pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    GlobalFree(data);
    EXPECT_EQ(SavedBytes(pasted), BlueEllipseEmf());
}

TEST(Metafile, DamagedFilesAreRefused) {
    std::vector<Byte> zeroRecord = RedRectangleWmf();
    zeroRecord[22 + 18] = 1;  // the first record claims one word
    zeroRecord[22 + 19] = 0;
    std::vector<Byte> longRecord = BlueEllipseEmf();
    longRecord[92] = 0xF0;  // the brush record runs past the end
    std::vector<Byte> noUnits = RedRectangleWmf();
    noUnits[14] = 0;
    for (const auto& file : {zeroRecord, longRecord, noUnits, std::vector<Byte>{1, 0, 9, 0}}) {
        TMetafile metafile;
        try {
            LoadBytes(metafile, file);
            ADD_FAILURE() << "a damaged file loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("Metafile is not valid"), std::string::npos) << e.what();
        }
    }
}

TEST(Metafile, EveryTruncationIsRefused) {
    EXPECT_EQ(CheckEveryPrefix<TMetafile>(RedRectangleWmf(), BlueEllipseEmf()), 0);
    EXPECT_EQ(CheckEveryPrefix<TMetafile>(BlueEllipseEmf(), RedRectangleWmf()), 0);
    EXPECT_EQ(CheckEveryPrefix<TMetafile>(ShapesWmf(), BlueEllipseEmf()), 0);
}

}  // namespace

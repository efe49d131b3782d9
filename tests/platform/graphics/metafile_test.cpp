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
    return WmfBytes(&box)
        .record(0x02FC, {0 /* solid */, 0x00FF, 0x0000, 0})  // a red brush (COLORREF 0x000000FF)
        .record(0x012D, {0})
        .record(0x02FA, {5 /* no outline */, 0, 0, 0, 0})
        .record(0x012D, {1})
        .record(0x041B, {50, 50, 10, 10})  // bottom, right, top, left
        .file();
}

// An EMF whose frame is 100 x 100 pixels at 96 per inch: a blue ellipse in (10, 10)-(90, 90).
std::vector<Byte> BlueEllipseEmf() {
    FileBytes f;
    f.u32(1).u32(88).i32(0).i32(0).i32(99).i32(99).i32(0).i32(0).i32(2646).i32(2646);
    f.u32(0x464D4520).u32(0x10000).u32(0).u32(6).u16(2).u16(0).u32(0).u32(0).u32(0);
    f.i32(960).i32(960).i32(254).i32(254);                   // the reference device: 96 per inch
    f.u32(39).u32(24).u32(1).u32(0).u32(0x00FF0000).u32(0);  // a blue brush, handle 1
    f.u32(37).u32(12).u32(1);                                // select it
    f.u32(37).u32(12).u32(0x80000008);                       // the stock null pen
    f.u32(42).u32(24).i32(10).i32(10).i32(90).i32(90);       // the ellipse
    f.u32(14).u32(20).u32(0).u32(16).u32(20);                // end of file
    f.patch32(48, uint32_t(f.size()));
    return f.data();
}

std::vector<std::string> DrawnRows(TMetafile& metafile, const TRect& rect, int width, int height, uint32_t colour,
                                   const char* picture = nullptr) {
    TestSurface surface(width, height, sfRGB, Grey);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(rect, &metafile);
    canvas.SetHandle(nullptr);
    if (picture) SaveForViewing(surface.Bitmap(), picture);
    return surface.Where(colour, 0, 0, width, height);
}

std::vector<uint32_t> DrawnPixels(TMetafile& metafile) {
    TestSurface surface(100, 100, sfRGB, Grey);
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
    LoadBytes(inches, WmfBytes(&twice, 1440).file());  // twips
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
    WmfBytes wmf;
    wmf.record(0x020B, {100, 100})     // window origin (100, 100)
        .record(0x020C, {50, 50})      // window extent 50 x 50
        .record(0x02FC, {0, 0, 0, 0})  // a black brush
        .record(0x012D, {0})
        .record(0x041B, {125, 125, 100, 100});
    TMetafile metafile;
    LoadBytes(metafile, wmf.file());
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
    FileBytes dib;
    dib.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(16).i32(0).i32(0).u32(0).u32(0);
    dib.bytes({255, 0, 0, 255, 255, 255, 0, 0}).bytes({0, 0, 255, 0, 255, 0, 0, 0});
    std::vector<Byte> face{'A', 'r', 'i', 'a', 'l'};
    face.resize(32, 0);
    const std::vector<Byte> text{'H', 'i'};
    WmfBytes wmf(&box);
    wmf.record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 40, 40, 50, 50}, dib.data())  // SRCCOPY onto (50, 50) 40 x 40
        .record(0x02FC, {0, 0xFF00, 0x0000, 0})                                      // a green brush
        .record(0x012D, {0})
        .record(0x0324, {3, 10, 10, 40, 10, 10, 40})  // a triangle
        .record(0x02FA, {0, 3, 0, 0x00FF, 0x0000})    // a red pen 3 wide
        .record(0x012D, {1})
        .record(0x0214, {90, 5})                                // move to (5, 90)
        .record(0x0213, {90, 45})                               // line to (45, 90)
        .record(0x02FB, {-20, 0, 0, 0, 700, 0, 0, 0, 0}, face)  // Arial, 20 high, bold
        .record(0x012D, {2})
        .record(0x0102, {1})                  // transparent text
        .record(0x0521, {2}, text, {55, 5});  // "Hi" at (5, 55)
    return wmf.file();
}

TEST(Metafile, AnEmfMapsThroughItsWindowViewportAndWorldTransform) {
    FileBytes f;
    f.u32(1).u32(88).i32(0).i32(0).i32(99).i32(99).i32(0).i32(0).i32(2646).i32(2646);
    f.u32(0x464D4520).u32(0x10000).u32(0).u32(9).u16(1).u16(0).u32(0).u32(0).u32(0);
    f.i32(960).i32(960).i32(254).i32(254);
    f.u32(17).u32(12).u32(8);                           // anisotropic mapping
    f.u32(9).u32(16).i32(200).i32(200);                 // window extent 200 x 200
    f.u32(11).u32(16).i32(100).i32(100);                // onto a viewport of 100 x 100
    f.u32(37).u32(12).u32(0x80000004);                  // the black stock brush
    f.u32(37).u32(12).u32(0x80000008);                  // the null stock pen
    f.u32(43).u32(24).i32(0).i32(0).i32(100).i32(100);  // a quarter of the picture
    f.u32(35).u32(32).u32(0x3F800000).u32(0).u32(0).u32(0x3F800000).u32(0x42C80000).u32(0x42C80000);  // move by (100,
                                                                                                      // 100)
    f.u32(43).u32(24).i32(0).i32(0).i32(100).i32(100);  // the opposite quarter
    f.u32(14).u32(20).u32(0).u32(16).u32(20);
    f.patch32(48, uint32_t(f.size()));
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
    TestSurface surface(100, 100, sfRGB, Grey);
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

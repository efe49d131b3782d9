// A bitmap surface standing in for the page of a PDF document: what is drawn
// on it stays on it, pixel for pixel, while the document's page gets it too.
#include "platform/graphics/pdf_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/surface_scope.h"
#include "platform/graphics/text_output.h"
#include "tests/platform/graphics/surface_fixture.h"

namespace fs = std::filesystem;

namespace {

class PdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Something of every kind the page gets differently: fills, text, a
    // hatch, wide and thin lines, a mix with the destination, single pixels.
    static void DrawSampler(HDC dc) {
        TBrushHandle blue(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc, TRect{10, 10, 120, 60}, blue.Get());
        TRect box{20, 70, 300, 110};
        SetTextColor(dc, RGB(128, 0, 0));
        DrawText(dc, "Sampler text", box, DT_SINGLELINE);
        TBrushHandle hatch(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
        FillRect(dc, TRect{130, 10, 200, 60}, hatch.Get());
        TPenHandle wide(CreatePen(PS_SOLID, 5, RGB(200, 100, 0)));
        // The old pen goes back in before the wide one's handle ends, and the line and ellipse
        // below are drawn with it.
        const HGDIOBJ oldPen = SelectObject(dc, wide.Get());
        const TPoint zigzag[] = {{10, 130}, {80, 190}, {150, 130}, {220, 190}};
        Polyline(dc, zigzag, 4);
        SelectObject(dc, oldPen);
        MoveToEx(dc, 240, 120, nullptr);
        LineTo(dc, 300, 190);
        Ellipse(dc, 210, 10, 290, 60);
        // Inverts x 60 to 260, y 30 to 90, across the fill, the text, the hatch and the ellipse.
        // The result depends on what is already there, so anything drawn late or lost before it
        // shows up in the comparison.
        PatBlt(dc, 60, 30, 200, 60, DSTINVERT);
        for (int x = 0; x < 40; x += 3) SetPixel(dc, 250 + x, 195, RGB(255, 0, 255));
    }

    // Only fills and text on their backgrounds: what a blank page holds
    // back until it is read.
    static void DrawLetterLines(HDC dc) {
        TBrushHandle blue(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc, TRect{10, 10, 120, 60}, blue.Get());
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 0));
        SetTextColor(dc, RGB(0, 96, 0));
        // The opaque line covers part of the blue fill and the next one crosses it, so the pixels
        // come out right only if the held-back drawing is replayed in order.
        TextOut(dc, 20, 40, "Letter line over the fill");
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 30, 50, "A line across it");
    }

    // Rows are compared one at a time over their visible pixels, 4 bytes each, because the two
    // surfaces may have different strides. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    static void ExpectSamePixels(HBITMAP expected, HBITMAP actual, const char* what) {
        const TSurfacePixels a = GetSurfacePixels(expected);
        const TSurfacePixels b = GetSurfacePixels(actual);
        ASSERT_EQ(a.Height, b.Height) << what;
        for (int y = 0; y < a.Height; ++y)
            ASSERT_EQ(std::memcmp(a.Bits + y * a.Stride, b.Bits + y * b.Stride, size_t(a.Width) * 4), 0)
                << what << ", row " << y;
    }

    // The process id keeps test runs going on at the same time out of each other's folder, which
    // TearDown deletes whole.
    fs::path folder = fs::temp_directory_path() / ("qz_pdf_document_" + std::to_string(getpid()));
};

}  // namespace

TEST_F(PdfDocumentTest, APageSurfaceHoldsThePixelsAPlainSurfaceDoes) {
    TTestSurface plain(320, 200);
    TTestSurface page(320, 200);
    // The page size is the surface size times the same scale that DrawThrough gets: 76.8 by 48 for
    // 320 x 200 pixels.
    TPdfDocument document((folder / "sampler.pdf").string(), 320 * 0.24, 200 * 0.24);
    ASSERT_TRUE(document.Ok());
    // The surface has to be tied to the document before anything is drawn, or the page would miss
    // it.
    ASSERT_TRUE(document.DrawThrough(page.Bitmap(), 0.24));
    DrawSampler(plain.DC());
    DrawSampler(page.DC());
    const TSurfacePixels a = GetSurfacePixels(plain.Bitmap());
    const TSurfacePixels b = GetSurfacePixels(page.Bitmap());
    for (int y = 0; y < a.Height; ++y)
        ASSERT_EQ(std::memcmp(a.Bits + y * a.Stride, b.Bits + y * b.Stride, size_t(a.Width) * 4), 0) << "row " << y;
    EXPECT_TRUE(document.Finish());
    EXPECT_GT(fs::file_size(folder / "sampler.pdf"), 0u);
}

TEST_F(PdfDocumentTest, ABlankPageReadLateHoldsThePixelsOfAWhiteSurfaceDrawnAlike) {
    struct TCase {
        const char* What;
        void (*Draw)(HDC);
    };
    const TCase cases[] = {{"fills and text", DrawLetterLines}, {"every kind of drawing", DrawSampler}};
    for (const TCase& c : cases) {
        TTestSurface plain(320, 200);
        TBitmapHandle page(CreatePageSurface(320, 200));
        ASSERT_NE(page.Get(), nullptr);
        TPdfDocument document((folder / "late.pdf").string(), 320 * 0.24, 200 * 0.24);
        ASSERT_TRUE(document.DrawThrough(page.Get(), 0.24));
        TSurfaceDC pageDC(page.Get());
        // Both surfaces get the same calls, and the page's pixels are first read in the comparison
        // after them, so held-back drawing has to be carried out by that read.
        c.Draw(plain.DC());
        c.Draw(pageDC.DC());
        ExpectSamePixels(plain.Bitmap(), page.Get(), c.What);
        // Drawn on after it was read, and cleared with drawing held back.
        DrawLetterLines(plain.DC());
        DrawLetterLines(pageDC.DC());
        ExpectSamePixels(plain.Bitmap(), page.Get(), c.What);
        // This goes to the page alone and is then cleared, so none of it may show later. It leaves
        // a different text colour and pen position in the page's context, which does no harm
        // because both drawing functions set what they use of these.
        DrawSampler(pageDC.DC());
        ClearPageSurface(page.Get());
        // White is what a cleared page holds, so the plain surface starts the last round equal.
        plain.Fill(0xFFFFFF);
        c.Draw(plain.DC());
        c.Draw(pageDC.DC());
        ExpectSamePixels(plain.Bitmap(), page.Get(), c.What);
        EXPECT_TRUE(document.Finish());
    }
}

TEST_F(PdfDocumentTest, OnlyABitmapStandsForAPageAndItOutlivesTheDocument) {
    TTestSurface page(100, 100);
    {
        TPdfDocument document((folder / "short.pdf").string(), 24, 24);
        TBrushHandle brush(CreateSolidBrush(RGB(1, 2, 3)));
        // A brush handle passed off as a bitmap must be refused, and the refusal must leave the
        // document able to take the real surface next.
        EXPECT_FALSE(document.DrawThrough(reinterpret_cast<HBITMAP>(brush.Get()), 0.24));
        EXPECT_TRUE(document.DrawThrough(page.Bitmap(), 0.24));
        EXPECT_TRUE(document.NextPage());
    }
    // The document is gone: drawing reaches the surface alone.
    DrawSampler(page.DC());
    // The point (15, 15) lies in the blue fill and outside the inverted area, which begins at x 60
    // and y 30, so it stays plain blue.
    EXPECT_EQ(page.Pixel(15, 15), 0x0000FFu);
}

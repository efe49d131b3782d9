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
        const HGDIOBJ oldPen = SelectObject(dc, wide.Get());
        const TPoint zigzag[] = {{10, 130}, {80, 190}, {150, 130}, {220, 190}};
        Polyline(dc, zigzag, 4);
        SelectObject(dc, oldPen);
        MoveToEx(dc, 240, 120, nullptr);
        LineTo(dc, 300, 190);
        Ellipse(dc, 210, 10, 290, 60);
        PatBlt(dc, 60, 30, 200, 60, DSTINVERT);
        for (int x = 0; x < 40; x += 3) SetPixel(dc, 250 + x, 195, RGB(255, 0, 255));
    }

    fs::path folder = fs::temp_directory_path() / ("qz_pdf_document_" + std::to_string(getpid()));
};

}  // namespace

TEST_F(PdfDocumentTest, APageSurfaceHoldsThePixelsAPlainSurfaceDoes) {
    TTestSurface plain(320, 200);
    TTestSurface page(320, 200);
    TPdfDocument document((folder / "sampler.pdf").string(), 320 * 0.24, 200 * 0.24);
    ASSERT_TRUE(document.Ok());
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

TEST_F(PdfDocumentTest, OnlyABitmapStandsForAPageAndItOutlivesTheDocument) {
    TTestSurface page(100, 100);
    {
        TPdfDocument document((folder / "short.pdf").string(), 24, 24);
        TBrushHandle brush(CreateSolidBrush(RGB(1, 2, 3)));
        EXPECT_FALSE(document.DrawThrough(reinterpret_cast<HBITMAP>(brush.Get()), 0.24));
        EXPECT_TRUE(document.DrawThrough(page.Bitmap(), 0.24));
        EXPECT_TRUE(document.NextPage());
    }
    // The document is gone: drawing reaches the surface alone.
    DrawSampler(page.DC());
    EXPECT_EQ(page.Pixel(15, 15), 0x0000FFu);
}

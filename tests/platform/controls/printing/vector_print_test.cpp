// What a printed PDF holds: text a reader can select, shapes where they were
// drawn, and the pictures and mixes that only pixels can say.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/controls/printing/printer.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface_scope.h"
#include "support/print_server.h"
#include "support/scoped_folder.h"
#include "tests/platform/controls/printing/pdf_pages.h"
#include "tests/platform/controls/printing/pdf_render.h"

namespace {

// A page of 2480 x 3508 device pixels rendered at 60 dpi: a rendered pixel
// is 5 x 5 device pixels.
constexpr int RenderDpi = 60;
constexpr int DevicePerRendered = TPrinter::PrinterResolution / RenderDpi;

// Red is in the high byte, as in TPdfPicture. A COLORREF such as clRed has it in the low byte, so
// the two kinds cannot be compared directly.
constexpr uint32_t RgbWhite = 0xFFFFFF;
constexpr uint32_t RgbBlack = 0x000000;
constexpr uint32_t RgbBlue = 0x0000FF;
constexpr uint32_t RgbRed = 0xFF0000;
constexpr uint32_t RgbGreen = 0x00FF00;
constexpr uint32_t RgbYellow = 0xFFFF00;

// Compares red, green and blue separately and ignores the top byte. Each may differ by up to 40,
// which leaves room for smoothing by the renderer: 0xE01010 is near red (31, 16, 16 off), but
// 0xD0D0D0 is not near white (47 off).
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
    return true;
}

// A device point of the page and the colour the rendered page shows there.
struct TCase {
    const char* What;
    int X;
    int Y;
    uint32_t Color;
};

class VectorPrintTest : public ::testing::Test {
protected:
    // The skip returns from SetUp and keeps the test body from running, so no test prints without
    // a file name.
    void SetUp() override {
        if (!PdfToolsInstalled()) GTEST_SKIP() << "pdftotext or pdftoppm (poppler-utils) is not installed";
        printer.SetFileName(File().string());
    }

    std::filesystem::path File() const { return folder.Path() / "printed.pdf"; }

    // The width check comes first because At does not check its bounds and a failed rendering has
    // no pixels. Points must therefore lie on the page. A wrong colour does not stop the remaining
    // cases.
    void ExpectColors(const TPdfPicture& page, std::initializer_list<TCase> cases) {
        ASSERT_GT(page.Width, 0) << "the page could not be rendered";
        for (const TCase& c : cases) {
            // Integer division picks the rendered pixel that covers the point: 1200, 1000 becomes
            // 240, 200.
            const uint32_t shown = page.At(c.X / DevicePerRendered, c.Y / DevicePerRendered);
            EXPECT_TRUE(Near(shown, c.Color)) << c.What << ": 0x" << std::hex << shown << " for 0x" << c.Color;
        }
    }

    // Comes before the printer, so that the printer is destroyed first and the folder its file
    // lies in goes last.
    TScopedFolder folder;
    TNoPrintServer noServer;
    TPrinter printer;
};

}  // namespace

// The text tool shows which page each string belongs to, and the rendering shows that the glyphs
// are really painted there.
TEST_F(VectorPrintTest, TextIsTextOnItsOwnPageAndNoPageIsAPicture) {
    printer.BeginDoc();
    TCanvas* canvas = printer.Canvas();
    canvas->Font()->SetHeight(-100);
    canvas->TextOut(300, 300, "Quarterly figures");
    printer.NewPage();  // left blank
    printer.NewPage();
    canvas->TextOut(300, 3000, "Closing remarks");
    printer.EndDoc();

    const std::string pdf = ReadPdfFile(File());
    EXPECT_EQ(PdfPageCount(pdf), 3);
    const std::string first = PdfPageText(File(), 1);
    EXPECT_NE(first.find("Quarterly figures"), std::string::npos) << first;
    EXPECT_EQ(first.find("Closing"), std::string::npos) << first;
    // A blank page may still give white space, such as the form feed pdftotext puts after a page.
    EXPECT_EQ(PdfPageText(File(), 2).find_first_not_of(" \n\f"), std::string::npos);
    EXPECT_NE(PdfPageText(File(), 3).find("Closing remarks"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    // The glyphs land where they were drawn, not only in the text layer.
    const TPdfPicture last = RenderPdfPage(File(), 3, RenderDpi);
    ASSERT_GT(last.Width, 0);
    // The box is 140 x 20 rendered pixels, one line of text high. More than 20 dark ones among its
    // 2800 prove ink without depending on the font's exact shapes.
    int inked = 0;
    for (int y = 3000 / DevicePerRendered; y < 3100 / DevicePerRendered; ++y)
        for (int x = 300 / DevicePerRendered; x < 1000 / DevicePerRendered; ++x)
            inked += !Near(last.At(x, y), RgbWhite);
    EXPECT_GT(inked, 20);
    // Page 1 has its text starting here, so ink on page 3 would mean that content was carried
    // over.
    EXPECT_TRUE(Near(last.At(300 / DevicePerRendered, 300 / DevicePerRendered), RgbWhite));
}

TEST_F(VectorPrintTest, LinesAndFillsLandWhereTheyWereDrawn) {
    printer.BeginDoc();
    TCanvas* canvas = printer.Canvas();
    canvas->Pen()->SetWidth(20);
    canvas->MoveTo(250, 1000);
    canvas->LineTo(2250, 1000);
    canvas->Pen()->SetWidth(15);
    canvas->MoveTo(300, 2700);
    // Falls 600 over 1800, so at x 1200 it passes y 2700 + 300 = 3000. The cases check that point
    // and 80 above and below it, well clear of a pen 15 wide.
    canvas->LineTo(2100, 3300);
    // Back to a thin pen, as the shapes are outlined with it too.
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetColor(clLime);
    const TPoint triangle[] = {{300, 200}, {900, 200}, {600, 700}};
    canvas->Polygon(triangle);
    canvas->Brush()->SetColor(clBlue);
    canvas->Rectangle(500, 1500, 1500, 2500);
    // The ellipse gets no outline. Its centre is 2000, 1800 and its radius 300; the corner point
    // 1720, 1520 is about 396 away, so it is white only if a real ellipse was filled and not its
    // box.
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetColor(clRed);
    canvas->Ellipse(1700, 1500, 2300, 2100);
    printer.EndDoc();

    EXPECT_EQ(ReadPdfFile(File()).find("/Subtype /Image"), std::string::npos);
    ExpectColors(RenderPdfPage(File(), 1, RenderDpi), {
                                                          {"on the line", 1200, 1000, RgbBlack},
                                                          {"above the line", 1200, 960, RgbWhite},
                                                          {"past its end", 2300, 1000, RgbWhite},
                                                          {"in the rectangle", 1000, 2000, RgbBlue},
                                                          {"left of it", 450, 2000, RgbWhite},
                                                          {"in the ellipse", 2000, 1800, RgbRed},
                                                          {"off the ellipse's corner", 1720, 1520, RgbWhite},
                                                          {"on the slanting line", 1200, 3000, RgbBlack},
                                                          {"above it", 1200, 2920, RgbWhite},
                                                          {"below it", 1200, 3080, RgbWhite},
                                                          {"in the triangle", 600, 400, RgbGreen},
                                                          {"beside its tip", 800, 650, RgbWhite},
                                                      });
}

TEST_F(VectorPrintTest, BitmapsAndMixesWithThePageAppear) {
    printer.BeginDoc();
    HDC page = printer.Handle();
    // RgbGreen on the left, yellow on the right, stretched from 4 x 2 pixels.
    TBitmapHandle picture(CreateBitmapSurface(4, 2, sfRGB));
    const TSurfacePixels pixels = GetSurfacePixels(picture.Get());
    for (int y = 0; y < 2; ++y) {
        // The row offset is added before the cast, so it counts in units of Bits and not in 32-bit
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(pixels.Bits + y * pixels.Stride);
        for (int x = 0; x < 4; ++x) row[x] = x < 2 ? RgbGreen : RgbYellow;
    }
    {
        TSurfaceDC source(picture.Get());
        // Each source pixel becomes 400 x 400 device pixels, so green meets yellow at x 1200. The
        // points checked, 700 and 1700, stay far from that seam, where stretching could blend the
        // colours.
        StretchBlt(page, 400, 400, 1600, 800, source.DC(), 0, 0, 4, 2, SRCCOPY);
    }
    // Inverting across a black box's right edge: white over the box, black past it.
    printer.Canvas()->Brush()->SetColor(clBlack);
    printer.Canvas()->FillRect(TRect{400, 2000, 1400, 2500});
    // Covers x 900 to 1900 while the box ends at 1400. The result depends on what is already on
    // the page, so it must follow FillRect: 900 to 1400 turns white and 1400 to 1900 turns black.
    PatBlt(page, 900, 2000, 1000, 500, DSTINVERT);
    printer.EndDoc();

    ExpectColors(RenderPdfPage(File(), 1, RenderDpi), {
                                                          {"the picture's left half", 700, 800, RgbGreen},
                                                          {"its right half", 1700, 800, RgbYellow},
                                                          {"beside it", 2200, 800, RgbWhite},
                                                          {"the box left as it was", 600, 2250, RgbBlack},
                                                          {"the box inverted", 1150, 2250, RgbWhite},
                                                          {"the page inverted", 1700, 2250, RgbBlack},
                                                          {"below them", 1150, 2700, RgbWhite},
                                                      });
}

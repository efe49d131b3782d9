/*
 * Prints short documents through a printer that writes to a PDF file and checks the pages, the
 * page figures, the refused calls and the recovery after a failure. The tests share a fixture that
 * gives each of them a fresh printer and an empty folder. A printed document runs from BeginDoc
 * through drawing and NewPage to EndDoc or Abort, and the file is looked at only after that.
 * Orientation is changed while no document is open, since the printer refuses it during one.
 */
#include "platform/controls/printing/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/graphics/dc.h"
#include "platform/graphics/png_snapshot.h"
#include "support/print_server.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/printing/pdf_pages.h"

namespace fs = std::filesystem;

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("qz_printer_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    // The figures below are those of the PDF file printer, the only one
    // where no CUPS server runs.
    TNoPrintServer noServer;
    // Declared after noServer, so it is constructed when that object already exists and destroyed
    // before it.
    TPrinter printer;
};

}  // namespace

TEST_F(PrinterTest, TwoPagesWithTextAndARectangleMakeATwoPagePdf) {
    const fs::path file = folder / "out.pdf";
    printer.SetFileName(file.string());
    printer.SetTitle("Report");
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    TCanvas* canvas = printer.Canvas();
    canvas->Font()->SetHeight(-100);
    canvas->TextOut(300, 300, "First page");
    canvas->Brush()->SetColor(clRed);
    canvas->Rectangle(300, 600, 1500, 1200);
    // What is drawn can be read back while printing: 900, 900 is the middle of the rectangle.
    EXPECT_EQ(canvas->Pixels(900, 900), clRed);
    SaveDCAsPng(printer.Handle(), TestOutputFile("printer_first_page.png"));
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    EXPECT_EQ(canvas->Pixels(900, 900), clWhite);  // a fresh sheet
    canvas->TextOut(300, 300, "Second page");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(printer.Aborted());

    const std::string pdf = ReadPdfFile(file);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    // A4 in points.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.2"), std::string::npos);
}

TEST_F(PrinterTest, TheDeviceContextAnswersThePagesFigures) {
    HDC dc = printer.Handle();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), TPrinter::PrinterResolution);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), TPrinter::PrinterResolution);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);  // 210 mm at 300 dpi
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PageWidth(), 3508);
    EXPECT_EQ(printer.PageHeight(), 2480);
    // The handle is asked for again after the turn, so nothing here rests on the dc fetched for
    // the upright page.
    EXPECT_EQ(GetDeviceCaps(printer.Handle(), HORZRES), 3508);
    EXPECT_EQ(GetDeviceCaps(printer.Handle(), VERTSIZE), 210);
    // The screen keeps its own.
    HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    DeleteDC(screen);
    EXPECT_GT(printer.Fonts()->Count(), 0);
}

TEST_F(PrinterTest, AnUnwritablePathRaisesAndLeavesThePrinterIdle) {
    printer.SetFileName((folder / "no such folder" / "out.pdf").string());
    // The message matters as well as the type, hence a catch in place of EXPECT_THROW. FAIL
    // returns from the test instead of throwing, so the catch cannot swallow it.
    try {
        printer.BeginDoc();
        FAIL() << "BeginDoc wrote nowhere without complaint";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.Message()).find("no such folder"), std::string::npos);
    }
    EXPECT_FALSE(printer.Printing());
    printer.SetFileName((folder / "ok.pdf").string());
    printer.BeginDoc();  // the printer is usable again
    printer.EndDoc();
    // A document closed with nothing drawn still has its one page.
    EXPECT_EQ(PdfPageCount(ReadPdfFile(folder / "ok.pdf")), 1);
}

TEST_F(PrinterTest, AbortLeavesNoFileAndStateErrorsAreRaised) {
    const fs::path file = folder / "dropped.pdf";
    printer.SetFileName(file.string());
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(fs::exists(file));
    // The only printer has index 0, so 1 is just past the end.
    EXPECT_THROW(printer.SetPrinterIndex(1), EPrinter);
    EXPECT_EQ(printer.Printers()->Count(), 1);
}

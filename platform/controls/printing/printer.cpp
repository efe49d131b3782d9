#include "platform/controls/printing/printer.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/font_enum.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/pdf_document.h"

namespace {

// A4: 210 mm x 297 mm.
constexpr double PaperWidthInches = 210 / 25.4;
constexpr double PaperHeightInches = 297 / 25.4;
constexpr double PointsPerInch = 72;

std::unique_ptr<TPrinter>& ThePrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

}  // namespace

TPrinter::TPrinter()
    : FPrinters(std::make_unique<TStringList>()),
      FFonts(std::make_unique<TStringList>()),
      FCanvas(std::make_unique<TCanvas>()) {
    FPrinters->Add("PDF file");
    ReplaceDC(nullptr);
}

TPrinter::~TPrinter() {
    if (FPrinting) Abort();
    FCanvas->SetHandle(nullptr);
    DeleteDC(FDC);
}

void TPrinter::SetPrinterIndex(int value) {
    if (value < -1 || value >= FPrinters->Count()) throw EPrinter("Printer selected is not valid");
}

void TPrinter::SetFileName(const String& value) {
    CheckPrinting(false);
    FFileName = value;
}

void TPrinter::SetCopies(int value) {
    CheckPrinting(false);
    FCopies = value < 1 ? 1 : value;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
    CheckPrinting(false);
    if (value == FOrientation) return;
    FOrientation = value;
    ReplaceDC(nullptr);
}

int TPrinter::PageWidth() const {
    const double inches = FOrientation == poPortrait ? PaperWidthInches : PaperHeightInches;
    return static_cast<int>(inches * PrinterResolution + 0.5);
}

int TPrinter::PageHeight() const {
    const double inches = FOrientation == poPortrait ? PaperHeightInches : PaperWidthInches;
    return static_cast<int>(inches * PrinterResolution + 0.5);
}

String TPrinter::OutputFileName() const {
    if (!FFileName.empty()) return FFileName;
    String name = FTitle.empty() ? String("Document") : FTitle;
    // A title is no path: its separators must not send the file elsewhere.
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ".pdf";
}

void TPrinter::CheckPrinting(bool printing) const {
    if (FPrinting == printing) return;
    throw EPrinter(printing ? "Printer is not currently printing" : "Printing in progress");
}

void TPrinter::ReplaceDC(HBITMAP page) {
    HDC dc = CreatePageDC(page, TPageCaps{PrinterResolution, PageWidth(), PageHeight()});
    if (!dc) throw EPrinter("Cannot make the printer's device context");
    FCanvas->SetHandle(dc);
    if (FDC) DeleteDC(FDC);
    FDC = dc;
}

void TPrinter::ClearPage() {
    const TSurfacePixels pixels = GetSurfacePixels(FPage);
    for (int y = 0; y < pixels.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels.Bits + static_cast<size_t>(y) * pixels.Stride);
        std::fill(row, row + pixels.Width, 0x00FFFFFFu);
    }
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    const double scale = PointsPerInch / PrinterResolution;
    auto document = std::make_unique<TPdfDocument>(OutputFileName(), PageWidth() * scale, PageHeight() * scale);
    if (!document->Ok()) throw EPrinter("Cannot write the printed document to \"" + document->FileName() + "\"");
    if (!FTitle.empty()) document->SetTitle(FTitle);
    HBITMAP page = CreateBitmapSurface(PageWidth(), PageHeight(), sfRGB);
    if (!page) throw EPrinter("Not enough memory for a printed page");
    FPage = page;
    ClearPage();
    try {
        ReplaceDC(FPage);
    } catch (...) {
        DeleteObject(FPage);
        FPage = nullptr;
        throw;
    }
    FDocument = std::move(document);
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}

void TPrinter::EmitPage() {
    if (!FDocument->AddPage(FPage, PointsPerInch / PrinterResolution))
        throw EPrinter("Cannot write the printed document to \"" + FDocument->FileName() + "\"");
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    EmitPage();
    ClearPage();
    ++FPageNumber;
}

// Leaves the printer idle whatever happens to the document.
void TPrinter::CloseDocument() {
    FPrinting = false;
    FPageNumber = 0;
    ReplaceDC(nullptr);
    DeleteObject(FPage);
    FPage = nullptr;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    bool written = false;
    try {
        EmitPage();
        written = FDocument->Finish();
    } catch (...) {}
    const String fileName = FDocument->FileName();
    FDocument.reset();
    CloseDocument();
    if (!written) {
        // A half-written file must not pass for the document.
        std::remove(fileName.c_str());
        throw EPrinter("Cannot write the printed document to \"" + fileName + "\"");
    }
}

void TPrinter::Abort() {
    CheckPrinting(true);
    const String fileName = FDocument->FileName();
    FDocument->Finish();
    FDocument.reset();
    std::remove(fileName.c_str());
    CloseDocument();
    FAborted = true;
}

TStrings* TPrinter::Fonts() {
    FFonts->Clear();
    FFonts->SetSorted(true);
    FFonts->SetDuplicates(dupIgnore);
    EnumFontFamilies(FDC, nullptr, [this](const LOGFONT& font, const TEXTMETRIC&, unsigned) {
        FFonts->Add(font.lfFaceName);
        return 1;
    });
    return FFonts.get();
}

TPrinter* Printer() {
    std::unique_ptr<TPrinter>& printer = ThePrinter();
    if (!printer) printer = std::make_unique<TPrinter>();
    return printer.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    std::swap(ThePrinter(), printer);
    return printer;
}

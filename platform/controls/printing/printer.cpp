/*
 * Runs a print job from chosen printer to finished PDF. BeginDoc opens the document and a page
 * surface, drawing on FCanvas goes through that surface, NewPage moves on, and EndDoc closes the
 * file and submits it when JobQueue names a queue. Between documents the canvas keeps a device
 * context without a page, rebuilt when the paper or orientation changes. CheckPrinting guards the
 * order of calls: the printer, file name, copies and orientation cannot change while a document is
 * open.
 */
#include "platform/controls/printing/printer.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/font_enum.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/pdf_document.h"
#include "platform/rtl/scope_exit.h"

namespace {

constexpr double MmPerInch = 25.4;
// The paper of the PDF file printer, and of a printer that names none: A4.
constexpr double DefaultPaperWidthMm = 210;
constexpr double DefaultPaperHeightMm = 297;
constexpr const char* DefaultPaperName = "A4";
constexpr double PointsPerInch = 72;

// A file of its own for a document on its way to a printer; the name it was
// made with.
String NewSpoolFile() {
    String pattern = (std::filesystem::temp_directory_path() / "qz-print-XXXXXX.pdf").string();
    // The 4 is the length of ".pdf", which mkstemps needs to find the X's before it. It writes the
    // chosen name back into pattern and creates the file, so no other program can take the name.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) throw EPrinter("Cannot make a file for the printed document in \"" + pattern + "\"");
    close(fd);
    return pattern;
}

// Printer and SetPrinter share this one slot, which stays empty until either fills it.
std::unique_ptr<TPrinter>& ThePrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

}  // namespace

TPrinter::TPrinter()
    : FQueues(ReadPrintQueues()),
      FPrinters(std::make_unique<TStringList>()),
      FFonts(std::make_unique<TStringList>()),
      FCanvas(std::make_unique<TCanvas>()) {
    for (const TPrintQueue& queue : FQueues) FPrinters->Add(queue.Name);
    FPrinters->Add(FilePrinterName);
    // FPrinterIndex is still -1 here, so this call always gets past the early return and makes the
    // first device context.
    SetPrinterIndex(-1);
}

TPrinter::~TPrinter() {
    if (FPrinting) Abort();
    // The canvas lets go of the context before it is deleted.
    FCanvas->SetHandle(nullptr);
    DeleteDC(FDC);
}

int TPrinter::DefaultIndex() const {
    const auto found = std::find_if(FQueues.begin(), FQueues.end(), [](const TPrintQueue& q) { return q.Default; });
    return static_cast<int>(found - FQueues.begin());  // past the queues: the PDF file printer
}

void TPrinter::SetPrinterIndex(int value) {
    if (value < -1 || value >= FPrinters->Count()) throw EPrinter("Printer selected is not valid");
    CheckPrinting(false);
    if (value == -1) value = DefaultIndex();
    // Choosing the printer again keeps the orientation the user set for it.
    if (value == FPrinterIndex) return;
    FPrinterIndex = value;
    // An index just past the queues means the PDF file printer. With two queues, index 2 gives a
    // null queue and so A4 upright.
    const TPrintQueue* queue = value < static_cast<int>(FQueues.size()) ? &FQueues[value] : nullptr;
    const bool known = queue && queue->PaperWidthMm > 0 && queue->PaperHeightMm > 0;
    FPaperWidthInches = (known ? queue->PaperWidthMm : DefaultPaperWidthMm) / MmPerInch;
    FPaperHeightInches = (known ? queue->PaperHeightMm : DefaultPaperHeightMm) / MmPerInch;
    FOrientation = queue && queue->Landscape ? poLandscape : poPortrait;
    ReplaceDC(nullptr);
}

String TPrinter::PaperName(int index) const {
    // Here -1 is simply out of range and gives "A4"; it does not mean the default printer as it
    // does in SetPrinterIndex.
    const TPrintQueue* queue = index >= 0 && index < static_cast<int>(FQueues.size()) ? &FQueues[index] : nullptr;
    return queue && !queue->PaperName.empty() ? queue->PaperName : String(DefaultPaperName);
}

// The setters refuse changes while printing, so BeginDoc and EndDoc get the same answer for one
// document.
const TPrintQueue* TPrinter::JobQueue() const {
    if (!FFileName.empty() || FPrinterIndex >= static_cast<int>(FQueues.size())) return nullptr;
    return &FQueues[FPrinterIndex];
}

void TPrinter::SetFileName(const String& value) {
    CheckPrinting(false);
    FFileName = value;
}

void TPrinter::SetCopies(int value) {
    CheckPrinting(false);
    FCopies = value < 1 ? 1 : value;
}

void TPrinter::SetCollate(bool value) {
    CheckPrinting(false);
    FCollate = value;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
    CheckPrinting(false);
    if (value == FOrientation) return;
    FOrientation = value;
    ReplaceDC(nullptr);
}

int TPrinter::PageWidth() const {
    const double inches = FOrientation == poPortrait ? FPaperWidthInches : FPaperHeightInches;
    // Adding 0.5 rounds to the nearest pixel: upright A4 is 210 / 25.4 * 300 = 2480.3, so 2480
    // wide, and 3508 high.
    return static_cast<int>(inches * PrinterResolution + 0.5);
}

int TPrinter::PageHeight() const {
    const double inches = FOrientation == poPortrait ? FPaperHeightInches : FPaperWidthInches;
    return static_cast<int>(inches * PrinterResolution + 0.5);
}

String TPrinter::DocumentName() const { return FTitle.empty() ? String("Document") : FTitle; }

String TPrinter::OutputFileName() const {
    if (!FFileName.empty()) return FFileName;
    String name = DocumentName();
    // A title is no path: its separators must not send the file elsewhere.
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ".pdf";
}

// The argument is the state the caller needs: false for settings and BeginDoc, true for NewPage,
// EndDoc and Abort.
void TPrinter::CheckPrinting(bool printing) const {
    if (FPrinting == printing) return;
    throw EPrinter(printing ? "Printer is not currently printing" : "Printing in progress");
}

// The new context is made first, so a failure leaves the old one in use. The canvas then moves
// over before the old one is deleted. A value taken from Handle() is therefore stale after this
// call.
void TPrinter::ReplaceDC(HBITMAP page) {
    HDC dc = CreatePageDC(page, TPageCaps{PrinterResolution, PageWidth(), PageHeight()});
    if (!dc) throw EPrinter("Cannot make the printer's device context");
    FCanvas->SetHandle(dc);
    if (FDC) DeleteDC(FDC);
    FDC = dc;
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    // Points per pixel, 72 / 300 = 0.24, which makes an A4 page of 2480 x 3508 pixels 595.2 x
    // 841.92 points.
    const double scale = PointsPerInch / PrinterResolution;
    const bool spooled = JobQueue() != nullptr;
    const String fileName = spooled ? NewSpoolFile() : OutputFileName();
    // Declared before the document, so on an exception the document is destroyed first and its
    // spool file removed after. A file the user named is left alone.
    TScopeFail removeSpoolFile([&] {
        if (spooled) std::remove(fileName.c_str());
    });
    auto document = std::make_unique<TPdfDocument>(fileName, PageWidth() * scale, PageHeight() * scale);
    if (!document->Ok()) throw EPrinter("Cannot write the printed document to \"" + document->FileName() + "\"");
    if (!FTitle.empty()) document->SetTitle(FTitle);
    HBITMAP page = CreatePageSurface(PageWidth(), PageHeight());
    if (!page) throw EPrinter("Not enough memory for a printed page");
    FPage = page;
    {
        const TScopeFail dropPage([this] {
            DeleteObject(FPage);
            FPage = nullptr;
        });
        document->DrawThrough(FPage, scale);
        ReplaceDC(FPage);
    }
    // The state changes only once everything above has succeeded, so a failed BeginDoc leaves the
    // printer not printing.
    FDocument = std::move(document);
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    if (!FDocument->NextPage())
        throw EPrinter("Cannot write the printed document to \"" + FDocument->FileName() + "\"");
    // One surface serves all the pages, so without this the previous page's pixels would still be
    // on it.
    ClearPageSurface(FPage);
    ++FPageNumber;
}

// Leaves the printer idle whatever happens to the document.
void TPrinter::CloseDocument() {
    FPrinting = false;
    FPageNumber = 0;
    // The canvas must leave the page's context before the page itself is deleted.
    ReplaceDC(nullptr);
    DeleteObject(FPage);
    FPage = nullptr;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    const bool written = FDocument->Finish();
    // Copied now, because the document that holds the name is released on the next line.
    const String fileName = FDocument->FileName();
    FDocument.reset();
    // The printer is idle before anything below can throw, so after a write error or a refused job
    // BeginDoc can be called again.
    CloseDocument();
    if (!written) {
        // A half-written file must not pass for the document.
        std::remove(fileName.c_str());
        throw EPrinter("Cannot write the printed document to \"" + fileName + "\"");
    }
    const TPrintQueue* queue = JobQueue();
    if (!queue) return;
    // The job holds its own copy of the document once it is sent, or none.
    TScopeExit removeSpoolFile([&] { std::remove(fileName.c_str()); });
    SubmitPdfJob(queue->Name, fileName, TPrintJob{DocumentName(), FCopies, FCollate});
}

void TPrinter::Abort() {
    CheckPrinting(true);
    const String fileName = FDocument->FileName();
    // The result doesn't matter, since the file is removed either way.
    FDocument->Finish();
    FDocument.reset();
    std::remove(fileName.c_str());
    CloseDocument();
    FAborted = true;
}

// Returns the same list each time, refilled, so a later call changes what an earlier caller still
// holds. Sorting and dupIgnore keep a family that is reported more than once to a single entry.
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

// After the swap the parameter holds the former printer, and the caller now owns it. Passing null
// empties the slot, and the next Printer() call makes a new one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    std::swap(ThePrinter(), printer);
    return printer;
}

#pragma once
// The printer: the machine's printers as CUPS lists them, and after them one
// that prints to a PDF file. Pages are drawn through Canvas in device pixels
// at PrinterResolution dots per inch on the chosen printer's paper, straight
// into a PDF document: text goes in as text and lines and fills as shapes,
// and what only pixels can say (bitmaps, patterns, mixes with what is on the
// page) as a picture of the area it covers. EndDoc sends that document to the
// printer as a job, or leaves it in its file.
#include <memory>
#include <vector>

#include "platform/classes/string_list.h"
#include "platform/controls/printing/print_queues.h"
#include "platform/controls/printing/printer_error.h"
#include "platform/graphics/canvas.h"

class TPdfDocument;

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    static constexpr int PrinterResolution = 300;

    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The CUPS printers by name, read when the printer is made, then the PDF
    // file printer (FilePrinterName), which is always there.
    TStrings* Printers() const { return FPrinters.get(); }
    // The printer chosen; at first the CUPS default, or the PDF file printer
    // when there is none. -1 selects the default. Choosing another printer
    // takes its default paper (A4 when it names none) and orientation.
    int PrinterIndex() const { return FPrinterIndex; }
    void SetPrinterIndex(int value);
    // A document goes to this PDF file whichever printer is chosen; when it is
    // empty, to the chosen printer, and with the PDF file printer to Title
    // (or "Document") + ".pdf" in the current folder.
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value);
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    // Asked of the printer with the job; a file holds one copy, the copies are
    // the business of whatever prints it.
    int Copies() const { return FCopies; }
    void SetCopies(int value);
    bool Collate() const { return FCollate; }
    void SetCollate(bool value);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value);

    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Drops the document: nothing of it stays on disk.
    void Abort();
    bool Aborted() const { return FAborted; }
    bool Printing() const { return FPrinting; }
    // 1-based while printing.
    int PageNumber() const { return FPageNumber; }
    int PageWidth() const;
    int PageHeight() const;
    // The default paper of the printer at `index` of Printers() as that
    // printer names it ("A4", "Letter"); "A4" for the PDF file printer.
    String PaperName(int index) const;

    // Draws on the current page while printing; measures only otherwise.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // The device context of Canvas; GetDeviceCaps answers the page's figures.
    HDC Handle() const { return FDC; }
    // The font families the printer can print, sorted.
    TStrings* Fonts();

    static constexpr const char* FilePrinterName = "PDF file";

private:
    int DefaultIndex() const;
    // The CUPS printer a document goes to; nullptr when it goes to a file.
    const TPrintQueue* JobQueue() const;
    // The title, or "Document" for a document without one.
    String DocumentName() const;
    String OutputFileName() const;
    void CheckPrinting(bool printing) const;
    void ReplaceDC(HBITMAP page);
    void CloseDocument();

    std::vector<TPrintQueue> FQueues;
    std::unique_ptr<TStringList> FPrinters;
    std::unique_ptr<TStringList> FFonts;
    std::unique_ptr<TCanvas> FCanvas;
    String FFileName;
    String FTitle;
    int FPrinterIndex = -1;
    int FCopies = 1;
    bool FCollate = false;
    double FPaperWidthInches = 0;
    double FPaperHeightInches = 0;
    TPrinterOrientation FOrientation = poPortrait;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    HDC FDC = nullptr;
    HBITMAP FPage = nullptr;
    std::unique_ptr<TPdfDocument> FDocument;
};

// The application's printer, made on first use.
TPrinter* Printer();
// Puts another printer in its place and answers the one it was.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

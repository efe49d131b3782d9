#pragma once
// The printer: one printer that prints to a PDF file. Pages are drawn through
// Canvas in device pixels at PrinterResolution dots per inch on A4 paper, and
// each finished page goes into the file as one picture.
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"

QZ_DECLARE_EXCEPTION(EPrinter, Exception);

class TPdfDocument;

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    static constexpr int PrinterResolution = 300;

    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The one entry: the PDF file printer.
    TStrings* Printers() const { return FPrinters.get(); }
    // -1 selects the default printer, which is the only one.
    int PrinterIndex() const { return 0; }
    void SetPrinterIndex(int value);
    // The PDF file a document goes to; empty: Title (or "Document") + ".pdf"
    // in the current folder.
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value);
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    // Kept for the print dialog; the file holds one copy, the copies are the
    // business of whatever prints it.
    int Copies() const { return FCopies; }
    void SetCopies(int value);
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

    // Draws on the current page while printing; measures only otherwise.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // The device context of Canvas; GetDeviceCaps answers the page's figures.
    HDC Handle() const { return FDC; }
    // The font families the printer can print, sorted.
    TStrings* Fonts();

private:
    String OutputFileName() const;
    void CheckPrinting(bool printing) const;
    void ReplaceDC(HBITMAP page);
    void ClearPage();
    void EmitPage();
    void CloseDocument();

    std::unique_ptr<TStringList> FPrinters;
    std::unique_ptr<TStringList> FFonts;
    std::unique_ptr<TCanvas> FCanvas;
    String FFileName;
    String FTitle;
    int FCopies = 1;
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

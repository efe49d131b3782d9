#pragma once
// A PDF file written page by page from pictures of its pages: what the
// printer prints into. Sizes are in points (1/72 inch).
#include <memory>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/types.h"

class TPdfDocument {
public:
    // Starts the file; Ok() answers whether it can be written.
    TPdfDocument(const String& fileName, double pageWidth, double pageHeight);
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    bool Ok() const;
    const String& FileName() const { return FFileName; }
    void SetTitle(const String& title);
    // Adds a page showing the pixels of the bitmap surface `page`, each pixel
    // `scale` points wide. False when the page could not be written.
    bool AddPage(HBITMAP page, double scale);
    // Completes the file. False when it could not be written whole.
    bool Finish();

private:
    struct TSurface;
    String FFileName;
    std::unique_ptr<TSurface> FSurface;
};

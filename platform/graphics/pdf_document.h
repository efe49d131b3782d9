#pragma once
// A PDF file written page by page: what the printer prints into. Drawing on
// the bitmap surface of a page lands on the document's current page too, as
// shapes and text where it can (vector_page.h). Sizes are in points (1/72
// inch).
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
    // From now on what is drawn on the bitmap surface `page`, each of whose
    // pixels is `scale` points wide, is drawn on the document's pages too,
    // until the document goes. False for a handle that is no bitmap.
    bool DrawThrough(HBITMAP page, double scale);
    // Ends the current page and starts the next. False when the page could
    // not be written.
    bool NextPage();
    // Ends the last page and completes the file. False when it could not be
    // written whole.
    bool Finish();

private:
    struct TSurface;
    String FFileName;
    std::unique_ptr<TSurface> FSurface;
};

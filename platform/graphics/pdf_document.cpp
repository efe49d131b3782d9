/*
 * Writes a PDF through a Cairo surface and one drawing context that serves all its pages.
 * DrawThrough lends that context to a bitmap as a plain pointer, while the document shares
 * ownership of the bitmap so that it can take the pointer back. Errors are not raised: they stay
 * in the Cairo objects until Ok() reads them.
 */
#include "platform/graphics/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

#include "platform/graphics/objects.h"

using namespace gdi;

struct TPdfDocument::TSurface {
    cairo_surface_t* Handle;
    cairo_t* Context;
    std::shared_ptr<TBitmapObject> Page;
    ~TSurface() {
        // The page surface may outlive the document: it must not reach it.
        if (Page) Page->VectorPage = nullptr;
        cairo_destroy(Context);
        cairo_surface_destroy(Handle);
    }
};

TPdfDocument::TPdfDocument(const String& fileName, double pageWidth, double pageHeight) : FFileName(fileName) {
    cairo_surface_t* handle = cairo_pdf_surface_create(fileName.c_str(), pageWidth, pageHeight);
    // Cairo answers a failure with an object in an error state, not with null, so both handles can
    // be kept and tested later.
    FSurface.reset(new TSurface{handle, cairo_create(handle), nullptr});
}

TPdfDocument::~TPdfDocument() = default;

bool TPdfDocument::Ok() const {
    return cairo_surface_status(FSurface->Handle) == CAIRO_STATUS_SUCCESS &&
           cairo_status(FSurface->Context) == CAIRO_STATUS_SUCCESS;
}

void TPdfDocument::SetTitle(const String& title) {
    cairo_pdf_surface_set_metadata(FSurface->Handle, CAIRO_PDF_METADATA_TITLE, title.c_str());
}

bool TPdfDocument::DrawThrough(HBITMAP page, double scale) {
    std::shared_ptr<TBitmapObject> bitmap = Find<TBitmapObject>(page);
    if (!bitmap) return false;
    // Detaches the previous bitmap first, so that one page at a time draws into the document.
    if (FSurface->Page) FSurface->Page->VectorPage = nullptr;
    // Without the reset, scales would multiply over the pages: 0.12 twice would give 0.0144.
    cairo_identity_matrix(FSurface->Context);
    cairo_scale(FSurface->Context, scale, scale);
    bitmap->VectorPage = FSurface->Context;
    FSurface->Page = std::move(bitmap);
    return true;
}

bool TPdfDocument::NextPage() {
    cairo_show_page(FSurface->Context);
    return Ok();
}

bool TPdfDocument::Finish() {
    // The last page is shown even when nothing was drawn on it: a blank
    // page still counts.
    if (Ok()) cairo_show_page(FSurface->Context);
    // Finishing writes out what is still pending, so the status is read again after it. The
    // surface takes no more drawing from here on.
    cairo_surface_finish(FSurface->Handle);
    return Ok();
}

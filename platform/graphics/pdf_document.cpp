#include "platform/graphics/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/graphics/bitmap_surface.h"

struct TPdfDocument::TSurface {
    cairo_surface_t* Handle;
    ~TSurface() { cairo_surface_destroy(Handle); }
};

TPdfDocument::TPdfDocument(const String& fileName, double pageWidth, double pageHeight)
    : FFileName(fileName), FSurface(new TSurface{cairo_pdf_surface_create(fileName.c_str(), pageWidth, pageHeight)}) {}

TPdfDocument::~TPdfDocument() = default;

bool TPdfDocument::Ok() const { return cairo_surface_status(FSurface->Handle) == CAIRO_STATUS_SUCCESS; }

void TPdfDocument::SetTitle(const String& title) {
    cairo_pdf_surface_set_metadata(FSurface->Handle, CAIRO_PDF_METADATA_TITLE, title.c_str());
}

bool TPdfDocument::AddPage(HBITMAP page, double scale) {
    const TSurfacePixels pixels = GetSurfacePixels(page);
    cairo_surface_t* image = cairo_image_surface_create_for_data(pixels.Bits, CAIRO_FORMAT_RGB24, pixels.Width,
                                                                 pixels.Height, pixels.Stride);
    cairo_t* cr = cairo_create(FSurface->Handle);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return status == CAIRO_STATUS_SUCCESS;
}

bool TPdfDocument::Finish() {
    cairo_surface_finish(FSurface->Handle);
    return Ok();
}

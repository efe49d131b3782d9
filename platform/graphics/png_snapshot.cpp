/*
 * Writes the pixels behind a bitmap handle or a device context to a PNG through cairo. Both entry
 * points turn their handle into a bitmap object or null, and Save alone checks it and raises the
 * errors.
 */
#include "platform/graphics/png_snapshot.h"

#include <cairo.h>

#include "platform/graphics/internal/device_context.h"
#include "platform/rtl/exceptions.h"

using namespace gdi;

namespace {

void Save(TBitmapObject* bitmap, const String& fileName) {
    cairo_surface_t* surface = bitmap ? bitmap->CairoSurface() : nullptr;
    if (!surface) throw EInOutError("Cannot save an empty or unknown bitmap to " + fileName);
    // Tells cairo that the memory may have changed without its drawing calls, so that nothing it
    // cached is written instead.
    cairo_surface_mark_dirty(surface);
    if (cairo_surface_write_to_png(surface, fileName.c_str()) != CAIRO_STATUS_SUCCESS)
        throw EInOutError("Cannot write " + fileName);
}

}  // namespace

void SaveBitmapAsPng(HBITMAP bitmap, const String& fileName) { Save(Find<TBitmapObject>(bitmap).get(), fileName); }

void SaveDCAsPng(HDC dc, const String& fileName) {
    const TDcObject* context = FindDC(dc);
    Save(context ? context->Surface() : nullptr, fileName);
}

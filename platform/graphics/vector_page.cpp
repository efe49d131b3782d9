#include "platform/graphics/vector_page.h"

#include <cairo.h>

#include <cstring>

namespace gdi {

namespace {

void AddRects(cairo_t* cr, const std::vector<TRect>& rects, TPoint offset) {
    for (const TRect& r : rects) cairo_rectangle(cr, r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height());
}

}  // namespace

void FillOnPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset, uint32_t pixel) {
    cairo_t* cr = surface.VectorPage;
    if (rects.empty()) return;
    AddRects(cr, rects, offset);
    cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
    cairo_fill(cr);
}

void CopyToPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset) {
    cairo_t* cr = surface.VectorPage;
    if (rects.empty()) return;
    TRect box = rects.front();
    for (const TRect& r : rects) UnionRect(box, box, r);
    OffsetRect(box, offset.X, offset.Y);
    // Only the pixels of the area go into the document, never the whole page.
    cairo_surface_t* image = cairo_image_surface_create(
        surface.Format() == sfARGB ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, box.Width(), box.Height());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    unsigned char* bits = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < box.Height(); ++y)
        std::memcpy(bits + static_cast<size_t>(y) * stride, surface.Row(box.Top + y) + box.Left,
                    sizeof(uint32_t) * box.Width());
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    AddRects(cr, rects, offset);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, box.Left, box.Top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

}  // namespace gdi

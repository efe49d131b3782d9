/*
 * Records fills, pixel copies and line strokes on a surface's cairo page, next to the pixels held
 * in the surface itself. Coordinates arrive in device pixels and are shifted by `offset` into the
 * surface's own. The functions use surface.VectorPage without testing it, so callers check
 * OnVectorPage first.
 */
#include "platform/graphics/vector_page.h"

#include <cairo.h>

#include <cstring>

namespace gdi {

namespace {

// Adds to the current path without painting; the caller's fill or clip then consumes the path.
void AddRects(cairo_t* cr, const std::vector<TRect>& rects, TPoint offset) {
    for (const TRect& r : rects) cairo_rectangle(cr, r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height());
}

// Splits 0xRRGGBB into fractions and ignores the top byte: 0xFF8000 becomes 1.0, about 0.502 and
// 0.
void SetPixelSource(cairo_t* cr, uint32_t pixel) {
    cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
}

}  // namespace

void FillOnPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset, uint32_t pixel) {
    cairo_t* cr = surface.VectorPage;
    if (rects.empty()) return;
    AddRects(cr, rects, offset);
    SetPixelSource(cr, pixel);
    cairo_fill(cr);
}

void CopyToPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset) {
    cairo_t* cr = surface.VectorPage;
    if (rects.empty()) return;
    // Starts from the first rectangle, not an empty one, then moves into surface coordinates. The
    // rows are read directly below, so the box must lie on the surface.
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
    // Tells cairo that the pixels were written behind its back.
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    // The box can cover gaps between the rectangles; the clip keeps those off the page.
    AddRects(cr, rects, offset);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, box.Left, box.Top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    // The context holds its own reference while the image is its source, so this gives up just the
    // one made here.
    cairo_surface_destroy(image);
}

void StrokeOnPage(TBitmapObject& surface, const std::vector<TRect>& clip, TPoint offset,
                  const std::vector<TPointF>& path, bool closed, int width, uint32_t pixel) {
    cairo_t* cr = surface.VectorPage;
    if (path.empty() || clip.empty()) return;
    // A cairo clip can only shrink, so the save and restore pair is what lifts it again.
    cairo_save(cr);
    AddRects(cr, clip, offset);
    cairo_clip(cr);
    cairo_move_to(cr, path[0].X + offset.X, path[0].Y + offset.Y);
    for (size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].X + offset.X, path[i].Y + offset.Y);
    if (closed) cairo_close_path(cr);
    cairo_set_line_width(cr, width);
    // Square caps reach half a width past the ends, so a one-pixel line starting at centre 5.5
    // begins at the pixel's edge, 5.
    cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    SetPixelSource(cr, pixel);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace gdi

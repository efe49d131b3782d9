#pragma once
// Drawing that lands on a vector page (a printed PDF page) as well as on the
// bitmap surface that stands in for it. The surface keeps what the page
// shows, pixel for pixel, for the drawing that reads its destination; the
// page gets plain fills as shapes and text as text (fonts.cpp), and anything
// else as the surface's pixels of the area it touched.
#include <cstdint>
#include <vector>

#include "platform/graphics/objects.h"
#include "platform/graphics/scan_convert.h"
#include "platform/rtl/geometry.h"

namespace gdi {

// Whether drawing on `surface` must reach a vector page too.
inline bool OnVectorPage(const TBitmapObject* surface) { return surface && surface->VectorPage; }

// Fills `rects` (device coordinates; surface = device + offset) on the page
// with the surface pixel `pixel`.
void FillOnPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset, uint32_t pixel);
// Paints what the surface now holds in `rects` onto the page.
void CopyToPage(TBitmapObject& surface, const std::vector<TRect>& rects, TPoint offset);
// Strokes `path` (pixel centres, device coordinates) with a solid pen
// `width` pixels wide, inside `clip`: one pixel wide with square ends, as
// the pixels of a thin line reach the edges of its end pixels, wider ones
// round as their pixels are.
void StrokeOnPage(TBitmapObject& surface, const std::vector<TRect>& clip, TPoint offset,
                  const std::vector<TPointF>& path, bool closed, int width, uint32_t pixel);

}  // namespace gdi

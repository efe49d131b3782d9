#pragma once
// Rasterising filled shapes to spans. A pixel belongs to a shape when its
// centre (x + 0.5, y + 0.5) lies inside; shape coordinates are pixel corners,
// so the rectangle (0, 0, 10, 10) holds pixels 0 to 9. Only rows in
// [rowFrom, rowTo) are produced, which keeps drawing bounded by the clip.
#include <vector>

#include "platform/graphics/internal/region.h"

namespace gdi {

struct TPointF {
    double X;
    double Y;
};

// The ellipse that fits `box`; left-right and top-bottom symmetric.
void EllipseSpans(const TRect& box, int rowFrom, int rowTo, std::vector<TSpan>& out);
// `box` with its corners rounded by quarters of a cornerWidth x cornerHeight ellipse.
void RoundRectSpans(const TRect& box, int cornerWidth, int cornerHeight, int rowFrom, int rowTo,
                    std::vector<TSpan>& out);
// One closed polygon, ALTERNATE or WINDING. False when the polygon is too
// complex to rasterise within the work bound (out is then incomplete).
bool PolygonSpans(const std::vector<TPointF>& points, int fillMode, int rowFrom, int rowTo, std::vector<TSpan>& out);

// Region shapes taller than this are refused: their spans would not fit in memory.
constexpr int MaxRasterRows = 1 << 16;

}  // namespace gdi

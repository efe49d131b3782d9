/*
 * Turns ellipses, rounded rectangles and polygons into one-row pixel spans, appended to the
 * caller's list for the rows from rowFrom up to but not including rowTo. A pixel belongs to a
 * shape when its centre, at + 0.5 in both directions, lies inside, which is why 0.5 appears in the
 * rounding throughout. Ellipses and round corners share EllipseRowStart and mirror its result for
 * the right side. Polygons are swept row by row with a list of active edges.
 */
#include "platform/graphics/internal/scan_convert.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/regions.h"

namespace gdi {

namespace {

// Crossings a polygon may produce in one call: a bound on time and memory.
constexpr long MaxCrossings = 1L << 23;

// The first pixel of the row's run inside the ellipse of `box`, or Right when
// the row misses it. The run ends symmetrically at Left + Right - first.
int EllipseRowStart(const TRect& box, int y) {
    const double rx = box.Width() / 2.0;
    const double ry = box.Height() / 2.0;
    if (rx <= 0 || ry <= 0) return box.Right;
    const double cx = (box.Left + box.Right) / 2.0;
    const double cy = (box.Top + box.Bottom) / 2.0;
    const double dy = (y + 0.5 - cy) / ry;
    const double q = 1.0 - dy * dy;
    if (q < 0) return box.Right;
    const double half = rx * std::sqrt(q);
    // In a 4 x 4 box at the origin, row 0 has half = 1.32, so the first centre inside is that of
    // pixel 1 and the run is [1, 3); row 1 gives [0, 4).
    const int first = static_cast<int>(std::ceil(cx - half - 0.5));
    return std::max(first, box.Left);
}

}  // namespace

void EllipseSpans(const TRect& box, int rowFrom, int rowTo, std::vector<TSpan>& out) {
    const int from = std::max(rowFrom, box.Top);
    const int to = std::min(rowTo, box.Bottom);
    for (int y = from; y < to; ++y) {
        const int x0 = EllipseRowStart(box, y);
        const int x1 = box.Left + box.Right - x0;
        if (x1 > x0) out.push_back({y, x0, x1});
    }
}

void RoundRectSpans(const TRect& box, int cornerWidth, int cornerHeight, int rowFrom, int rowTo,
                    std::vector<TSpan>& out) {
    // The box needs sorted corners, since std::clamp requires an upper limit not below 0.
    const int cw = std::clamp(cornerWidth, 0, box.Width());
    const int ch = std::clamp(cornerHeight, 0, box.Height());
    const TRect corner{box.Left, box.Top, box.Left + cw, box.Top + ch};
    const int from = std::max(rowFrom, box.Top);
    const int to = std::min(rowTo, box.Bottom);
    for (int y = from; y < to; ++y) {
        // Rows of the bottom corners mirror those of the top ones.
        const int fromTop = std::min(y - box.Top, box.Bottom - 1 - y);
        int x0 = box.Left;
        // Only rows whose centre lies above the corner ellipse's middle are rounded. With ch = 6
        // those are the rows 0 to 2 from either end; the others run the full width. A corner size
        // of 1 or less leaves square corners.
        if (cw > 1 && ch > 1 && fromTop + 0.5 < ch / 2.0) {
            x0 = EllipseRowStart(corner, box.Top + fromTop);
            if (x0 >= corner.Right) continue;
        }
        const int x1 = box.Left + box.Right - x0;
        if (x1 > x0) out.push_back({y, x0, x1});
    }
}

bool PolygonSpans(const std::vector<TPointF>& points, int fillMode, int rowFrom, int rowTo, std::vector<TSpan>& out) {
    struct TEdge {
        int FirstRow;
        int LastRow;  // inclusive
        double X0, Y0, Slope;
        int Direction;
    };
    std::vector<TEdge> edges;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TPointF& a = points[i];
        const TPointF& b = points[(i + 1) % n];
        // Horizontal edges cross no row centre, and skipping them also keeps the slope's divisor
        // from being zero.
        if (a.Y == b.Y) continue;
        const TPointF& top = a.Y < b.Y ? a : b;
        const TPointF& bottom = a.Y < b.Y ? b : a;
        // Rows whose centre y + 0.5 lies in [top, bottom).
        const double first = std::ceil(top.Y - 0.5);
        // Edges from Y 1 to 3 and from 3 to 5 cover rows 1 to 2 and 3 to 4, so a shared vertex is
        // not counted twice.
        const double last = std::ceil(bottom.Y - 0.5) - 1;
        if (last < first || last < rowFrom || first >= rowTo) continue;
        // Rows are limited while still doubles, so far-off vertices cannot overflow the casts to
        // int.
        edges.push_back({static_cast<int>(std::max<double>(first, rowFrom)),
                         static_cast<int>(std::min<double>(last, rowTo - 1.0)), top.X, top.Y,
                         (bottom.X - top.X) / (bottom.Y - top.Y), a.Y < b.Y ? 1 : -1});
    }
    if (edges.empty()) return true;
    std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.FirstRow < b.FirstRow; });
    int lastRow = edges.front().LastRow;
    for (const TEdge& e : edges) lastRow = std::max(lastRow, e.LastRow);

    std::vector<const TEdge*> active;
    std::vector<std::pair<double, int>> crossings;
    long work = 0;
    size_t next = 0;
    for (int y = edges.front().FirstRow; y <= lastRow; ++y) {
        while (next < edges.size() && edges[next].FirstRow <= y) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const TEdge* e) { return e->LastRow < y; }),
                     active.end());
        if (active.empty()) {
            if (next >= edges.size()) break;
            // With no edge on this row, y moves to just before the next edge's first row and the
            // loop's increment lands on it.
            y = edges[next].FirstRow - 1;
            continue;
        }
        work += static_cast<long>(active.size());
        // The spans of earlier rows are already in `out` when this gives up, so after false the
        // caller holds only part of the shape.
        if (work > MaxCrossings) return false;
        crossings.clear();
        const double yc = y + 0.5;
        for (const TEdge* e : active) crossings.push_back({e->X0 + (yc - e->Y0) * e->Slope, e->Direction});
        std::sort(crossings.begin(), crossings.end());
        const size_t rowStart = out.size();
        auto add = [&](double xa, double xb) {
            // From 1.2 to 3.7 this gives [1, 4): the centres 1.5, 2.5 and 3.5 lie between.
            const int x0 = static_cast<int>(std::ceil(xa - 0.5));
            const int x1 = static_cast<int>(std::ceil(xb - 0.5));
            if (x1 <= x0) return;
            // Touching or overlapping runs are joined, but rowStart keeps spans of earlier rows,
            // or those already in the list, from being extended.
            if (out.size() > rowStart && out.back().X1 >= x0) out.back().X1 = std::max(out.back().X1, x1);
            else out.push_back({y, x0, x1});
        };
        // With crossings at 0, 2, 4 and 6 and directions 1, 1, -1, -1, the winding sums are 1, 2,
        // 1, so WINDING fills 0 to 6; the other mode pairs them up and fills 0 to 2 and 4 to 6.
        if (fillMode == WINDING) {
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                if (winding != 0) add(crossings[i].first, crossings[i + 1].first);
            }
        } else {
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) add(crossings[i].first, crossings[i + 1].first);
        }
    }
    return true;
}

}  // namespace gdi

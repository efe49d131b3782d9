/*
 * Turns pen outlines into runs of pixels, by one of two paths. Thin lines are stepped pixel by
 * pixel in integers by LinePixels, which asks the dash state whether each pixel is on; that state
 * carries its position from call to call, so segments must be passed in path order. Wide lines go
 * through StrokeSpans, which has Cairo draw them into a mask no larger than the visible part of
 * the stroke, then reads the mask back row by row.
 */
#include "platform/graphics/internal/strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include <cairo.h>

#include "platform/graphics/gdi_objects.h"

namespace gdi {

// The tables are function statics, so a pointer to one, as TDashState holds, stays valid. Lengths
// alternate on and off, starting with on.
const std::vector<int>& DashPattern(unsigned penStyle) {
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (penStyle) {
        case PS_DASH: return dash;
        case PS_DOT: return dot;
        case PS_DASHDOT: return dashDot;
        case PS_DASHDOTDOT: return dashDotDot;
        default: return solid;
    }
}

// Reduces the position to one period and walks the lengths until it falls inside one; even indexes
// are on. With 9, 6, 3, 6 the period is 24: position 40 becomes 16, less 9 and 6 leaves 1, which
// is inside the 3 at index 2, so on. The lengths must not sum to zero, as the sum is the divisor.
bool TDashState::On() const {
    if (!Pattern || Pattern->empty()) return true;
    const int period = std::accumulate(Pattern->begin(), Pattern->end(), 0);
    long p = Position % period;
    for (size_t i = 0; i < Pattern->size(); ++i) {
        if (p < (*Pattern)[i]) return i % 2 == 0;
        p -= (*Pattern)[i];
    }
    return true;
}

void LinePixels(TPoint a, TPoint b, const TRect& bounds, TDashState& dash, std::vector<TSpan>& on,
                std::vector<TSpan>& off) {
    const int64_t dx = int64_t(b.X) - a.X;
    const int64_t dy = int64_t(b.Y) - a.Y;
    // One pixel per step along the longer axis, so n is also the pixel count with the end point
    // left out. A zero-length segment gives no pixels and leaves the dash position alone.
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const int64_t minorStep = xMajor ? (dy >= 0 ? 1 : -1) : (dx >= 0 ? 1 : -1);
    const int64_t minorDelta = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t majorStart = xMajor ? a.X : a.Y;
    const int64_t minorStart = xMajor ? a.Y : a.X;
    const int64_t low = xMajor ? bounds.Left : bounds.Top;
    const int64_t high = xMajor ? bounds.Right : bounds.Bottom;
    // Only the steps whose major coordinate falls inside the bounds.
    int64_t from = majorStep > 0 ? low - majorStart : majorStart - high + 1;
    // Going down, step i sits at majorStart - i, so the limits swap ends. From x = 10 leftwards in
    // bounds 0 to 8, from is 3 (x = 7) and to is 11 (x = 0 is step 10), before the cap at n.
    int64_t to = majorStep > 0 ? high - majorStart : majorStart - low + 1;
    from = std::max<int64_t>(from, 0);
    to = std::min(to, n);
    const long start = dash.Position;
    for (int64_t i = from; i < to; ++i) {
        const int64_t major = majorStart + majorStep * i;
        // Rounds i * minorDelta / n to the nearest whole number, halves away from the start. For 4
        // across and 2 down, steps 0 to 3 give 0, 1, 1, 2.
        const int64_t minor = minorStart + minorStep * ((2 * i * minorDelta + n) / (2 * n));
        const int x = static_cast<int>(xMajor ? major : minor);
        const int y = static_cast<int>(xMajor ? minor : major);
        // The loop range bounds only the major axis; the minor one has to be tested per pixel.
        if (x < bounds.Left || x >= bounds.Right || y < bounds.Top || y >= bounds.Bottom) continue;
        // Counted from the step number, not from the pixels kept, so clipping does not shift the
        // dashes.
        dash.Position = start + static_cast<long>(i);
        (dash.On() ? on : off).push_back({y, x, x + 1});
    }
    // Advances by the full length even when the segment was partly or wholly clipped, so the next
    // segment continues the pattern correctly.
    dash.Position = start + static_cast<long>(n);
}

namespace {

// The part [t0, t1] of the segment a-b inside the box, if any.
bool ClipSegment(TPointF a, TPointF b, double left, double top, double right, double bottom, double& t0, double& t1) {
    // Each box edge narrows the range: edges the segment enters through (negative p) raise t0,
    // those it leaves through lower t1. For x from -10 to 30 in a box from 0 to 20, t0 becomes
    // 0.25 and t1 0.75.
    t0 = 0;
    t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - left, right - a.X, a.Y - top, bottom - a.Y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: either wholly on its outer side, or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// Each segment's part near the window, stroked with the pattern shifted to
// where that part begins along the path.
void StrokeDashes(cairo_t* cr, const std::vector<TPointF>& path, bool closed, int width, const TRect& area,
                  const std::vector<int>& pattern) {
    std::vector<double> dashes(pattern.begin(), pattern.end());
    // Replaces the round caps set by StrokeSpans, which would bulge into the gaps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // A segment just outside the area can still paint into it by half its width, so the clip box
    // is larger than that.
    const double margin = width + 2;
    double along = 0;
    // A closed path has one more segment, from the last point back to the first. The path must not
    // be empty, or the subtraction wraps around.
    const size_t segments = closed ? path.size() : path.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const TPointF a = path[i], b = path[(i + 1) % path.size()];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        double t0, t1;
        if (length > 0 && ClipSegment(a, b, area.Left - margin, area.Top - margin, area.Right + margin,
                                      area.Bottom + margin, t0, t1)) {
            // The offset is the path length before the visible part. With 100 already passed and
            // t0 = 0.25 of a 400 long segment it is 200; in an 18, 6 pattern that is 8 into a
            // dash.
            cairo_set_dash(cr, dashes.data(), int(dashes.size()), along + t0 * length);
            cairo_move_to(cr, a.X + t0 * (b.X - a.X), a.Y + t0 * (b.Y - a.Y));
            cairo_line_to(cr, a.X + t1 * (b.X - a.X), a.Y + t1 * (b.Y - a.Y));
            cairo_stroke(cr);
        }
        // Segments that were not drawn count too, or later dashes would move with the window.
        along += length;
    }
}

}  // namespace

void StrokeSpans(const std::vector<TPointF>& path, bool closed, int width, const TRect& window, std::vector<TSpan>& out,
                 const std::vector<int>& pattern) {
    if (path.empty() || IsRectEmpty(window)) return;
    double minX = path[0].X, maxX = minX, minY = path[0].Y, maxY = minY;
    for (const TPointF& p : path) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // Half the pen lies on each side of the path; the extra pixel allows for rounding the box to
    // whole pixels.
    const double reach = width / 2.0 + 1;
    TRect area{static_cast<int>(std::max<double>(window.Left, minX - reach)),
               static_cast<int>(std::max<double>(window.Top, minY - reach)),
               static_cast<int>(std::min<double>(window.Right, maxX + reach + 1)),
               static_cast<int>(std::min<double>(window.Bottom, maxY + reach + 1))};
    if (IsRectEmpty(area)) return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, area.Width(), area.Height());
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -area.Left, -area.Top);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!pattern.empty() && path.size() > 1) {
        StrokeDashes(cr, path, closed, width, area, pattern);
    } else {
        // A single point comes here even with a pattern. With round caps Cairo paints it as a dot
        // if the path is closed, and paints nothing if it is open.
        cairo_move_to(cr, path[0].X, path[0].Y);
        for (size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].X, path[i].Y);
        if (closed) cairo_close_path(cr);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    // Null when the surface could not be created; no spans are added then.
    if (data) {
        for (int y = 0; y < area.Height(); ++y) {
            const unsigned char* row = data + static_cast<size_t>(y) * stride;
            int x = 0;
            while (x < area.Width()) {
                while (x < area.Width() && row[x] < 128) ++x;
                const int start = x;
                while (x < area.Width() && row[x] >= 128) ++x;
                // Equal when the row ended in blank pixels, which would make an empty span.
                if (x > start) out.push_back({area.Top + y, area.Left + start, area.Left + x});
            }
        }
    }
    cairo_surface_destroy(mask);
}

}  // namespace gdi

/*
 * Draws lines, polygons, rectangles, ellipses, rounded rectangles and arcs into a device context's
 * surface, and reads and writes single pixels. A drawing call wraps its handle in TDrawing for the
 * target and clip bounds, turns logical coordinates into device pixels and reads the pen through
 * PenOf. Outlines are mostly gathered as two span lists, `on` for dashes and `off` for gaps, and
 * the interior is cut clear of the outline, because a mixing pen mode would otherwise act twice on
 * the same pixel. PaintFill and PaintOutline then paint the pieces. MoveToEx and LineTo share the
 * context's current position.
 */
#include "platform/graphics/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/graphics/paint.h"
#include "platform/graphics/strokes.h"
#include "platform/graphics/vector_page.h"

using namespace gdi;

namespace {

// Gives TDrawing something to bind its target reference to when the handle is unknown; static, so
// that the reference outlives the call.
const TDrawTarget& NoTarget() {
    static const TDrawTarget none;
    return none;
}

// One drawing call: the context, where it draws, and the rows worth
// rasterising. The target is the context's own, which holds while the call
// changes no clip.
struct TDrawing {
    // The constructor fills these members in declaration order: Target is taken from DC, and
    // Window from Target. Moving one above the member it depends on would read it before it is
    // set.
    TDcObject* DC;
    const TDrawTarget& Target;
    TRect Window;  // device bounds of the clip

    explicit TDrawing(HDC handle)
        : DC(FindDC(handle)), Target(DC ? DC->Target() : NoTarget()), Window(Target.Clip.Bounds()) {}
    // Test this before using DC. In the shape functions an unknown handle makes the call fail,
    // while an empty target counts as success with nothing drawn.
    bool Valid() const { return DC != nullptr; }
    bool Visible() const { return !Target.Empty(); }
};

// The selected pen reduced to what the outline code asks about, so that the style rules are
// settled once, in PenOf.
struct TShapePen {
    bool Null = true;
    int Width = 1;
    // Set for a one-pixel pen with a pattern. Pattern can be filled for a wider pen too, so test
    // this flag and not Pattern.
    bool Dashed = false;
    bool InsideFrame = false;
    std::vector<int> Pattern;     // dash and gap lengths; empty: solid
    std::vector<int> WideDashes;  // a wide pen's own dashes (user styles only)
    uint32_t Pixel = 0;
};

TShapePen PenOf(const TDcObject& dc) {
    const TPenObject& p = *dc.State().Pen;
    TShapePen pen;
    pen.Null = p.Style == PS_NULL;
    // A width of zero or less draws as one pixel.
    pen.Width = std::max(p.Width, 1);
    pen.Pattern = p.Style == PS_USERSTYLE ? p.Dashes : DashPattern(p.Style);
    pen.Dashed = pen.Width == 1 && !pen.Pattern.empty();
    // A user style {6, 2} at width 3 lands in WideDashes. Another dashed style at width 3 leaves
    // Dashed false and WideDashes empty, and so draws solid.
    if (pen.Width > 1 && p.Style == PS_USERSTYLE) pen.WideDashes = p.Dashes;
    pen.InsideFrame = p.Style == PS_INSIDEFRAME;
    pen.Pixel = dc.Pixel(p.Color);
    return pen;
}

// Paints dashes in the pen colour and gaps in the background colour, both mixed by the pen mode.
// Gaps are left untouched unless the background mode is OPAQUE. Empty lists paint nothing, so
// callers need not check them.
void PaintOutline(const TDrawing& d, const TShapePen& pen, const std::vector<TSpan>& on,
                  const std::vector<TSpan>& off) {
    const int rop2 = d.DC->State().Rop2;
    if (!on.empty()) PaintCoverage(d.Target, TRegion::FromSpans(on), TPaintSource::Solid(pen.Pixel), rop2);
    if (!off.empty() && d.DC->State().BkMode == OPAQUE)
        PaintCoverage(d.Target, TRegion::FromSpans(off), TPaintSource::Solid(d.DC->Pixel(d.DC->State().BkColor)), rop2);
}

TPointF CentreOf(TPoint p) { return {p.X + 0.5, p.Y + 0.5}; }

// The outline of a path of points (device pixels), which a printed page gets
// as a line of its own rather than as the pixels it covers, when the pen is
// solid and copies.
void PaintPathOutline(const TDrawing& d, const TShapePen& pen, const std::vector<TPoint>& points, bool closed,
                      const std::vector<TSpan>& on, const std::vector<TSpan>& off) {
    // Dashes and mixing modes go through the pixel path. The null test matters for Polygon, which
    // comes here with a null pen and two empty lists and must leave no stroke.
    const bool stroked = OnVectorPage(d.Target.Surface) && !pen.Null && !pen.Dashed && pen.WideDashes.empty() &&
                         d.DC->State().Rop2 == R2_COPYPEN;
    if (!stroked) {
        PaintOutline(d, pen, on, off);
        return;
    }
    // The surface still needs its pixels, but PaintSurfaceOnly keeps them off the page, which
    // would otherwise hold the line twice: as covered pixels and as the stroke below.
    if (!on.empty()) PaintSurfaceOnly(d.Target, TRegion::FromSpans(on), TPaintSource::Solid(pen.Pixel), R2_COPYPEN);
    std::vector<TPointF> path;
    for (TPoint p : points) path.push_back(CentreOf(p));
    StrokeOnPage(*d.Target.Surface, d.Target.Clip.Rects(), d.Target.Offset, path, closed, pen.Width, pen.Pixel);
}

// Fills with the selected brush, mixed by the pen mode. When BrushSource yields no source the
// interior stays as it was.
void PaintFill(const TDrawing& d, const TRegion& fill) {
    TPaintSource source;
    if (BrushSource(*d.DC, *d.DC->State().Brush, false, source))
        PaintCoverage(d.Target, fill, source, d.DC->State().Rop2);
}

// The outline of a closed or open path of points (device pixels).
void PathOutline(const TDrawing& d, const TShapePen& pen, const std::vector<TPoint>& points, bool closed,
                 std::vector<TSpan>& on, std::vector<TSpan>& off) {
    // Wide pens are stroked as an area along the pixel centres. Only `on` is filled here, so the
    // gaps of a wide dashed pen do not get the background colour.
    if (pen.Width > 1) {
        std::vector<TPointF> path;
        for (TPoint p : points) path.push_back(CentreOf(p));
        StrokeSpans(path, closed, pen.Width, d.Window, on, pen.WideDashes);
        return;
    }
    // One dash state is handed to the whole path instead of a new one per segment, so a pattern
    // does not have to start again at a corner.
    TDashState dash{&pen.Pattern, 0};
    // Four points give four segments when closed, the last leading back to point 0 through the
    // modulo below, and three when open. An open path needs at least one point, or the unsigned
    // subtraction wraps.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
        LinePixels(points[i], points[(i + 1) % points.size()], d.Window, dash, on, off);
}

std::vector<TPoint> PointsToDevice(const TDcObject& dc, const TPoint* points, int count) {
    std::vector<TPoint> result(count);
    for (int i = 0; i < count; ++i) result[i] = dc.ToDevice(points[i]);
    return result;
}

// The pixels of a shape fitting `box` in the rows of `window`; `inset` is how
// far the box has shrunk from the outline's outer edge.
using TShapeRegion = std::function<TRegion(const TRect& box, int inset, const TRect& window)>;
using TShapeSpans = std::function<void(const TRect& box, int inset, const TRect& window, std::vector<TSpan>& out)>;

// A curved shape is made of a span per row.
TShapeRegion ShapeOfSpans(TShapeSpans spans) {
    // The span maker is moved into the returned function, which can therefore be kept after this
    // call has ended.
    return [spans = std::move(spans)](const TRect& box, int inset, const TRect& window) {
        std::vector<TSpan> rows;
        spans(box, inset, window, rows);
        return TRegion::FromSpans(rows);
    };
}

// Guards the shape functions from an empty box, such as the inside of a shape thinner than its
// pen.
TRegion ShapeRegionOf(const TDrawing& d, const TShapeRegion& shape, const TRect& box, int inset) {
    return IsRectEmpty(box) ? TRegion() : shape(box, inset, d.Window);
}

// Splits a ring's pixels into dashes, in order of their angle about the centre.
// Only the pixels inside `window` are counted: a ring may be far larger than
// any surface, and the work must stay bounded by what can be drawn.
void DashRing(const TRegion& wholeRing, const TRect& window, TPointF centre, const std::vector<int>& pattern,
              std::vector<TSpan>& on, std::vector<TSpan>& off) {
    struct TPixel {
        double Angle;
        int X, Y;
    };
    TRegion ring = wholeRing;
    ring.Intersect(window);
    std::vector<TPixel> pixels;
    for (const TRect& r : ring.Rects())
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back({std::atan2(-(y + 0.5 - centre.Y), x + 0.5 - centre.X), x, y});
    // Angles run from -pi to pi with y turned upward, so the dashes start at the left of the ring
    // and go counter-clockwise through bottom, right and top.
    std::sort(pixels.begin(), pixels.end(), [](const TPixel& a, const TPixel& b) { return a.Angle < b.Angle; });
    TDashState dash{&pattern, 0};
    // A step of the pattern is one pixel of the ring, not a unit of arc length; each pixel becomes
    // a span of its own.
    for (const TPixel& p : pixels) {
        (dash.On() ? on : off).push_back({p.Y, p.X, p.X + 1});
        ++dash.Position;
    }
}

// The boxes of a shape's outline: the outer edge and the inner one, whose
// shape is the interior.
void OutlineBoxes(const TRect& box, const TShapePen& pen, TRect& outer, TRect& inner) {
    // With box {10, 10, 20, 20} and a pen of 3, half is 1 and outer becomes {9, 9, 21, 21}; inner
    // is {12, 12, 18, 18}. The left band covers 9 to 11, centred on the outline pixel 10, and the
    // right one 18 to 20, centred on 19. PS_INSIDEFRAME keeps the box itself as outer.
    outer = box;
    if (!pen.InsideFrame && pen.Width > 1) {
        const int half = pen.Width / 2;
        outer = {box.Left - half, box.Top - half, box.Right - 1 - half + pen.Width, box.Bottom - 1 - half + pen.Width};
    }
    inner = outer;
    InflateRect(inner, -pen.Width, -pen.Width);
}

// Rectangle, Ellipse and RoundRect: interior with the brush, outline with the pen.
bool DrawClosedShape(HDC handle, int left, int top, int right, int bottom, const TShapeRegion& shape, bool traceable) {
    TDrawing d(handle);
    if (!d.Valid()) return false;
    if (!d.Visible()) return true;
    const TRect box = ClampRect(d.DC->ToDevice(NormalizedRect(left, top, right, bottom)));
    const TShapePen pen = PenOf(*d.DC);
    if (pen.Null) {
        // The inset is 0 because no pen has eaten into the shape. The box loses its last column
        // and row, as the header describes.
        PaintFill(d, ShapeRegionOf(d, shape, {box.Left, box.Top, box.Right - 1, box.Bottom - 1}, 0));
        return true;
    }
    TRect outer, inner;
    OutlineBoxes(box, pen, outer, inner);
    // A pen thicker than half the shape leaves no inner box; the interior is then empty and the
    // ring is the whole outer shape.
    const TRegion interior = IsRectEmpty(inner) ? TRegion() : ShapeRegionOf(d, shape, inner, pen.Width);
    TRegion ring = ShapeRegionOf(d, shape, outer, 0);
    ring.Subtract(interior);
    PaintFill(d, interior);
    std::vector<TSpan> on, off;
    // A curved shape with a wide dashed pen takes the solid branch below, which paints the ring at
    // once and leaves both lists empty for PaintOutline.
    const bool wideDashes = !pen.WideDashes.empty() && traceable;
    if (!pen.Dashed && !wideDashes) {
        PaintCoverage(d.Target, ring, TPaintSource::Solid(pen.Pixel), d.DC->State().Rop2);
    } else if (traceable) {
        // Right and bottom are exclusive, so the path runs through the last pixels inside: box {0,
        // 0, 10, 5} gives corners (0, 0), (9, 0), (9, 4) and (0, 4).
        const std::vector<TPoint> corners = {
            {box.Left, box.Top}, {box.Right - 1, box.Top}, {box.Right - 1, box.Bottom - 1}, {box.Left, box.Bottom - 1}};
        PathOutline(d, pen, corners, true, on, off);
    } else {
        DashRing(ring, d.Window, {(box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0}, pen.Pattern, on, off);
    }
    PaintOutline(d, pen, on, off);
    return true;
}

enum class TShapeArcKind { Arc, Pie, Chord };

// Arc, Pie and Chord share one method: build the ring as for an ellipse, keep the pixels whose
// angle lies in the sweep, add the closing lines for Pie and Chord, then fill what remains inside.
// The sweep runs counter-clockwise from the start ray to the end ray.
bool DrawArc(HDC handle, TShapeArcKind kind, int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) {
    TDrawing d(handle);
    if (!d.Valid()) return false;
    if (!d.Visible()) return true;
    const TRect box = ClampRect(d.DC->ToDevice(NormalizedRect(left, top, right, bottom)));
    if (IsRectEmpty(box)) return true;
    const TPoint s = d.DC->ToDevice(TPoint{startX, startY});
    const TPoint e = d.DC->ToDevice(TPoint{endX, endY});
    const TShapePen pen = PenOf(*d.DC);
    const TPointF c{(box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0};
    // The y difference is negated because device y grows downward, so angles grow
    // counter-clockwise on screen.
    auto angleOf = [&c](double x, double y) { return std::atan2(-(y - c.Y), x - c.X); };
    const double start = angleOf(s.X + 0.5, s.Y + 0.5);
    // The loop below brings the sweep into (0, 2 pi]. A start at 90 degrees and an end at 0 give
    // -90, hence 270; equal rays give 0, hence the full turn.
    double sweep = angleOf(e.X + 0.5, e.Y + 0.5) - start;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    // Measures the pixel centre's angle from the start ray. With a start of 90 and a sweep of 270
    // degrees, a pixel at 180 has 90 and is kept, while one at 45 has -45, hence 315, and is
    // dropped. The small tolerance keeps pixels on the end ray despite rounding.
    auto inSweep = [&](int x, int y) {
        double a = angleOf(x + 0.5, y + 0.5) - start;
        while (a < 0) a += 2 * std::numbers::pi;
        return a <= sweep + 1e-9;
    };
    // Where a ray from the centre meets the one-pixel outline. The outline
    // of a box one pixel wide or high is a line, which a ray meets at its end
    // on the ray's side (a ray along it, as cos(pi/2) is not quite 0, would
    // otherwise run out of every range); the point never leaves the box.
    auto arcPoint = [&](double angle) {
        // The radii reach to the centres of the outermost pixels. Box {0, 0, 21, 11} has centre
        // (10.5, 5.5) and radii 10 and 5, so angle 0 meets the outline at x = 20.5, which is pixel
        // 20, the last column.
        const double rx = (box.Width() - 1) / 2.0, ry = (box.Height() - 1) / 2.0;
        const double dx = std::cos(angle), dy = -std::sin(angle);
        double x, y;
        if (rx > 0 && ry > 0) {
            // Solves the ellipse equation for the distance along the ray; both radii must be above
            // zero, hence the test before it.
            const double t = 1 / std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
            x = c.X + dx * t;
            y = c.Y + dy * t;
        } else {
            x = c.X + std::copysign(rx, dx);
            y = c.Y + std::copysign(ry, dy);
        }
        x = std::clamp(x, double(box.Left), double(box.Right - 1));
        y = std::clamp(y, double(box.Top), double(box.Bottom - 1));
        return TPoint{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    };
    const TPoint centrePixel{static_cast<int>(std::floor(c.X)), static_cast<int>(std::floor(c.Y))};
    const TPoint first = arcPoint(start), last = arcPoint(start + sweep);
    std::function<bool(int, int)> inside = inSweep;
    if (kind == TShapeArcKind::Chord) {
        // The chord keeps the side of its line where the arc's middle lies.
        const TPoint mid = arcPoint(start + sweep / 2);
        // The sign tells on which side of the line from `first` to `last` a point lies; zero means
        // on the line.
        auto side = [&](double x, double y) {
            return (last.X - first.X) * (y - first.Y) - (last.Y - first.Y) * (x - first.X);
        };
        const double midSide = side(mid.X, mid.Y);
        inside = [=](int x, int y) {
            // Pixels on the line are kept, and when both ends fall on one pixel there is no line
            // to judge by, so the whole ellipse is kept.
            const double v = side(x, y);
            return first == last || v == 0 || (v > 0) == (midSide > 0);
        };
    }
    // Pixels of the ellipse in box `b` that pass `keep`. Spans are cut to the clip window before
    // the test, which bounds the work by what can be drawn even for a huge ellipse.
    auto filtered = [&](const TRect& b, const std::function<bool(int, int)>& keep) {
        std::vector<TSpan> spans, kept;
        EllipseSpans(b, d.Window.Top, d.Window.Bottom, spans);
        for (const TSpan& sp : spans) {
            const int from = std::max(sp.X0, d.Window.Left), to = std::min(sp.X1, d.Window.Right);
            for (int x = from; x < to; ++x)
                if (keep(x, sp.Y)) kept.push_back({sp.Y, x, x + 1});
        }
        return kept;
    };
    // These are the boxes for a null pen: `inner` is one pixel short at the right and bottom. Any
    // other pen replaces both.
    TRect outer = box, inner = {box.Left, box.Top, box.Right - 1, box.Bottom - 1};
    if (!pen.Null) OutlineBoxes(box, pen, outer, inner);
    TRegion interior;
    if (kind != TShapeArcKind::Arc && !IsRectEmpty(inner)) interior = TRegion::FromSpans(filtered(inner, inside));
    std::vector<TSpan> on, off;
    if (!pen.Null) {
        TRegion ring = TRegion::FromSpans(filtered(outer, inSweep));
        // Both ellipses are filtered by the same sweep, so the difference is a band that ends at
        // the two rays.
        if (!IsRectEmpty(inner)) ring.Subtract(TRegion::FromSpans(filtered(inner, inSweep)));
        std::vector<TPoint> closing;
        // The lines run from the arc's end back to its start, through the centre for a pie, so
        // together with the arc they go once round the shape.
        if (kind == TShapeArcKind::Pie) closing = {last, centrePixel, first};
        if (kind == TShapeArcKind::Chord) closing = {last, first};
        if (pen.Dashed) DashRing(ring, d.Window, c, pen.Pattern, on, off);
        else
            for (const TRect& r : ring.Rects())
                for (int y = r.Top; y < r.Bottom; ++y) on.push_back({y, r.Left, r.Right});
        if (!closing.empty()) PathOutline(d, pen, closing, false, on, off);
        // The closing lines cross the area that the angle or side test accepted, so their pixels
        // are taken out of the interior before the brush paints it.
        interior.Subtract(TRegion::FromSpans(on)).Subtract(TRegion::FromSpans(off));
    }
    PaintFill(d, interior);
    PaintOutline(d, pen, on, off);
    return true;
}

// A solid one-pixel horizontal or vertical line in copy mode, wholly inside
// the clip, written straight into the surface: the rows of bevels and grid
// lines would otherwise each build, clip and paint a region. False when the
// line needs the general path. The end point is left out, as in LinePixels.
bool FillStraightLine(TDcObject& dc, TPoint from, TPoint to) {
    if ((from.X != to.X && from.Y != to.Y) || from == to) return false;
    const TPenObject& pen = *dc.State().Pen;
    // Other styles, PS_NULL among them, go the general way. PS_INSIDEFRAME is accepted since it
    // makes no difference to a line of one pixel.
    if (pen.Width > 1 || (pen.Style != PS_SOLID && pen.Style != PS_INSIDEFRAME)) return false;
    if (dc.State().Rop2 != R2_COPYPEN) return false;
    // Going left or up shifts the rectangle by one to keep the start and drop the end: from x = 10
    // to 5 it covers 6 to 10, from 5 to 10 it covers 5 to 9.
    TRect line;
    if (from.Y == to.Y)
        line =
            to.X > from.X ? TRect{from.X, from.Y, to.X, from.Y + 1} : TRect{to.X + 1, from.Y, from.X + 1, from.Y + 1};
    else
        line =
            to.Y > from.Y ? TRect{from.X, from.Y, from.X + 1, to.Y} : TRect{from.X, to.Y + 1, from.X + 1, from.Y + 1};
    if (!dc.DirectlyFillable(line)) return false;
    dc.FillDirect(line, dc.Pixel(pen.Color));
    return true;
}

}  // namespace

bool MoveToEx(HDC handle, int x, int y, TPoint* previous) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    // The old position is handed out before it is overwritten; `previous` may be null.
    if (previous) *previous = dc->State().CurrentPos;
    dc->State().CurrentPos = {ClampCoordinate(x), ClampCoordinate(y)};
    return true;
}

bool LineTo(HDC handle, int x, int y) {
    // Tries the direct fill first. When that declines, nothing has been drawn or moved, and the
    // general path below starts afresh.
    if (TDcObject* dc = FindDC(handle)) {
        const TPoint from = dc->ToDevice(dc->State().CurrentPos);
        if (FillStraightLine(*dc, from, dc->ToDevice(TPoint{x, y}))) {
            dc->State().CurrentPos = {ClampCoordinate(x), ClampCoordinate(y)};
            return true;
        }
    }
    TDrawing d(handle);
    if (!d.Valid()) return false;
    const TPoint from = d.DC->ToDevice(d.DC->State().CurrentPos);
    // The position moves before the pen and visibility tests, so a null pen or an empty clip still
    // advances it. `from` must be read first.
    d.DC->State().CurrentPos = {ClampCoordinate(x), ClampCoordinate(y)};
    const TShapePen pen = PenOf(*d.DC);
    if (pen.Null || !d.Visible()) return true;
    std::vector<TSpan> on, off;
    const std::vector<TPoint> points{from, d.DC->ToDevice(TPoint{x, y})};
    PathOutline(d, pen, points, false, on, off);
    PaintPathOutline(d, pen, points, false, on, off);
    return true;
}

bool Polyline(HDC handle, const TPoint* points, int count) {
    TDrawing d(handle);
    // Bad arguments fail even when nothing would be visible. Unlike LineTo, this neither reads nor
    // moves the current position.
    if (!d.Valid() || !points || count < 2) return false;
    const TShapePen pen = PenOf(*d.DC);
    if (pen.Null || !d.Visible()) return true;
    std::vector<TSpan> on, off;
    const std::vector<TPoint> device = PointsToDevice(*d.DC, points, count);
    PathOutline(d, pen, device, false, on, off);
    PaintPathOutline(d, pen, device, false, on, off);
    return true;
}

bool Polygon(HDC handle, const TPoint* points, int count) {
    TDrawing d(handle);
    if (!d.Valid() || !points || count < 2) return false;
    if (!d.Visible()) return true;
    const std::vector<TPoint> device = PointsToDevice(*d.DC, points, count);
    std::vector<TPointF> corners;
    for (TPoint p : device) corners.push_back({double(p.X), double(p.Y)});
    std::vector<TSpan> fill;
    // The fill is computed before anything is painted, so a failure here leaves the surface
    // unchanged.
    if (!PolygonSpans(corners, d.DC->State().PolyFillMode, d.Window.Top, d.Window.Bottom, fill)) return false;
    TRegion interior = TRegion::FromSpans(fill);
    const TShapePen pen = PenOf(*d.DC);
    std::vector<TSpan> on, off;
    if (!pen.Null) {
        PathOutline(d, pen, device, true, on, off);
        // Edge pixels belong to the pen, gaps included: a transparent gap shows what was there
        // before, not the brush.
        interior.Subtract(TRegion::FromSpans(on)).Subtract(TRegion::FromSpans(off));
    }
    PaintFill(d, interior);
    PaintPathOutline(d, pen, device, true, on, off);
    return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
    // Buttons and frames fill rectangles on every paint: one box, not a span per row.
    return DrawClosedShape(
        dc, left, top, right, bottom,
        [](const TRect& box, int, const TRect& window) {
            // Only the rows are cut to the window; the columns keep the box's full width.
            return TRegion(
                TRect{box.Left, std::max(box.Top, window.Top), box.Right, std::min(box.Bottom, window.Bottom)});
        },
        true);
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawClosedShape(dc, left, top, right, bottom,
                           ShapeOfSpans([](const TRect& box, int, const TRect& window, std::vector<TSpan>& out) {
                               // The inset is not needed: the ellipse follows from its box alone.
                               EllipseSpans(box, window.Top, window.Bottom, out);
                           }),
                           false);
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    return DrawClosedShape(dc, left, top, right, bottom,
                           ShapeOfSpans([=](const TRect& box, int inset, const TRect& window, std::vector<TSpan>& out) {
                               // The inset is taken from both ends of the corner's diameter, so
                               // the inner corner stays parallel to the outer one: a corner width
                               // of 20 with a pen of 3 becomes 14.
                               RoundRectSpans(box, cornerWidth - 2 * inset, cornerHeight - 2 * inset, window.Top,
                                              window.Bottom, out);
                           }),
                           false);
}

bool Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
    return DrawArc(dc, TShapeArcKind::Arc, left, top, right, bottom, startX, startY, endX, endY);
}

bool Pie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
    return DrawArc(dc, TShapeArcKind::Pie, left, top, right, bottom, startX, startY, endX, endY);
}

bool Chord(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
    return DrawArc(dc, TShapeArcKind::Chord, left, top, right, bottom, startX, startY, endX, endY);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    TDrawing d(handle);
    if (!d.Valid()) return CLR_INVALID;
    const TPoint p = d.DC->ToDevice(TPoint{x, y});
    // The clip is in device coordinates, so it is tested before Offset turns the point into a
    // surface position. This test also guards the row access below.
    if (!d.Visible() || !d.Target.Clip.Contains(p.X, p.Y)) return CLR_INVALID;
    TBitmapObject& surface = *d.Target.Surface;
    const uint32_t pixel = d.DC->Pixel(color);
    // A plain overwrite: the pen mode plays no part.
    surface.Row(p.Y + d.Target.Offset.Y)[p.X + d.Target.Offset.X] = pixel | surface.FillBits();
    if (OnVectorPage(&surface)) FillOnPage(surface, {TRect{p.X, p.Y, p.X + 1, p.Y + 1}}, d.Target.Offset, pixel);
    // The result comes from the converted pixel rather than from the argument.
    return ToColorRef(pixel);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    TDrawing d(handle);
    if (!d.Valid()) return CLR_INVALID;
    const TPoint p = d.DC->ToDevice(TPoint{x, y});
    if (!d.Visible() || !d.Target.Clip.Contains(p.X, p.Y)) return CLR_INVALID;
    // The mask drops the top byte, which is not part of the colour.
    return ToColorRef(d.Target.Surface->Row(p.Y + d.Target.Offset.Y)[p.X + d.Target.Offset.X] & 0xFFFFFF);
}

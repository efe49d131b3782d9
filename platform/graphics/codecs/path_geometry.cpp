/*
 * Turns paths into point lists that can be filled, keeping no state between calls. A wide pen line
 * becomes many small overlapping figures that rely on the non-zero rule, and several figures can
 * be chained into one closed polygon. That polygon can then be cut to a box by four passes, each
 * working on the result of the one before. Computed positions are rounded to integers and held
 * within a fixed range.
 */
#include "platform/graphics/codecs/path_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sides of the polygon that stands for the round end of a wide pen.
constexpr int CapSides = 12;

// The negated comparison also catches NaN, which becomes the lower limit. Both limits fit an int,
// so the cast cannot overflow: 1e12 gives 1000000000.
int RoundCoordinate(double v) {
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return int(std::lround(v));
}

// Cuts the polygon with one edge of the box; `inside` tells which side stays
// and `cross` where a segment meets the edge.
template <class Inside, class Cross>
std::vector<TPoint> ClipEdge(const std::vector<TPoint>& in, Inside inside, Cross cross) {
    std::vector<TPoint> out;
    if (in.empty()) return out;
    out.reserve(in.size() + 4);
    // Starting from the last point makes the closing edge the first one tested, so the input need
    // not repeat its first point.
    TPoint previous = in.back();
    for (TPoint p : in) {
        if (inside(p)) {
            if (!inside(previous)) out.push_back(cross(previous, p));
            out.push_back(p);
        } else if (inside(previous)) {
            out.push_back(cross(previous, p));
        }
        previous = p;
    }
    return out;
}

// ClipEdge asks for a crossing only when the two points lie on different sides of the edge, so the
// divisor is not zero. From (0, 0) to (10, 20) with x = 5, t is 0.5 and the result is (5, 10).
TPoint AtX(TPoint a, TPoint b, int x) {
    const double t = double(x - a.X) / (double(b.X) - a.X);
    return {x, RoundCoordinate(a.Y + t * (double(b.Y) - a.Y))};
}

TPoint AtY(TPoint a, TPoint b, int y) {
    const double t = double(y - a.Y) / (double(b.Y) - a.Y);
    return {RoundCoordinate(a.X + t * (double(b.X) - a.X)), y};
}

}  // namespace

std::vector<TMetaPointF> EllipsePoints(double left, double top, double right, double bottom, double start, double sweep,
                                       int steps) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
    std::vector<TMetaPointF> points;
    points.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = start + sweep * i / steps;
        // The sine is subtracted because y grows downwards here. In the box 0, 0, 10, 10 a quarter
        // turn from 0 runs from (10, 5) to (5, 0). Both ends are included, and `steps` must be
        // above zero because it divides the sweep.
        points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return points;
}

TMetaPath WidenedPath(const TMetaPath& path, double width) {
    TMetaPath widened;
    widened.Winding = true;
    const double half = std::max(width, 1.0) / 2;
    // Every piece turns the same way, so that the non-zero rule unites them.
    auto cap = [&](TPoint c) {
        TMetaFigure f{{}, true};
        // Counting down gives the caps the same turn as the quads of `segment`. With opposite
        // turns the windings would cancel where they overlap and leave holes.
        for (int i = CapSides; i > 0; --i) {
            const double a = 2 * std::numbers::pi * i / CapSides;
            f.Points.push_back({RoundCoordinate(c.X + half * std::cos(a)), RoundCoordinate(c.Y + half * std::sin(a))});
        }
        widened.Figures.push_back(std::move(f));
    };
    auto segment = [&](TPoint a, TPoint b) {
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, length = std::hypot(dx, dy);
        // The normal is divided by the length; the cap already covers a repeated point.
        if (length == 0) return;
        // The normal, scaled to half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2),
        // giving the corners (0, 2), (10, 2), (10, -2) and (0, -2).
        const double nx = -dy / length * half, ny = dx / length * half;
        widened.Figures.push_back({{{RoundCoordinate(a.X + nx), RoundCoordinate(a.Y + ny)},
                                    {RoundCoordinate(b.X + nx), RoundCoordinate(b.Y + ny)},
                                    {RoundCoordinate(b.X - nx), RoundCoordinate(b.Y - ny)},
                                    {RoundCoordinate(a.X - nx), RoundCoordinate(a.Y - ny)}},
                                   true});
    };
    for (const TMetaFigure& figure : path.Figures) {
        const std::vector<TPoint>& p = figure.Points;
        for (size_t i = 0; i < p.size(); ++i) {
            cap(p[i]);
            if (i + 1 < p.size()) segment(p[i], p[i + 1]);
        }
        // With two points the closing edge would only retrace the segment already added.
        if (figure.Closed && p.size() > 2) segment(p.back(), p.front());
    }
    return widened;
}

std::vector<TPoint> JoinedPolygon(const TMetaPath& path) {
    std::vector<TPoint> joined;
    for (const TMetaFigure& figure : path.Figures) {
        if (figure.Points.size() < 2) continue;
        const bool first = joined.empty();
        // A copy, since the insertion below may move the vector's storage. Figures A and B come
        // out as a0 a1 a2 a0 b0 b1 b2 b0 a0: the edge a0-b0 is walked once each way.
        const TPoint anchor = first ? figure.Points.front() : joined.front();
        joined.insert(joined.end(), figure.Points.begin(), figure.Points.end());
        joined.push_back(figure.Points.front());
        if (!first) joined.push_back(anchor);
    }
    return joined;
}

std::vector<TPoint> ClipPolygon(const std::vector<TPoint>& polygon, const TRect& box) {
    // Points lying on an edge count as inside, so the result may touch all four sides of the box.
    std::vector<TPoint> p = ClipEdge(
        polygon, [&](TPoint q) { return q.X >= box.Left; }, [&](TPoint a, TPoint b) { return AtX(a, b, box.Left); });
    p = ClipEdge(
        p, [&](TPoint q) { return q.X <= box.Right; }, [&](TPoint a, TPoint b) { return AtX(a, b, box.Right); });
    p = ClipEdge(
        p, [&](TPoint q) { return q.Y >= box.Top; }, [&](TPoint a, TPoint b) { return AtY(a, b, box.Top); });
    return ClipEdge(
        p, [&](TPoint q) { return q.Y <= box.Bottom; }, [&](TPoint a, TPoint b) { return AtY(a, b, box.Bottom); });
}

#pragma once
// Geometry of metafile paths: figures of points in target coordinates, the
// outlines of curved shapes as points, and the reshaping a target needs
// before drawing (one polygon for several figures, cut to the drawable area).
#include <vector>

#include "platform/rtl/geometry.h"

// A point in logical units, before mapping.
struct TMetaPointF {
    double X = 0;
    double Y = 0;
};

// One figure of a path: a run of connected points, closed or open.
struct TMetaFigure {
    std::vector<TPoint> Points;
    bool Closed = false;
};

struct TMetaPath {
    std::vector<TMetaFigure> Figures;
    // Fills by the non-zero rule whatever the fill mode: a widened path is a
    // union of overlapping pieces.
    bool Winding = false;
};

// The points of the ellipse in the box (left, top, right, bottom) from
// angle `start` through `sweep` radians (counter-clockwise with y up),
// `steps` segments.
std::vector<TMetaPointF> EllipsePoints(double left, double top, double right, double bottom, double start, double sweep,
                                       int steps);

// The area a pen `width` units wide covers along the figures, as pieces
// that cover it together under the non-zero rule.
TMetaPath WidenedPath(const TMetaPath& path, double width);

// All figures as one closed polygon that fills the same area under either
// fill rule: every figure is joined to the first one's start by an edge
// that is walked there and back, which adds no crossing.
std::vector<TPoint> JoinedPolygon(const TMetaPath& path);

// The polygon cut to `box`: inside the box it fills the same pixels under
// either fill rule; outside it has no points, so its work stays bounded by
// the box.
std::vector<TPoint> ClipPolygon(const std::vector<TPoint>& polygon, const TRect& box);

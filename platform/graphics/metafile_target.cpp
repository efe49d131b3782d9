/*
 * Fallbacks for targets that cannot blend, draw paths or clip to arbitrary areas: each breaks its
 * request into the simpler calls a target must implement. Clip requests shrink to one bounding
 * rectangle, so they can only narrow the clip, never widen it.
 */
#include <algorithm>

#include "platform/graphics/metafile_player.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"

void TMetaTarget::BlendImage(const TRect& dest, const TRaster& image) {
    StretchImage(dest, {0, 0, image.Width, image.Height}, SRCCOPY, image);
}

void TMetaTarget::DrawPath(const TMetaPath& path, bool fill, bool stroke) {
    if (fill) {
        std::vector<std::vector<TPoint>> polygons;
        for (const TMetaFigure& figure : path.Figures) polygons.push_back(figure.Points);
        // The null pen and the fill mode hold for this fill only; RestoreDC brings the pen back
        // for the outline, which is drawn afterwards and so lies on top.
        SaveDC();
        LOGPEN none;
        none.lopnStyle = PS_NULL;
        SetPen(none, {});
        if (path.Winding) SetPolyFillMode(WINDING);
        PolyPolygon(polygons);
        RestoreDC();
    }
    if (!stroke) return;
    for (const TMetaFigure& figure : path.Figures) {
        std::vector<TPoint> line = figure.Points;
        // Polyline does not join its ends, so a closed triangle goes out as four points.
        if (figure.Closed && !line.empty()) line.push_back(line.front());
        if (line.size() >= 2) Polyline(line);
    }
}

void TMetaTarget::SelectClipPath(const TMetaPath& path, int mode) {
    if (mode != RGN_AND && mode != RGN_COPY) return;
    TRect bounds;
    bool any = false;
    for (const TMetaFigure& figure : path.Figures)
        for (TPoint p : figure.Points) {
            bounds = any ? TRect{std::min(bounds.Left, p.X), std::min(bounds.Top, p.Y), std::max(bounds.Right, p.X),
                                 std::max(bounds.Bottom, p.Y)}
                         : TRect{p.X, p.Y, p.X, p.Y};
            any = true;
        }
    IntersectClipRect(bounds);
}

void TMetaTarget::SelectClipRects(const std::vector<TRect>* rects, int mode) {
    if (!rects || (mode != RGN_AND && mode != RGN_COPY)) return;
    TRect bounds;
    for (const TRect& r : *rects) UnionRect(bounds, bounds, r);
    IntersectClipRect(bounds);
}

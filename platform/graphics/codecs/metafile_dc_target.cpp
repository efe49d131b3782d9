/*
 * Carries out a picture's drawing calls on a device context that belongs to the caller. The
 * constructor saves the context and sets known defaults; the destructor restores it and then
 * deletes the pens, brushes and fonts made meanwhile. Tools other than patterns are cached by
 * their description, so a pen used a thousand times is created once. Clip paths and rectangle
 * lists are turned into regions and merged by CombineClip, which keeps the result inside the clip
 * the context started with.
 */
#include "platform/graphics/codecs/metafile_dc_target.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/codecs/object_keys.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/raster_draw.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/surface_scope.h"
#include "platform/graphics/text_output.h"

namespace {

// Beyond this a pen or a font only costs time and memory: nothing drawn is that large.
constexpr int MaxStroke = 4096;

}  // namespace

TMetaDCTarget::TMetaDCTarget(HDC dc) : FDC(dc), FSavedLevel(::SaveDC(dc)), FInitialClip(CreateRectRgn(0, 0, 0, 0)) {
    // GetClipRgn gives 1 when a clip region is set. Otherwise the member becomes null, which later
    // code reads as no limit.
    if (GetClipRgn(dc, FInitialClip) != 1) {
        DeleteObject(FInitialClip);
        FInitialClip = nullptr;
    }
    ::SelectObject(dc, GetStockObject(BLACK_PEN));
    ::SelectObject(dc, GetStockObject(WHITE_BRUSH));
    ::SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetTextAlign(dc, TA_LEFT | TA_TOP);
    ::SetROP2(dc, R2_COPYPEN);
    ::SetPolyFillMode(dc, ALTERNATE);
    ::SetStretchBltMode(dc, BLACKONWHITE);
}

TMetaDCTarget::~TMetaDCTarget() {
    // Restoring comes first, so that no object is deleted while still selected. The absolute level
    // also drops any saves the picture left open.
    if (FSavedLevel > 0) ::RestoreDC(FDC, FSavedLevel);
    for (auto& entry : FObjects) DeleteObject(entry.second);
    for (HGDIOBJ pattern : FPatterns) DeleteObject(pattern);
    if (FInitialClip) DeleteObject(FInitialClip);
}

// The key must cover everything that make reads from the description, or two different tools would
// share one handle. A failed creation is not stored, so the next request tries again.
HGDIOBJ TMetaDCTarget::Cached(const std::string& key, HGDIOBJ (*make)(const void*), const void* description) {
    auto found = FObjects.find(key);
    if (found != FObjects.end()) return found->second;
    HGDIOBJ object = make(description);
    if (object) FObjects.emplace(key, object);
    return object;
}

void TMetaDCTarget::SaveDC() {
    ::SaveDC(FDC);
    ++FSaves;
}

void TMetaDCTarget::RestoreDC() {
    // A restore without a matching save is ignored: it would pop the state the constructor saved
    // and lose the caller's settings too early.
    if (FSaves == 0) return;
    ::RestoreDC(FDC, -1);
    --FSaves;
}

void TMetaDCTarget::SetPen(const LOGPEN& original, const std::vector<int>& dashes) {
    LOGPEN pen = original;
    // Clamped before the key is built, so widths 5000 and 9000 both become 4096 and share one pen.
    pen.lopnWidth.X = std::clamp(pen.lopnWidth.X, 0, MaxStroke);
    HGDIOBJ object = nullptr;
    if (pen.lopnStyle == PS_USERSTYLE) {
        // The dash lengths are part of the key, as two pens may differ in nothing else.
        std::string key = ObjectKey('U', pen);
        for (int length : dashes) key += ObjectKey('-', length);
        auto found = FObjects.find(key);
        object = found != FObjects.end() ? found->second : CreateUserStylePen(pen.lopnWidth.X, pen.lopnColor, dashes);
        if (object && found == FObjects.end()) FObjects.emplace(key, object);
        // Lengths that dash nothing (none, all zero, too many) draw a solid line.
        if (!object) pen.lopnStyle = PS_SOLID;
    }
    // Reached by the plain styles and by a dashed pen that could not be made, whose style is solid
    // by now.
    if (!object)
        object = Cached(
            ObjectKey('P', pen),
            [](const void* d) -> HGDIOBJ {
                const LOGPEN& p = *static_cast<const LOGPEN*>(d);
                return CreatePen(int(p.lopnStyle), p.lopnWidth.X, p.lopnColor);
            },
            &pen);
    // If nothing could be created, the previous pen stays selected.
    if (object) ::SelectObject(FDC, object);
}

void TMetaDCTarget::SetBrush(const TMetaBrush& brush) {
    HBRUSH handle = nullptr;
    if (brush.Style == BS_NULL) {
        handle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    } else if (brush.Style == BS_PATTERN && brush.Pattern) {
        TBitmapHandle pattern(SurfaceOfRaster(*brush.Pattern));
        handle = pattern.Get() ? CreatePatternBrush(pattern.Get()) : nullptr;
        // Pattern brushes are made anew for each call and not looked up. They must live until the
        // destructor, since one may still be selected or held in a saved state.
        if (handle) FPatterns.push_back(handle);
    } else {
        // Styles other than hatched count as solid, and their hatch value is set to 0, so that an
        // unused field does not split the cache.
        struct TKey {
            unsigned Style;
            COLORREF Color;
            int Hatch;
        } key{brush.Style == BS_HATCHED ? BS_HATCHED : BS_SOLID, brush.Color,
              brush.Style == BS_HATCHED ? brush.Hatch : 0};
        handle = static_cast<HBRUSH>(Cached(
            ObjectKey('B', key),
            [](const void* d) -> HGDIOBJ {
                const TKey& k = *static_cast<const TKey*>(d);
                return k.Style == BS_HATCHED ? CreateHatchBrush(k.Hatch, k.Color) : CreateSolidBrush(k.Color);
            },
            &key));
    }
    if (!handle) return;
    ::SelectObject(FDC, handle);
}

void TMetaDCTarget::SetFont(const LOGFONT& original) {
    LOGFONT font = original;
    // Clamped on both sides, because the sign has a meaning: a negative height is that of the
    // characters, a positive one that of the cell.
    font.lfHeight = std::clamp(font.lfHeight, -MaxStroke, MaxStroke);
    font.lfWidth = std::clamp(font.lfWidth, -MaxStroke, MaxStroke);
    HGDIOBJ object = Cached(
        ObjectKey('F', font),
        [](const void* d) -> HGDIOBJ { return CreateFontIndirect(*static_cast<const LOGFONT*>(d)); }, &font);
    if (object) ::SelectObject(FDC, object);
}

// The leading :: is needed here and below. These members share their names with the functions they
// call, and a plain name would find the member itself.
void TMetaDCTarget::SetBkColor(COLORREF color) { ::SetBkColor(FDC, color); }
void TMetaDCTarget::SetBkMode(int mode) { ::SetBkMode(FDC, mode); }
void TMetaDCTarget::SetTextColor(COLORREF color) { ::SetTextColor(FDC, color); }
void TMetaDCTarget::SetTextAlign(unsigned align) { ::SetTextAlign(FDC, align); }
void TMetaDCTarget::SetROP2(int mode) { ::SetROP2(FDC, mode); }
void TMetaDCTarget::SetPolyFillMode(int mode) { ::SetPolyFillMode(FDC, mode); }
void TMetaDCTarget::SetStretchBltMode(int mode) { ::SetStretchBltMode(FDC, mode); }

// This and ExcludeClipRect can only narrow the clip, so they need no check against FInitialClip.
void TMetaDCTarget::IntersectClipRect(const TRect& r) { ::IntersectClipRect(FDC, r.Left, r.Top, r.Right, r.Bottom); }
void TMetaDCTarget::ExcludeClipRect(const TRect& r) { ::ExcludeClipRect(FDC, r.Left, r.Top, r.Right, r.Bottom); }

void TMetaDCTarget::MoveTo(TPoint p) { MoveToEx(FDC, p.X, p.Y, nullptr); }
void TMetaDCTarget::LineTo(TPoint p) { ::LineTo(FDC, p.X, p.Y); }
void TMetaDCTarget::Rectangle(const TRect& r) { ::Rectangle(FDC, r.Left, r.Top, r.Right, r.Bottom); }
void TMetaDCTarget::RoundRect(const TRect& r, TSize c) {
    ::RoundRect(FDC, r.Left, r.Top, r.Right, r.Bottom, c.cx, c.cy);
}
void TMetaDCTarget::Ellipse(const TRect& r) { ::Ellipse(FDC, r.Left, r.Top, r.Right, r.Bottom); }

void TMetaDCTarget::Arc(TArcKind kind, const TRect& r, TPoint s, TPoint e) {
    switch (kind) {
        case akArc: ::Arc(FDC, r.Left, r.Top, r.Right, r.Bottom, s.X, s.Y, e.X, e.Y); break;
        case akChord: ::Chord(FDC, r.Left, r.Top, r.Right, r.Bottom, s.X, s.Y, e.X, e.Y); break;
        case akPie: ::Pie(FDC, r.Left, r.Top, r.Right, r.Bottom, s.X, s.Y, e.X, e.Y); break;
    }
}

void TMetaDCTarget::Polygon(const std::vector<TPoint>& points) {
    if (points.size() >= 2) ::Polygon(FDC, points.data(), int(points.size()));
}

void TMetaDCTarget::Polyline(const std::vector<TPoint>& points) {
    if (points.size() >= 2) ::Polyline(FDC, points.data(), int(points.size()));
}

void TMetaDCTarget::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    // The parts fill as one area, then every part is outlined.
    TMetaPath path;
    // Marked as closed, so that DrawPath also draws the edge from the last point back to the
    // first.
    for (const auto& polygon : polygons) path.Figures.push_back({polygon, true});
    DrawPath(path, true, true);
}

// Regions use device coordinates while the picture draws in logical ones. Window origin (10, 20)
// and viewport origin (100, 50) give (90, 30), so the point (15, 25) lands on (105, 55). Scaling
// is not included: this holds while one unit is one pixel.
TPoint TMetaDCTarget::DeviceOffset() const {
    TPoint window, viewport;
    GetWindowOrgEx(FDC, &window);
    GetViewportOrgEx(FDC, &viewport);
    return {viewport.X - window.X, viewport.Y - window.Y};
}

void TMetaDCTarget::FillPolygon(const std::vector<TPoint>& polygon, int fillMode) {
    TRect clip;
    if (polygon.size() < 3 || GetClipBox(FDC, &clip) == NULLREGION) return;
    // The margin puts the edges made by the cut outside the visible area.
    InflateRect(clip, 2, 2);
    const std::vector<TPoint> visible = ClipPolygon(polygon, clip);
    // Cutting can leave nothing to fill, even for a polygon that had enough points.
    if (visible.size() < 3) return;
    ::SaveDC(FDC);
    ::SelectObject(FDC, GetStockObject(NULL_PEN));
    ::SetPolyFillMode(FDC, fillMode);
    ::Polygon(FDC, visible.data(), int(visible.size()));
    ::RestoreDC(FDC, -1);
}

void TMetaDCTarget::DrawPath(const TMetaPath& path, bool fill, bool stroke) {
    // The fill comes first so that the outlines lie on top. The figures are joined into one
    // polygon, and the fill mode decides where they overlap.
    if (fill) FillPolygon(JoinedPolygon(path), path.Winding ? WINDING : GetPolyFillMode(FDC));
    if (!stroke) return;
    for (const TMetaFigure& figure : path.Figures) {
        if (figure.Points.size() < 2) continue;
        // Polyline does not close a figure, so a copy gets its first point again at the end: a
        // closed triangle is drawn with 4 points.
        std::vector<TPoint> line = figure.Points;
        if (figure.Closed) line.push_back(figure.Points.front());
        ::Polyline(FDC, line.data(), int(line.size()));
    }
}

void TMetaDCTarget::SelectClipPath(const TMetaPath& path, int mode) {
    // The path is cut to what it can change: the current clip when it only
    // narrows that, else the whole area the picture started with, as a path
    // that replaces, widens or toggles the clip may lie outside the current one.
    TRect clip;
    if (mode == RGN_AND || mode == RGN_DIFF) {
        GetClipBox(FDC, &clip);
    } else {
        ::SaveDC(FDC);
        // A null FInitialClip removes the clip, so the box covers the whole surface. The
        // surrounding save and restore bring the current clip back.
        SelectClipRgn(FDC, FInitialClip);
        GetClipBox(FDC, &clip);
        ::RestoreDC(FDC, -1);
    }
    InflateRect(clip, 2, 2);
    std::vector<TPoint> polygon = ClipPolygon(JoinedPolygon(path), clip);
    const TPoint offset = DeviceOffset();
    // Moved to device coordinates after the cut, as GetClipBox gave the box in logical ones.
    for (TPoint& p : polygon) p = {p.X + offset.X, p.Y + offset.Y};
    HRGN area = polygon.size() >= 3 ? CreatePolygonRgn(polygon.data(), int(polygon.size()),
                                                       path.Winding ? WINDING : GetPolyFillMode(FDC))
                                    : nullptr;
    // A path without area still counts as an empty region: with RGN_AND or RGN_COPY it must hide
    // everything, so the call is not skipped.
    CombineClip(area ? area : CreateRectRgn(0, 0, 0, 0), mode);
}

void TMetaDCTarget::SelectClipRects(const std::vector<TRect>* rects, int mode) {
    // A null pointer and an empty list differ: null goes back to the starting clip, while an empty
    // list gives an empty region, which with RGN_COPY hides everything.
    if (!rects) {
        SelectClipRgn(FDC, FInitialClip);
        return;
    }
    const TPoint offset = DeviceOffset();
    HRGN area = CreateRectRgn(0, 0, 0, 0);
    for (const TRect& r : *rects) {
        HRGN part = CreateRectRgn(r.Left + offset.X, r.Top + offset.Y, r.Right + offset.X, r.Bottom + offset.Y);
        CombineRgn(area, area, part, RGN_OR);
        DeleteObject(part);
    }
    CombineClip(area, mode);
}

// Takes ownership of area and deletes it, so callers must not use the handle afterwards.
void TMetaDCTarget::CombineClip(HRGN area, int mode) {
    constexpr int Everywhere = 1 << 26;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    // Without a clip there is no region to combine with, so a very large rectangle takes its
    // place. Subtracting an area from it leaves everything else visible.
    if (GetClipRgn(FDC, clip) != 1) SetRectRgn(clip, -Everywhere, -Everywhere, Everywhere, Everywhere);
    // RGN_COPY copies the first source. In the general call that is the old clip, which would then
    // stay unchanged.
    if (mode == RGN_COPY) CombineRgn(clip, area, area, RGN_COPY);
    else CombineRgn(clip, clip, area, mode);
    // Applied after every mode, so that a picture that replaces or widens its clip cannot draw
    // outside the area it was given.
    if (FInitialClip) CombineRgn(clip, clip, FInitialClip, RGN_AND);
    SelectClipRgn(FDC, clip);
    DeleteObject(clip);
    DeleteObject(area);
}

void TMetaDCTarget::SetPixel(TPoint p, COLORREF color) { ::SetPixel(FDC, p.X, p.Y, color); }

// Option bits other than ETO_OPAQUE and ETO_CLIPPED are masked out.
void TMetaDCTarget::TextOut(TPoint p, unsigned options, const TRect* rect, const String& text) {
    ::ExtTextOut(FDC, p.X, p.Y, options & (ETO_OPAQUE | ETO_CLIPPED), rect, text);
}

void TMetaDCTarget::StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) {
    TBitmapHandle bitmap(SurfaceOfRaster(image));
    if (!bitmap.Get()) return;
    // Declared after the bitmap and so destroyed before it: the bitmap is out of use when its
    // handle goes.
    TSurfaceDC sourceDC(bitmap.Get());
    StretchBlt(FDC, dest.Left, dest.Top, dest.Width(), dest.Height(), sourceDC.DC(), source.Left, source.Top,
               source.Width(), source.Height(), rop);
}

void TMetaDCTarget::PatBlt(const TRect& r, uint32_t rop) { ::PatBlt(FDC, r.Left, r.Top, r.Width(), r.Height(), rop); }

void TMetaDCTarget::BlendImage(const TRect& dest, const TRaster& image) { DrawRaster(FDC, dest, image); }

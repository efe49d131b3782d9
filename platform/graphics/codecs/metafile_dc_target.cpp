#include "platform/graphics/codecs/metafile_dc_target.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/raster_draw.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/surface_scope.h"
#include "platform/graphics/text_output.h"

namespace {

// Beyond this a pen or a font only costs time and memory: nothing drawn is that large.
constexpr int kMaxStroke = 4096;

template <class T>
std::string keyOf(char kind, const T& description) {
    std::string key(1, kind);
    key.append(reinterpret_cast<const char*>(&description), sizeof description);
    return key;
}

}  // namespace

TMetaDCTarget::TMetaDCTarget(HDC dc)
    : FDC(dc), FSavedLevel(::SaveDC(dc)), FBrush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) {
    ::SelectObject(dc, GetStockObject(BLACK_PEN));
    ::SelectObject(dc, FBrush);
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
    if (FSavedLevel > 0) ::RestoreDC(FDC, FSavedLevel);
    for (auto& entry : FObjects) DeleteObject(entry.second);
    for (HGDIOBJ pattern : FPatterns) DeleteObject(pattern);
}

HGDIOBJ TMetaDCTarget::Cached(const std::string& key, HGDIOBJ (*make)(const void*), const void* description) {
    auto found = FObjects.find(key);
    if (found != FObjects.end()) return found->second;
    HGDIOBJ object = make(description);
    if (object) FObjects.emplace(key, object);
    return object;
}

void TMetaDCTarget::SaveDC() {
    ::SaveDC(FDC);
    FSavedBrushes.push_back(FBrush);
}

void TMetaDCTarget::RestoreDC() {
    if (FSavedBrushes.empty()) return;
    ::RestoreDC(FDC, -1);
    FBrush = FSavedBrushes.back();
    FSavedBrushes.pop_back();
}

void TMetaDCTarget::SetPen(const LOGPEN& original) {
    LOGPEN pen = original;
    pen.lopnWidth.X = std::clamp(pen.lopnWidth.X, 0, kMaxStroke);
    HGDIOBJ object = Cached(keyOf('P', pen), [](const void* d) -> HGDIOBJ {
        const LOGPEN& p = *static_cast<const LOGPEN*>(d);
        return CreatePen(int(p.lopnStyle), p.lopnWidth.X, p.lopnColor);
    }, &pen);
    if (object) ::SelectObject(FDC, object);
}

void TMetaDCTarget::SetBrush(const TMetaBrush& brush) {
    HBRUSH handle = nullptr;
    if (brush.Style == BS_NULL) {
        handle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    } else if (brush.Style == BS_PATTERN && brush.Pattern) {
        TOwnedSurface pattern(SurfaceOfRaster(*brush.Pattern));
        handle = pattern.Handle() ? CreatePatternBrush(pattern.Handle()) : nullptr;
        if (handle) FPatterns.push_back(handle);
    } else {
        struct TKey {
            unsigned Style;
            COLORREF Color;
            int Hatch;
        } key{brush.Style == BS_HATCHED ? BS_HATCHED : BS_SOLID, brush.Color, brush.Style == BS_HATCHED ? brush.Hatch : 0};
        handle = static_cast<HBRUSH>(Cached(keyOf('B', key), [](const void* d) -> HGDIOBJ {
            const TKey& k = *static_cast<const TKey*>(d);
            return k.Style == BS_HATCHED ? CreateHatchBrush(k.Hatch, k.Color) : CreateSolidBrush(k.Color);
        }, &key));
    }
    if (!handle) return;
    ::SelectObject(FDC, handle);
    FBrush = handle;
}

void TMetaDCTarget::SetFont(const LOGFONT& original) {
    LOGFONT font = original;
    font.lfHeight = std::clamp(font.lfHeight, -kMaxStroke, kMaxStroke);
    font.lfWidth = std::clamp(font.lfWidth, -kMaxStroke, kMaxStroke);
    HGDIOBJ object = Cached(keyOf('F', font), [](const void* d) -> HGDIOBJ {
        return CreateFontIndirect(*static_cast<const LOGFONT*>(d));
    }, &font);
    if (object) ::SelectObject(FDC, object);
}

void TMetaDCTarget::SetBkColor(COLORREF color) { ::SetBkColor(FDC, color); }
void TMetaDCTarget::SetBkMode(int mode) { ::SetBkMode(FDC, mode); }
void TMetaDCTarget::SetTextColor(COLORREF color) { ::SetTextColor(FDC, color); }
void TMetaDCTarget::SetTextAlign(unsigned align) { ::SetTextAlign(FDC, align); }
void TMetaDCTarget::SetROP2(int mode) { ::SetROP2(FDC, mode); }
void TMetaDCTarget::SetPolyFillMode(int mode) { ::SetPolyFillMode(FDC, mode); }
void TMetaDCTarget::SetStretchBltMode(int mode) { ::SetStretchBltMode(FDC, mode); }

void TMetaDCTarget::IntersectClipRect(const TRect& r) { ::IntersectClipRect(FDC, r.Left, r.Top, r.Right, r.Bottom); }
void TMetaDCTarget::ExcludeClipRect(const TRect& r) { ::ExcludeClipRect(FDC, r.Left, r.Top, r.Right, r.Bottom); }

void TMetaDCTarget::MoveTo(TPoint p) { MoveToEx(FDC, p.X, p.Y, nullptr); }
void TMetaDCTarget::LineTo(TPoint p) { ::LineTo(FDC, p.X, p.Y); }
void TMetaDCTarget::Rectangle(const TRect& r) { ::Rectangle(FDC, r.Left, r.Top, r.Right, r.Bottom); }
void TMetaDCTarget::RoundRect(const TRect& r, TSize c) { ::RoundRect(FDC, r.Left, r.Top, r.Right, r.Bottom, c.cx, c.cy); }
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
    // The parts fill as one area: even-odd is the parity over all of them,
    // winding at least covers each; then every part is outlined.
    const int mode = GetPolyFillMode(FDC);
    HRGN area = CreateRectRgn(0, 0, 0, 0);
    for (const auto& polygon : polygons) {
        if (polygon.size() < 3) continue;
        HRGN part = CreatePolygonRgn(polygon.data(), int(polygon.size()), mode);
        CombineRgn(area, area, part, mode == WINDING ? RGN_OR : RGN_XOR);
        DeleteObject(part);
    }
    FillRgn(FDC, area, FBrush);
    DeleteObject(area);
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2) continue;
        std::vector<TPoint> closed = polygon;
        closed.push_back(polygon.front());
        ::Polyline(FDC, closed.data(), int(closed.size()));
    }
}

void TMetaDCTarget::SetPixel(TPoint p, COLORREF color) { ::SetPixel(FDC, p.X, p.Y, color); }

void TMetaDCTarget::TextOut(TPoint p, unsigned options, const TRect* rect, const String& text) {
    ::ExtTextOut(FDC, p.X, p.Y, options & (ETO_OPAQUE | ETO_CLIPPED), rect, text);
}

void TMetaDCTarget::StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) {
    TOwnedSurface bitmap(SurfaceOfRaster(image));
    if (!bitmap.Handle()) return;
    TSurfaceDC sourceDC(bitmap.Handle());
    StretchBlt(FDC, dest.Left, dest.Top, dest.Width(), dest.Height(), sourceDC.DC(), source.Left, source.Top, source.Width(),
               source.Height(), rop);
}

void TMetaDCTarget::PatBlt(const TRect& r, uint32_t rop) { ::PatBlt(FDC, r.Left, r.Top, r.Width(), r.Height(), rop); }

#pragma once
// Playing metafile records onto a device context. The context starts from
// the default drawing state and gets its own state back at the end.
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/metafile_player.h"

class TMetaDCTarget : public TMetaTarget {
public:
    explicit TMetaDCTarget(HDC dc);
    ~TMetaDCTarget() override;
    TMetaDCTarget(const TMetaDCTarget&) = delete;
    TMetaDCTarget& operator=(const TMetaDCTarget&) = delete;

    void SaveDC() override;
    void RestoreDC() override;
    void SetPen(const LOGPEN& pen, const std::vector<int>& dashes) override;
    void SetBrush(const TMetaBrush& brush) override;
    void SetFont(const LOGFONT& font) override;
    void SetBkColor(COLORREF color) override;
    void SetBkMode(int mode) override;
    void SetTextColor(COLORREF color) override;
    void SetTextAlign(unsigned align) override;
    void SetROP2(int mode) override;
    void SetPolyFillMode(int mode) override;
    void SetStretchBltMode(int mode) override;
    void IntersectClipRect(const TRect& rect) override;
    void ExcludeClipRect(const TRect& rect) override;
    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void RoundRect(const TRect& rect, TSize corner) override;
    void Ellipse(const TRect& rect) override;
    void Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override;
    void SetPixel(TPoint point, COLORREF color) override;
    void TextOut(TPoint point, unsigned options, const TRect* rect, const String& text) override;
    void StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) override;
    void PatBlt(const TRect& rect, uint32_t rop) override;
    void BlendImage(const TRect& dest, const TRaster& image) override;
    void DrawPath(const TMetaPath& path, bool fill, bool stroke) override;
    void SelectClipPath(const TMetaPath& path, int mode) override;
    void SelectClipRects(const std::vector<TRect>* rects, int mode) override;

private:
    // Fills the area of `polygon` (one polygon, joined from figures) with the
    // brush and no outline, cut first to what the clip lets through.
    void FillPolygon(const std::vector<TPoint>& polygon, int fillMode);
    // Combines the clip with `area` (device coordinates; consumed), never
    // reaching beyond the clip the picture started with.
    void CombineClip(HRGN area, int mode);
    // Logical to device coordinates of the context.
    TPoint DeviceOffset() const;
    // An object made once per distinct description and freed at the end.
    HGDIOBJ Cached(const std::string& key, HGDIOBJ (*make)(const void*), const void* description);

    HDC FDC;
    int FSavedLevel;
    HRGN FInitialClip;  // the context's clip region when playing began; null: none
    std::map<std::string, HGDIOBJ> FObjects;
    std::vector<HGDIOBJ> FPatterns;
    int FSaves = 0;  // the picture's own saves: it may restore no more than these
};

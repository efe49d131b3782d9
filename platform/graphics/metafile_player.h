#pragma once
// Playing metafile records. The WMF and EMF readers turn records into calls
// of TMetaPlayer in the picture's logical coordinates; the player keeps the
// mapping (mapping mode, window and viewport, world transform), the object
// table and the saved states, and passes each drawing call on to a
// TMetaTarget in the target's own coordinates. A target draws on a device
// context or writes records of either format.
#include <array>
#include <memory>
#include <vector>

#include "platform/graphics/codecs/path_geometry.h"
#include "platform/graphics/codecs/raster.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/geometry.h"

enum TArcKind { akArc, akChord, akPie };

struct TMetaBrush {
    unsigned Style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED or BS_PATTERN
    COLORREF Color = 0;
    int Hatch = 0;
    std::shared_ptr<const TRaster> Pattern;  // BS_PATTERN
};

// What a target does; coordinates and sizes are the target's.
class TMetaTarget {
public:
    virtual ~TMetaTarget() = default;

    virtual void SaveDC() = 0;
    // Back to the state of the matching SaveDC.
    virtual void RestoreDC() = 0;
    // `dashes` (target pixels) go with PS_USERSTYLE: dash, gap, dash...
    virtual void SetPen(const LOGPEN& pen, const std::vector<int>& dashes) = 0;
    virtual void SetBrush(const TMetaBrush& brush) = 0;
    virtual void SetFont(const LOGFONT& font) = 0;
    virtual void SetBkColor(COLORREF color) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void SetTextColor(COLORREF color) = 0;
    virtual void SetTextAlign(unsigned align) = 0;
    virtual void SetROP2(int mode) = 0;
    virtual void SetPolyFillMode(int mode) = 0;
    virtual void SetStretchBltMode(int mode) = 0;
    virtual void IntersectClipRect(const TRect& rect) = 0;
    virtual void ExcludeClipRect(const TRect& rect) = 0;

    virtual void MoveTo(TPoint point) = 0;
    virtual void LineTo(TPoint point) = 0;
    virtual void Rectangle(const TRect& rect) = 0;
    virtual void RoundRect(const TRect& rect, TSize corner) = 0;
    virtual void Ellipse(const TRect& rect) = 0;
    virtual void Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end) = 0;
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    virtual void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) = 0;
    virtual void SetPixel(TPoint point, COLORREF color) = 0;
    // `rect` (may be null) with ETO_OPAQUE or ETO_CLIPPED in `options`.
    virtual void TextOut(TPoint point, unsigned options, const TRect* rect, const String& text) = 0;
    // `source` (pixels of `image`, top-down) scaled onto `dest`, whose
    // negative width or height mirrors.
    virtual void StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) = 0;
    virtual void PatBlt(const TRect& rect, uint32_t rop) = 0;

    // What the written formats cannot hold comes down to the calls above,
    // which these defaults make; a target that draws does them exactly.

    // `image` (straight alpha) scaled onto `dest` and blended over what is
    // there. By default written opaque.
    virtual void BlendImage(const TRect& dest, const TRaster& image);
    // Fills the path with the brush (every figure closed) and/or outlines
    // it with the pen. By default as polygons and lines.
    virtual void DrawPath(const TMetaPath& path, bool fill, bool stroke);
    // Combines the clip with the area the path fills (RGN_AND .. RGN_COPY).
    // By default the path's bounds narrow the clip, and nothing widens it.
    virtual void SelectClipPath(const TMetaPath& path, int mode);
    // Combines the clip with the rectangles; null with RGN_COPY: back to the
    // clip the picture started with. By default as SelectClipPath.
    virtual void SelectClipRects(const std::vector<TRect>* rects, int mode);
};

// An affine transform: x' = M11 x + M21 y + Dx, y' = M12 x + M22 y + Dy.
struct TXForm {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
};

// Mapping modes.
enum : int {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};

// The stock objects an EMF may select.
enum : uint32_t { StockObjectFlag = 0x80000000u };

class TMetaPlayer {
public:
    // `toTarget` maps the picture's device space onto the target;
    // `pixelsPerMM` is that device space's resolution (for the metric
    // mapping modes); `objects` the size of the object table.
    TMetaPlayer(TMetaTarget& target, const TXForm& toTarget, double pixelsPerMM, size_t objects);

    // Mapping.
    void SetMapMode(int mode);
    void SetWindowOrg(TPoint origin);
    void SetWindowExt(TSize extent);
    void SetViewportOrg(TPoint origin);
    void SetViewportExt(TSize extent);
    void OffsetWindowOrg(TPoint offset);
    void OffsetViewportOrg(TPoint offset);
    void ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    void SetWorldTransform(const TXForm& form);
    // mode 1: identity; 2: form then the current; 3: the current then form.
    void ModifyWorldTransform(const TXForm& form, int mode);

    // Objects. Indexes outside the table are ignored.
    // PS_USERSTYLE pens come with their dash and gap lengths: logical units
    // for a `geometric` pen, else pixels. PS_ALTERNATE pens draw every other pixel.
    void CreatePen(size_t index, const LOGPEN& pen, const std::vector<int>& dashes = {}, bool geometric = false);
    void CreateBrush(size_t index, const TMetaBrush& brush);
    void CreateFont(size_t index, const LOGFONT& font);
    // An object the player does not draw with (palette, region): it takes
    // its place in the table and selecting it does nothing.
    void CreateOther(size_t index);
    void SelectObject(size_t index);
    void SelectStockObject(int stock);
    void DeleteObject(size_t index);
    // The lowest free index, as a WMF assigns them; the table size when full.
    size_t FreeIndex() const;

    // State.
    void SaveDC();
    // level < 0: that many saves back; level > 0: back to that depth.
    void RestoreDC(int level);
    void SetBkColor(COLORREF color) { FTarget.SetBkColor(color); }
    void SetBkMode(int mode) { FTarget.SetBkMode(mode); }
    void SetTextColor(COLORREF color) { FTarget.SetTextColor(color); }
    void SetTextAlign(unsigned align) {
        FState.TextAlign = align;
        FTarget.SetTextAlign(align);
    }
    void SetROP2(int mode) { FTarget.SetROP2(mode); }
    void SetPolyFillMode(int mode) { FTarget.SetPolyFillMode(mode); }
    void SetStretchBltMode(int mode) { FTarget.SetStretchBltMode(mode); }
    void IntersectClipRect(const TRect& rect);
    void ExcludeClipRect(const TRect& rect);

    // Drawing, in logical coordinates.
    void MoveTo(TPoint point);
    void LineTo(TPoint point);
    void Rectangle(const TRect& rect);
    void RoundRect(const TRect& rect, TSize corner);
    void Ellipse(const TRect& rect);
    void Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end);
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    // From the current position through the points, which it ends at.
    void PolylineTo(const std::vector<TPoint>& points);
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
    // Cubic Bézier segments: 1 + 3n points, or 3n continuing from the
    // current position when `fromCurrent`.
    void PolyBezier(const std::vector<TPoint>& points, bool fromCurrent);
    void SetPixel(TPoint point, COLORREF color);
    // `advances`, when it holds one for every character, places each
    // character that far (logical units) after the one before.
    void TextOut(TPoint point, unsigned options, const TRect* rect, const String& text,
                 const std::vector<int>& advances = {});
    // The selected font is the Symbol font: its text is in the Symbol
    // encoding, recoded by TextOut (its single bytes read as U+0000..U+00FF).
    bool SymbolFont() const;
    // `source` (pixels of `image`, top-down) scaled onto the rectangle at
    // `origin` of `size`, whose negative width or height mirrors.
    void StretchImage(TPoint origin, TSize size, const TRect& source, uint32_t rop, const TRaster& image);
    void PatBlt(const TRect& rect, uint32_t rop);
    // `image` (straight alpha) scaled onto the rectangle at `origin` of `size` and blended.
    void BlendImage(TPoint origin, TSize size, const TRaster& image);

    // Paths: between BeginPath and EndPath the drawing calls above add
    // figures instead of drawing (text adds nothing).
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath() { FinishPath(true, false); }
    void StrokePath() { FinishPath(false, true); }
    void StrokeAndFillPath() { FinishPath(true, true); }
    void SelectClipPath(int mode);
    // Curves are kept as points already: nothing is left to flatten.
    void FlattenPath() {}
    // The path becomes the area the current pen would cover along it.
    void WidenPath();
    // `rects` in the picture's device units; null with RGN_COPY resets.
    void SelectClipRegion(const std::vector<TRect>* rects, int mode);

private:
    struct TSlot {
        enum TKind { okNone, okPen, okBrush, okFont, okOther } Kind = okNone;
        LOGPEN Pen;
        std::vector<int> PenDashes;
        bool PenGeometric = false;
        TMetaBrush Brush;
        LOGFONT Font;
    };
    struct TState {
        int MapMode = MM_TEXT;
        TPoint WindowOrg, ViewportOrg;
        TSize WindowExt{1, 1}, ViewportExt{1, 1};
        TXForm World;
        LOGPEN Pen;
        std::vector<int> PenDashes;
        bool PenGeometric = false;
        LOGFONT Font;
        bool HasPen = false;
        bool HasFont = false;
        unsigned TextAlign = 0;
        TPoint Position;  // logical
    };

    TPoint ToTarget(TPoint p) const;
    TPoint ToTarget(double x, double y) const;
    // Corners mapped and ordered, as shapes take them.
    TRect RectToTarget(const TRect& r) const;
    double ScaleX() const;
    double ScaleY() const;
    void MappingChanged();
    // The pen's width in target pixels (0 for the thinnest line).
    int TargetPenWidth() const;
    // Path building, in target coordinates.
    void AddFigure(std::vector<TPoint> points, bool closed);
    void AddLogicalFigure(const std::vector<TMetaPointF>& points, bool closed);
    void ContinueFigure(TPoint target);
    void FinishPath(bool fill, bool stroke);
    void SendPen();
    void SendFont();

    TMetaTarget& FTarget;
    TXForm FToTarget;
    double FPixelsPerMM;
    std::vector<TSlot> FObjects;
    TState FState;
    std::vector<TState> FSaved;
    bool FInPath = false;
    // Whether the last figure still takes points (no CloseFigure, no MoveTo since).
    bool FFigureOpen = false;
    TMetaPath FPath;
};

/*
 * Paints filled, framed, inverted and edged rectangles on a device context. The public functions
 * look the handle up first and return false when no context is found; rectangles are given in
 * logical coordinates and become device coordinates just before painting. Solid colours go
 * straight to the surface when the context reports the device rectangle directly fillable, and
 * everything else is painted as a region with a source and a raster operation.
 */
#include "platform/graphics/frames.h"

#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/paint.h"

using namespace gdi;

namespace {

TRegion DeviceRect(const TDcObject& dc, const TRect& rect) {
    return TRegion(dc.ToDevice(NormalizedRect(rect.Left, rect.Top, rect.Right, rect.Bottom)));
}

// The inner rectangle is shrunk before conversion, so the border is one logical unit thick.
// {0,0,10,5} loses {1,1,9,4}; {0,0,2,5} would leave {1,1,1,4}, which is empty, so the whole
// rectangle is the frame.
TRegion FrameOf(const TDcObject& dc, const TRect& rect) {
    TRegion frame = DeviceRect(dc, rect);
    TRect inner = rect;
    InflateRect(inner, -1, -1);
    if (!IsRectEmpty(inner)) frame.Subtract(DeviceRect(dc, inner));
    return frame;
}

// False means the context or brush was not found; a brush that yields no source paints nothing and
// still returns true.
bool PaintWithBrush(HDC handle, HBRUSH brush, TRegion (*coverage)(const TDcObject&, const TRect&), const TRect& rect) {
    TDcObject* dc = FindDC(handle);
    auto b = Find<TBrushObject>(brush);
    if (!dc || !b) return false;
    TPaintSource source;
    if (BrushSource(*dc, *b, false, source)) PaintCoverage(dc->Target(), coverage(*dc, rect), source, R2_COPYPEN);
    return true;
}

// `rect` must be ordered: right past left, bottom past top.
void FillSolid(TDcObject& dc, const TRect& rect, COLORREF color) {
    const uint32_t pixel = dc.Pixel(color);
    const TRect device = dc.ToDevice(rect);
    if (dc.DirectlyFillable(device)) dc.FillDirect(device, pixel);
    else PaintCoverage(dc.Target(), TRegion(device), TPaintSource::Solid(pixel), R2_COPYPEN);
}

void FillSysColor(TDcObject& dc, const TRect& rect, int index) {
    // Keeps FillSolid's precondition: in an edge one unit wide, the top strip {0,0,0,1} has no
    // width.
    if (IsRectEmpty(rect)) return;
    FillSolid(dc, rect, GetSysColor(index));
}

}  // namespace

bool FillRect(HDC handle, const TRect& rect, HBRUSH brush) {
    TDcObject* dc = FindDC(handle);
    auto b = Find<TBrushObject>(brush);
    if (!dc || !b) return false;
    // A solid fill of a panel's or a button's face goes straight in, without a region to cut and paint.
    if (b->Style == BS_SOLID) {
        // Normalising first lets a rectangle with swapped corners be filled too, unlike in
        // FillSolidRect.
        const TRect device = dc->ToDevice(NormalizedRect(rect.Left, rect.Top, rect.Right, rect.Bottom));
        if (dc->DirectlyFillable(device)) {
            if (TDrawingFault fault = DrawingFault()) fault();
            dc->FillDirect(device, dc->Pixel(b->CurrentColor()));
            return true;
        }
    }
    TPaintSource source;
    if (BrushSource(*dc, *b, false, source)) PaintCoverage(dc->Target(), DeviceRect(*dc, rect), source, R2_COPYPEN);
    return true;
}

bool FillSolidRect(HDC handle, const TRect& rect, COLORREF color) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    // Empty or reversed rectangles paint nothing but still succeed.
    if (rect.Right > rect.Left && rect.Bottom > rect.Top) FillSolid(*dc, rect, color);
    return true;
}

bool FrameRect(HDC dc, const TRect& rect, HBRUSH brush) {
    // The brush is not looked up here, so an invalid one goes unreported for an empty rectangle.
    if (IsRectEmpty(rect)) return FindDC(dc) != nullptr;
    return PaintWithBrush(dc, brush, FrameOf, rect);
}

bool InvertRect(HDC handle, const TRect& rect) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    // R2_NOT reads only the destination, so the source colour has no effect.
    PaintCoverage(dc->Target(), DeviceRect(*dc, rect), TPaintSource::Solid(0), R2_NOT);
    return true;
}

bool DrawFocusRect(HDC handle, const TRect& rect) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    if (IsRectEmpty(rect)) return true;
    // A checkerboard tile: the dots sit where x + y is even in device coordinates.
    TPaintSource dots;
    dots.Width = dots.Height = 2;
    // XOR with white flips a pixel and XOR with 0 keeps it, so drawing the same rectangle again
    // erases it.
    dots.Tile = {0xFFFFFF, 0, 0, 0xFFFFFF};
    PaintCoverage(dc->Target(), FrameOf(*dc, rect), dots, R2_XORPEN);
    return true;
}

bool DrawEdge(HDC handle, TRect& rect, unsigned edge, unsigned flags) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    const bool soft = flags & BF_SOFT;
    // Light colours the left and top sides, Dark the right and bottom; for a sunken layer Light
    // therefore holds the darker colour.
    struct TLayer {
        bool Present;
        int Light;
        int Dark;
    };
    TLayer outer{(edge & BDR_OUTER) != 0, 0, 0};
    TLayer inner{(edge & BDR_INNER) != 0, 0, 0};
    // Mono is tested before flat and wins when both are set.
    if (flags & BF_MONO) {
        outer.Light = outer.Dark = COLOR_WINDOWFRAME;
        inner.Light = inner.Dark = COLOR_WINDOW;
    } else if (flags & BF_FLAT) {
        outer.Light = outer.Dark = COLOR_BTNSHADOW;
        inner.Light = inner.Dark = COLOR_BTNFACE;
    } else {
        // The raised bit wins over the sunken one; without either, Present stays false.
        if (edge & BDR_RAISEDOUTER) outer = {true, soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        else outer = {outer.Present, soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
        if (edge & BDR_RAISEDINNER) inner = {true, soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
        else inner = {inner.Present, soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    }
    TRect r = rect;
    for (const TLayer& layer : {outer, inner}) {
        if (!layer.Present || IsRectEmpty(r)) continue;
        // Left and top stop one unit short, leaving the shared corners to the right and bottom
        // strips. For {0,0,10,10} the left strip is {0,0,1,9} and the bottom one {0,9,10,10}.
        if (flags & BF_LEFT) FillSysColor(*dc, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, layer.Light);
        if (flags & BF_TOP) FillSysColor(*dc, {r.Left, r.Top, r.Right - 1, r.Top + 1}, layer.Light);
        if (flags & BF_RIGHT) FillSysColor(*dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, layer.Dark);
        if (flags & BF_BOTTOM) FillSysColor(*dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, layer.Dark);
        // Only drawn sides move inwards, so the inner layer and the middle reach the rectangle's
        // edge where a side was left out.
        if (flags & BF_LEFT) ++r.Left;
        if (flags & BF_TOP) ++r.Top;
        if (flags & BF_RIGHT) --r.Right;
        if (flags & BF_BOTTOM) --r.Bottom;
    }
    if (flags & BF_MIDDLE) FillSysColor(*dc, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    if (flags & BF_ADJUST) rect = r;
    return true;
}

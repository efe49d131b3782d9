/*
 * Paints the grid's lines, dots and plain fills straight into the device context, past the pen and
 * brush of the canvas. A TQzGridPaintHandles object makes itself the current scope of its thread,
 * and while it lives the lines and fills take their pens and brushes from it, one for each colour.
 * Outside a scope they make their own and delete them after use. Scopes form a chain through
 * FOuter, so they must end in the reverse order of their start. The 3D frames go through
 * DrawFrame3D instead and can take their edges out of the clipping region.
 */
#include "lib/grid/grid_lines.h"

#include <utility>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_frames.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/shapes.h"
#include "platform/rtl/text.h"

namespace {

// A line colour without a name of its own gives way to the fallback.
TColor SingleLineColor(TQzSetColor* lineColor, TQzSetColor* fallbackColor) {
    // Without a fallback even a nameless line colour is asked for its own colour.
    if (fallbackColor && Trim(lineColor->Name()).empty()) return fallbackColor->GetColor();
    return lineColor->GetColor();
}

// Returns a reference, so that a scope can put itself in and its predecessor back. The pointer is
// kept per thread: a paint in one thread does not see the handles of another.
TQzGridPaintHandles*& CurrentGridPaintHandles() {
    thread_local TQzGridPaintHandles* current = nullptr;
    return current;
}

// One-pixel solid lines straight into the context with a pen of their own
// (the paint's, or made here for each colour): the canvas keeps its pen,
// where setting a cell's line colour on it and back would make two pens for
// every cell.
class TGridLinePen {
public:
    // SetROP2 returns the mode it replaces, which the destructor puts back. R2_COPYPEN draws in
    // the pen's colour whatever mode the context was in.
    explicit TGridLinePen(HDC dc) : FDC(dc), FMode(SetROP2(dc, R2_COPYPEN)) {}
    ~TGridLinePen() {
        // The old pen must return here, before the members go: FOwn deletes its pen after this
        // body, and a pen still selected in a context must not be deleted.
        if (FSelected) SelectObject(FDC, FPrevious);
        SetROP2(FDC, FMode);
    }
    TGridLinePen(const TGridLinePen&) = delete;
    TGridLinePen& operator=(const TGridLinePen&) = delete;

    void Line(TColor color, int x1, int y1, int x2, int y2) {
        const auto rgb = static_cast<COLORREF>(ColorToRGB(PaletteColor(color)));
        // FColor counts only once a pen is selected, since its initial 0 is also the value of
        // black. Lines of one colour in a row share a single selection; a raised cell with four
        // edges alternates light and shadow and selects four times.
        if (!FSelected || rgb != FColor) {
            TPenHandle own;
            // A pen from the scope stays the scope's property; only one made here goes into FOwn.
            HPEN pen = TQzGridPaintHandles::Pen(rgb);
            if (!pen) {
                own = TPenHandle(CreatePen(PS_SOLID, 1, rgb));
                pen = own.Get();
            }
            if (pen) {
                const HGDIOBJ previous = SelectObject(FDC, pen);
                // The first selection alone returns the context's own pen; later ones return pens
                // selected here, which must not be put back at the end.
                if (!FSelected) FPrevious = previous;
                FSelected = true;
                // The pen it replaces is no longer selected: it may go.
                FOwn = std::move(own);
                FColor = rgb;
            }
        }
        MoveToEx(FDC, x1, y1, nullptr);
        // LineTo leaves out the end point, so callers pass the edge just past the last pixel: a
        // line from 0 to 10 covers 0 to 9.
        LineTo(FDC, x2, y2);
    }

private:
    HDC FDC;
    int FMode;
    HGDIOBJ FPrevious = nullptr;
    bool FSelected = false;
    TPenHandle FOwn;
    COLORREF FColor = 0;
};

}  // namespace

void DrawGridLines(TCanvas& canvas, const TRect& rect, TQzGridLinesStyle style, TQzSetColor* lineColor,
                   TQzSetColor* fallbackColor, bool vert, bool horz, const TQzGridEdges& edges, bool swap) {
    if (style == glsNone) return;
    TColor first;
    TColor second;
    if (style == glsSingle) {
        first = second = SingleLineColor(lineColor, fallbackColor);
    } else {
        // The swap turns the pair round: gls3DTop with swap is sunken, shadow at the left and top
        // and light at the right and bottom, while the other 3D style with swap is raised.
        const bool raised = (style == gls3DTop) != swap;
        const TColor light = DefaultColor("Dft_3DMLight");
        const TColor shadow = DefaultColor("Dft_3DShadow");
        first = raised ? light : shadow;
        second = raised ? shadow : light;
    }
    TGridLinePen pen(canvas.Handle());
    if (vert) {
        if (edges.Left) pen.Line(first, rect.Left, rect.Top, rect.Left, rect.Bottom);
        if (edges.Right) pen.Line(second, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
    }
    if (horz) {
        if (edges.Top) pen.Line(first, rect.Left, rect.Top, rect.Right, rect.Top);
        if (edges.Bottom) pen.Line(second, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom - 1);
    }
}

// The outer scope is saved before this one takes its place. With B opened inside A, B serves until
// it ends, then A again.
TQzGridPaintHandles::TQzGridPaintHandles() : FOuter(CurrentGridPaintHandles()) { CurrentGridPaintHandles() = this; }

TQzGridPaintHandles::~TQzGridPaintHandles() { CurrentGridPaintHandles() = FOuter; }

// The handle belongs to the scope and is good until the scope ends; the caller must not delete it
// or leave it selected beyond that.
HPEN TQzGridPaintHandles::Pen(COLORREF color) {
    TQzGridPaintHandles* handles = CurrentGridPaintHandles();
    if (!handles) return nullptr;
    for (const auto& [kept, pen] : handles->FPens)
        if (kept == color) return pen.Get();
    handles->FPens.emplace_back(color, TPenHandle(CreatePen(PS_SOLID, 1, color)));
    return handles->FPens.back().second.Get();
}

HBRUSH TQzGridPaintHandles::Brush(COLORREF color) {
    TQzGridPaintHandles* handles = CurrentGridPaintHandles();
    if (!handles) return nullptr;
    for (const auto& [kept, brush] : handles->FBrushes)
        if (kept == color) return brush.Get();
    handles->FBrushes.emplace_back(color, TBrushHandle(CreateSolidBrush(color)));
    return handles->FBrushes.back().second.Get();
}

void FillGridRect(TCanvas& canvas, const TRect& rect, TColor color) {
    // An empty or inverted rectangle leaves before a brush is looked up or made.
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    const auto rgb = static_cast<COLORREF>(ColorToRGB(color));
    if (HBRUSH shared = TQzGridPaintHandles::Brush(rgb)) {
        FillRect(canvas.Handle(), rect, shared);
        return;
    }
    const TBrushHandle brush(CreateSolidBrush(rgb));
    FillRect(canvas.Handle(), rect, brush.Get());
}

void FillGridBackGround(TCanvas& canvas, const TRect& rect, TQzSetBackGround* background) {
    if (!background) return;
    // The palette mapping is done here because FillGridRect takes its colour as it is, unlike the
    // line pen, which maps it itself.
    if (background->IsPlain()) FillGridRect(canvas, rect, PaletteColor(background->GetColor()));
    else FillBackGround(canvas, rect, background);
}

TPoint DottedLinesCentre(const TRect& rect) {
    int offset = rect.Height() / 2;
    // Heights of 20 and 21 both halve to 10 and give 9, a height of 18 gives 9 at once. An odd
    // offset passes the test for dots in the vertical line.
    if (offset % 2 == 0) --offset;
    return TPoint{rect.Left + rect.Width() / 2, rect.Top + offset};
}

void DrawDottedLines(TCanvas& canvas, const TRect& rect, bool leftHalf, bool topHalf, bool rightHalf, bool bottomHalf,
                     TQzSetColor* lineColor) {
    const TPoint centre = DottedLinesCentre(rect);
    // Each dot goes straight to the context: a dot needs neither the pen nor
    // the brush the canvas would select for it.
    HDC dc = canvas.Handle();
    const auto color = static_cast<COLORREF>(ColorToRGB(PaletteColor(lineColor->GetColor())));
    auto horizontal = [&](int from, int to) {
        // With the left edge at 0 and a width of 20 the centre is 10: the left half sets 1, 3, 5,
        // 7 and 9, the right half 11 to 19.
        for (int x = from; x < to; ++x)
            if ((x - rect.Left) % 2 != 0) SetPixel(dc, x, centre.Y, color);
    };
    auto vertical = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            if ((y - rect.Top) % 2 != 0) SetPixel(dc, centre.X, y, color);
    };
    // Both halves of a direction include the centre, so a connector with just one of them still
    // reaches it.
    if (leftHalf) horizontal(rect.Left, centre.X + 1);
    if (rightHalf) horizontal(centre.X, rect.Right);
    if (topHalf) vertical(rect.Top, centre.Y + 1);
    if (bottomHalf) vertical(centre.Y, rect.Bottom);
}

void DrawGridFrame(TCanvas& canvas, const TRect& rect, TColor light, bool down, TColor shadow) {
    DrawFrame3D(canvas, rect, light, shadow, down);
    HDC dc = canvas.Handle();
    // The frame must be drawn before this, or its own edges would be clipped away. The exclusion
    // stays in the context after the return, until the caller restores the clipping region.
    ExcludeClipRect(dc, rect.Left, rect.Top, rect.Left + 1, rect.Bottom);
    ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Top + 1);
    ExcludeClipRect(dc, rect.Right - 1, rect.Top, rect.Right, rect.Bottom);
    ExcludeClipRect(dc, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom);
}

void DrawGridBevel(TCanvas& canvas, const TRect& rect, TQzBevelStyle style, TColor boxColor, const char* light,
                   bool excludeFromClip) {
    if (style == besNone) return;
    const bool single = style == besSingle;
    const TColor first = single ? boxColor : DefaultColor(light);
    const TColor second = single ? boxColor : DefaultColor("Dft_3DShadow");
    const bool down = style == bes3DBottom;
    // The two calls take shadow and down in opposite order. In the single style both colours are
    // the same.
    if (excludeFromClip) DrawGridFrame(canvas, rect, first, down, second);
    else DrawFrame3D(canvas, rect, first, second, down);
}

#include "lib/grid/grid_lines.h"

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
    if (fallbackColor && Trim(lineColor->Name()).empty()) return fallbackColor->GetColor();
    return lineColor->GetColor();
}

// Lines change only the pen; putting back its values through the setters
// leaves an unchanged pen alone, where assigning a copy would make the
// canvas select new pen and brush handles after every cell's lines.
class TGridLinePenGuard {
public:
    explicit TGridLinePenGuard(TPen& pen)
        : FPen(pen), FColor(pen.Color()), FWidth(pen.Width()), FStyle(pen.Style()), FMode(pen.Mode()) {}
    ~TGridLinePenGuard() {
        FPen.SetColor(FColor);
        FPen.SetWidth(FWidth);
        FPen.SetStyle(FStyle);
        FPen.SetMode(FMode);
    }
    TGridLinePenGuard(const TGridLinePenGuard&) = delete;
    TGridLinePenGuard& operator=(const TGridLinePenGuard&) = delete;

private:
    TPen& FPen;
    TColor FColor;
    int FWidth;
    TPenStyle FStyle;
    TPenMode FMode;
};

void GridLine(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
    canvas.Pen()->SetColor(PaletteColor(color));
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void DrawGridLines(TCanvas& canvas, const TRect& rect, TQzGridLinesStyle style, TQzSetColor* lineColor,
                   TQzSetColor* fallbackColor, bool vert, bool horz, const TQzGridEdges& edges, bool swap) {
    if (style == glsNone) return;
    TColor first;
    TColor second;
    if (style == glsSingle) {
        first = second = SingleLineColor(lineColor, fallbackColor);
    } else {
        const bool raised = (style == gls3DTop) != swap;
        const TColor light = DefaultColor("Dft_3DMLight");
        const TColor shadow = DefaultColor("Dft_3DShadow");
        first = raised ? light : shadow;
        second = raised ? shadow : light;
    }
    TGridLinePenGuard guard(*canvas.Pen());
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetMode(pmCopy);
    if (vert) {
        if (edges.Left) GridLine(canvas, first, rect.Left, rect.Top, rect.Left, rect.Bottom);
        if (edges.Right) GridLine(canvas, second, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
    }
    if (horz) {
        if (edges.Top) GridLine(canvas, first, rect.Left, rect.Top, rect.Right, rect.Top);
        if (edges.Bottom) GridLine(canvas, second, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom - 1);
    }
}

void FillGridRect(TCanvas& canvas, const TRect& rect, TColor color) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    const TBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
    FillRect(canvas.Handle(), rect, brush.Get());
}

void FillGridBackGround(TCanvas& canvas, const TRect& rect, TQzSetBackGround* background) {
    if (!background) return;
    if (background->IsPlain()) FillGridRect(canvas, rect, PaletteColor(background->GetColor()));
    else FillBackGround(canvas, rect, background);
}

TPoint DottedLinesCentre(const TRect& rect) {
    int offset = rect.Height() / 2;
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
        for (int x = from; x < to; ++x)
            if ((x - rect.Left) % 2 != 0) SetPixel(dc, x, centre.Y, color);
    };
    auto vertical = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            if ((y - rect.Top) % 2 != 0) SetPixel(dc, centre.X, y, color);
    };
    if (leftHalf) horizontal(rect.Left, centre.X + 1);
    if (rightHalf) horizontal(centre.X, rect.Right);
    if (topHalf) vertical(rect.Top, centre.Y + 1);
    if (bottomHalf) vertical(centre.Y, rect.Bottom);
}

void DrawGridFrame(TCanvas& canvas, const TRect& rect, TColor light, bool down, TColor shadow) {
    DrawFrame3D(canvas, rect, light, shadow, down);
    HDC dc = canvas.Handle();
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
    if (excludeFromClip) DrawGridFrame(canvas, rect, first, down, second);
    else DrawFrame3D(canvas, rect, first, second, down);
}

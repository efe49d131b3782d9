#pragma once
// The line primitives every part of the grid draws its borders with: the
// edges of a cell in one colour or in a raised or sunken pair, the dotted
// connectors of tree rows, and the grid's 3D frame, which later painting
// must not overwrite.
#include <utility>
#include <vector>

#include "lib/foundation/graphics/bevel_style.h"
#include "lib/grid/grid_types.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzSetBackGround;
class TQzSetColor;

// Which edges of a rectangle get a line.
struct TQzGridEdges {
    bool Left = true;
    bool Top = true;
    bool Right = true;
    bool Bottom = true;
};

// Vertical lines only with `vert`, horizontal ones only with `horz`; the
// right and bottom lines lie on the last column and row inside `rect`.
// `fallbackColor` may be nil; it stands in for a line colour without a name.
void DrawGridLines(TCanvas& canvas, const TRect& rect, TQzGridLinesStyle style, TQzSetColor* lineColor,
                   TQzSetColor* fallbackColor, bool vert, bool horz, const TQzGridEdges& edges, bool swap = false);

// Dotted lines from the centre of `rect` to the chosen edges. The dots sit on
// every other pixel counted from the rectangle's edge, so the dots of
// neighbouring rows line up.
void DrawDottedLines(TCanvas& canvas, const TRect& rect, bool leftHalf, bool topHalf, bool rightHalf, bool bottomHalf,
                     TQzSetColor* lineColor);
// The centre DrawDottedLines starts from: the middle column, and an odd
// offset from the top so that it falls on a dot.
TPoint DottedLinesCentre(const TRect& rect);

// The two-colour frame, then its four lines taken out of the clipping region.
void DrawGridFrame(TCanvas& canvas, const TRect& rect, TColor light, bool down, TColor shadow);
// A bevel of the grid's frames: single in `boxColor`, raised or sunken in
// the default 3D colours with `light` as the raised side; none draws nothing.
void DrawGridBevel(TCanvas& canvas, const TRect& rect, TQzBevelStyle style, TColor boxColor, const char* light,
                   bool excludeFromClip);

// `rect` filled with the solid brush of `color`, straight into the context:
// the canvas keeps its brush, and a fill costs no brush selected and put
// back for each row and cell.
void FillGridRect(TCanvas& canvas, const TRect& rect, TColor color);
// A background as FillBackGround paints it, a plain one through FillGridRect.
void FillGridBackGround(TCanvas& canvas, const TRect& rect, TQzSetBackGround* background);

// The pens and brushes of the lines and fills above, one of each colour,
// kept for the paint in the scope: its cells and rows share them instead of
// making and deleting their own. Scopes nest; the innermost serves.
class TQzGridPaintHandles {
public:
    TQzGridPaintHandles();
    ~TQzGridPaintHandles();
    TQzGridPaintHandles(const TQzGridPaintHandles&) = delete;
    TQzGridPaintHandles& operator=(const TQzGridPaintHandles&) = delete;
    // The scope's solid one-pixel pen or solid brush of `color`; nil outside any scope.
    static HPEN Pen(COLORREF color);
    static HBRUSH Brush(COLORREF color);

private:
    TQzGridPaintHandles* FOuter;
    std::vector<std::pair<COLORREF, TPenHandle>> FPens;
    std::vector<std::pair<COLORREF, TBrushHandle>> FBrushes;
};

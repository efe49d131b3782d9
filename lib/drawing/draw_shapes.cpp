/*
 * Turns a shape, a rectangle and an orientation into GDI drawing or a region. DrawShape chooses
 * pen and brush, shrinks the rectangle for the pen's width and calls DrawShapePath, which uses
 * GDI's own calls for three simple shapes and ShapePolygons for the others. ShapePolygons reads
 * grid points from a constant table and places them through TGrid, which scales, mirrors and turns
 * them. Hatched and patterned fills take a detour over a temporary bitmap that is copied to the
 * canvas last.
 */
#include "lib/drawing/draw_shapes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// Column and row on the design grid, both counted from 1 to 15, with row 1 at the top.
struct TGridPoint {
    int C;
    int R;
};
using TGridPolygon = std::vector<TGridPoint>;

// The polygons are stored pointing up and are turned only when placed. Default is the direction
// used when the caller asks for sorDefault; several polygons make a shape of separate pieces.
struct TShapeDef {
    TQzShapeOrientation Default;
    std::vector<TGridPolygon> Polygons;
};

// Built on the first call and shared afterwards. Rows are found by the shape's value, so they must
// follow the order of TQzShapes exactly; an empty row means that the points come from elsewhere.
const std::array<TShapeDef, QzShapeCount>& ShapeTable() {
    static const std::array<TShapeDef, QzShapeCount> table = {{
        {sorUp, {}},  // shaEllipse
        {sorRight, {{{8, 1}, {1, 15}, {15, 15}}}},
        {sorUp, {}},  // shaRectangle
        {sorUp, {}},  // shaRoundRect
        {sorRight, {{{8, 1}, {1, 15}, {8, 8}, {15, 15}}}},
        {sorRight, {}},  // shaPoliRect: its corner depends on the pixel size
        {sorRight, {{{8, 1}, {15, 8}, {11, 8}, {11, 15}, {5, 15}, {5, 8}, {1, 8}}}},
        {sorUp, {{{8, 1}, {1, 15}, {13, 15}}, {{8, 1}, {15, 9}, {13, 15}}}},
        {sorRight,
         {{{7, 1}, {7, 7}, {1, 7}}, {{9, 1}, {9, 7}, {15, 7}}, {{1, 9}, {7, 9}, {7, 15}}, {{9, 9}, {15, 9}, {9, 15}}}},
        {sorRight, {{{8, 1}, {1, 4}, {15, 4}}, {{1, 6}, {15, 6}, {15, 10}, {1, 10}}, {{1, 12}, {15, 12}, {8, 15}}}},
        {sorRight, {{{8, 1}, {1, 8}, {8, 15}, {15, 8}}}},
        {sorRight, {{{8, 1}, {1, 7}, {15, 7}}, {{1, 9}, {15, 9}, {8, 15}}}},
        {sorRight, {{{5, 1}, {1, 5}, {1, 11}, {5, 15}, {11, 15}, {15, 11}, {15, 5}, {11, 1}}}},
        {sorRight, {{{15, 1}, {10, 1}, {15, 6}}}},
        {sorRight, {{{1, 1}, {15, 1}, {15, 15}}}},
        {sorRight, {{{15, 1}, {7, 1}, {1, 7}, {1, 15}, {5, 15}, {5, 9}, {9, 5}, {15, 5}}}},
        {sorRight, {{{5, 1}, {1, 5}, {1, 15}, {6, 15}, {6, 6}, {10, 6}, {10, 15}, {15, 15}, {15, 5}, {11, 1}}}},
        {sorRight,
         {{{6, 1},
           {6, 6},
           {1, 6},
           {1, 10},
           {6, 10},
           {6, 15},
           {10, 15},
           {10, 10},
           {15, 10},
           {15, 6},
           {10, 6},
           {10, 1}}}},
        {sorRight, {{{8, 1}, {1, 8}, {1, 15}, {15, 15}, {15, 8}}}},
        {sorRight, {{{8, 1}, {1, 15}, {5, 15}}, {{8, 1}, {11, 15}, {15, 15}}}},
        {sorRight, {{{1, 1}, {15, 1}, {15, 15}, {11, 11}, {7, 15}, {1, 9}, {5, 5}}}},
        {sorRight, {{{1, 13}, {15, 13}, {15, 15}, {1, 15}}, {{1, 11}, {8, 1}, {15, 11}}}},
        {sorRight,
         {{{1, 13}, {15, 13}, {15, 15}, {1, 15}}, {{1, 9}, {15, 9}, {15, 11}, {1, 11}}, {{1, 7}, {8, 1}, {15, 7}}}},
        {sorRight, {{{5, 1}, {1, 5}, {1, 9}, {5, 9}, {5, 15}, {11, 15}, {11, 9}, {15, 9}, {15, 5}, {11, 1}}}},
        {sorRight, {{{15, 1}, {7, 1}, {1, 5}, {1, 15}, {7, 15}, {7, 4}, {15, 4}}}},
        {sorUp, {{{1, 6}, {15, 6}, {15, 10}, {1, 10}}}},
        {sorUp,
         {{{1, 1},
           {1, 15},
           {5, 15},
           {5, 10},
           {11, 10},
           {11, 15},
           {15, 15},
           {15, 1},
           {11, 1},
           {11, 6},
           {5, 6},
           {5, 1}}}},
        {sorRight, {{{15, 1}, {10, 1}, {15, 6}}, {{1, 15}, {1, 10}, {6, 15}}}},
        {sorRight,
         {{{15, 1}, {10, 1}, {15, 6}},
          {{1, 15}, {1, 10}, {6, 15}},
          {{1, 1}, {6, 1}, {1, 6}},
          {{15, 10}, {15, 15}, {10, 15}}}},
        {sorUp, {{{1, 1}, {5, 1}, {8, 6}, {11, 1}, {15, 1}, {10, 9}, {10, 15}, {6, 15}, {6, 9}}}},
        {sorRight, {{{1, 1}, {15, 1}, {15, 5}, {1, 5}}, {{1, 11}, {15, 11}, {15, 15}, {1, 15}}}},
        {sorRight, {{{5, 1}, {11, 1}, {15, 8}, {11, 15}, {5, 15}, {1, 8}}}},
        {sorUp, {{{8, 1}, {1, 8}, {5, 15}, {11, 15}, {15, 8}}}},
        {sorRight,
         {{{1, 1},
           {4, 6},
           {1, 8},
           {4, 10},
           {1, 15},
           {6, 12},
           {8, 15},
           {10, 12},
           {15, 15},
           {12, 10},
           {15, 8},
           {12, 6},
           {15, 1},
           {10, 4},
           {8, 1},
           {6, 4}}}},
        {sorUp,
         {{{15, 3}, {12, 1}, {4, 1}, {1, 3}, {4, 5}, {12, 5}},
          {{1, 5}, {4, 7}, {4, 15}, {1, 13}},
          {{12, 7}, {15, 5}, {15, 13}, {12, 15}},
          {{6, 7}, {10, 7}, {10, 15}, {6, 15}}}},
        {sorUp, {{{8, 1}, {1, 13}, {5, 15}, {11, 15}, {15, 13}}}},
        {sorRight, {{{15, 1}, {4, 1}, {1, 4}, {1, 6}, {6, 6}, {6, 15}, {11, 15}, {11, 6}, {15, 6}}}},
        {sorUp, {{{1, 1}, {15, 1}, {15, 5}, {10, 5}, {10, 15}, {6, 15}, {6, 5}, {1, 5}}}},
        {sorUp, {{{1, 1}, {15, 1}, {15, 5}, {5, 5}, {5, 11}, {15, 11}, {15, 15}, {1, 15}}}},
        {sorUp, {{{15, 1}, {7, 9}, {4, 5}, {1, 8}, {8, 15}}}},
        {sorRight,
         {{{3, 1}, {8, 6}, {12, 2}, {15, 7}, {11, 9}, {14, 12}, {9, 15}, {7, 12}, {3, 15}, {1, 13}, {5, 9}, {1, 3}}}},
        {sorUp,
         {{{7, 1}, {4, 2}, {2, 4}, {1, 6}, {1, 10}, {2, 12}, {4, 14}, {7, 15}},
          {{9, 1}, {12, 2}, {14, 4}, {15, 6}, {15, 10}, {14, 12}, {12, 14}, {9, 15}}}},
        {sorUp,
         {{{7, 1}, {4, 2}, {2, 4}, {1, 7}, {7, 7}},
          {{1, 9}, {2, 12}, {4, 14}, {7, 15}, {7, 9}},
          {{9, 15}, {12, 14}, {14, 12}, {15, 9}, {9, 9}},
          {{15, 7}, {14, 4}, {12, 2}, {9, 1}, {9, 7}}}},
        {sorUp, {{{7, 1},   {4, 2},  {2, 4},  {1, 7},  {1, 9},  {2, 12}, {4, 14}, {7, 15}, {9, 15}, {12, 14}, {14, 12},
                  {15, 9},  {15, 7}, {14, 4}, {12, 2}, {9, 1},  {9, 3},  {11, 4}, {12, 5}, {13, 7}, {13, 9},  {12, 11},
                  {11, 12}, {9, 13}, {7, 13}, {5, 12}, {4, 11}, {3, 9},  {3, 7},  {4, 5},  {5, 4},  {7, 3}}}},
    }};
    return table;
}

// The grid laid over the rectangle for one orientation.
struct TGrid {
    TRect R;
    TQzShapeOrientation Orientation;
    bool Reflection;
    // Start and size along the grid's own axes. For left and right orientations these are the
    // rectangle's vertical and horizontal measures exchanged.
    int X0, Y0, Wg, Hg;

    // Column 1 falls on the first pixel and column 15 on the last, because 14 steps span Wg - 1
    // pixels. At a width of 29 column 8 is 14 pixels in; at 20 it is 7 * 19 / 14 = 9, rounded
    // down.
    int X(int c) const { return X0 + (c - 1) * (Wg - 1) / 14; }
    int Y(int r) const { return Y0 + (r - 1) * (Hg - 1) / 14; }

    // A point in grid axes (pixels along the grid's x and y) to the canvas.
    TPoint Place(int x, int y) const {
        // Mirrored before turning, so the flip is across the shape's own axis whatever way it
        // points.
        if (Reflection) x = X(15) + X(1) - x;
        const int dx = x - X(1);
        const int dy = y - Y(1);
        // The grid's top edge goes to the side the shape points to. In a rectangle of 29 by 15 at
        // 0, 0 with sorRight, the tip at column 8, row 1 has dx 7 and dy 0 and lands on 28, 7. The
        // 1 taken off is needed because Right and Bottom lie just past the last pixel.
        switch (Orientation) {
            case sorLeft: return {R.Left + dy, R.Bottom - 1 - dx};
            case sorRight: return {R.Right - 1 - dy, R.Top + dx};
            case sorDown: return {R.Right - 1 - dx, R.Bottom - 1 - dy};
            default: return {x, y};
        }
    }
};

TGrid MakeGrid(const TRect& rect, bool reflection, TQzShapeOrientation orientation) {
    TGrid g{rect, orientation, reflection, rect.Left, rect.Top, rect.Width(), rect.Height()};
    // A quarter turn makes the grid's width run along the rectangle's height. Without the exchange
    // a turned shape would be scaled to the wrong sides.
    if (orientation == sorLeft || orientation == sorRight) {
        g.X0 = rect.Top;
        g.Y0 = rect.Left;
        g.Wg = rect.Height();
        g.Hg = rect.Width();
    }
    return g;
}

TPenStyle VclPenStyle(TQzPenStyle style) {
    switch (style) {
        case pesClear: return psClear;
        case pesDash: return psDash;
        case pesDot: return psDot;
        case pesDashDot: return psDashDot;
        case pesDashDotDot: return psDashDotDot;
        // Takes pesSolid and any value outside the enumeration.
        default: return psSolid;
    }
}

TBrushStyle VclBrushStyle(TQzBrushStyle style) {
    switch (style) {
        case brsClear: return bsClear;
        case brsBDiagonal: return bsBDiagonal;
        case brsFDiagonal: return bsFDiagonal;
        case brsCross: return bsCross;
        case brsDiagCross: return bsDiagCross;
        case brsHorizontal: return bsHorizontal;
        case brsVertical: return bsVertical;
        // brsGrid also ends here, but DrawShape handles it before asking.
        default: return bsSolid;
    }
}

void SetPen(TCanvas& canvas, TPenStyle style, TColor color, int width) {
    canvas.Pen()->SetStyle(style);
    canvas.Pen()->SetColor(color);
    canvas.Pen()->SetWidth(width);
    // Set each time, since a canvas left in another mode would mix the pen with the pixels below.
    canvas.Pen()->SetMode(pmCopy);
}

void SetBrush(TCanvas& canvas, TBrushStyle style, TColor color) {
    // A bitmap left in the brush would take the place of colour and hatch, so it goes first. The
    // style comes last because in the VCL setting a colour turns a clear brush solid.
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetColor(color);
    canvas.Brush()->SetStyle(style);
}

}  // namespace

TQzShapeOrientation ShapeOrientation(TQzShapes shape, TQzShapeOrientation orientation) {
    if (orientation != sorDefault) return orientation;
    // Guards the table lookup against values outside the enumeration.
    if (shape < 0 || shape >= QzShapeCount) return sorUp;
    return ShapeTable()[shape].Default;
}

bool IsPrimitiveShape(TQzShapes shape) { return shape == shaEllipse || shape == shaRectangle || shape == shaRoundRect; }

std::vector<TQzShapePolygon> ShapePolygons(const TRect& rect, TQzShapes shape, bool reflection,
                                           TQzShapeOrientation orientation) {
    std::vector<TQzShapePolygon> result;
    // An unknown shape gives an empty list, so DrawShapePath draws nothing for it. The simple
    // shapes do too, and callers must handle those themselves.
    if (shape < 0 || shape >= QzShapeCount || IsPrimitiveShape(shape)) return result;
    // The default has to be resolved first: MakeGrid and Place would treat sorDefault as pointing
    // up.
    const TGrid grid = MakeGrid(rect, reflection, ShapeOrientation(shape, orientation));
    if (grid.Wg <= 0 || grid.Hg <= 0) return result;
    if (shape == shaPoliRect) {
        // The slanted edge runs at 45 degrees over the shorter side. A grid of 10 by 30 at 0, 0
        // gives 0, 0 then 9, 9 then 9, 29 and 0, 29. When the grid is no taller than wide, the
        // second and third points coincide and a triangle remains.
        const int s = std::min(grid.Wg, grid.Hg);
        const int x1 = grid.X(1), y1 = grid.Y(1);
        result.push_back({grid.Place(x1, y1), grid.Place(x1 + s - 1, y1 + s - 1), grid.Place(x1 + s - 1, grid.Y(15)),
                          grid.Place(x1, grid.Y(15))});
        return result;
    }
    for (const TGridPolygon& polygon : ShapeTable()[shape].Polygons) {
        TQzShapePolygon points;
        points.reserve(polygon.size());
        for (const TGridPoint& p : polygon) points.push_back(grid.Place(grid.X(p.C), grid.Y(p.R)));
        result.push_back(std::move(points));
    }
    return result;
}

// Has two uses. With a region pointer it builds a region and leaves the canvas untouched, so the
// canvas may be nil; without one it paints with the pen and brush already set on the canvas.
void DrawShapePath(TCanvas* canvas, const TRect& rect, TQzShapes shape, bool reflection,
                   TQzShapeOrientation orientation, HRGN* region) {
    // Made before the size check so that an empty rectangle still yields an empty region. The
    // caller owns the new handle, and whatever the pointer held before is overwritten without
    // being deleted.
    if (region) *region = CreateRectRgn(0, 0, 0, 0);
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    if (!region && !canvas) return;
    // GDI takes this as the full width and height of the corner ellipse, not its radius: 100 by 40
    // gives 20, so the corners curve over 10 pixels.
    const int r = std::min(rect.Width() / 2, rect.Height() / 2);
    if (IsPrimitiveShape(shape)) {
        if (!region) {
            if (shape == shaEllipse) canvas->Ellipse(rect);
            else if (shape == shaRectangle) canvas->Rectangle(rect);
            else canvas->RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, r, r);
            return;
        }
        const TRegionHandle piece(shape == shaEllipse ? CreateEllipticRgnIndirect(rect)
                                  : shape == shaRectangle
                                      ? CreateRectRgnIndirect(rect)
                                      : CreateRoundRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom, r, r));
        // The region starts out empty, so joining the piece to it simply copies the piece.
        CombineRgn(*region, *region, piece.Get(), RGN_OR);
        return;
    }
    for (const TQzShapePolygon& polygon : ShapePolygons(rect, shape, reflection, orientation)) {
        if (!region) {
            // Each piece is filled and outlined on its own with the current pen and brush.
            canvas->Polygon(polygon);
            continue;
        }
        const TRegionHandle piece(CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE));
        // A piece that could not be made is left out, and the others still count.
        if (piece) CombineRgn(*region, *region, piece.Get(), RGN_OR);
    }
}

void DrawShape(TCanvas& canvas, const TRect& rect, int mode, TQzShapes shape, bool reflection,
               TQzShapeOrientation orientation, TQzBrushStyle brushStyle, TColor brushColor, TQzPenStyle penStyle,
               TColor penColor, int penWidth) {
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    TCanvasGuard guard(canvas);
    // Converted before the key is chosen, so that the key is compared with the colours that will
    // be drawn.
    brushColor = PaletteColor(brushColor);
    penColor = PaletteColor(penColor);

    // Hatches and patterns are drawn onto a keyed bitmap first, so that their
    // gaps keep what the canvas shows.
    const bool keyed = mode == smoFill && brushStyle >= brsBDiagonal && brushStyle <= brsGrid;
    std::unique_ptr<TBitmap> work;
    TColor key = clWhite;
    TCanvas* target = &canvas;
    TRect area = rect;
    if (keyed) {
        // Pixels in the key colour drop out of the final copy. White therefore gives way to black
        // for a white brush, and to red when a visible pen would have the key's colour: a white
        // brush with a black pen gets red.
        if (ColorRgb(brushColor) == 0xFFFFFF) key = clBlack;
        if (penStyle != pesClear && ColorRgb(penColor) == ColorRgb(key)) key = clRed;
        work = std::make_unique<TBitmap>();
        work->SetSize(rect.Width(), rect.Height());
        target = work->Canvas();
        // The bitmap has its own origin, so from here on the shape is laid out from 0, 0 and only
        // the final copy returns to rect.
        area = Rect(0, 0, rect.Width(), rect.Height());
        target->Brush()->SetColor(key);
        target->Brush()->SetStyle(bsSolid);
        // Whatever the shape does not cover keeps the key and so stays transparent.
        target->FillRect(area);
        // Hatch gaps must keep the key, not take the background colour.
        SetBkMode(target->Handle(), TRANSPARENT);
    }

    if (penWidth < 1) penWidth = 1;
    TRect inner = area;
    // GDI centres a wide line on the outline, so half its width must fit inside the rectangle. A
    // pen of 3 moves each side in by 1. If the pen is too wide for the rectangle, nothing is left
    // and DrawShapePath returns without drawing.
    const int inset = penWidth / 2;
    inner = Rect(inner.Left + inset, inner.Top + inset, inner.Right - inset, inner.Bottom - inset);
    // An even pen reaches one pixel less to the right and below than to the left and above. For 0
    // to 20 and a pen of 4 the outline box becomes 2 to 19, and the line fills the pixels up to
    // 19.
    if (penWidth % 2 == 0) {
        inner.Right += 1;
        inner.Bottom += 1;
    }

    switch (mode) {
        // Ignores the given colours and styles and makes a black shape, outline included, on a
        // white rectangle.
        case smoMask:
            SetBrush(*target, bsSolid, clWhite);
            SetPen(*target, psSolid, clBlack, penWidth);
            // Must come while the brush is still white; the next line makes it black for the
            // shape.
            target->FillRect(area);
            SetBrush(*target, bsSolid, clBlack);
            break;
        case smoOutline:
            // The clear brush leaves the inside of the shape as it is on the canvas.
            SetBrush(*target, bsClear, clWhite);
            SetPen(*target, VclPenStyle(penStyle), penColor, penWidth);
            break;
        default:
            if (brushStyle == brsGrid) {
                SetBrush(*target, bsSolid, brushColor);
                // The same bitmap handle with new pixels: reset first so that the brush is made again.
                target->Brush()->SetBitmap(GetCheckerBitmap(brushColor)->Handle());
            } else {
                SetBrush(*target, VclBrushStyle(brushStyle), brushColor);
            }
            // GDI draws some shapes a pixel smaller without a pen. A solid pen in the brush's
            // colour keeps the size the same as with an outline. It also means that a clear pen
            // does not stop a line from being drawn here, even with a clear brush.
            if (penStyle == pesClear) SetPen(*target, psSolid, brushColor, penWidth);
            else SetPen(*target, VclPenStyle(penStyle), penColor, penWidth);
            break;
    }
    // A solid rectangle whose one-pixel pen takes the brush's colour covers
    // its box in that colour: a plain fill, without the outline's regions.
    if (mode == smoFill && !keyed && shape == shaRectangle && brushStyle == brsSolid && penStyle == pesClear &&
        penWidth == 1) {
        // With a pen of 1 nothing was inset, so this covers the same pixels as the outlined
        // rectangle would.
        target->FillRect(inner);
        return;
    }
    DrawShapePath(target, inner, shape, reflection, orientation, nullptr);

    if (keyed) {
        // BrushCopy puts the canvas's brush in place of the key colour; with a clear brush those
        // pixels keep what was there.
        canvas.Brush()->SetStyle(bsClear);
        canvas.BrushCopy(rect, work->Handle(), area, key);
    }
}

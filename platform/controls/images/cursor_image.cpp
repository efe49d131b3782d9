/*
 * Draws pictures of three cursors from simple shapes. GetCursorImage clears both bitmaps to white,
 * then lays down the extra shapes of the drag or no-drop cursor and last the arrow. Each shape
 * goes through TCursorPainter, which repeats it in black on the mask, so the mask turns black
 * where the picture is painted.
 */
#include "platform/controls/images/cursor_image.h"

#include <array>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

namespace {

// Drawn twice: in black and white on the picture, all black on the mask.
struct TCursorPainter {
    TCanvas* Picture;
    TCanvas* Mask;

    void Pens(TCanvas* canvas, TColor line, TColor fill, int width) {
        canvas->Pen()->SetColor(line);
        canvas->Pen()->SetWidth(width);
        canvas->Brush()->SetColor(fill);
    }
    // `draw` is a plain function that takes just a canvas, so both bitmaps get the same outline.
    // The mask is filled as well as outlined, which keeps the white inside of a shape opaque.
    void Shape(TColor line, TColor fill, int width, void (*draw)(TCanvas*)) {
        Pens(Picture, line, fill, width);
        draw(Picture);
        Pens(Mask, clBlack, clBlack, width);
        draw(Mask);
    }
};

// The arrow, its tip at (0, 0).
void Arrow(TCanvas* canvas) {
    static constexpr std::array<TPoint, 7> points{TPoint{0, 0},   TPoint{0, 16}, TPoint{4, 12}, TPoint{7, 19},
                                                  TPoint{10, 18}, TPoint{7, 11}, TPoint{12, 11}};
    canvas->Polygon(points);
}

// A sheet with lines of text below the arrow: something carried along.
void Sheet(TCanvas* canvas) { canvas->Rectangle(11, 17, 24, 31); }
void SheetLines(TCanvas* canvas) {
    for (int y = 21; y <= 27; y += 3) {
        canvas->MoveTo(14, y);
        canvas->LineTo(21, y);
    }
}

// A crossed-out ring below the arrow: nothing can be dropped here.
void Ring(TCanvas* canvas) { canvas->Ellipse(11, 14, 28, 31); }
void DrawBar(TCanvas* canvas) {
    canvas->MoveTo(14, 17);
    canvas->LineTo(25, 28);
}

}  // namespace

bool GetCursorImage(HCURSOR cursor, TBitmap* image, TBitmap* mask, TPoint* hotSpot) {
    const int shape = CursorShape(cursor);
    // Both checks come before the first SetSize, so a false answer leaves the bitmaps and
    // `hotSpot` untouched.
    if (shape != IDC_ARROW && shape != IDC_DRAG && shape != IDC_NODROP) return false;
    if (!image || !mask) return false;
    const int width = GetSystemMetrics(SM_CXCURSOR), height = GetSystemMetrics(SM_CYCURSOR);
    image->SetSize(width, height);
    mask->SetSize(width, height);
    image->Canvas()->Brush()->SetColor(clWhite);
    image->Canvas()->FillRect({0, 0, width, height});
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect({0, 0, width, height});
    TCursorPainter painter{image->Canvas(), mask->Canvas()};
    if (shape == IDC_DRAG) {
        painter.Shape(clBlack, clWhite, 1, Sheet);
        painter.Shape(clBlack, clWhite, 1, SheetLines);
    } else if (shape == IDC_NODROP) {
        painter.Shape(clBlack, clWhite, 2, Ring);
        painter.Shape(clBlack, clWhite, 2, DrawBar);
    }
    // Painted last, so the arrow wins any pixel it shares with the other shapes.
    painter.Shape(clBlack, clWhite, 1, Arrow);
    // The arrow's tip is at the origin in all three pictures; a caller may pass null.
    if (hotSpot) *hotSpot = {0, 0};
    return true;
}

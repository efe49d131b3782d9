/*
 * Draws design-time marks straight onto a canvas with one-pixel pens. Both entry points hold a
 * TCanvasGuard while they change the pen or brush, and build their output from Line, with Chevron
 * pairing two of them. The hatch is drawn before the frame, so the frame lies on top.
 */
#include "lib/drawing/draw_design_marks.h"

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"

namespace {

constexpr int ArmLength = 6;

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Two arms from the tip (x, y) towards (x + ax1, y + ay1) and (x + ax2, y + ay2).
void Chevron(TCanvas& canvas, int x, int y, int ax1, int ay1, int ax2, int ay2) {
    Line(canvas, x, y, x + ax1, y + ay1);
    Line(canvas, x, y, x + ax2, y + ay2);
}

}  // namespace

void DrawDesignHatch(TCanvas& canvas, const TRect& rect, TColor hatchColor, TColor frameColor, int step, bool hatch,
                     bool frame, bool invertHatch, bool invertFrame) {
    // The hatch loop advances by step, so 0 or a negative value would keep it from ending.
    if (step < 1) step = 1;
    TCanvasGuard guard(canvas);
    TPen* pen = canvas.Pen();
    if (hatch) {
        HDC dc = canvas.Handle();
        // The slanted lines start and end outside the rectangle, so the clip cuts them to it.
        // RestoreDC lifts the clip before the frame is drawn.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        pen->SetStyle(psSolid);
        pen->SetWidth(1);
        pen->SetColor(PaletteColor(hatchColor));
        pen->SetMode(invertHatch ? pmNot : pmCopy);
        const int h = rect.Height();
        // Each line climbs h + 1 rows while moving h + 1 columns left, which makes 45 degrees.
        // Starts run past Right to fill the top right corner: for Left 0, Right 20 and height 10,
        // x goes up to 30.
        for (int x = rect.Left; x < rect.Right + h + 1; x += step)
            Line(canvas, x, rect.Bottom, x - h - 1, rect.Top - 1);
        RestoreDC(dc, saved);
        canvas.Refresh();
    }
    if (frame) {
        // A clear brush keeps Rectangle from filling over the hatch.
        canvas.Brush()->SetStyle(bsClear);
        pen->SetStyle(psSolid);
        pen->SetWidth(1);
        pen->SetColor(PaletteColor(frameColor));
        pen->SetMode(invertFrame ? pmNot : pmCopy);
        canvas.Rectangle(rect);
    }
}

void DrawMoveArrows(const TRect& rect, TCanvas& canvas, TQzMoveDirection direction, TColor color) {
    if (direction == mvdNone) return;
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetColor(PaletteColor(color));
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetMode(pmCopy);
    // Right and Bottom are exclusive, hence the extra 1 before the margin of 2: a rectangle from 0
    // to 20 gives l = 2, r = 17 and cx = 9.
    const int l = rect.Left + 2, t = rect.Top + 2, r = rect.Right - 1 - 2, b = rect.Bottom - 1 - 2;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const int a = ArmLength;
    for (int k = 0; k < 2; ++k) {
        // The second chevron sits further in: 3 pixels along an axis, or 2 on both axes for a
        // corner.
        const int in = 3 * k, diagonal = 2 * k;
        switch (direction) {
            case mvdUp: Chevron(canvas, cx, t + in, -a, a, a, a); break;
            case mvdDown: Chevron(canvas, cx, b - in, -a, -a, a, -a); break;
            case mvdLeft: Chevron(canvas, l + in, cy, a, -a, a, a); break;
            case mvdRight: Chevron(canvas, r - in, cy, -a, -a, -a, a); break;
            case mvdUpLeft: Chevron(canvas, l + diagonal, t + diagonal, a, 0, 0, a); break;
            case mvdUpRight: Chevron(canvas, r - diagonal, t + diagonal, -a, 0, 0, a); break;
            case mvdDownLeft: Chevron(canvas, l + diagonal, b - diagonal, a, 0, 0, -a); break;
            case mvdDownRight: Chevron(canvas, r - diagonal, b - diagonal, -a, 0, 0, -a); break;
            case mvdMove:
                if (k == 0) {
                    // LineTo leaves out its end point, so both strokes are 7 pixels long and the
                    // cross is symmetric about cx.
                    Line(canvas, cx, t, cx, t + 7);
                    Line(canvas, cx - 3, t + 3, cx + 4, t + 3);
                }
                break;
            case mvdNone: break;
        }
    }
}

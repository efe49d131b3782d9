/*
 * Draws outlines and marks and does the angle arithmetic behind them. DrawFrame3D fills thin
 * rectangles, while the two text mark functions compute in the unturned box and pass each point
 * through a TBoxTurn, which rotates it and moves it into the target rectangle. Angles go through
 * NormalizeAngle first, so negative ones and those above 359 are accepted.
 */
#include "lib/drawing/draw_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "platform/graphics/canvas.h"

namespace {

// Turns points of a width x height box about its centre and places the box centred in `rect`.
class TBoxTurn {
public:
    // The box is centred by its unturned size, and the turn is about its own middle, so the centre
    // stays put at every angle.
    TBoxTurn(const TRect& rect, int width, int height, int angle)
        : FCx(width / 2),
          FCy(height / 2),
          FLeft(rect.Left + (rect.Width() - width) / 2),
          FTop(rect.Top + (rect.Height() - height) / 2) {
        const double a = NormalizeAngle(angle) * std::numbers::pi / 180.0;
        FCos = std::cos(a);
        FSin = std::sin(a);
    }
    // Anticlockwise on the screen, whose y axis points down.
    TPoint operator()(int x, int y) const {
        // At 90 degrees the cosine is 0 and the sine 1, so a point 5 right of the centre lands 5
        // above it.
        const double dx = x - FCx, dy = y - FCy;
        return {FLeft + FCx + static_cast<int>(std::nearbyint(dx * FCos + dy * FSin)),
                FTop + FCy + static_cast<int>(std::nearbyint(-dx * FSin + dy * FCos))};
    }

private:
    int FCx, FCy, FLeft, FTop;
    double FCos = 1, FSin = 0;
};

}  // namespace

// The remainder keeps the sign of the angle, so 360 is added and reduced again: -90 gives 270, and
// 720 gives 0.
int NormalizeAngle(int angle) { return ((angle % 360) + 360) % 360; }

void DrawFrame3D(TCanvas& canvas, const TRect& rect, TColor lightColor, TColor shadowColor, bool down) {
    if (IsRectEmpty(rect)) return;
    // Each side is a one-pixel rectangle filled with its colour: no pen is
    // made, selected and given back for a frame's two colours. The dark
    // sides take the bottom left and top right corners.
    const TColor first = PaletteColor(down ? shadowColor : lightColor);
    const TColor second = PaletteColor(down ? lightColor : shadowColor);
    // The four strips meet without overlapping. In a 10 x 10 rectangle the top covers x 0 to 8,
    // the left y 1 to 8, the bottom x 0 to 8 and the right y 0 to 9.
    canvas.FillSolidRect({rect.Left, rect.Top, rect.Right - 1, rect.Top + 1}, first);
    canvas.FillSolidRect({rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1}, first);
    canvas.FillSolidRect({rect.Left, rect.Bottom - 1, rect.Right - 1, rect.Bottom}, second);
    canvas.FillSolidRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, second);
}

TSize CalcRotatedExtent(int width, int height, int angle) {
    int a = NormalizeAngle(angle);
    // This keeps the longer side distinct at the diagonals: 100 x 20 at 45 degrees gives 86 x 84,
    // where the exact angle would give a square of 85.
    if ((a + 45) % 90 == 0) a -= 1;
    // Right angles return the integer sizes directly, without rounding.
    if (a % 180 == 0) return {width, height};
    if ((a + 90) % 180 == 0) return {height, width};
    const double r = a * std::numbers::pi / 180.0;
    const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // For 100 x 20 at 30 degrees the width is 86.6 + 10, rounded to 97, and the height 50 + 17.3,
    // rounded to 67.
    return {static_cast<int>(std::nearbyint(c * width + s * height)),
            static_cast<int>(std::nearbyint(s * width + c * height))};
}

void DrawTextBoxCorners(TCanvas& canvas, const TRect& rect, int width, int angle, int size, int height) {
    size = std::min({size, rect.Width(), rect.Height()});
    if (size <= 0 || width <= 0 || height <= 0) return;
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    const TBoxTurn turn(rect, width, height, angle);
    const int r = width - 1, b = height - 1;
    auto line = [&](int x1, int y1, int x2, int y2) {
        const TPoint p = turn(x1, y1), q = turn(x2, y2);
        canvas.MoveTo(p.X, p.Y);
        canvas.LineTo(q.X, q.Y);
    };
    // Every stroke starts at its corner, because LineTo leaves out the end point and the corner
    // pixel must be drawn.
    line(0, 0, size, 0);
    line(0, 0, 0, size);
    line(r, 0, r - size, 0);
    line(r, 0, r, size);
    line(0, b, size, b);
    line(0, b, 0, b - size);
    line(r, b, r - size, b);
    line(r, b, r, b - size);
}

void DrawTextWidthMarks(TCanvas& canvas, const TRect& rect, int width, int angle, TQzAlignment alignment, int size,
                        int markWidth, int height) {
    if (markWidth <= 0) return;
    size = std::min({size, rect.Width(), rect.Height()});
    if (size <= 0) return;
    int start = 0;
    // With a width of 100 and a markWidth of 40 the marks span 0 to 40 on the left, 30 to 70
    // centred and 60 to 100 on the right.
    if (alignment == aliCenter) start = width / 2 - markWidth / 2;
    else if (alignment == aliRight) start = width - markWidth;
    const int end = start + markWidth;
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(PaletteColor(RGB(0, 128, 0)));
    const TBoxTurn turn(rect, width, height, angle);
    // Each triangle is tested on its own: a left-aligned text wider than the box can keep its
    // start mark while the end mark, lying outside, is left out.
    auto inside = [&](int x) { return x >= 0 && x <= width; };
    if (inside(start) && inside(start + size)) {
        const std::array<TPoint, 3> t = {turn(start, 0), turn(start + size, 0), turn(start, size)};
        canvas.Polygon(t);
    }
    if (inside(end) && inside(end - size)) {
        const std::array<TPoint, 3> t = {turn(end, 0), turn(end, size), turn(end - size, 0)};
        canvas.Polygon(t);
    }
}

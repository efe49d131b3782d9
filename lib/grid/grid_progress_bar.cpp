/*
 * Draws a progress bar into a rectangle from a look and a value. DrawProgressBar shrinks the
 * rectangle step by step past margins and frames, fills the part that ProgressBarFill works out,
 * then lays the text from ProgressBarPercent over it. Nothing is kept between calls, so the look
 * must be filled in before each one.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_lines.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

void ProgressBevel(TCanvas& canvas, const TRect& rect, TQzBevelStyle style, TQzSetColor* boxColor) {
    DrawGridBevel(canvas, rect, style, boxColor ? boxColor->GetColor() : clBlack, "Dft_3DMLight", false);
}

}  // namespace

Integer ProgressBarFill(Integer width, Integer minValue, Integer maxValue, Integer value) {
    // An empty or reversed range draws no bar; this also keeps the division below from a zero
    // divisor.
    if (maxValue <= minValue) return 0;
    value = std::clamp(value, minValue, maxValue);
    // Rounds to the nearest pixel, a half going to the even one in the default rounding mode:
    // width 150, range 0 to 100 and value 33 give 49.5, so 50 pixels.
    return static_cast<Integer>(
        std::nearbyint(static_cast<double>(width) / (maxValue - minValue) * (value - minValue)));
}

// The percentage is cut, not rounded: 2 in a range of 0 to 3 gives 66. A reversed range counts
// downwards: from 100 to 0, the value 25 gives -7500 / -100 = 75. The product is taken in Int64
// because a wide range times 100 can exceed an Integer.
Integer ProgressBarPercent(Integer minValue, Integer maxValue, Integer value) {
    if (maxValue == minValue) return 0;
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return static_cast<Integer>(static_cast<Int64>(value - minValue) * 100 / (maxValue - minValue));
}

void DrawProgressBar(TCanvas& canvas, const TRect& rect, const TQzGridProgressLook& look, Integer value, TFont* font) {
    TRect r = rect;
    InflateRect(r, -look.ExternalMargin, -look.ExternalMargin);
    FillBackGround(canvas, r, look.SetBackGround);
    ProgressBevel(canvas, r, look.BevelOuter, look.SetColBox);
    // A frame takes one pixel on each side, so what follows must start inside it. With
    // ExternalMargin 2, a single outer frame, no inner one and InternalMargin 1, a cell 100 wide
    // leaves 100 - 4 - 2 - 2 = 92 for the bar.
    if (look.BevelOuter != besNone) InflateRect(r, -1, -1);
    if (look.BevelInner != besNone) {
        InflateRect(r, -look.BorderWidth, -look.BorderWidth);
        ProgressBevel(canvas, r, look.BevelInner, look.SetColBox);
        InflateRect(r, -1, -1);
    }
    InflateRect(r, -look.InternalMargin, -look.InternalMargin);
    // Margins and frames can use up a small cell; the text bitmap below needs a real size.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    TRect bar = r;
    bar.Right = bar.Left + ProgressBarFill(r.Width(), look.MinValue, look.MaxValue, value);
    if (bar.Right > bar.Left) FillBackGround(canvas, bar, look.SetBGProgress);
    if (!look.ShowText) return;
    // White text on black, copied by XOR: it shows inverted over the bar and
    // over the background alike.
    TBitmap text;
    text.SetWidth(r.Width());
    text.SetHeight(r.Height());
    TCanvas& textCanvas = *text.Canvas();
    textCanvas.Brush()->SetColor(clBlack);
    textCanvas.FillRect(Rect(0, 0, r.Width(), r.Height()));
    TRect measured;
    DrawCaptionText(textCanvas, Rect(0, 0, r.Width(), r.Height()),
                    std::to_string(ProgressBarPercent(look.MinValue, look.MaxValue, value)) + "%", measured, font,
                    clWhite, false, aliCenter, layCenter, false, false, true, false, 0);
    TCanvasGuard guard(canvas);
    canvas.SetCopyMode(cmSrcInvert);
    canvas.CopyRect(r, &textCanvas, Rect(0, 0, r.Width(), r.Height()));
}

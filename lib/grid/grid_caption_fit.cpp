/*
 * Chooses a caption's alignment from a measuring pass, so nothing is painted here.
 */
#include "lib/grid/grid_caption_fit.h"

#include "lib/drawing/draw_text.h"
#include "platform/graphics/colors.h"

TQzAlignment AlignmentShowingStart(TCanvas& canvas, const TRect& rect, const String& text, TFont* font,
                                   TQzAlignment alignment, bool wordWrap) {
    if (alignment == aliLeft || !font || text.empty()) return alignment;
    TRect need;
    DrawCaptionText(canvas, rect, text, need, font, clBlack, true, alignment, layTop, wordWrap, false, true, false, 0);
    // A caption exactly as wide as the rectangle keeps its alignment.
    return need.Width() > rect.Width() ? aliLeft : alignment;
}

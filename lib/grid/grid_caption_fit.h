#pragma once
// Where a centred or right-aligned caption starts when a word of it is wider
// than its rectangle.
#include "lib/drawing/draw_text_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;
class TFont;

// The alignment a caption is drawn with in the rectangle: the given one while
// its widest line fits, else the left one, so that a narrow header or cell
// shows the caption's beginning ("Imag") rather than its middle ("mage").
TQzAlignment AlignmentShowingStart(TCanvas& canvas, const TRect& rect, const String& text, TFont* font,
                                   TQzAlignment alignment, bool wordWrap);

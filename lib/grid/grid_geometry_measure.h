#pragma once
// Text measures the grid's layout takes its heights from.
#include "platform/rtl/types.h"

class TQzSetFont;

// The height of one line of "Hg" in the font.
Integer GridLineHeight(TQzSetFont* font);
// The height a caption needs in `width`, wrapped when asked, turned by
// `angle` degrees when that is not 0.
Integer GridCaptionHeight(const String& text, TQzSetFont* font, Integer width, bool wordWrap, Integer angle = 0);

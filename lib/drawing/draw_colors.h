#pragma once
// The colour helpers all drawing code shares: palette-relative colours, RGB
// channels of any colour, and the one shared checker bitmap.
#include "platform/graphics/colors.h"

class TBitmap;

// A negative value (a system colour) is kept; otherwise the low 24 bits with
// 0x02000000 added, so that 8-bit displays map it through the selected palette.
TColor PaletteColor(TColor color);

// The colour as plain 0x00BBGGRR, system colours resolved.
COLORREF ColorRgb(TColor color);

// The shared 8 x 8 checker: pixels whose x and y have the same parity are
// white, the others `color`. Made on first use and recoloured at every call;
// it stays the library's.
TBitmap* GetCheckerBitmap(TColor color);

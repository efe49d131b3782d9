#pragma once
// The one halftone palette all drawing uses on 8-bit displays: made on first
// use there, dropped when the display is found not to be 8-bit.
#include <array>

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/palettes.h"

class TBitmap;

// The 256 entries: the first and last ten of `system` (20 entries) around a
// 6 x 6 x 6 colour cube and twenty greys, the cube and greys marked PC_NOCOLLAPSE.
std::array<PALETTEENTRY, 256> HalftonePaletteEntries(const PALETTEENTRY* system);

// The screen has exactly 8 bits per pixel.
bool IsPaletteDisplay();
// Nil until made.
HPALETTE GetHalftonePalette();
// Selects and realises the palette into `dc` on an 8-bit display (making it
// when missing) and returns the palette selected before; elsewhere deletes
// the palette and returns nil.
HPALETTE SelectHalftonePalette(HDC dc);
// Selects `oldPalette` back and realises it; nothing for nil.
void RestorePalette(HDC dc, HPALETTE oldPalette);
// On an 8-bit display selects and realises the palette into the bitmap's canvas.
void SelectBitmapPalette(TBitmap& bitmap);

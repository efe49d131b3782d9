#pragma once
// Block transfers with ternary raster operations. Bits 16-23 of a raster
// operation are its truth table over pattern P (the destination's brush),
// source S and destination D: bit (P*4 + S*2 + D) is the result for those
// inputs. Any of the 256 tables works; the low word is ignored.
//
// Monochrome conversions: a monochrome source on a colour destination paints
// black bits in the destination's text colour and white bits in its
// background colour; a colour source on a monochrome destination gives white
// where the source equals the source context's background colour, black elsewhere.
#include <cstdint>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

enum : uint32_t {
    SRCCOPY = 0x00CC0020,      // S
    SRCPAINT = 0x00EE0086,     // S | D
    SRCAND = 0x008800C6,       // S & D
    SRCINVERT = 0x00660046,    // S ^ D
    SRCERASE = 0x00440328,     // S & ~D
    NOTSRCCOPY = 0x00330008,   // ~S
    NOTSRCERASE = 0x001100A6,  // ~(S | D)
    MERGECOPY = 0x00C000CA,    // P & S
    MERGEPAINT = 0x00BB0226,   // ~S | D
    PATCOPY = 0x00F00021,      // P
    PATPAINT = 0x00FB0A09,     // P | ~S | D
    PATINVERT = 0x005A0049,    // P ^ D
    DSTINVERT = 0x00550009,    // ~D
    BLACKNESS = 0x00000042,    // 0
    WHITENESS = 0x00FF0062,    // 1
};

// Logical coordinates of each context. `source` may be null when the
// operation does not use S. Destination pixels whose source lies outside the
// source's surface are left alone.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, uint32_t rop);
// Scales the source rectangle onto the destination one (the stretch mode of
// the destination decides how merged pixels combine); a negative width or
// height on one side mirrors.
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, uint32_t rop);
bool PatBlt(HDC dest, int x, int y, int width, int height, uint32_t rop);

// Moves the pixels of `scroll` (null: the whole clip box) by (dx, dy),
// drawing only inside `clip` (null: `scroll`) and the context's clip. The part
// of scroll and clip that the move uncovered goes to `update` and its bounds
// to `updateRect` (both may be null); logical coordinates.
bool ScrollDC(HDC dc, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update, TRect* updateRect);

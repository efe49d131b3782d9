#pragma once
// Rectangles painted without the pen: fills, frames, inversions, the focus
// rectangle and 3D edges. Logical coordinates; right and bottom excluded.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

// With the brush, whatever the pen mode.
bool FillRect(HDC dc, const TRect& rect, HBRUSH brush);
// With a colour (COLORREF) instead of a brush, so nothing is made or
// selected for it. A rectangle whose right or bottom is not past its left or
// top is empty.
bool FillSolidRect(HDC dc, const TRect& rect, COLORREF color);
// A one-pixel frame along the inside of the rectangle, with the brush.
bool FrameRect(HDC dc, const TRect& rect, HBRUSH brush);
bool InvertRect(HDC dc, const TRect& rect);
// A dotted frame, every other pixel inverted: drawing it twice removes it.
bool DrawFocusRect(HDC dc, const TRect& rect);

enum : unsigned {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER,
    BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

enum : unsigned {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_TOPLEFT = BF_TOP | BF_LEFT,
    BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x0800,  // fill the inside
    BF_SOFT = 0x1000,    // lighter outer and darker inner edges
    BF_ADJUST = 0x2000,  // shrink `rect` to the inside
    BF_FLAT = 0x4000,    // shadow outer and face inner edges
    BF_MONO = 0x8000,    // window-frame outer and window inner edges
};

// Up to two one-pixel edges (outer, then inner) in system colours: left and
// top in the light colour of a raised edge, right and bottom (and the top
// right and bottom left corner pixels) in its dark one; sunken edges swap them.
bool DrawEdge(HDC dc, TRect& rect, unsigned edge, unsigned flags);

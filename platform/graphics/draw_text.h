#pragma once
// Formatted text in a rectangle: alignment, line breaks, word wrap, tabs,
// "&" accelerators and end ellipsis, in the font, colours and background
// mode of the device context.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

enum : unsigned {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,     // single line only
    DT_BOTTOM = 0x0008,      // single line only
    DT_WORDBREAK = 0x0010,   // break lines between words to fit the width
    DT_SINGLELINE = 0x0020,  // line breaks show as nothing
    DT_EXPANDTABS = 0x0040,  // tabs stop every 8 average character widths; otherwise they show as nothing
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,      // measure only: the rectangle's right and bottom become the text's
    DT_NOPREFIX = 0x0800,      // "&" is an ordinary character
    DT_END_ELLIPSIS = 0x8000,  // a line too wide ends in "..." within the width
};

// Lines are tmHeight apart. A "&" underlines the next character and "&&"
// shows one "&", unless DT_NOPREFIX. Returns the height of the text, or with
// DT_VCENTER or DT_BOTTOM the distance from the rectangle's top to the
// text's bottom; 0 on failure.
int DrawText(HDC dc, const String& text, TRect& rect, unsigned format);

#pragma once
// Pens, brushes and fonts as handles, the stock objects, and the generic
// handle functions (DeleteObject, GetObject).
#include <cstdint>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

// Pen styles.
enum : unsigned {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_USERSTYLE = 7,
    PS_ALTERNATE = 8,
};

// Brush styles and hatch patterns.
enum : unsigned {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = BS_NULL,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
};
enum : int {
    HS_HORIZONTAL = 0,  // -----
    HS_VERTICAL = 1,    // |||||
    HS_FDIAGONAL = 2,   // \\\\\  (top-left to bottom-right)
    HS_BDIAGONAL = 3,   // /////
    HS_CROSS = 4,       // +++++
    HS_DIAGCROSS = 5,   // xxxxx
};

// Stock objects.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_PALETTE = 15,
    DEFAULT_GUI_FONT = 17,
};

// Font weights, character sets, precisions, qualities, pitches and families.
enum : int {
    FW_DONTCARE = 0,
    FW_NORMAL = 400,
    FW_BOLD = 700,
};
enum : Byte {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    OEM_CHARSET = 255,
};
enum : Byte {
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_QUALITY = 0,
    DRAFT_QUALITY = 1,
    PROOF_QUALITY = 2,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
};
enum : Byte {
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
};

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    int32_t lfHeight = 0;  // < 0: em height in pixels; > 0: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    Byte lfItalic = 0;
    Byte lfUnderline = 0;
    Byte lfStrikeOut = 0;
    Byte lfCharSet = 0;
    Byte lfOutPrecision = 0;
    Byte lfClipPrecision = 0;
    Byte lfQuality = 0;
    Byte lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};  // UTF-8, zero-terminated
};

struct LOGPEN {
    unsigned lopnStyle = PS_SOLID;
    TPoint lopnWidth;  // only X counts
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    unsigned lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    uintptr_t lbHatch = 0;  // the hatch style, or the pattern's HBITMAP
};

// A pen of `style`; width 0 and 1 both draw one pixel wide.
HPEN CreatePen(int style, int width, COLORREF color);
// A pen whose lines are dashed by `lengths`: dash, gap, dash... in pixels,
// repeating (an odd count swaps dash and gap every other round). Null when
// there are none, more than 16, or all are zero.
HPEN CreateUserStylePen(int width, COLORREF color, const std::vector<int>& lengths);
inline constexpr size_t MaxUserStyleLengths = 16;
inline constexpr int MaxUserStyleLength = 1 << 20;
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// Copies the bitmap's pixels: later changes to the bitmap do not show.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A brush that always paints the current system colour; it is shared and
// DeleteObject leaves it alive.
HBRUSH GetSysColorBrush(int index);
HFONT CreateFontIndirect(const LOGFONT& font);
// Null for an unknown index. Stock objects survive DeleteObject.
HGDIOBJ GetStockObject(int index);

// False for an unknown handle. An object still selected into a device
// context stays usable there until it is deselected.
bool DeleteObject(HGDIOBJ object);
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, or a
// palette's entry count as a uint16_t) into `buffer` when `size` is large
// enough; returns the bytes copied, or the bytes needed when `buffer` is null,
// or 0 for an unknown handle.
int GetObject(HGDIOBJ object, int size, void* buffer);

// Live handles (objects, device contexts) other than stock objects: for leak checks.
int GdiHandleCount();

// Called as each fill, line or shape starts to paint. Tests set it to throw
// from inside painting, to see that painting code gives back what it made;
// null otherwise.
using TDrawingFault = void (*)();
TDrawingFault& DrawingFault();

#pragma once
// Text in the font selected into a device context: metrics, extents and
// single-line output. Text is UTF-8. The font's escapement turns the text
// counter-clockwise about its reference point.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

struct TEXTMETRIC {
    int32_t tmHeight = 0;  // ascent + descent: the cell
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;  // cell height minus the em height
    int32_t tmExternalLeading = 0;  // extra space the font asks for between lines
    int32_t tmAveCharWidth = 0;     // the width of "x"
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    int32_t tmOverhang = 0;
    int32_t tmDigitizedAspectX = 96;
    int32_t tmDigitizedAspectY = 96;
    char tmFirstChar = 0x20;
    char tmLastChar = static_cast<char>(0xFF);
    char tmDefaultChar = 0x1F;
    char tmBreakChar = 0x20;
    Byte tmItalic = 0;
    Byte tmUnderlined = 0;
    Byte tmStruckOut = 0;
    Byte tmPitchAndFamily = 0;
    Byte tmCharSet = 0;
};

// Bits of tmPitchAndFamily. TMPF_FIXED_PITCH set means a variable-pitch font.
enum : Byte {
    TMPF_FIXED_PITCH = 0x01,
    TMPF_VECTOR = 0x02,
    TMPF_TRUETYPE = 0x04,
    TMPF_DEVICE = 0x08,
};

enum : unsigned {
    ETO_OPAQUE = 0x0002,   // fill `rect` with the background colour first
    ETO_CLIPPED = 0x0004,  // keep the text inside `rect`
};

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The advance width of the text and the font's cell height.
bool GetTextExtentPoint32(HDC dc, const String& text, TSize* size);

// At (x, y) as the text alignment says (TA_LEFT/RIGHT/CENTER,
// TA_TOP/BASELINE/BOTTOM; TA_UPDATECP uses and moves the current position),
// in the text colour, on the background colour in OPAQUE mode.
bool TextOut(HDC dc, int x, int y, const String& text);
bool ExtTextOut(HDC dc, int x, int y, unsigned options, const TRect* rect, const String& text);

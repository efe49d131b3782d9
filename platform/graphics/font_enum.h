#pragma once
// The font families installed, as font lists and font dialogs show them.
#include <functional>

#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"

enum : unsigned {
    RASTER_FONTTYPE = 0x0001,
    DEVICE_FONTTYPE = 0x0002,
    TRUETYPE_FONTTYPE = 0x0004,
};

// Receives one family: its LOGFONT (face name of at most 31 bytes, character
// set, pitch and family), its text metrics at a 16-pixel cell, and its font
// type. Returning 0 stops the enumeration.
using TFontEnumProc = std::function<int(const LOGFONT& font, const TEXTMETRIC& metrics, unsigned fontType)>;

// Each family once per character set it supports (ANSI_CHARSET for fonts
// covering Western European text, SYMBOL_CHARSET for symbol fonts,
// DEFAULT_CHARSET for the others), ordered by face name. `filter` narrows
// to one lfCharSet unless it is DEFAULT_CHARSET, and to one face when
// lfFaceName is not empty. Returns the last value `proc` returned (1 when
// nothing was enumerated).
int EnumFontFamiliesEx(HDC dc, const LOGFONT& filter, const TFontEnumProc& proc);
// Each family once (null `family`), or the one named.
int EnumFontFamilies(HDC dc, const char* family, const TFontEnumProc& proc);
// The installed family that text in the face `name` is drawn with: the face
// itself when it is installed, else the family the font map gives it in its
// place (a classic name such as "MS Sans Serif" is not enumerated).
String InstalledFamilyOf(const String& name);

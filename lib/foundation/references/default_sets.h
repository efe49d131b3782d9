#pragma once
// The 60 default sets ("Dft_ColLight", "Dft_BGNormal", "Dft_Font", ...) that
// every set reference falls back on, and the library font that "Dft_Font"
// carries. They live from library start-up to shut-down; the blended ones keep
// the system colours of the moment they were created.
#include "platform/graphics/colors.h"
#include "platform/rtl/types.h"

class TFont;
class TQzDefaultSetBackGround;
class TQzDefaultSetColor;
class TQzDefaultSetFont;

// Per channel c1 + (c2 - c1) * num / den, rounded to the nearest integer, of
// the colours' RGB values at this moment; the result is palette-relative.
// A den of 0 raises EZeroDivide.
TColor MixColors(TColor c1, TColor c2, Integer num, Integer den);

// Creates the library font and the 60 sets in their fixed order; does
// nothing when they exist. FreeDefaultSets frees them (and the font); a
// second call does nothing.
void CreateDefaultSets();
void FreeDefaultSets();

// The font of "Dft_Font", with the platform's font defaults; nil before
// CreateDefaultSets.
TFont* LibraryFont();

// The default set of that name and kind, compared without regard to case;
// nil when there is none (or before CreateDefaultSets).
TQzDefaultSetColor* FindDefaultSetColor(const String& name);
TQzDefaultSetBackGround* FindDefaultSetBackGround(const String& name);
TQzDefaultSetFont* FindDefaultSetFont(const String& name);
// The colour of the default colour set of that name; `fallback` when there is
// none. The first form is for sets that exist once CreateDefaultSets has run.
TColor DefaultColor(const String& name);
TColor DefaultColor(const String& name, TColor fallback);

// The colour sets that bevels, frames and shadows ask for on every paint,
// found by index where a look-up by name would compare every set's name.
enum TDefaultColorId {
    dciColShadow,
    dciColBox,
    dci3DMLight,
    dci3DLight,
    dci3DShadow,
    dciTextDisLight,
    dciTextDisShadow
};
// The colour of that set; the first form once CreateDefaultSets has run, the
// second gives `fallback` before.
TColor DefaultColor(TDefaultColorId id);
TColor DefaultColor(TDefaultColorId id, TColor fallback);

// The fallback of references created without a default of their own:
// "Dft_ColBox", "Dft_BackGround" and "Dft_Font"; nil before CreateDefaultSets.
TQzDefaultSetColor* GlobalDefaultSetColor();
TQzDefaultSetBackGround* GlobalDefaultSetBackGround();
TQzDefaultSetFont* GlobalDefaultSetFont();

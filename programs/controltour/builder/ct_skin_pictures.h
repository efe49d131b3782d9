#pragma once
// The pictures ControlTour's windows are framed with, drawn by the builder:
// nine-part frame skins, the hint window's bubbles, the small glyphs of
// the frames' own buttons, the language list's flags, the theme list's
// palette, a picture of the standard hint window, the product's picture and
// the status bar's calendar and calculator. An icon theme has none of them.
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/rtl/types.h"

class TQzPkgImages;

// How a frame skin looks: its title strip runs from Light at the top to
// Dark, Rim is the ring round the window and Round the corners' radius.
struct TCtFrameSkin {
    Integer Id;
    TColor Light;
    TColor Dark;
    TColor Rim;
    int Round;
};

// `from` moved `step` of `steps` of the way towards `to`.
TColor CtBlend(TColor from, TColor to, int step, int steps);

// A nine-part frame: a title strip over a thin ring, whose inner region
// leaves the middle to the frame's background set.
void AddCtFrameSkin(TQzPkgImages& package, const TCtFrameSkin& skin);
// A hint bubble whose text starts `textTop` pixels down: a band of Band
// above the text on Paper, the whole within a rounded outline.
void AddCtHintSkin(TQzPkgImages& package, Integer id, int textTop, TColor band, TColor paper);
// The paper of the standard hint window.
constexpr TColor CtPlainHintPaper = TColor(0xE1FFFF);
// The standard hint window, small: two lines of text on its paper in a thin frame.
void AddCtPlainHint(TQzPkgImages& package, Integer id);
// The product's picture, on the about box and under the rulers: a matrix of
// lit cells on a shaded square.
void AddCtProductPicture(TQzPkgImages& package, Integer id);
// A painter's palette, for the theme list.
void AddCtPalette(TQzPkgImages& package, Integer id);
// The ground of a small picture that does not fill its square: its
// transparent colour, which the bottom left pixel gives.
constexpr TColor CtPictureGround = TColor(0x808080);
constexpr TColor CtCalendarBand = TColor(0x3030C0);
constexpr TColor CtCalculatorDisplay = TColor(0xB0E0C0);
// A calendar sheet: a coloured band above rows of days.
void AddCtCalendar(TQzPkgImages& package, Integer id);
// A pocket calculator: a display above rows of keys.
void AddCtCalculator(TQzPkgImages& package, Integer id);
// The close glyph of a frame button on its face (up, or pressed when `down`).
void AddCtCloseGlyph(TQzPkgImages& package, Integer id, bool down);
// Three lines, the system menu's button.
void AddCtMenuGlyph(TQzPkgImages& package, Integer id, TColor ink);
// A small tile of diagonal stripes, for backgrounds laid out of a picture.
void AddCtStripeTile(TQzPkgImages& package, Integer id, TColor paper, TColor ink);

// The "FixImages" numbers the builder draws rather than takes from the icon theme.
const std::vector<Integer>& CtDrawnFixImageIds();
// Draws every one of them into "FixImages".
void AddCtDrawnFixImages(TQzPkgImages& fixImages);

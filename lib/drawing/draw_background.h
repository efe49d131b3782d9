#pragma once
// The painter behind every control's background: a background set turned
// into pixels (plain colour, eight linear gradients, a package image
// stretched, tiled or at one of nine positions, a checker), optionally
// clipped to a vector shape and shifted one pixel for a pressed look.
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMemoryImage;
class TQzSetBackGround;

// Style numbers of a background set.
enum : int {
    bgsPlain = 0,
    bgsFirstGradient = 1,
    bgsLastGradient = 8,
    bgsStretch = 9,
    bgsTile = 10,
    bgsFirstPlaced = 11,
    bgsLastPlaced = 19,
    bgsChecker = 20,
};
constexpr int MaxGradientBands = 100;

// Bands of a gradient over `extent` pixels: the extent, or maxBands when it
// is positive and the extent reaches it; never more than 100.
int GradientBandCount(int extent, int maxBands);
// `count` colours from `start` towards `end`, palette-relative; the last one
// step short of `end`.
std::vector<TColor> GradientColors(TColor start, TColor end, int count);
// One band of a gradient: where it lies along the extent and which colour
// entry it takes.
struct TQzGradientBand {
    int From;
    int To;
    int ColorIndex;
};
// The bands of a gradient style (1 to 8) over `extent` pixels with `bands`
// colour entries; a mirrored style with a single entry is one band of the
// first colour.
std::vector<TQzGradientBand> GradientBands(int style, int extent, int bands);

// Paints one style into the whole rectangle.
void PaintBackGroundStyle(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, TColor color,
                          TQzMemoryImage* image, bool transparent, int maxBands);
// Paints one style clipped to a shape; Down shows the fill moved one pixel
// right and down, its last column and row wrapped to the front.
void FillShapeBackGround(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, TColor color,
                         TQzShapes shape, bool reflection, TQzShapeOrientation orientation, TQzMemoryImage* image,
                         bool transparent, int penWidth, TQzPenStyle penStyle, bool down, int maxBands);
// Paints the set into the rectangle; a nil set paints nothing.
void FillBackGroundEx(TCanvas& canvas, const TRect& rect, TQzSetBackGround* setBackGround, int maxBands);
void FillBackGround(TCanvas& canvas, const TRect& rect, TQzSetBackGround* setBackGround);
// Whether FillBackGround paints every pixel of its rectangle whatever lay
// there: a colour, a gradient, the checker and a tiled or stretched picture
// do; a placed picture and a nil set are not counted on.
bool FillsEveryPixel(TQzSetBackGround* setBackGround);

#pragma once
// Frames: the two-colour 3D outline, the turned extent of a text block and
// the design-time marks of a text box and of a text width.
#include "lib/drawing/draw_text_types.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"

class TCanvas;

// One-pixel outline: left and top in LightColor, right and bottom (the
// top-right pixel included) in ShadowColor; the two exchange when Down.
void DrawFrame3D(TCanvas& canvas, const TRect& rect, TColor lightColor, TColor shadowColor, bool down);

// The bounding box of a width x height block turned by `angle` degrees;
// angles of 45 + k x 90 count one degree less.
TSize CalcRotatedExtent(int width, int height, int angle);

// Angle normalised to 0..359.
int NormalizeAngle(int angle);

// Black corner marks of a width x height box centred in `rect`, turned by `angle`.
void DrawTextBoxCorners(TCanvas& canvas, const TRect& rect, int width, int angle, int size, int height);
// Green triangles at both ends of a text width of `markWidth` pixels.
void DrawTextWidthMarks(TCanvas& canvas, const TRect& rect, int width, int angle, TQzAlignment alignment, int size,
                        int markWidth, int height);

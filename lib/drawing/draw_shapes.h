#pragma once
// The 44 vector shapes: laid out on a 15 x 15 design grid scaled to a
// rectangle, turned in four directions and mirrored, then drawn with the
// canvas's pen and brush, with explicit ones, or made into a region.
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

class TCanvas;

using TQzShapePolygon = std::vector<TPoint>;

// sorDefault becomes the shape's own default (sorUp or sorRight).
TQzShapeOrientation ShapeOrientation(TQzShapes shape, TQzShapeOrientation orientation);
// True for the ellipse, rectangle and rounded rectangle, which ignore
// orientation and reflection.
bool IsPrimitiveShape(TQzShapes shape);
// The polygons of a shape in pixel coordinates of `rect`; empty for the three
// primitives and for a rectangle without pixels.
std::vector<TQzShapePolygon> ShapePolygons(const TRect& rect, TQzShapes shape, bool reflection,
                                           TQzShapeOrientation orientation);

// Draws the shape with the canvas's pen and brush; with `region` given, stores
// a new region of the shape there instead (an empty one when the rectangle is
// empty), which the caller deletes.
void DrawShapePath(TCanvas* canvas, const TRect& rect, TQzShapes shape, bool reflection,
                   TQzShapeOrientation orientation, HRGN* region);

// Mode 0: mask (the rectangle white, the shape and its outline black);
// 1: outline only; 2: fill and outline. The canvas's pen and brush are put back.
enum TQzShapeMode { smoMask = 0, smoOutline = 1, smoFill = 2 };
void DrawShape(TCanvas& canvas, const TRect& rect, int mode, TQzShapes shape, bool reflection,
               TQzShapeOrientation orientation, TQzBrushStyle brushStyle, TColor brushColor, TQzPenStyle penStyle,
               TColor penColor, int penWidth);

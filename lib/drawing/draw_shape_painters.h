#pragma once
// Shapes with a border, an outline and a fill taken from sets: the painters
// the appearance groups draw through. The groups hand over what they hold as
// these small looks, so the painters need nothing else of them.
#include "lib/drawing/draw_shape_types.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzSetBackGround;
class TQzSetColor;

// What a pen group holds.
struct TQzPenLook {
    TQzSetColor* SetColor = nullptr;  // nil: Dft_ColBox
    TQzPenStyle Style = pesSolid;
    int Width = 1;
};
// What a brush group holds.
struct TQzBrushLook {
    TQzSetBackGround* SetBackGround = nullptr;
    TQzBrushStyle Style = brsSolid;
};
// What a full shape group holds.
struct TQzFullShapeLook {
    TQzShapes Shape = shaRectangle;
    bool Reflection = false;
    TQzShapeOrientation Orientation = sorDefault;
    TQzBorderStyle BorderStyle = bosNone;
    int BorderWidth = 1;
    bool Down = false;
    const TQzBrushLook* Brush = nullptr;
    const TQzPenLook* Pen = nullptr;
};

// A shape with border, outline and fill from the looks (each may be nil).
void DrawPenBrushShape(TCanvas& canvas, TRect rect, TQzBorderStyle borderStyle, int borderWidth, TQzShapes shape,
                       bool reflection, TQzShapeOrientation orientation, bool down, TQzSetBackGround* setBackGround,
                       TQzSetColor* setColor, const TQzBrushLook* brush, const TQzPenLook* pen, bool enabled,
                       int penWidth);
// A shape with its border and outline from a colour set and its fill from a background set.
void DrawShapeSets(TCanvas& canvas, TRect rect, TQzBorderStyle borderStyle, TQzShapes shape, bool reflection,
                   TQzShapeOrientation orientation, bool down, TQzSetBackGround* setBackGround, TQzSetColor* setColor,
                   int penWidth);
// DrawPenBrushShape with the group's settings, no colour set, enabled.
void DrawFullShape(TCanvas& canvas, const TRect& rect, const TQzFullShapeLook& fullShape,
                   TQzSetBackGround* setBackGround);
// The shape's silhouette in Dft_ColShadow.
void DrawFullShapeShadow(TCanvas& canvas, const TRect& rect, const TQzFullShapeLook& fullShape);

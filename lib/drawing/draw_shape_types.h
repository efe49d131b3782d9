/*
 * Declares the enumerations shared by the shape drawing code and its callers. Their order matters:
 * a shape's value is its row in the table of draw_shapes.cpp, and DrawShape tests brush styles as
 * a range. Each name list repeats its enumeration in the same order and has to be changed with it.
 */
#pragma once
// The kinds the shape primitives take: the 44 shapes of the 15 x 15 design
// grid, their orientation, and the border, pen and brush styles of the
// appearance groups.
#include "platform/classes/type_names.h"

enum TQzShapes {
    // The ellipse, the rectangle and the round rectangle have no polygons; GDI draws them
    // directly.
    shaEllipse,
    shaTriangle,
    shaRectangle,
    shaRoundRect,
    shaTrianEx1,
    // The table holds no points for this one either; ShapePolygons computes them from the pixel
    // size.
    shaPoliRect,
    shaArrow,
    shaPyramid,
    shaKite,
    shaArrowDouble,
    shaRhombus,
    shaRhombusLine,
    shaOctagon,
    shaTriangleBorder1,
    shaTriangleRect,
    shaArc,
    shaArcHorseShoe,
    shaPlus,
    shaArrowBig,
    shaArrowStyle,
    shaArrowRect,
    shaArrowBar1,
    shaArrowBar2,
    shaMushroom,
    shaArcRect,
    shaMinus,
    shaLetterH,
    shaTriangleBorder2,
    shaTriangleBorder4,
    shaLetterY,
    shaParallel,
    shaHexagon,
    shaPentagon,
    shaStar,
    shaCilinder,
    shaCone,
    shaHammer,
    shaLetterT,
    shaLetterC,
    shaOk,
    shaCancel,
    shaCircleLine,
    shaCircleCross,
    shaDonut
};
// Counted from the last enumerator, so a shape added after shaDonut must take its place here, or
// the range checks reject it.
constexpr int QzShapeCount = shaDonut + 1;
QZ_ENUM_NAMES(TQzShapes, shaEllipse, shaTriangle, shaRectangle, shaRoundRect, shaTrianEx1, shaPoliRect, shaArrow,
              shaPyramid, shaKite, shaArrowDouble, shaRhombus, shaRhombusLine, shaOctagon, shaTriangleBorder1,
              shaTriangleRect, shaArc, shaArcHorseShoe, shaPlus, shaArrowBig, shaArrowStyle, shaArrowRect, shaArrowBar1,
              shaArrowBar2, shaMushroom, shaArcRect, shaMinus, shaLetterH, shaTriangleBorder2, shaTriangleBorder4,
              shaLetterY, shaParallel, shaHexagon, shaPentagon, shaStar, shaCilinder, shaCone, shaHammer, shaLetterT,
              shaLetterC, shaOk, shaCancel, shaCircleLine, shaCircleCross, shaDonut)

enum TQzShapeOrientation { sorDefault, sorUp, sorLeft, sorRight, sorDown };
QZ_ENUM_NAMES(TQzShapeOrientation, sorDefault, sorUp, sorLeft, sorRight, sorDown)

enum TQzBorderStyle { bosNone, bosSingle, bos3D };
QZ_ENUM_NAMES(TQzBorderStyle, bosNone, bosSingle, bos3D)

enum TQzPenStyle { pesClear, pesSolid, pesDash, pesDot, pesDashDot, pesDashDotDot };
QZ_ENUM_NAMES(TQzPenStyle, pesClear, pesSolid, pesDash, pesDot, pesDashDot, pesDashDotDot)

enum TQzBrushStyle {
    brsClear,
    brsSolid,
    // From here to brsGrid the styles must stay together: DrawShape sends this range through a
    // keyed bitmap when filling.
    brsBDiagonal,
    brsFDiagonal,
    brsCross,
    brsDiagCross,
    brsHorizontal,
    brsVertical,
    // Painted with a checker bitmap as the brush, not with a GDI hatch.
    brsGrid
};
QZ_ENUM_NAMES(TQzBrushStyle, brsClear, brsSolid, brsBDiagonal, brsFDiagonal, brsCross, brsDiagCross, brsHorizontal,
              brsVertical, brsGrid)

#pragma once
// Design-time marks: the diagonal hatch that shows invisible controls in the
// designer, and the chevrons of the move and size handles.
#include "platform/classes/type_names.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"

class TCanvas;

enum TQzMoveDirection {
    mvdUp,
    mvdDown,
    mvdLeft,
    mvdRight,
    mvdUpLeft,
    mvdUpRight,
    mvdDownLeft,
    mvdDownRight,
    mvdMove,
    mvdNone
};
QZ_ENUM_NAMES(TQzMoveDirection, mvdUp, mvdDown, mvdLeft, mvdRight, mvdUpLeft, mvdUpRight, mvdDownLeft, mvdDownRight,
              mvdMove, mvdNone)

// 45-degree lines every `step` pixels across the rectangle (a step below 1
// counts as 1) and a frame around it, each inverting the canvas when asked.
void DrawDesignHatch(TCanvas& canvas, const TRect& rect, TColor hatchColor, TColor frameColor, int step, bool hatch,
                     bool frame, bool invertHatch, bool invertFrame);

// A double chevron pointing to the side or corner of `direction`; a small
// cross for mvdMove; nothing for mvdNone.
void DrawMoveArrows(const TRect& rect, TCanvas& canvas, TQzMoveDirection direction, TColor color);

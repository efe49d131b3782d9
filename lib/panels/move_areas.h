#pragma once
// The automatic move and size areas of a borderless form: 13-pixel corners
// and 5-pixel edge bands size it; every other point moves it.
#include "lib/drawing/draw_design_marks.h"
#include "platform/rtl/geometry.h"

// The direction of a point given in the client coordinates of a form whose
// client area is `clientWidth` x `clientHeight`; the first area that holds
// the point wins, corners before edges.
TQzMoveDirection AutomaticMoveDirection(TPoint point, int clientWidth, int clientHeight);

#pragma once
// Pictures of cursor shapes, for drawing a cursor where the pointer itself
// cannot show it, such as into a drag image.
#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

class TBitmap;

// Gives `image` and `mask` (white where the picture is not drawn) the
// SM_CXCURSOR x SM_CYCURSOR picture of `cursor`, and `hotSpot` the point of it
// that is the pointer's position. Pictures exist for the arrow, drag and
// no-drop cursors; for any other cursor the answer is false and nothing changes.
bool GetCursorImage(HCURSOR cursor, TBitmap* image, TBitmap* mask, TPoint* hotSpot);

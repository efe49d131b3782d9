#pragma once
// Moving pixels within one surface without a device context: a window's scroll.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

// Moves the pixels of `to` offset by (-dx, -dy) onto `to`, in the surface's
// own pixels. False, moving nothing, unless both rectangles lie on the surface.
bool MoveSurfacePixels(HBITMAP surface, const TRect& to, int dx, int dy);

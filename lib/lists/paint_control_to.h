#pragma once
// Draws a windowed control and its windowed children, as they look on
// screen, into another device context (a sliding animation's bitmap).
#include "platform/graphics/gdi_types.h"

class TWinControl;

// The control's top-left corner goes to (x, y) of `dc`.
void PaintControlTo(TWinControl& control, HDC dc, int x, int y);

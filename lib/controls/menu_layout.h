#pragma once
// Measures the children of a menu grid and computes their rectangles, the
// grid's insets, banner, total extent and the zone of panel buttons (scroll
// buttons and the buttons of a maximized MDI child).
#include "lib/drawing/draw_shape_types.h"
#include "platform/rtl/geometry.h"

class TQzMenuItem;

// The frame style of a grid: the menu's BorderStyle for a bar, its
// PopupStyle for every other grid.
TQzBorderStyle GridBorderStyle(TQzMenuItem* g);
// The image box of a child in grid `g`; false when the child has none.
bool MenuImageBox(TQzMenuItem* g, TQzMenuItem* child, TSize& box);
// The child's natural size: image and caption side by side.
TSize MeasureMenuItem(TQzMenuItem* g, TQzMenuItem* child);
// Lays out the grid of `g` for the available size.
void LayoutGrid(TQzMenuItem* g, int availWidth, int availHeight);

#pragma once
// Paints a laid-out menu grid into its window: the cached background with
// frame, bar breaks, banner and button zone, each item with its line, hover
// and selection look, image box, caption, shortcut and submenu arrow, and the
// panel buttons with their glyphs.
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMenuItem;

// Makes the grid's cached bitmap for Width x Height (reused when it has that
// size and kind); WithItems paints every item into it too.
void PaintBackground(TQzMenuItem* g, int width, int height, bool withItems);
// The whole client area of the grid's window.
void PaintGrid(TQzMenuItem* g, TCanvas& canvas);
// One child at rectangle `r` of the canvas (hover and selection by the grid's state).
void PaintMenuItem(TQzMenuItem* g, int index, TCanvas& canvas, TRect r);
// One panel button (1 to 5) at rectangle `r` of the canvas.
void PaintPanelButton(TQzMenuItem* g, int button, TCanvas& canvas, TRect r);
// Scrolls the grid to a new position and repaints it at once.
void ScrollGridTo(TQzMenuItem* g, int position);

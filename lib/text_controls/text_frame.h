#pragma once
// The one-pixel frame the memo and the rich edit draw in their non-client
// area, and the square between their two window scroll bars.
#include "lib/drawing/draw_shape_types.h"
#include "platform/graphics/gdi_types.h"

class TQzSetBackGround;
class TQzSetColor;
class TWinControl;

// 1 pixel for bosSingle and bos3D, else 0.
int TextBorderInset(TQzBorderStyle style);

// Draws the frame around the whole window of `control` into `dc` (its window
// DC when null): the highlight colour all round while `highlighted` and it is
// defined, else the style's own edges.
void PaintTextFrame(TWinControl& control, HDC dc, TQzBorderStyle style, TQzSetColor* colBox, TQzSetColor* colSelBox,
                    bool highlighted);
// Fills the square between the two window scroll bars with `corner`;
// nothing unless the window shows both.
void PaintTextCorner(TWinControl& control, HDC dc, int inset, TQzSetBackGround* corner);
// Only the frame repaints now: what was waiting to be painted in the client
// area stays waiting.
void RedrawTextFrame(TWinControl& control);

#pragma once
// What the memo and the rich edit place beside themselves, alike: the
// caption label on their parent, their drop shadow, and their height by
// lines of text.
#include "lib/drawing/draw_shape_types.h"
#include "platform/rtl/types.h"

class TFont;
class TQzILabel;
class TQzMemoryLabel;
class TQzSingleLabel;
class TShape;
class TWinControl;

// The client height of `lines` lines of `font`, with the frame's two pixels
// unless the style has none.
int TextLinesClientHeight(TFont& font, Integer lines, TQzBorderStyle style);
// The caption label takes the caption `captionId` defines, without telling
// the control of its own change.
void TakeTextCaption(TQzILabel& label, TQzMemoryLabel& captionId);
// The caption label stands beside `control` on its parent while `shown`;
// otherwise it is hidden and taken off the parent.
void PlaceTextCaptionLabel(TWinControl& control, TQzSingleLabel& captionLabel, TQzILabel& label, bool shown);
// The shadow 3 pixels below and right of `control` while `shown`, made on
// first need and owned by the control; freed otherwise.
void PlaceTextShadow(TWinControl& control, TShape*& shadow, bool shown);

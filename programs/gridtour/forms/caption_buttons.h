#pragma once
// The caption buttons a GridTour form with a skinned frame draws itself,
// right-aligned along the top of the frame. They show a glyph and no caption
// of their own: a caption's accelerator would answer letters typed anywhere
// in the form.
#include "platform/rtl/types.h"

class TComponent;
class TWinControl;

// Answers the left edge of the first button; `withRestore` adds SBRestore.
Integer AddCaptionButtons(TComponent* owner, TWinControl* frame, Integer right, bool withRestore);

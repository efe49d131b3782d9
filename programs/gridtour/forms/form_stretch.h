#pragma once
// A control that grows and shrinks with its form: it keeps the distances to
// the form's right and bottom edges it was built with, so that a grid fills
// whatever room the window around its form gives it.
#include "platform/rtl/types.h"

class TControl;

// `control`, already placed on its form, whose client area was designed
// `builtWidth` by `builtHeight` pixels (what it holds once embedded).
void StretchWithForm(TControl* control, Integer builtWidth, Integer builtHeight);
// The same in width only: the control keeps its height, for a control with
// another below it that takes the height the form gains.
void WidenWithForm(TControl* control, Integer builtWidth);

#pragma once
// A control that grows and shrinks with its form: it keeps the distances to
// the form's right and bottom edges it was built with, so that a grid fills
// whatever room the window around its form gives it.
class TControl;

// `control`, already placed on its form at the form's built size.
void StretchWithForm(TControl* control);

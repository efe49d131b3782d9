#pragma once
// The caption buttons a GridTour form with a skinned frame draws itself,
// right-aligned along the top of the frame: restore, minimise, maximise and
// close. They show a picture and no caption of their own: a caption's
// accelerator would answer letters typed anywhere in the form. Their look
// follows the scheme: the pictures of the image package in the colourful
// one, the library's own glyphs on a framed button in any other.
#include <vector>

#include "platform/rtl/types.h"

class TComponent;
class TQzSpeedButton;
class TWinControl;

// Makes the four buttons, `right` the right edge of the last.
std::vector<TQzSpeedButton*> AddCaptionButtons(TComponent* owner, TWinControl* frame, Integer right);
// Places them again so that the last ends at `right`; answers the left edge of the first.
Integer PlaceCaptionButtons(const std::vector<TQzSpeedButton*>& buttons, Integer right);
// The look of the scheme whose display package is `displayFileName`.
void StyleCaptionButtons(const std::vector<TQzSpeedButton*>& buttons, const String& displayFileName);

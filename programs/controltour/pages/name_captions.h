#pragma once
// A control named in code takes its name as the caption beside it, as one
// dropped on a form in a designer does. ControlTour's forms give a caption
// to each control that should carry one; the others keep none.
class TComponent;
class TQzBoxText;
class TQzCustomILabel;

// The caption a control of the library carries beside it, or nil.
TQzCustomILabel* AttachedCaptionOf(TComponent* component);

// The title on the frame of a group box or radio group, or nil.
TQzBoxText* GroupTitleOf(TComponent* component);

// Hides the attached caption of every control `owner` owns whose caption is
// still its own name, and empties a group's title that is its name.
void HideNameCaptions(TComponent& owner);

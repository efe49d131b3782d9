#pragma once
// Forms dropped down beside a control: made like a modal form, made
// borderless unless they carry a skinned frame, placed beside the control on
// the desktop, raised without taking the activation and run as a palette
// form until a modal result is set.
#include <functional>

#include "lib/foundation/placement.h"
#include "platform/classes/object.h"
#include "platform/controls/controls_messages.h"
#include "platform/rtl/geometry.h"

class TComponent;
class TControl;
class TCustomForm;
class TQzCForm;

// What a drop-down needs of the form companion and the skinned frame,
// installed by them when they come. A form whose companion gives no palette
// run is not dropped down.
struct TQzDropDownAccess {
    // Whether the form carries a skinned frame: it keeps its own border then.
    std::function<bool(const TCustomForm* form)> HasSkinnedFrame;
    // Whether the companion's Style is fmsNoBorder, and setting it so.
    std::function<bool(const TQzCForm* companion)> StyleIsNoBorder;
    std::function<void(TQzCForm* companion)> SetStyleNoBorder;
    // The companion's MinWidth and MinHeight.
    std::function<void(TQzCForm* companion, Integer minWidth, Integer minHeight)> SetMinSize;
    // RegisterOptions reoAll becomes reoAllNoPos: the settings store keeps
    // the size of a drop-down, never its place.
    std::function<void(TQzCForm* companion)> KeepSizeOnly;
    // The companion's CenterOptions.
    std::function<void(TQzCForm* companion, TQzCenterOptions center)> SetCenterOptions;
    // Runs the form as a palette form until its ModalResult is set; returns it.
    std::function<TModalResult(TQzCForm* companion)> RunPalette;
};
void SetDropDownAccess(TQzDropDownAccess access);

// Drops the form in `formVar` (made of `formClass` with `owner` when it holds
// none; such a form is freed when it closes) down beside `rect`, given in
// `control`'s client coordinates (the screen's without a control), at
// `layout`, and returns its modal result; 0 when the form has no companion.
// The window that was active before is active again afterwards unless a
// visible window took the activation meanwhile.
TModalResult ShowDropDownForm(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                              TQzExternalControlLayout layout, const TRect& rect, const TControl* control);
// The same beside the whole of `button`.
TModalResult ShowDropDownFormAt(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                                TQzExternalControlLayout layout, const TControl* button);

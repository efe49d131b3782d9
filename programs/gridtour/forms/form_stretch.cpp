/*
 * Keeps a control's distance to its form's right and, where asked, bottom edge by hooking the
 * form's OnResize. The gaps are measured once, when the hook is set, so the control must already
 * have its parent and bounds.
 */
#include "programs/gridtour/forms/form_stretch.h"

#include <algorithm>

#include "platform/controls/core/win_control.h"

namespace {

void FollowForm(TControl* control, Integer builtWidth, Integer builtHeight, bool deepen) {
    TWinControl* form = control->Parent();
    if (!form) return;
    // Measured against the design, not the client area of the moment: a
    // form not yet embedded still has its frame.
    const Integer rightGap = builtWidth - control->Left() - control->Width();
    const Integer bottomGap = builtHeight - control->Top() - control->Height();
    // Kept and called first, so several controls on one form can each add their own step.
    const TNotifyEvent before = form->OnResize;
    form->OnResize = [form, control, rightGap, bottomGap, deepen, before](TObject* sender) {
        if (before) before(sender);
        if (form->ComponentState().Contains(csDestroying)) return;
        // A right gap of 10 and a left of 10 give a width of 580 in a form 600 wide; a form too
        // narrow gives 0, not a negative width.
        control->SetBounds(control->Left(), control->Top(),
                           std::max(0, form->ClientWidth() - rightGap - control->Left()),
                           deepen ? std::max(0, form->ClientHeight() - bottomGap - control->Top()) : control->Height());
    };
}

}  // namespace

void StretchWithForm(TControl* control, Integer builtWidth, Integer builtHeight) {
    FollowForm(control, builtWidth, builtHeight, true);
}

void WidenWithForm(TControl* control, Integer builtWidth) { FollowForm(control, builtWidth, 0, false); }

#include "lib/appearance/drop_down_forms.h"

#include <utility>

#include "lib/appearance/application_services.h"
#include "platform/controls/form.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

TQzDropDownAccess& DropDownAccess() {
    static TQzDropDownAccess access;
    return access;
}

// A drop-down shows its client area only; keeping the client size while the
// border goes keeps what the form's designer laid out, and makes that size
// the smallest the user may shrink it to.
void MakeBorderless(TCustomForm* form, TQzCForm* companion, const TQzDropDownAccess& access) {
    if (access.HasSkinnedFrame && access.HasSkinnedFrame(form)) return;
    if (!access.StyleIsNoBorder || !access.SetStyleNoBorder || access.StyleIsNoBorder(companion)) return;
    const Integer clientWidth = form->ClientWidth();
    const Integer clientHeight = form->ClientHeight();
    access.SetStyleNoBorder(companion);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    if (access.SetMinSize) access.SetMinSize(companion, clientWidth, clientHeight);
}

// Gives the activation back to the window that had it, when the palette run
// left it with none or with a window nobody sees.
void GiveActivationBack(HWND before) {
    if (!IsWindowVisible(GetActiveWindow()) && IsWindow(before)) SetActiveWindow(before);
}

}  // namespace

void SetDropDownAccess(TQzDropDownAccess access) { DropDownAccess() = std::move(access); }

TModalResult ShowDropDownForm(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                              TQzExternalControlLayout layout, const TRect& rect, const TControl* control) {
    CreateModalForm(owner, formVar, formClass, ceoNone);
    TCustomForm* const form = formVar;
    TQzCForm* const companion = FindCForm(form);
    const TQzDropDownAccess& access = DropDownAccess();
    if (!companion || !access.RunPalette) return mrNone;
    MakeBorderless(form, companion, access);
    if (access.KeepSizeOnly) access.KeepSizeOnly(companion);
    if (access.SetCenterOptions) access.SetCenterOptions(companion, ceoNone);
    PlaceControlAtRect(control, rect, form, layout);
    const HWND before = GetActiveWindow();
    TModalResult result = mrNone;
    try {
        SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The form hears that it is the active one without taking the window
        // activation from the form that dropped it down.
        if (form->ActiveControl()) form->Perform(CM_ACTIVATE);
        result = access.RunPalette(companion);
    } catch (...) {
        GiveActivationBack(before);
        throw;
    }
    GiveActivationBack(before);
    return result;
}

TModalResult ShowDropDownFormAt(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                                TQzExternalControlLayout layout, const TControl* button) {
    return ShowDropDownForm(owner, formVar, formClass, layout, TRect{0, 0, button->Width(), button->Height()},
                            button);
}

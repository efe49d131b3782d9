// Embedding, placing and letting go of the form a scroll box hosts.
#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

void CheckFormClass(TClass formClass) {
    if (!formClass || !formClass->InheritsFrom(TCustomForm::StaticClass()))
        throw EInvalidCast("Invalid class typecast");
}

TCustomForm* NewFormOf(TClass formClass, TComponent* owner) {
    CheckFormClass(formClass);
    auto* form = static_cast<TCustomForm*>(CreateComponent(formClass, owner));
    TScopeFail undoOnError([&] { delete form; });
    form->AfterConstruction();
    return form;
}

}  // namespace

void TQzScrollBox::ShowForm(TCustomForm* form, TClass formClass, bool keepFormSize) {
    // A class that makes no form must not cost the hosted form its place.
    if (!form) CheckFormClass(formClass);
    DisableAutoRange();
    FPlacing = true;
    SetPaintBuffer(false);
    bool embedded = false;
    {
        TScopeExit undo([&] {
            FPlacing = false;
            EnableAutoRange();
        });
        if (FHostedForm && FHostedForm != form) {
            if (FUniqueForm) CloseForm();
            else HideForm();
        }
        // A form that refused to close stays shown; the new one waits.
        if (!FHostedForm || FHostedForm == form) {
            if (HandleAllocated() && IsWindowVisible(Handle()) && CanFocus()) SetFocus();
            // Shown again, the form keeps the size it has outside: its size
            // now is the one the scroll box gave it.
            const bool again = FHostedForm != nullptr;
            FHostedForm = form ? form : NewFormOf(formClass, this);
            FHostedForm->FreeNotification(this);
            FHostedForm->SetDefaultMonitor(dmDesktop);
            if (!again) EmbedForm(FHostedForm, keepFormSize);
            FHostedForm->SetBounds(-HorzScrollBar()->Position(), -VertScrollBar()->Position(), FSavedWidth,
                                   FSavedHeight);
            FKeepFormSize = keepFormSize;
            embedded = true;
        }
    }
    if (!embedded || !FHostedForm) return;

    TCustomForm* hosted = FHostedForm;
    PlaceForm();
    hosted->Show();
    if (TWinControl* active = hosted->ActiveControl())
        if (TCustomForm* top = GetParentForm(this); top && active->CanFocus()) top->SetActiveControl(active);
    // An embedded form is never activated itself: its first activation is
    // signalled here.
    if (TQzCForm* companion = GetCForm(hosted)) companion->SignalFirstActivation();
}

void TQzScrollBox::EmbedForm(TCustomForm* form, bool keepFormSize) {
    TQzCForm* companion = GetCForm(form);
    if (!companion) {
        form->SetParent(this);
        FSavedWidth = form->Width();
        FSavedHeight = form->Height();
        return;
    }
    // An embedded form's position is neither restored nor saved.
    if (companion->RegisterOptions() == reoAll) companion->SetRegisterOptions(reoAllNoPos);
    form->SetParent(this);
    const Integer clientWidth = form->ClientWidth();
    const Integer clientHeight = form->ClientHeight();
    companion->SetStyle(fmsNoBorder);
    if (form->ClientWidth() != clientWidth || form->ClientHeight() != clientHeight)
        form->SetBounds(form->Left(), form->Top(), clientWidth, clientHeight);
    if (keepFormSize || companion->MinWidth() < 0) {
        FSavedWidth = form->Width();
        FSavedHeight = form->Height();
    } else {
        FSavedWidth = companion->MinWidth();
        FSavedHeight = companion->MinHeight();
    }
}

void TQzScrollBox::PlaceForm() {
    if (!FHostedForm) return;
    const Integer cw = ClientWidth();
    const Integer ch = ClientHeight();
    const Integer h = HorzScrollBar()->Position();
    const Integer v = VertScrollBar()->Position();
    if (FKeepFormSize)
        FHostedForm->SetBounds((cw < FSavedWidth ? 0 : (cw - FSavedWidth) / 2) - h,
                               (ch < FSavedHeight ? 0 : (ch - FSavedHeight) / 2) - v, FSavedWidth, FSavedHeight);
    else FHostedForm->SetBounds(-h, -v, std::max(FSavedWidth, cw), std::max(FSavedHeight, ch));
}

bool TQzScrollBox::CloseForm() {
    TCustomForm* form = FHostedForm;
    if (!form) return true;
    if (!form->CloseQuery()) return false;
    TCloseAction action = caFree;
    if (form->OnClose) form->OnClose(form, action);
    // OnClose may have let go of the form itself.
    if (FHostedForm != form) return FHostedForm == nullptr;
    switch (action) {
        case caNone: return false;
        case caHide:
        case caMinimize: HideForm(); return true;
        default:
            FHostedForm = nullptr;
            form->Release();
            return true;
    }
}

void TQzScrollBox::HideForm() {
    TCustomForm* form = FHostedForm;
    if (!form) return;
    FHostedForm = nullptr;
    form->SetVisible(false);
    form->SetBounds(form->Left(), form->Top(), FSavedWidth, FSavedHeight);
}

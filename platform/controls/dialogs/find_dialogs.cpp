/*
 * Shows a find or replace form that stays up while the user works elsewhere, and turns its buttons
 * into events on the dialog component. Execute makes the form, picks the window it belongs to,
 * loads texts and options into it, places it and shows it. A button press runs the other way:
 * UserAsked copies the form's state back into the properties, then fires OnFind or OnReplace, so
 * handlers read the properties. Handlers may free the dialog, so events go through Fire, which
 * shares FAlive and FFiring with the destructor and Execute.
 */
#include "platform/controls/dialogs/find_dialogs.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/dialogs/find_dialog_form.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/panel.h"
#include "platform/windows/windows.h"

namespace {

const bool findDialogsRegistered = [] {
    RegisterClasses({TFindDialog::StaticClass(), TReplaceDialog::StaticClass()});
    return true;
}();

}  // namespace

// HelpContext, OnClose and OnShow come with every common dialog.
QZ_PUBLISHED(TFindDialog, TCommonDialog) {
    prop("FindText", &T::FindText, &T::SetFindText).def("");
    prop("Options", &T::Options, &T::SetOptions).def(TFindOptions{frDown});
    prop("OnFind", &T::OnFind);
}

QZ_PUBLISHED(TReplaceDialog, TFindDialog) {
    prop("ReplaceText", &T::ReplaceText, &T::SetReplaceText).def("");
    prop("OnReplace", &T::OnReplace);
}

// ---------------------------------------------------------------- TFindDialog

TFindDialog::TFindDialog(TComponent* owner) : TCommonDialog(owner) {}

// FAlive is cleared first, so that any Fire still on the stack learns the object is gone. With no
// event running, the form is simply deleted along with the FDialogForm member.
TFindDialog::~TFindDialog() {
    *FAlive = false;
    if (!FDialogForm) return;
    // Going with its owner is not the user closing it: no OnClose.
    FDialogForm->Detach();
    SetForm(nullptr);
    if (FFiring > 0 && FDialogForm->HandleAllocated()) {
        // A button of the form is still on the stack: the form goes once it is done.
        FDialogForm->Hide();
        // release() takes the form out of the unique_ptr; otherwise the member's destructor would
        // delete it at once, under the running button.
        FDialogForm.release()->Release();
    }
}

// An empty event counts as survived and returns true.
bool TFindDialog::Fire(const TNotifyEvent& event) {
    if (!event) return true;
    // Copies, for a handler that frees this dialog frees its events too.
    const TNotifyEvent handler = event;
    // A shared copy of the flag, because FAlive itself is destroyed with the dialog while the flag
    // must still be readable after the handler returns.
    const std::shared_ptr<bool> alive = FAlive;
    struct TFiring {
        const std::shared_ptr<bool>& alive;
        int& depth;
        ~TFiring() {
            // The counter is a member of the dialog, so it may be lowered only while the dialog
            // lives. Being in a destructor, this also runs when the handler throws.
            if (*alive) --depth;
        }
    } firing{alive, FFiring};
    ++FFiring;
    handler(this);
    return *alive;
}

void TFindDialog::SetFindText(const String& value) {
    FFindText = value;
    if (FDialogForm) FDialogForm->FindEdit()->SetText(value);
}

void TFindDialog::SetOptions(TFindOptions value) {
    FOptions = value;
    if (FDialogForm) LoadOptions(*FDialogForm);
}

bool TFindDialog::Shown() const { return FDialogForm && FDialogForm->Visible() && FDialogForm->HandleAllocated(); }

TPoint TFindDialog::Position() const {
    if (Shown()) return TPoint{FDialogForm->Left(), FDialogForm->Top()};
    return FPosition.value_or(TPoint{-1, -1});
}

void TFindDialog::SetPosition(const TPoint& value) {
    FPosition = value;
    if (Shown()) FDialogForm->SetBounds(value.X, value.Y, FDialogForm->Width(), FDialogForm->Height());
}

// Call it after construction, for WithReplace is virtual and a constructor of TFindDialog would
// get the base answer. The form has no owner component; FDialogForm owns it. Its callbacks hold a
// bare `this`.
void TFindDialog::MakeForm() {
    auto form = std::make_unique<TFindDialogForm>(nullptr, WithReplace());
    form->AfterConstruction();
    form->OnFindNext = [this] { UserAsked(frFindNext); };
    form->OnReplace = [this] { UserAsked(frReplace); };
    form->OnReplaceAll = [this] { UserAsked(frReplaceAll); };
    form->OnCancel = [this] { CloseDialog(); };
    form->OnHelp = [this] { Application->HelpContext(HelpContext()); };
    FDialogForm = std::move(form);
}

void TFindDialog::LoadTexts(TFindDialogForm& form) { form.FindEdit()->SetText(FFindText); }

void TFindDialog::ReadTexts(TFindDialogForm& form) { FFindText = form.FindEdit()->Text(); }

void TFindDialog::LoadOptions(TFindDialogForm& form) {
    struct TBoxOptions {
        TChoiceBox* box;
        TFindOption checked, disabled, hidden;
    };
    for (const TBoxOptions& b : {TBoxOptions{form.WholeWordBox(), frWholeWord, frDisableWholeWord, frHideWholeWord},
                                 TBoxOptions{form.MatchCaseBox(), frMatchCase, frDisableMatchCase, frHideMatchCase}}) {
        b.box->SetChecked(FOptions.Contains(b.checked));
        b.box->SetEnabled(!FOptions.Contains(b.disabled));
        b.box->SetVisible(!FOptions.Contains(b.hidden));
    }
    // The group can be null. The direction choices are then skipped here, and UserAsked leaves
    // frDown as the caller set it.
    if (TPanel* direction = form.DirectionGroup()) {
        form.DownChoice()->SetChecked(FOptions.Contains(frDown));
        form.UpChoice()->SetChecked(!FOptions.Contains(frDown));
        for (TChoiceBox* choice : {form.UpChoice(), form.DownChoice()})
            choice->SetEnabled(!FOptions.Contains(frDisableUpDown));
        direction->SetVisible(!FOptions.Contains(frHideUpDown));
    }
    form.SetHelpShown(FOptions.Contains(frShowHelp));
}

// The properties must be complete before the event fires. Exactly one of the three action flags is
// left set: after Replace All with Match Case ticked, Options holds frMatchCase and frReplaceAll,
// while frFindNext and frReplace are cleared even if an earlier press had set them.
void TFindDialog::UserAsked(TFindOption action) {
    TFindDialogForm& form = *FDialogForm;
    ReadTexts(form);
    auto setOption = [this](TFindOption option, bool on) {
        if (on) FOptions.Include(option);
        else FOptions.Exclude(option);
    };
    setOption(frWholeWord, form.WholeWordBox()->Checked());
    setOption(frMatchCase, form.MatchCaseBox()->Checked());
    if (form.DirectionGroup()) setOption(frDown, form.DownChoice()->Checked());
    for (TFindOption asked : {frFindNext, frReplace, frReplaceAll}) setOption(asked, asked == action);
    // Firing comes last because the handler may free this dialog and nothing here may use it
    // afterwards.
    if (action == frFindNext) Fire(OnFind);
    else DoReplace();
}

// The dialog's own form can be the active one, and it must not become its own host.
TCustomForm* TFindDialog::HostCandidate() const {
    TCustomForm* active = Screen->ActiveForm();
    return active && active != FDialogForm.get() && active->Visible() && active->HandleAllocated() ? active : nullptr;
}

// Drops the old registration before taking the new one. Closing the dialog does not end the watch,
// so Notification can also arrive while the form is hidden.
void TFindDialog::Watch(TCustomForm* host) {
    if (host == FHost) return;
    if (FHost) FHost->RemoveFreeNotification(this);
    FHost = host;
    if (FHost) FHost->FreeNotification(this);
}

void TFindDialog::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove || component != FHost) return;
    FHost = nullptr;
    // The dialog's window goes with its owner's. That is not the user closing
    // it, and the handlers may live on the form that goes: no OnClose.
    if (FDialogForm) {
        // Has to come before Hide, after which Shown is false and Position no longer reads the
        // form.
        if (Shown()) FPosition = Position();
        FDialogForm->Hide();
        FDialogForm->SetParentWindow(nullptr);
        SetForm(nullptr);
    }
}

void TFindDialog::Place() {
    TFindDialogForm& form = *FDialogForm;
    TPoint at;
    if (FPosition) {
        at = *FPosition;
    } else {
        // A host at left 100 and 800 wide, with a form 360 wide, gives 100 + (800 - 360) / 2 =
        // 320. The result is not stored in FPosition, so an unplaced dialog is centred anew at the
        // next opening unless closing it recorded a place.
        const TRect area = FHost ? FHost->BoundsRect() : Screen->WorkAreaRect();
        at = TPoint{area.Left + (area.Width() - form.Width()) / 2, area.Top + (area.Height() - form.Height()) / 2};
    }
    form.SetBounds(at.X, at.Y, form.Width(), form.Height());
}

bool TFindDialog::Execute() {
    if (Shown()) {
        FDialogForm->Show();
        SetActiveWindow(FDialogForm->Handle());
        return true;
    }
    // A form kept hidden may speak the language it was made in; each opening
    // makes it anew in the one of the moment, unless a handler of its buttons
    // is still running on it.
    if (FDialogForm && FFiring == 0) {
        FDialogForm->Detach();
        FDialogForm.reset();
    }
    if (!FDialogForm) MakeForm();
    TFindDialogForm& form = *FDialogForm;
    // A window that went with its owner's leaves the form marked visible.
    form.SetVisible(false);
    // Precedes SetParentWindow and Place, since both read FHost.
    Watch(HostCandidate());
    form.SetParentWindow(FHost ? FHost->Handle() : Application->Handle());
    LoadTexts(form);
    LoadOptions(form);
    Place();
    SetForm(&form);
    form.Show();
    // The handler may free the dialog, so no member is used after this.
    Fire(OnShow);
    return true;
}

// Does nothing when the dialog is already down, so a repeated call fires no second OnClose. The
// form stays in memory, hidden, until Execute or the destructor deals with it.
void TFindDialog::CloseDialog() {
    if (!Shown()) return;
    FPosition = Position();
    FDialogForm->Hide();
    SetForm(nullptr);
    Fire(OnClose);
}

// ---------------------------------------------------------------- TReplaceDialog

void TReplaceDialog::SetReplaceText(const String& value) {
    FReplaceText = value;
    if (TFindDialogForm* form = DialogForm()) form->ReplaceEdit()->SetText(value);
}

void TReplaceDialog::LoadTexts(TFindDialogForm& form) {
    TFindDialog::LoadTexts(form);
    form.ReplaceEdit()->SetText(FReplaceText);
}

// Runs from UserAsked through the virtual call, so both texts are current before either event
// fires.
void TReplaceDialog::ReadTexts(TFindDialogForm& form) {
    TFindDialog::ReadTexts(form);
    FReplaceText = form.ReplaceEdit()->Text();
}

// Replace and Replace All share this event; the handler tells them apart by frReplace and
// frReplaceAll in Options.
void TReplaceDialog::DoReplace() { Fire(OnReplace); }

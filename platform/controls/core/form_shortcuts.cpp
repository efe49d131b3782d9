// Keys that are shortcuts (of popup menus, of the form's action lists) before
// they reach a control, and the form's part in actions.
#include "platform/controls/core/actions.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/windows.h"

bool TWinControl::IsMenuKey(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) return false;
    // The characters the key typed stay out of the queue while its shortcut
    // runs, and go with it when it is one: Alt+S must not also reach a
    // button whose accelerator is S, nor a dialog the shortcut opens.
    const std::vector<MSG> typed = TakeTypedChars(FHandle);
    bool used = false;
    for (TControl* control = this; control && !used; control = control->Parent())
        if (TPopupMenu* menu = control->GetPopupMenu()) used = menu->IsShortCut(message);
    if (!used) {
        TCustomForm* form = GetParentForm(this);
        used = form && form->IsShortCut(message);
    }
    if (!used) PutBackTypedChars(typed);
    return used;
}

bool TCustomForm::IsShortCut(TMessage& message) {
    bool handled = false;
    if (OnShortCut) OnShortCut(message, handled);
    if (handled) return true;
    const TShortCut shortCut = ::ShortCut(static_cast<Word>(message.WParam), KeyboardShiftState());
    if (shortCut == 0) return false;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = As<TCustomActionList>(Components(i)); list && list->IsShortCut(shortCut)) return true;
    return false;
}

namespace {

void InitiateActions(TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (!control->Visible()) continue;
        control->InitiateAction();
        if (auto* window = As<TWinControl>(control)) InitiateActions(window);
    }
}

}  // namespace

void TCustomForm::UpdateActions() {
    if (ComponentState().Contains(csDesigning)) return;
    InitiateAction();
    InitiateActions(this);
}

bool TCustomForm::ExecuteAction(TBasicAction* action) {
    if (FActiveControl && FActiveControl != this && FActiveControl->ExecuteAction(action)) return true;
    return inherited::ExecuteAction(action);
}

bool TCustomForm::UpdateAction(TBasicAction* action) {
    if (FActiveControl && FActiveControl != this && FActiveControl->UpdateAction(action)) return true;
    return inherited::UpdateAction(action);
}

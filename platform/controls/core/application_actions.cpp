// The application's part in actions: its own events, the forms the actions
// are offered to, and the updating of every visible form's actions when idle.
#include "platform/controls/core/actions.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/windows/windows.h"

bool TApplication::ExecuteAction(TBasicAction* action) {
    bool handled = false;
    if (OnActionExecute) OnActionExecute(action, handled);
    return handled;
}

bool TApplication::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnActionUpdate) OnActionUpdate(action, handled);
    return handled;
}

bool TApplication::DispatchAction(bool execute, TBasicAction* action) {
    auto offer = [&](TCustomForm* form) {
        return form && (execute ? form->ExecuteAction(action) : form->UpdateAction(action));
    };
    TCustomForm* active = Screen->ActiveForm();
    return offer(active) || (FMainForm != active && offer(FMainForm));
}

void TApplication::DoActionIdle() {
    try {
        for (int i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* form = Screen->CustomForms(i);
            if (form->HandleAllocated() && IsWindowVisible(form->Handle())) form->UpdateActions();
        }
    } catch (...) {
        HandleException(this);
    }
}

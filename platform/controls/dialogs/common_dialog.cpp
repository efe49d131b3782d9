#include "platform/controls/dialogs/common_dialog.h"

#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"

// Shared by every dialog that can be placed in a form file.
QZ_PUBLISHED(TCommonDialog, TComponent) {
    prop("HelpContext", &T::HelpContext, &T::SetHelpContext).def(0);
    prop("OnClose", &T::OnClose);
    prop("OnShow", &T::OnShow);
}

TModalResult TCommonDialog::RunModal(TForm& form) {
    struct TFormScope {
        TCommonDialog& dialog;
        ~TFormScope() {
            dialog.FForm = nullptr;
            if (dialog.OnClose) dialog.OnClose(&dialog);
        }
    } scope{*this};
    FForm = &form;
    // Told on the first activation rather than the form's own OnShow, which
    // comes before the form is placed on the screen.
    bool shown = false;
    form.OnActivate = [this, &shown](TObject*) {
        if (shown) return;
        shown = true;
        if (OnShow) OnShow(this);
    };
    return form.ShowModal();
}

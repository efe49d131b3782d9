#include "platform/controls/common_dialog.h"

#include "platform/controls/form.h"

QZ_DEFINE_CLASS(TCommonDialog)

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

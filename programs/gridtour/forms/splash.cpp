/*
 * Sets up a fixed borderless window whose two handlers act on the whole application: Enter drops
 * the minimum loading time to zero, and a close with Cancel terminates the program.
 */
#include "programs/gridtour/forms/splash.h"

#include "lib/application/application.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS(TFrSplash)

TFrSplash::TFrSplash(TComponent* owner) : TGtForm(owner) {
    SetName("FrSplash");
    SetCaption("FrSplash");
    SetBorderStyle(bsNone);
    SetClientWidth(253);
    SetClientHeight(238);
    // Lets the form's own key handler see Enter whichever control has the focus.
    SetKeyPreview(true);
    CForm()->SetStyle(fmsNoBorder);
    CForm()->SetRegisterOptions(reoNone);
    OnKeyDown = [](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        if (TQzCApplication* application = GetCApplication()) application->SetMinTimeLoad(0);
    };
    OnClose = [this](TObject*, TCloseAction&) {
        if (ModalResult() == mrCancel) Application->Terminate();
    };
}

/*
 * Builds two text pages; on the first, a button's click is forwarded through SBAboutClick to
 * ShowAboutBox, which receives the page itself.
 */
#include "programs/controltour/pages/wd_move_form.h"

#include "lib/controls/speed_button.h"
#include "programs/controltour/pages/wd_image_form.h"

QZ_DEFINE_CLASS(TFrMoveForm1)
QZ_DEFINE_CLASS(TFrMoveForm2)

TFrMoveForm1::TFrMoveForm1(TComponent* owner) : TCtComponentPage(owner, "FrMoveForm1", "TQzMoveForm (1)") {
    AddTexts({495, 496}, {20, 10, 600, 170});
    // The lambda captures the page, so the button must not outlive it.
    AddButton("SBAbout", "ABOUT", 492, {240, 350, 380, 380})->OnClick = [this](TObject* sender) {
        SBAboutClick(sender);
    };
}

void TFrMoveForm1::SBAboutClick(TObject*) { ShowAboutBox(this); }

TFrMoveForm2::TFrMoveForm2(TComponent* owner) : TCtComponentPage(owner, "FrMoveForm2", "TQzMoveForm (2)") {
    AddText("LabText499", 499, {20, 10, 600, 420});
}

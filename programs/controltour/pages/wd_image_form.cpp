/*
 * Two text pages with one button each: the first asks the program's main part for its about box,
 * the second opens the skins window modally. The buttons' lambdas only forward to the named click
 * methods.
 */
#include "programs/controltour/pages/wd_image_form.h"

#include "lib/application/application_services.h"
#include "lib/controls/speed_button.h"
#include "programs/controltour/pages/shell_calls.h"
#include "programs/controltour/pages/wd_skins1.h"

QZ_DEFINE_CLASS(TFrImageForm1)
QZ_DEFINE_CLASS(TFrImageForm2)

void ShowAboutBox(TCtComponentPage* page) {
    // The hook is filled in from outside; while it is empty the button does nothing.
    if (const auto& show = CtShellCalls().ShowAbout) show(page);
}

TFrImageForm1::TFrImageForm1(TComponent* owner) : TCtComponentPage(owner, "FrImageForm1", "TQzImageForm (1)") {
    AddText("LabText491", 491, {20, 10, 600, 330});
    AddButton("SBAbout", "ABOUT", 492, {240, 350, 380, 380})->OnClick = [this](TObject* sender) {
        SBAboutClick(sender);
    };
}

void TFrImageForm1::SBAboutClick(TObject*) { ShowAboutBox(this); }

TFrImageForm2::TFrImageForm2(TComponent* owner) : TCtComponentPage(owner, "FrImageForm2", "TQzImageForm (2)") {
    AddText("LabText504", 504, {20, 10, 600, 330});
    AddButton("SBDemo", "DEMO", 505, {240, 350, 380, 380})->OnClick = [this](TObject* sender) { SBDemoClick(sender); };
}

void TFrImageForm2::SBDemoClick(TObject*) {
    // The pointer is local, so the page keeps no link to the window once the call returns.
    TCustomForm* skins = nullptr;
    ShowModalForm(this, skins, TFrSkins1::StaticClass(), ceoPriorWindow);
}

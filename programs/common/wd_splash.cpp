/*
 * Builds the borderless start window from a look kept in one function-local static. SetSplashLook
 * replaces that look and the constructor reads it, so a program sets its look before it makes the
 * splash. The constructor makes the image frame first and then, if the look asks for them, the
 * labels that stand on it; DoCreate fills in the version just before the base class's own creation
 * step.
 */
#include "programs/common/wd_splash.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrSplash)

namespace {

// Made at first use, so it is ready whatever the order in which other globals are initialised.
// Until a program sets its own, the look is 253 by 238 without labels or skin.
TSplashLook& CurrentSplashLook() {
    static TSplashLook look{253, 238, "sb0119", false};
    return look;
}

}  // namespace

// Copies the struct but only the pointers in it: the strings behind BackGround and SkinPackage
// must stay valid for as long as the look is in use.
void SetSplashLook(const TSplashLook& look) { CurrentSplashLook() = look; }

TFrSplash::TFrSplash(TComponent* owner) : TForm(owner), CForm(new TQzCForm(this)) {
    const TSplashLook& look = CurrentSplashLook();
    SetName("FrSplash");
    SetCaption("FrSplash");
    SetBorderStyle(bsNone);
    SetClientWidth(look.Width);
    SetClientHeight(look.Height);
    SetKeyPreview(true);
    CForm->SetName("CForm");
    CForm->SetStyle(fmsNoBorder);
    CForm->SetRegisterOptions(reoNone);
    CForm->SetCenterOptions(ceoScreen);
    CForm->SetFormDestroy(true);
    QzImageForm1 = new TQzImageForm(this);
    QzImageForm1->SetName("QzImageForm1");
    QzImageForm1->SetParent(this);
    QzImageForm1->SetBackGround()->SetName(look.BackGround);
    if (look.SkinPackage) QzImageForm1->Skin()->Image()->SetImage(look.SkinPackage, look.SkinImage);
    if (look.WithLabels) AddLabels();
    OnKeyDown = [](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        if (TQzCApplication* application = GetCApplication()) application->SetMinTimeLoad(0);
    };
    OnClose = [this](TObject*, TCloseAction&) {
        if (ModalResult() == mrCancel) Application->Terminate();
    };
}

void TFrSplash::AddLabels() {
    struct TSplashLabel {
        const char* Name;
        const char* Text;
        TRect Bounds;
    };
    static constexpr TSplashLabel Labels[] = {
        {"LabVersion", "", {250, 40, 350, 58}},
        {"LabNotice", "Lumatrix Suite - component library for Linux", {16, 110, 350, 128}},
        {"LabCredits1", "Controls, skins and packages", {16, 130, 350, 146}},
        {"LabCredits2", "Lumatrix developers", {16, 148, 350, 164}},
    };
    const TSplashLook& look = CurrentSplashLook();
    for (size_t i = 0; i < std::size(Labels); ++i) {
        const TSplashLabel& entry = Labels[i];
        auto* label = new TQzLabel(this);
        label->SetName(entry.Name);
        label->SetParent(QzImageForm1);
        label->SetBoundsRect(entry.Bounds);
        label->SetValue(Variant(String(entry.Text)));
        // The version row must stay first in the table: it is remembered here for DoCreate and is
        // the one row without a TextLabels entry.
        if (!LabVersion) LabVersion = label;
        // The texts of the language the program has read, and of the one it
        // reads instead should that fail; a label the package lacks leaves
        // the English text showing.
        const Integer id = i == 0 ? -1 : look.TextLabels[i - 1];
        // Row 1 takes TextLabels[0] and row 3 takes TextLabels[2]; an id of -1 keeps the English
        // text set above and follows no language.
        if (id < 0) continue;
        FollowLanguage(*this, [label, id, english = String(entry.Text)] {
            TQzMemoryLabel text(String(), false, -1);
            text.SetLabel("User", id);
            const String caption = text.GetCaption();
            label->SetValue(Variant(caption.empty() ? english : caption));
        });
    }
}

void TFrSplash::DoCreate() {
    // LabVersion stays null when the look has no labels.
    if (LabVersion) LabVersion->SetValue(Variant(String(DemoVersionText)));
    TForm::DoCreate();
}

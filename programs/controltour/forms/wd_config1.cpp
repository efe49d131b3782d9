/*
 * Lets the user pick the standard hint window or a skinned one, and applies the pick as soon as
 * the radio group validates it. The constructor builds the dialog, DoCreate shows the style now in
 * force, and RGHintValidate carries a new choice into the application's settings and packages. One
 * number runs through all of it: a choice's value is the "FixImages" picture of its skin, or 0 for
 * the standard window.
 */
#include "programs/controltour/forms/wd_config1.h"

#include "lib/application/application.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "programs/controltour/forms/hint_style.h"
#include "programs/controltour/forms/skinned_frame.h"

QZ_DEFINE_CLASS(TFrConfig1)

namespace {

// The text margins of the hint window that suit each skin picture.
struct THintSkinMargins {
    Integer Image;
    Integer Left;
    Integer Top;
    Integer Right;
    Integer Bottom;
};
// A further skin needs a row here as well as a choice in the constructor. Without a row its
// picture would be set while the margins of the previous skin stayed in place.
constexpr THintSkinMargins HintSkinMargins[] = {{171, 5, 16, 6, 8}, {172, 5, 9, 6, 8}};

}  // namespace

TFrConfig1::TFrConfig1(TComponent* owner) : TCtForm(owner) {
    SetName("FrConfig1");
    SetCaption("Hints Configuration");
    SetBorderStyle(bsNone);
    CForm->SetRegisterOptions(reoNone);
    // Sized after the style, whose border would take its room from the client.
    CForm->SetStyle(fmsNoSizeable);
    SetClientWidth(330);
    // Room for the close button below the choices, within the frame.
    SetClientHeight(172);
    CForm->SetTransparent(true);
    CForm->SetCaption(Caption());
    CForm->CaptionId()->SetLabel("User", 340);
    TQzImageForm* frame = AddSkinnedFrame(*this, {"sb0015", false});
    // The frame's caption, in the language shown when the dialog comes up.
    Title = NewCtLabel(frame, "Title", "", -1, {30, 8, 230, 28});
    CForm->OnActivate = [this](TObject*) { Title->SetValue(Variant(CForm->Caption())); };
    RGHint = new TQzRadioGroup(this);
    RGHint->SetName("RGHint");
    RGHint->SetParent(frame);
    RGHint->SetBounds(12, 36, 306, 60);
    // The items get their values as integers and RGHintValidate reads an integer back.
    RGHint->SetDataType(dtyInteger);
    RGHint->SetColumns(3);
    struct THintChoice {
        Integer Value;
        const char* Caption;
        Integer Label;
    };
    static constexpr THintChoice Choices[] = {{0, "Standard", 790}, {171, "Skin 1", 841}, {172, "Skin 2", 842}};
    for (const THintChoice& choice : Choices) {
        TQzRadioGroupItem* item = RGHint->Items()->Add();
        item->SetValueAsInteger(choice.Value);
        item->SetDescription(choice.Caption);
        // The choice reads in the language shown, English while no package holds it.
        TQzMemoryLabel label(String(), false, -1);
        label.SetLabel("User", choice.Label);
        if (!label.GetCaption().empty()) item->SetDescriptionId(&label);
        // The value 0 names no picture, so the standard choice borrows 173; 171 and 172 show the
        // skin they select.
        item->Image()->SetImage("FixImages", choice.Value == 0 ? 173 : choice.Value);
    }
    // Each style beside its picture: a hint skin's bubble, drawn small.
    RGHint->Images()->SetVisible(true);
    RGHint->Images()->SetWidth(24);
    RGHint->Images()->SetHeight(24);
    RGHint->Images()->SetStretch(true);
    RGHint->OnValidate = [this](TObject* sender) { RGHintValidate(sender); };
    BtnClose = new TQzBitBtn(this);
    BtnClose->SetName("BtnClose");
    BtnClose->SetParent(frame);
    BtnClose->SetBounds(230, 106, 88, 28);
    BtnClose->SetKind(bkiClose);
    BtnClose->SetModalResult(mrOk);
    BtnClose->SetCancel(true);
}

void TFrConfig1::DoCreate() {
    // The value set here mirrors the state already in force and is no new choice, so the form's
    // checks are locked around it. Every lock needs its unlock below. Without an application the
    // group stays unset.
    CForm->LockChecks();
    if (TQzCApplication* application = GetCApplication())
        RGHint->SetValue(SkinnedHints(*application) ? Variant(application->CfgHints()->Skin()->Image()->Id())
                                                    : Variant(Integer(0)));
    CForm->UnlockChecks();
    TCtForm::DoCreate();
}

// Choosing 172 sets the margins 5, 9, 6, 8 and picture 172, turns skinned hints on and stores 172.
// Choosing 0 leaves margins and picture as they were, turns skinned hints off and stores 0.
void TFrConfig1::RGHintValidate(TObject*) {
    TQzCApplication* application = GetCApplication();
    // A null value means that nothing is chosen yet, which must not be taken for the 0 of the
    // standard window.
    if (!application || VarIsNull(RGHint->Value())) return;
    const Integer value = RGHint->Value().AsInteger();
    TQzPkgDisplay& display = *application->PkgDisplay();
    if (value != 0) {
        for (const THintSkinMargins& margins : HintSkinMargins) {
            if (margins.Image != value) continue;
            display.SetHintMarginLeft(margins.Left);
            display.SetHintMarginTop(margins.Top);
            display.SetHintMarginRight(margins.Right);
            display.SetHintMarginBottom(margins.Bottom);
        }
        application->CfgHints()->Skin()->Image()->SetImage("FixImages", value);
    }
    SetSkinnedHints(*application, value != 0);
    application->PkgVars()->WriteInteger(HintIdPath, value);
    // Saved last, so that the file receives the margins set above.
    display.SaveFile();
}

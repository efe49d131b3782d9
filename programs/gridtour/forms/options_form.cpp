/*
 * Lets the logged-in person see and change his picture and set two switches for how windows open.
 * The constructor builds the controls around one data source, which has no data set until DoCreate
 * makes the users module, opens its table and looks up the person's row. OK first asks whether the
 * other window lists may close, then posts the row, applies the switches to the main form and
 * writes them to the variables package. Cancel only drops the row's unposted changes. The main
 * form is reached through FrDemoMain, which may be null, so each use tests it first.
 */
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/options_form.h"

#include "lib/application/windows_lists.h"
#include "lib/application/application.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/image_bar.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_label.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/group_box.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form_header.h"
#include "lib/panels/image_form.h"
#include "lib/panels/scroll_box.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "programs/common/choice_saving.h"
#include "programs/common/language_follower.h"
#include "programs/gridtour/data/gridtour_privileges.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"

QZ_DEFINE_CLASS(TFrOptions1)

namespace {

constexpr Integer OptionsLabel = 201;
constexpr const char* OptionsBackGround = "sb08";
// The display package's skin of the small windows.
constexpr Integer OptionsSkinImage = 1;
constexpr char MultiListOption[] = "General/Options1/MultiList";
constexpr char EmbeddedNivelOption[] = "General/Options1/EmbeddedNivel";

// A group box holding one check box of the values "T", "F" and "G".
TQzCheckBox* NewOptionBox(TGtForm* form, const String& boxName, const String& title, Integer titleLabel,
                          const String& name, const String& caption, Integer labelId, TRect bounds) {
    auto* box = new TQzGroupBox(form);
    box->SetName(boxName);
    box->SetParent(form);
    box->SetBoundsRect(bounds);
    // The callback captures by value: references to the parameters would dangle if it ran after
    // this function has returned.
    FollowLanguage(*form, [box, titleLabel, title] { box->Title()->SetCaption(GtUserLabel(titleLabel, title)); });
    auto* check = new TQzCheckBox(form);
    check->SetName(name);
    check->SetParent(box);
    check->SetBounds(12, 24, 20, 20);
    check->SetValueChecked("T");
    check->SetValueUnChecked("F");
    check->SetValueGrayed("G");
    SetGtCaption(check, caption, labelId);
    // Both option boxes are made here and carry the same privilege, so they are governed together.
    check->Privilege()->SetId(gpvOptions);
    return check;
}

// A picture the options stored as a bare bitmap, before they kept its class
// name, which reading by that name leaves out.
void ShowBareBitmap(TQzDbImage& image) {
    TField* field = image.Field();
    // Acts only when the control's own load has failed, so a picture that was read by its class
    // name is left alone.
    if (!field || !image.LoadFailed()) return;
    TQzPicture bare;
    // With no class name in the stored data the reader cannot tell which graphic to create, so it
    // is told to expect a bitmap.
    bare.SetStoreClassName(false);
    bare.SetDefaultGraphicClass(TBitmap::StaticClass());
    // The control's picture is replaced only after a successful read; data that is no bitmap
    // either leaves the control as it was.
    if (ReadFieldPicture(*field, bare)) image.GetPicture()->SetGraphic(bare.Graphic());
}

}  // namespace

TFrOptions1::TFrOptions1(TComponent* owner) : TGtForm(owner) {
    SetName("FrOptions1");
    SetCaption("Options");
    // No window border of its own: the skinned frame made at the end gives the form its look.
    SetBorderStyle(bsNone);
    SetClientWidth(470);
    SetClientHeight(298);
    CForm()->CaptionId()->SetLabel("User", OptionsLabel);
    FDSUsers = NewNamed<TDataSource>(this, "DSUsers");

    auto* image = new TQzDbImage(this);
    image->SetName("QzDbImage1");
    image->SetParent(this);
    image->SetBounds(16, 36, 96, 96);
    image->SetDataSource(FDSUsers);
    image->SetDataField("IMAGE");
    // A person's picture is kept with the name of its class, as the users
    // form keeps it, so that each shows what the other stored.
    image->SetAutoDetect(true);
    FDSUsers->OnDataChange = [image](TObject*, TField*) { ShowBareBitmap(*image); };
    // The picture needs no caption.
    image->ILabel()->SetVisible(false);
    auto* bar = new TQzImageBar(this);
    bar->SetName("QzImageBar1");
    bar->SetParent(this);
    bar->SetBounds(16, 136, 96, 24);
    bar->SetElementsShow(TQzImageBarElementsShow{iesLoadImage, iesClearImage});
    bar->SetImage(image);
    // Only the first row spells out std::tuple; it fixes the element type for the second. The
    // labels are 24 high, so the first ends at 64 and the second starts at 68.
    for (const auto& [name, field, top] : {std::tuple{"QzDbLabel1", "CODE", 40}, {"QzDbLabel2", "COMPLETENAME", 68}}) {
        auto* label = new TQzDbLabel(this);
        label->SetName(name);
        label->SetParent(this);
        label->SetBounds(128, top, 320, 24);
        label->SetDataSource(FDSUsers);
        label->SetDataField(field);
        // The field name is a plain character pointer here, so it is wrapped in String to compare
        // the text and not the address. Only the full name gets the mask.
        if (String(field) == "COMPLETENAME") label->Mask()->SetText(">sadw");
    }

    FCBMultiList = NewOptionBox(this, "GBMultiList", "MultiLists", 202, "CBMultiList", "Activate multilists system",
                                203, {128, 104, 454, 164});
    FCBEmbeddedNivel = NewOptionBox(this, "GBEmbedded", "Embedded Windows", 204, "CBEmbeddedNivel",
                                    "Embedded windows at secondary levels", 205, {128, 172, 454, 232});
    FBtOk = NewGtKindButton(this, "BtOk", bkiOK, {270, 250, 356, 280});
    FBtCancel = NewGtKindButton(this, "BtCancel", bkiCancel, {366, 250, 452, 280});
    FBtOk->SetDefault(true);
    FBtOk->SetCheckRequireds(true);
    // An embedded form is closed through its companion.
    FBtOk->OnClick = [this](TObject*) {
        if (OkClick()) CForm()->CloseForm(mrOk);
        // The button's role would close the form all the same.
        else SetModalResult(mrNone);
    };
    FBtCancel->OnClick = [this](TObject*) {
        CancelClick();
        CForm()->CloseForm(mrCancel);
    };
    CForm()->SetBtnOk(FBtOk);
    CForm()->SetBtnCancel(FBtCancel);
    NewGtLabel(this, "LaTitle", "Options", {12, 6, 300, 26}, OptionsLabel);
    // The skinned frame under them all, its band holding the title.
    auto* frame = new TQzImageForm(this);
    frame->SetName("QzImageForm1");
    frame->SetParent(this);
    // The skin settings are grouped between BeginUpdate and EndUpdate, so the frame takes them as
    // one change.
    frame->BeginUpdate();
    frame->SetBackGround()->SetName(OptionsBackGround);
    frame->Skin()->ImageActivate()->SetImage("User", OptionsSkinImage);
    frame->Header()->SetVisible(false);
    // The loop after this moves the controls made so far into the frame. Each pass looks at the
    // form's first two children and reparents the one that is not the frame, so the count falls by
    // one until the frame alone is left. A control added to the form after the loop would stay
    // outside the frame.
    frame->EndUpdate();
    while (ControlCount() > 1) (Controls(0) == frame ? Controls(1) : Controls(0))->SetParent(frame);
}

void TFrOptions1::DoCreate() {
    if (const TQzCApplication* application = GetCApplication()) {
        // The second argument is the value for an option not stored yet, so both boxes start
        // checked until OK has been used once.
        FCBMultiList->SetChecked(application->PkgVars()->ReadBool(MultiListOption, true));
        FCBEmbeddedNivel->SetChecked(application->PkgVars()->ReadBool(EmbeddedNivelOption, true));
    }
    // The form owns the module, which is therefore freed with it.
    FModule = new TFrUsers1DM(this);
    TGtTable* users = FModule->TaUsers1();
    FDSUsers->SetDataSet(users);
    users->Open();
    // FindKey matches its values to the index fields in order, so the fixed "N" has to stay ahead
    // of the person's code. Without a main form the code is empty.
    users->FindKey({Variant(String("N")), Variant(FrDemoMain ? FrDemoMain->UserCode : String())});
    TGtForm::DoCreate();
}

bool TFrOptions1::OkClick() {
    // Both switches are read once, so the question below, the main form and the package work with
    // the same values.
    const bool multiList = FCBMultiList->Checked();
    const bool embedded = FCBEmbeddedNivel->Checked();
    // Without multilists only this list stays: a form of another that would
    // not close says so before any of them has closed, and the options stay.
    if (FrDemoMain && !multiList && FrDemoMain->ScrollBox()->MultiList()) {
        // Reached only when the switch goes from on to off; leaving it as it was, or turning it
        // on, closes no list and asks nothing. This test comes before the post, so a refusal
        // leaves the row and the stored options untouched.
        TQzWindowsLists* lists = FrDemoMain->ScrollBox()->WindowsLists();
        if (!TFrDemoMain::ListsMayClose(FrDemoMain, lists, lists->ActiveKey())) return false;
    }
    TGtTable* users = FModule->TaUsers1();
    // Post raises an error on a table that is merely browsing, so it is called only with a change
    // or a new row pending. If the post itself fails, the exception skips the rest and neither
    // switch is applied or stored.
    if (users->State() == dsEdit || users->State() == dsInsert) users->Post();
    if (FrDemoMain) {
        FrDemoMain->ScrollBox()->SetMultiList(multiList);
        FrDemoMain->EmbeddedNivel = embedded;
    }
    if (TQzCApplication* application = GetCApplication()) {
        // These are the names DoCreate reads back. Both are written before SaveChoice gets the
        // package, so that it holds the new values.
        application->PkgVars()->WriteBool(MultiListOption, multiList);
        application->PkgVars()->WriteBool(EmbeddedNivelOption, embedded);
        // The options hold for the next start as well.
        SaveChoice(*application->PkgVars());
    }
    if (FrDemoMain) FrDemoMain->UpdateListButtons();
    return true;
}

// The check boxes need no undoing, because their values leave the form only through OkClick.
void TFrOptions1::CancelClick() { FModule->TaUsers1()->Cancel(); }

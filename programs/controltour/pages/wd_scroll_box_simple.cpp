/*
 * Assembles the sample forms from parts that TNestedForm offers: each constructor picks an opener,
 * a chooser and the OK and Cancel buttons. One integer, a "User" label id, travels between
 * neighbouring forms in their windows' return values. The opener stores LastChoice there before it
 * shows the next form, whose CFormPrevCForm preselects it. When that form closes, CFormNextCForm
 * in the opener reads the result, and only OK changes LastChoice.
 */
#include "programs/controltour/pages/wd_scroll_box_simple.h"

#include "lib/application/windows_lists.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/pkg_image.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/shape.h"

QZ_DEFINE_CLASS(TFrScrollBoxSimple1)
QZ_DEFINE_CLASS_EX(TNestedForm, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrScrollBoxSimple2)
QZ_DEFINE_CLASS(TFrScrollBoxSimple3)
QZ_DEFINE_CLASS(TFrScrollBoxSimple4)

namespace {

// The options of the choosers: "User" labels of these numbers.
constexpr Integer ChoiceOptions[] = {291, 293, 294, 296};
// Subtracted from a label id to get the number in the English fallback: 291 gives "Option number
// 1", 296 gives "Option number 6".
constexpr Integer OptionLabelBase = 290;
constexpr Integer CancelLabelId = 4;
constexpr Integer SampleImagePackageId = 61;

void AddSampleImage(TContPage* page, const String& name, TRect bounds, Integer imageId) {
    auto* image = new TQzPkgImage(page);
    image->SetName(name);
    image->SetParent(page);
    image->SetBoundsRect(bounds);
    image->Image()->SetImage("FixImages", imageId);
}

}  // namespace

String ChosenOptionCaption(Integer id) {
    return UserCaption(id, "Option number " + std::to_string(id - OptionLabelBase));
}

// Looks the caption up through a temporary label, and an empty result falls back to English.
String CancelledChoiceCaption() {
    TQzMemoryLabel label(String(), false, -1);
    label.SetLabel("System", CancelLabelId);
    const String caption = label.GetCaption();
    return caption.empty() ? String("Cancel") : caption;
}

// ---------------------------------------------------------------- simple form

TFrScrollBoxSimple1::TFrScrollBoxSimple1(TComponent* owner)
    : TContPage(owner, "FrScrollBoxSimple1", UserCaption(553, "Simple Form"), 320, 200) {
    AddLabel(this, "QzLabel1", {16, 16, 300, 40}, "Simple Form", 553);
    auto* shape = Add<TQzShape>(this, "QzShape1", {16, 56, 136, 176});
    shape->SetShape(shaHexagon);
    AddSampleImage(this, "QzPkgImage1", {180, 80, 260, 160}, SampleImagePackageId);
}

// ---------------------------------------------------------------- nested forms

TNestedForm::TNestedForm(TComponent* owner, const String& name, const String& caption, Integer labelId)
    : TContPage(owner, name, UserCaption(labelId, caption), 360, 240) {}

// RG and both result labels exist only after this call, so code that touches them belongs to forms
// that have an opener.
void TNestedForm::AddOpener(TClass nextClass, Integer returnField) {
    FNextClass = nextClass;
    FReturnField = returnField;
    QzSpeedButton1 = Add<TQzSpeedButton>(this, "QzSpeedButton1", {16, 16, 150, 44});
    CaptionByUserLabel(*QzSpeedButton1, "Nested Form", 556);
    QzSpeedButton1->OnClick = [this](TObject*) { QzSpeedButton1Click(); };
    RG = AddRadioGroup(this, "RG", {16, 56, 200, 136}, "", {}, 0, [](Integer) {});
    for (const auto& [value, english, id] :
         {std::tuple{0, "Embedded Nested Form", 554}, std::tuple{1, "External Nested Form", 555}}) {
        TQzRadioGroupItem* item = RG->Items()->Add();
        item->SetValueAsInteger(value);
        DescribeByUserLabel(*item, english, id);
    }
    // The values 0 and 1 are what QzSpeedButton1Click tests; embedded is the default.
    RG->SetValue(Variant(Integer(0)));
    QzLabel2 = AddLabel(this, "QzLabel2", {16, 146, 150, 166}, "selected option", 559);
    QzLabel3 = AddLabel(this, "QzLabel3", {156, 146, 344, 166}, "");
    // There is no result to show until CFormNextCForm reports a closed form.
    QzLabel2->SetVisible(false);
    QzLabel3->SetVisible(false);
    OnNextCForm = [this](TObject*, TQzCForm* closed) { CFormNextCForm(closed); };
}

// Each item's value is its label id, so the number handed between forms also finds its caption.
void TNestedForm::AddChoice() {
    CBSelected = Add<TQzComboBox>(this, "CBSelected", {210, 70, 344, 94});
    CBSelected->SetDataType(dtyInteger);
    for (Integer id : ChoiceOptions) {
        TQzStateItem* item = CBSelected->Items()->Add();
        item->SetValueAsInteger(id);
        DescribeByUserLabel(*item, ChosenOptionCaption(id), id);
    }
    // Stays selected when the form below offers nothing, as on a first opening.
    CBSelected->SetValue(Variant(ChoiceOptions[0]));
    OnPrevCForm = [this](TObject*, TQzCForm* below) { CFormPrevCForm(below); };
}

void TNestedForm::AddOkCancel() {
    BtOk = Add<TQzBitBtn>(this, "BtOk", {120, 196, 230, 232});
    BtOk->SetKind(bkiOK);
    BtCancel = Add<TQzBitBtn>(this, "BtCancel", {240, 196, 350, 232});
    BtCancel->SetKind(bkiCancel);
    // The choice goes down with OK.
    CloseWith(BtOk, mrOk, [this] {
        // Tested at the click, so a form without a chooser keeps the return value it already had.
        if (CBSelected) CForm()->SetReturnValue(CBSelected->Value());
    });
    CloseWith(BtCancel, mrCancel);
}

void TNestedForm::QzSpeedButton1Click() {
    TQzWindowsLists* lists = CForm()->GetWindowsLists();
    if (!lists || !FNextClass) return;
    // Must precede the show calls, because the next form reads this value through CFormPrevCForm.
    // Before any confirmed choice it is -1.
    CForm()->SetReturnValue(Variant(LastChoice));
    if (ValueAsInteger(RG->Value(), 0) == 0) lists->ShowForm(-1, nullptr, FNextClass, true, FReturnField, bttSelect);
    else lists->ShowFormModal(-1, nullptr, FNextClass, FReturnField, bttSelect);
}

void TNestedForm::CFormPrevCForm(TQzCForm* below) {
    if (!below) return;
    const Integer offered = ValueAsInteger(below->ReturnValue(), 0);
    // An offer of 294 selects item 294, while the initial -1 fails the test and leaves 291
    // selected.
    if (offered > 0) CBSelected->SetValue(Variant(offered));
}

void TNestedForm::CFormNextCForm(TQzCForm* closed) {
    if (!closed || !closed->Form()) return;
    QzLabel2->SetVisible(true);
    QzLabel3->SetVisible(true);
    // The modal result decides, not the return value: a cancelled form may still hold the
    // LastChoice it offered to a form of its own.
    if (closed->Form()->ModalResult() == mrOk) {
        // Kept for the next opening: after OK on 293 the label shows that option's caption and the
        // next form is offered 293. Cancel changes only the label.
        LastChoice = ValueAsInteger(closed->ReturnValue(), LastChoice);
        QzLabel3->SetValue(Variant(ChosenOptionCaption(LastChoice)));
        return;
    }
    QzLabel3->SetValue(Variant(CancelledChoiceCaption()));
}

// Named after the menu entry that opens it: the active-lists popup names
// each stack by its forms, and this one must not read as the simple form.
TFrScrollBoxSimple2::TFrScrollBoxSimple2(TComponent* owner)
    : TNestedForm(owner, "FrScrollBoxSimple2", "Nested Forms", 552) {
    // This form has no chooser, so its OK confirms nothing new.
    AddOpener(TFrScrollBoxSimple3::StaticClass(), 0);
    AddOkCancel();
}

TFrScrollBoxSimple3::TFrScrollBoxSimple3(TComponent* owner)
    : TNestedForm(owner, "FrScrollBoxSimple3", "Nested Form 1", 557) {
    AddOpener(TFrScrollBoxSimple4::StaticClass(), 1);
    AddChoice();
    AddOkCancel();
}

// A floating form opens further forms floating too.
void TFrScrollBoxSimple3::DoShow() {
    // Item 0 is the embedded one. AddOpener left value 0 selected and the click handler reads the
    // value alone, so it has to move to 1 as well.
    if (CForm()->Floating()) {
        RG->Items()->Items(0)->SetEnabled(false);
        RG->SetValue(Variant(Integer(1)));
    }
    TNestedForm::DoShow();
}

// The end of the chain: without AddOpener the result labels stay null, and the handler that would
// use them is not connected.
TFrScrollBoxSimple4::TFrScrollBoxSimple4(TComponent* owner)
    : TNestedForm(owner, "FrScrollBoxSimple4", "Nested Form 2", 558) {
    AddChoice();
    AddSampleImage(this, "QzPkgImage1", {16, 16, 80, 80}, SampleImagePackageId);
    AddSampleImage(this, "QzPkgImage2", {96, 16, 160, 80}, SampleImagePackageId + 1);
    AddOkCancel();
}

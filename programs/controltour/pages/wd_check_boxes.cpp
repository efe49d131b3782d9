/*
 * Three pages show sample check boxes on the left and options on the right that change them. Each
 * constructor makes the samples and most of the options; DoCreate then copies current settings
 * from the first sample into options, attaches the handlers and calls the inherited DoCreate last.
 * Because the handlers come after the opening values, setting those values cannot run them. The
 * helpers at the top build the samples and spread one option over several of them.
 */
#include "programs/controltour/pages/wd_check_boxes.h"

#include <functional>

#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/sample_labels.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrCheckBox1)
QZ_DEFINE_CLASS(TFrCheckBox2)
QZ_DEFINE_CLASS(TFrCheckBox3)

namespace {

// Makes a sample owned by the page and placed on it; the number decides its name, its caption and
// its opening state.
TQzCheckBox* NewSampleCheck(TCtEditPage& page, Integer number, TQzCheckStyle style, TRect bounds) {
    auto* check = new TQzCheckBox(&page);
    check->SetName("QzCheckBox" + std::to_string(number));
    check->SetParent(&page);
    check->SetBoundsRect(bounds);
    check->Check()->SetStyle(style);
    // Odd numbers start checked, so 1, 3 and 5 are on while 2, 4 and 6 are off, and both states
    // are in view.
    check->SetChecked(number % 2 == 1);
    // The callback holds a plain pointer to the check box, which the page it is registered with
    // also owns. The number is captured too, as the whole caption is put together again on each
    // run.
    FollowLanguage(page, [check, number] {
        SetCheckCaption(*check, UserCaption(CheckNumberLabel, "Check box number") + " " + std::to_string(number));
    });
    return check;
}

// A caption label that is missing or of another class fails the cast, and the call then does
// nothing.
void SetCaptionShadow(TQzCheckBox& check, bool shadow) {
    if (auto* label = dynamic_cast<TQzCustomILabel*>(check.ILabel())) label->SetShadow(shadow);
}

// Runs `apply` on every check box whenever `option` changes.
void ApplyToAll(TQzCheckBox& option, std::initializer_list<TQzCheckBox*> checks,
                void (*apply)(TQzCheckBox& check, bool checked)) {
    // An initializer_list does not keep its elements alive after the call, so the handler gets a
    // vector of its own. The option is captured by reference and must outlive the handler, which
    // it does as the handler is its own member. Assigning OnValidate replaces a handler set
    // earlier.
    std::vector<TQzCheckBox*> targets(checks);
    option.OnValidate = [&option, targets, apply](TObject*) {
        for (TQzCheckBox* check : targets) apply(*check, option.Checked());
    };
}

void ApplyAllowGrayed(TQzCheckBox& check, bool checked) { check.SetAllowGrayed(checked); }
void ApplyCaptionShadow(TQzCheckBox& check, bool checked) { SetCaptionShadow(check, checked); }

}  // namespace

TFrCheckBox1::TFrCheckBox1(TComponent* owner) : TCtEditPage(owner, "TQzCheckBox (1)") {
    // Array index and sample number differ by one: index 3 is QzCheckBox4, the first with a shaped
    // mark, at top 30 + 40 * 3 = 150.
    for (Integer i = 0; i < 6; ++i)
        QzCheckBox[i] = NewSampleCheck(*this, i + 1, i < 3 ? cksImage : cksShape, {10, 30 + 40 * i, 30, 50 + 40 * i});
    CBAllowGrayed = AddCheck("CBAllowGrayed", "AllowGrayed", -1, {340, 30, 360, 50});
    CBShadow = AddCheck("CBShadow", "Shadow", -1, {340, 60, 360, 80});
}

void TFrCheckBox1::DoCreate() {
    CBAllowGrayed->SetChecked(QzCheckBox[0]->AllowGrayed());
    ApplyToAll(*CBAllowGrayed, {QzCheckBox[0], QzCheckBox[1], QzCheckBox[2], QzCheckBox[3], QzCheckBox[4]},
               ApplyAllowGrayed);
    ApplyToAll(*CBShadow, {QzCheckBox[3], QzCheckBox[4]}, ApplyCaptionShadow);
    TCtEditPage::DoCreate();
}

TFrCheckBox2::TFrCheckBox2(TComponent* owner) : TCtEditPage(owner, "TQzCheckBox (2)") {
    QzCheckBox1 = NewSampleCheck(*this, 1, cksShape, {10, 30, 40, 60});
    QzCheckBox2 = NewSampleCheck(*this, 2, cksShape, {10, 80, 40, 110});
    QzCheckBox5 = NewSampleCheck(*this, 5, cksShape, {10, 130, 40, 160});
    EdPenWidth = Add<TQzEdit>("EdPenWidth", {340, 230, 420, 254});
    EdPenWidth->SetDataType(dtyInteger);
    EdPenWidth->ILabel()->SetCaption("Pen width");
    CBReflection = AddCheck("CBReflection", "Reflection", -1, {340, 270, 360, 290});
    CBAllowGrayed = AddCheck("CBAllowGrayed", "AllowGrayed", -1, {340, 300, 360, 320});
    CBShadow = AddCheck("CBShadow", "Shadow", -1, {340, 330, 360, 350});
}

void TFrCheckBox2::DoCreate() {
    // The first sample stands for all three: its shape supplies the opening value of each shape
    // option below.
    TQzCheckShape& shape = *QzCheckBox1->Check()->Shape();
    // The four combos are made here and not in the constructor, because AddEnumChoice takes the
    // current value of the shape as an argument.
    CBShape =
        AddEnumChoice("CBShape", "Shape", TQzBasicShape::StaticClass(), "Shape", shape.Shape(), {340, 30, 560, 54});
    CBOrientation = AddEnumChoice("CBOrientation", "Orientation", TQzBasicShape::StaticClass(), "Orientation",
                                  shape.Orientation(), {340, 80, 560, 104});
    CBBorderStyle = AddEnumChoice("CBBorderStyle", "BorderStyle", TQzCheckShape::StaticClass(), "BorderStyle",
                                  shape.BorderStyle(), {340, 130, 560, 154});
    CBPenStyle = AddEnumChoice("CBPenStyle", "Pen style", TQzPen::StaticClass(), "Style", shape.Pen()->Style(),
                               {340, 180, 560, 204});
    EdPenWidth->SetValue(Variant(shape.Pen()->Width()));
    CBReflection->SetChecked(shape.Reflection());
    CBAllowGrayed->SetChecked(QzCheckBox1->AllowGrayed());

    // Turns a change to one shape into a handler that makes it on all three samples. The inner
    // lambda copies `apply`, since the parameter ends with this call while the handler stays with
    // the control.
    const auto eachShape = [this](const std::function<void(TQzCheckShape&)>& apply) {
        return [this, apply](TObject*) {
            for (TQzCheckBox* check : {QzCheckBox1, QzCheckBox2, QzCheckBox5}) apply(*check->Check()->Shape());
        };
    };
    // The option is read inside the change, so each validation uses the value of that moment. The
    // integer is cast straight to the enum, so the combo must list the same property that is set
    // here; the same holds for the three combos that follow.
    CBShape->OnValidate = eachShape([this](TQzCheckShape& s) { s.SetShape(TQzShapes(EditInteger(*CBShape))); });
    CBOrientation->OnValidate =
        eachShape([this](TQzCheckShape& s) { s.SetOrientation(TQzShapeOrientation(EditInteger(*CBOrientation))); });
    CBBorderStyle->OnValidate =
        eachShape([this](TQzCheckShape& s) { s.SetBorderStyle(TQzBorderStyle(EditInteger(*CBBorderStyle))); });
    CBPenStyle->OnValidate =
        eachShape([this](TQzCheckShape& s) { s.Pen()->SetStyle(TQzPenStyle(EditInteger(*CBPenStyle))); });
    EdPenWidth->OnValidate = eachShape([this](TQzCheckShape& s) { s.Pen()->SetWidth(EditInteger(*EdPenWidth)); });
    CBReflection->OnValidate = eachShape([this](TQzCheckShape& s) { s.SetReflection(CBReflection->Checked()); });
    ApplyToAll(*CBAllowGrayed, {QzCheckBox1, QzCheckBox2, QzCheckBox5}, ApplyAllowGrayed);
    ApplyToAll(*CBShadow, {QzCheckBox2, QzCheckBox5}, ApplyCaptionShadow);
    TCtEditPage::DoCreate();
}

TFrCheckBox3::TFrCheckBox3(TComponent* owner) : TCtEditPage(owner, "TQzCheckBox (3)") {
    // The rows are 50 apart and the marks are 50 wide and 24 high: the third sample spans 10 to 60
    // across and 130 to 154 down.
    for (Integer i = 0; i < 3; ++i)
        QzCheckBox[i] = NewSampleCheck(*this, i + 1, cksText, {10, 30 + 50 * i, 60, 54 + 50 * i});
    CBAllowGrayed = AddCheck("CBAllowGrayed", "AllowGrayed", -1, {340, 30, 360, 50});
    CBShadow = AddCheck("CBShadow", "Shadow", -1, {340, 60, 360, 80});
    CBBox = AddCheck("CBBox", "Box", -1, {340, 90, 360, 110});
}

void TFrCheckBox3::DoCreate() {
    CBAllowGrayed->SetChecked(QzCheckBox[0]->AllowGrayed());
    CBBox->SetChecked(QzCheckBox[0]->Check()->Text()->Box());
    ApplyToAll(*CBAllowGrayed, {QzCheckBox[0], QzCheckBox[1], QzCheckBox[2]}, ApplyAllowGrayed);
    ApplyToAll(*CBShadow, {QzCheckBox[1], QzCheckBox[2]}, ApplyCaptionShadow);
    // ApplyToAll takes a plain function pointer, so this lambda may not capture anything.
    ApplyToAll(*CBBox, {QzCheckBox[0], QzCheckBox[1], QzCheckBox[2]},
               [](TQzCheckBox& check, bool checked) { check.Check()->Text()->SetBox(checked); });
    TCtEditPage::DoCreate();
}

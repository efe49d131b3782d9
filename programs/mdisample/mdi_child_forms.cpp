#include "programs/mdisample/mdi_child_forms.h"

#include <memory>
#include <utility>
#include <vector>

#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "lib/panels/custom_panel.h"
#include "platform/classes/class_registry.h"
#include "programs/samples/stored_packages.h"

QZ_DEFINE_CLASS(TForm2)
QZ_DEFINE_CLASS(TForm3)
QZ_DEFINE_CLASS(TForm4)

namespace {

// What the three children differ in.
struct TChildLayout {
    const char* Caption;
    bool CheckBox;
    TQzDataType ThirdEdit;
    bool FloatEdit;
};

template <class C>
C* NewChildControl(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new C(&form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// What the user changed in a child, told apart from what the child was
// made with: values given, and text typed but not given yet.
class TChildChanges {
public:
    void Watch(TQzCustomEdit* edit) { FEdits.emplace_back(edit, VarToStr(edit->Value())); }
    void Watch(TQzCheckBox* check) { FChecks.emplace_back(check, VarToStr(check->Value())); }
    bool Any() const {
        for (const auto& [edit, made] : FEdits)
            if (edit->Modified() || VarToStr(edit->Value()) != made) return true;
        for (const auto& [check, made] : FChecks)
            if (VarToStr(check->Value()) != made) return true;
        return false;
    }

private:
    std::vector<std::pair<TQzCustomEdit*, String>> FEdits;
    std::vector<std::pair<TQzCheckBox*, String>> FChecks;
};

void BuildChild(TForm& form, const TChildLayout& layout) {
    form.SetCaption(layout.Caption);
    form.SetClientWidth(330);
    form.SetClientHeight(250);
    form.SetFormStyle(fsMDIChild);
    form.SetPosition(poDefaultPosOnly);
    // Visible comes with the companion's style once the form is read, and the
    // companion shows it where it belongs: shown while still being built, a
    // child opened over a maximised one would be maximised at the window
    // system's place, and restore to it.
    // The companion comes from the form's text: it takes over the form's
    // events when the form's load finishes, which a companion made in code
    // would never see. It frees a closed child: a child window's close
    // button and "Close All" close, where a child left to itself would only
    // shrink to an icon. Its background set stretches a picture over the
    // whole child at any size: the picture is the form's own background
    // rather than a control, since a check box's caption goes to the back of
    // the controls, and the see-through controls show it behind them.
    RegisterClasses({TQzCForm::StaticClass()});
    RegisterFormText(form.ClassType(), "object " + form.Name() + ": " + form.ClassName() +
                                           "\n  object CForm: TQzCForm\n    Style = fmsMDIChildSize\n"
                                           "    FormDestroy = True\n    SetBackGround.Name = '" +
                                           MdiChildBackGround + "'\n  end\nend\n");

    auto* title = NewChildControl<TQzPanel>(form, &form, "PanelTitle", 10, 8, 310, 30);
    auto* titleLabel = NewChildControl<TQzLabel>(form, title, "LabelTitle", 6, 4, 290, 22);
    titleLabel->SetValue(layout.Caption);
    titleLabel->Text()->SetFont()->SetName("sf04");
    titleLabel->Text()->SetColText()->SetName("sc01");

    // A new control shows its name as its caption until it is given one.
    const char* const thirdCaption = layout.ThirdEdit == dtyDateTime ? "Since" : "City";
    const std::pair<const char*, const char*> edits[] = {
        {"Edit1", "Name"}, {"Edit2", "Address"}, {"Edit3", thirdCaption}};
    auto changes = std::make_shared<TChildChanges>();
    int top = 48;
    for (const auto& [name, caption] : edits) {
        auto* edit = NewChildControl<TQzEdit>(form, &form, name, 90, top, 200, 22);
        edit->ILabel()->SetCaption(caption);
        if (caption == thirdCaption) edit->SetDataType(layout.ThirdEdit);
        changes->Watch(edit);
        top += 28;
    }
    if (layout.FloatEdit) {
        auto* label = NewChildControl<TQzLabel>(form, &form, "Label4", 10, top, 76, 22);
        label->SetValue("Amount");
        auto* amount = NewChildControl<TQzEdit>(form, &form, "Edit4", 90, top, 200, 22);
        amount->SetDataType(dtyDouble);
        // A mask keeps no decimals unless told: an amount has cents.
        amount->Mask()->SetDecimals(2);
        // Label4 is its caption, standing where the edit's own would.
        auto& own = dynamic_cast<TQzCustomILabel&>(*amount->ILabel());
        own.SetVisible(false);
        PlaceLabelAtControl(amount, label, own.ExtLayout(), own.ExtSpacing());
        changes->Watch(amount);
        top += 28;
    }
    auto* combo = NewChildControl<TQzComboBox>(form, &form, "ComboBox1", 90, top, 200, 22);
    combo->ILabel()->SetCaption("Kind");
    for (Integer i = 0; i < 4; ++i) {
        TQzStateItem* item = combo->Items()->Add();
        item->SetValueAsInteger(i);
        item->SetDescription("Kind " + std::to_string(i + 1));
        item->Image()->SetImage("Images", i);
    }
    combo->Image()->SetVisible(true);
    combo->DownList()->Images()->SetVisible(true);
    combo->SetValue(3);
    changes->Watch(combo);
    top += 28;
    if (layout.CheckBox) {
        auto* check = NewChildControl<TQzCheckBox>(form, &form, "CheckBox1", 90, top, 24, 22);
        dynamic_cast<TQzILabel&>(*check->ILabel()).SetCaption("Active");
        changes->Watch(check);
    }
    // A child holding what the user changed is not closed unasked, however
    // it closes (Escape, Close All, its close box, Cancel): OK to the
    // question drops the changes, Cancel keeps the child open. OK of the
    // child itself accepted them. Set before the form's load, whose
    // companion set-up chains it.
    form.OnCloseQuery = [&form, changes](TObject*, bool& canClose) {
        if (form.ModalResult() == mrOk || !changes->Any()) return;
        canClose = StyledMessageBoxId(3, "System", 86, {bkiOK, bkiCancel}, bkiOK) == bkiOK;
    };

    struct TChildButton {
        const char* Name;
        TQzButtonKind Kind;
        TModalResult Result;
        const char* Hint;
        Integer Caption;
        int Left;
    };
    static constexpr TChildButton Buttons[] = {{"BitBtn1", bkiOK, 1, "Accept", 3, 150},
                                               {"BitBtn2", bkiCancel, 2, "Cancel", 4, 240}};
    for (const TChildButton& entry : Buttons) {
        auto* button = NewChildControl<TQzBitBtn>(form, &form, entry.Name, entry.Left, 214, 80, 26);
        button->SetKind(entry.Kind);
        button->SetModalResult(entry.Result);
        button->SetHint(entry.Hint);
        button->CaptionId()->SetLabel("System", entry.Caption);
    }
}

}  // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner) {
    SetName("Form2");
    BuildChild(*this, {"Customers", true, dtyString, false});
}

TForm3::TForm3(TComponent* owner) : TForm(owner) {
    SetName("Form3");
    BuildChild(*this, {"Suppliers", true, dtyDateTime, true});
}

TForm4::TForm4(TComponent* owner) : TForm(owner) {
    SetName("Form4");
    BuildChild(*this, {"Items", false, dtyDateTime, false});
}

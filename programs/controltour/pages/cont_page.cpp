/*
 * Provides the base of example pages and the helpers that build their option controls. A page is
 * constructed with its name, size and style, then AfterConstruction registers a small form text
 * made from these and loads it, and DoCreate picks up the companion form that came with it. Each
 * helper shows its starting value first and attaches the handler last, so that building a page
 * does not report changes. Captions go through UserCaption, which prefers the package text and
 * falls back to English.
 */
#include "programs/controltour/pages/cont_page.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/control_text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_utils.h"
#include "platform/classes/class_registry.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/pages/english_labels.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/name_captions.h"

QZ_DEFINE_CLASS_EX(TContPage, nullptr, nullptr)

namespace {

// The caption a control carries on its left or right.
void SetCaptionOf(TPersistent* iLabel, const String& caption) {
    // An object of another class is left without a caption.
    if (auto* settings = As<TQzCustomILabel>(iLabel)) settings->SetCaption(caption);
}

}  // namespace

// Title and style are only stored here, because the companion that takes them does not exist until
// the form text is loaded.
TContPage::TContPage(TComponent* owner, const String& name, const String& caption, Integer width, Integer height,
                     TQzFormStyle style)
    : TForm(owner), FCaption(caption), FStyle(style) {
    SetName(name);
    SetClientWidth(width);
    SetClientHeight(height);
}

void TContPage::AfterConstruction() {
    RegisterClasses({TQzCForm::StaticClass()});
    // The text must be registered before the inherited call, which reads it. It is built here and
    // not in the constructor, where ClassType() and ClassName() could not yet give the derived
    // class. A page FrX of class TFrX yields "object FrX: TFrX" with one child, CForm, carrying
    // the style by its enum name.
    RegisterFormText(ClassType(), "object " + Name() + ": " + ClassName() + "\n  object CForm: TQzCForm\n    Style = " +
                                      GetEnumName(FStyle) + "\n    FormDestroy = True\n  end\nend\n");
    TForm::AfterConstruction();
    // Runs after the load, so that it covers the finished page.
    HideNameCaptions(*this);
    LabelEnglishTexts(*this);
}

void TContPage::DoCreate() {
    // Relies on the form text being loaded already. The name must match the one written in
    // AfterConstruction.
    FCForm = As<TQzCForm>(FindComponent("CForm"));
    // A title that is a text of the packages follows the language.
    FollowLanguage(*this, [this] { FCForm->SetCaption(UserCaption(-1, FCaption)); });
    FCForm->SetPkgVars("User");
    // Copied only when set, so an empty handler does not replace one the companion already has. A
    // page must set both handlers before this point, as later changes are not passed on.
    if (OnNextCForm) FCForm->OnNextCForm = OnNextCForm;
    if (OnPrevCForm) FCForm->OnPrevCForm = OnPrevCForm;
    TForm::DoCreate();
}

// The action in `before` runs while the form is still open, so it can read the page's controls. It
// replaces any OnClick the button had.
void TContPage::CloseWith(TQzCustomBitBtn* button, TModalResult result, std::function<void()> before) {
    button->SetModalResult(mrNone);
    button->OnClick = [this, result, before = std::move(before)](TObject*) {
        if (before) before();
        FCForm->CloseForm(result);
    };
}

TQzLabel* TContPage::AddLabel(TWinControl* parent, const String& name, TRect bounds, const String& text,
                              Integer labelId) {
    auto* label = Add<TQzLabel>(parent, name, bounds);
    label->SetValue(Variant(text));
    label->Text()->SetWordWrap(true);
    // Without a label number, the English text itself is used to look one up. If that finds
    // nothing either, the label simply keeps `text`.
    if (labelId < 0) labelId = UserLabelOfEnglish(text);
    if (labelId >= 0) {
        const auto reference = UserLabel(labelId);
        // A label missing from the package leaves the English text showing.
        if (!reference->GetCaption().empty()) label->SetValueId(reference.get());
    }
    return label;
}

TQzCheckBox* TContPage::AddCheck(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                 Integer labelId, bool checked, std::function<void(bool)> onValidate) {
    auto* check = Add<TQzCheckBox>(parent, name, bounds);
    FollowLanguage(*this, [check, labelId, caption] { SetCaptionOf(check->ILabel(), UserCaption(labelId, caption)); });
    check->SetChecked(checked);
    // Attached after SetChecked, so the starting state is not reported. `onValidate` is called
    // without a test and must not be empty.
    check->OnValidate = [check, onValidate = std::move(onValidate)](TObject*) { onValidate(check->Checked()); };
    return check;
}

TQzComboBox* TContPage::AddEnumCombo(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                     TClass classType, const String& propName, Integer current,
                                     std::function<void(Integer)> onValidate) {
    auto* combo = Add<TQzComboBox>(parent, name, bounds);
    FollowLanguage(*this, [combo, caption] { SetCaptionOf(combo->ILabel(), UserCaption(-1, caption)); });
    combo->SetDataType(dtyInteger);
    FillEnumChoices(*combo, classType, propName, current);
    combo->OnValidate = [combo, onValidate = std::move(onValidate)](TObject*) {
        // A combo without a value reports nothing, so the page keeps its previous setting.
        if (!VarIsNull(combo->Value())) onValidate(combo->Value().AsInteger());
    };
    return combo;
}

TQzComboBox* TContPage::AddNumberCombo(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                       Integer labelId, std::initializer_list<Integer> values, Integer current,
                                       std::function<void(Integer)> onValidate) {
    auto* combo = Add<TQzComboBox>(parent, name, bounds);
    FollowLanguage(*this, [combo, labelId, caption] { SetCaptionOf(combo->ILabel(), UserCaption(labelId, caption)); });
    combo->SetDataType(dtyInteger);
    for (Integer value : values) {
        TQzStateItem* item = combo->Items()->Add();
        item->SetValueAsInteger(value);
        // Value and description are the same number, so what is read in the list is what the
        // handler receives.
        item->SetDescription(std::to_string(value));
    }
    combo->SetValue(Variant(current));
    combo->SetEdition(true);
    // A number typed in that the list does not hold counts as well: the text is the number.
    combo->OnValidate = [combo, current, onValidate = std::move(onValidate)](TObject*) {
        const Variant chosen = combo->Value();
        // With 1, 2 and 5 in the list, choosing 5 reports 5, while typing 7 leaves no list value
        // and the text "7" is converted. Text that does not convert reports `current`, which is
        // the number given at creation and not the last one chosen.
        onValidate(VarIsNull(chosen) ? ValueAsInteger(Variant(combo->Text()), current)
                                     : ValueAsInteger(chosen, current));
    };
    return combo;
}

TQzEdit* TContPage::AddNumberEdit(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                  Integer value, std::function<void(Integer)> onValidate) {
    auto* edit = Add<TQzEdit>(parent, name, bounds);
    edit->SetDataType(dtyInteger);
    edit->SetValue(Variant(value));
    FollowLanguage(*this, [edit, caption] { edit->ILabel()->SetCaption(UserCaption(-1, caption)); });
    edit->OnValidate = [edit, value, onValidate = std::move(onValidate)](TObject*) {
        // An empty or unreadable entry reports the starting `value`, captured when the edit was
        // built, whatever was entered since.
        onValidate(ValueAsInteger(edit->Value(), value));
    };
    return edit;
}

TQzRadioGroup* TContPage::AddRadioGroup(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                        std::initializer_list<const char*> items, Integer current,
                                        std::function<void(Integer)> onValidate) {
    auto* group = Add<TQzRadioGroup>(parent, name, bounds);
    FollowLanguage(*this, [group, caption] { group->Title()->SetCaption(UserCaption(-1, caption)); });
    group->SetDataType(dtyInteger);
    Integer value = 0;
    for (const char* text : items) {
        TQzRadioGroupItem* item = group->Items()->Add();
        // Values follow the order of `items`: the first is 0, the second 1. Reordering the texts
        // changes what the handler receives.
        item->SetValueAsInteger(value++);
        DescribeByUserLabel(*item, text, UserLabelOfEnglish(text));
    }
    // Set once the items exist, so that `current` can match one of them, and before the handler is
    // attached.
    group->SetValue(Variant(current));
    group->OnValidate = [group, onValidate = std::move(onValidate)](TObject*) {
        if (!VarIsNull(group->Value())) onValidate(group->Value().AsInteger());
    };
    return group;
}

namespace {

// Makes a reference that stands on its own, with no control behind it. The caller owns it and it
// is freed with the returned pointer.
std::unique_ptr<TQzMemoryLabel> PackageLabel(const char* package, Integer id) {
    auto label = std::make_unique<TQzMemoryLabel>(String(), false, -1);
    label->SetLabel(package, id);
    return label;
}

}  // namespace

std::unique_ptr<TQzMemoryLabel> UserLabel(Integer id) { return PackageLabel("User", id); }
std::unique_ptr<TQzMemoryLabel> SystemLabel(Integer id) { return PackageLabel("System", id); }

// Tries the given number first, then the number found by the English text, and returns `english`
// when there is no number or the package text is empty. With id -1 and a text that no label has,
// the result is the text itself.
String UserCaption(Integer id, const String& english) {
    if (id < 0) id = UserLabelOfEnglish(english);
    if (id < 0) return english;
    const String caption = UserLabel(id)->GetCaption();
    return caption.empty() ? english : caption;
}

// Null and values whose conversion raises an Exception both give `fallback`, so handlers can pass
// on raw input without their own checks.
Integer ValueAsInteger(const Variant& value, Integer fallback) {
    if (VarIsNull(value)) return fallback;
    try {
        return value.AsInteger();
    } catch (const Exception&) {
        return fallback;
    }
}

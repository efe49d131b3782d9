#pragma once
// TContPage: what the example pages of the container, button and image
// groups share: a borderless companion whose caption is the page title, and
// the option controls they are built of, each named, parented and placed,
// taking its caption from a "User" label of the language when one is given
// (the English text stands in while the packages are missing).
#include <functional>
#include <memory>

#include "lib/application/form_companion.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/variant.h"

class TQzBitBtn;
class TQzCustomBitBtn;
class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzLabel;
class TQzRadioGroup;

class TContPage : public TForm {
    QZ_OBJECT(TContPage, TForm)
public:
    TContPage(TComponent* owner, const String& name, const String& caption, Integer width, Integer height,
              TQzFormStyle style = fmsNoBorder);

    // Reads the page's form text, which brings its companion: only a
    // companion that comes with the load takes over the form's events.
    void AfterConstruction() override;
    // Nil until the page is made.
    TQzCForm* CForm() const { return FCForm; }
    // Handed to the companion once it is there.
    TQzNotifyCForm OnNextCForm;
    TQzNotifyCForm OnPrevCForm;

protected:
    void DoCreate() override;

    template <class C>
    C* Add(TWinControl* parent, const String& name, TRect bounds) {
        auto* control = new C(this);
        control->SetName(name);
        control->SetParent(parent);
        control->SetBoundsRect(bounds);
        return control;
    }
    // The button closes this form with `result`, after `before` when given.
    // A button's own modal result would close the outermost form, which for
    // an embedded page is the program's main form.
    void CloseWith(TQzCustomBitBtn* button, TModalResult result, std::function<void()> before = {});
    // An explanation or caption label.
    TQzLabel* AddLabel(TWinControl* parent, const String& name, TRect bounds, const String& text, Integer labelId = -1);
    // A check box with its caption beside it; `onValidate` runs on every change.
    TQzCheckBox* AddCheck(TWinControl* parent, const String& name, TRect bounds, const String& caption, Integer labelId,
                          bool checked, std::function<void(bool)> onValidate);
    // A combo box of the values of an enumerated published property,
    // showing `current`; `onValidate` gets the chosen ordinal.
    TQzComboBox* AddEnumCombo(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                              TClass classType, const String& propName, Integer current,
                              std::function<void(Integer)> onValidate);
    // A combo box of fixed whole numbers, showing `current`, that also takes a typed number.
    TQzComboBox* AddNumberCombo(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                Integer labelId, std::initializer_list<Integer> values, Integer current,
                                std::function<void(Integer)> onValidate);
    // An edit of a whole number with its caption beside it; `onValidate`
    // gets the number entered (`value` when the edit holds none).
    TQzEdit* AddNumberEdit(TWinControl* parent, const String& name, TRect bounds, const String& caption, Integer value,
                           std::function<void(Integer)> onValidate);
    // A radio group of the given items, valued 0, 1, ...
    TQzRadioGroup* AddRadioGroup(TWinControl* parent, const String& name, TRect bounds, const String& caption,
                                 std::initializer_list<const char*> items, Integer current,
                                 std::function<void(Integer)> onValidate);

private:
    TQzCForm* FCForm = nullptr;
    String FCaption;
    TQzFormStyle FStyle;
};

// A "User" label reference, for the controls that take one.
std::unique_ptr<TQzMemoryLabel> UserLabel(Integer id);
// The same for a label of the library's own "System" package.
std::unique_ptr<TQzMemoryLabel> SystemLabel(Integer id);
// The caption of "User" label `id` in the loaded language; `english` while
// no package holds it. A negative id takes the label whose English text is
// `english`, when there is one.
String UserCaption(Integer id, const String& english);
// The item shows `english` while the packages hold no "User" label `id`,
// else that label in the loaded language.
template <class TItem>
void DescribeByUserLabel(TItem& item, const String& english, Integer id) {
    item.SetDescription(english);
    const auto reference = UserLabel(id);
    if (!reference->GetCaption().empty()) item.SetDescriptionId(reference.get());
}
// The same for a label's value.
template <class TLabel>
void ValueByUserLabel(TLabel& label, const String& english, Integer id) {
    label.SetValue(Variant(english));
    const auto reference = UserLabel(id);
    if (!reference->GetCaption().empty()) label.SetValueId(reference.get());
}
// The same for a button's caption.
template <class TButton>
void CaptionByLabel(TButton& button, const String& english, std::unique_ptr<TQzMemoryLabel> reference) {
    button.SetCaption(english);
    if (!reference->GetCaption().empty()) button.SetCaptionId(reference.get());
}
template <class TButton>
void CaptionByUserLabel(TButton& button, const String& english, Integer id) {
    CaptionByLabel(button, english, UserLabel(id));
}
// The value of an edit or a combo box as a whole number; `fallback` when it holds none.
Integer ValueAsInteger(const Variant& value, Integer fallback);

#pragma once
// TCtEditPage: what the edit, list, bar and picker pages share: the
// borderless companion whose caption is the page's title, and option
// controls made the same way on every page, named, parented and placed.
// Option handlers are wired after the page has shown the demonstrated
// control's current values, so that showing them changes nothing.
#include "lib/application/form_companion.h"
#include "platform/controls/core/form.h"

class TQzCheckBox;
class TQzComboBox;
class TQzCustomCheckBox;
class TQzCustomEdit;
class TQzCustomListBox;
class TQzRadioGroup;
class TQzLabel;
class TQzSpeedButton;

class TCtEditPage : public TForm {
    QZ_OBJECT(TCtEditPage, TForm)
public:
    TCtEditPage(TComponent* owner, const String& caption);

    TQzCForm* CForm() const { return FCForm; }
    // Names the page after its class without the "T", as its form file would.
    void AfterConstruction() override;

protected:
    template <class C>
    C* Add(const String& name, TRect bounds, TWinControl* parent = nullptr) {
        auto* control = new C(this);
        control->SetName(name);
        control->SetParent(parent ? parent : this);
        control->SetBoundsRect(bounds);
        return control;
    }
    // A label showing "User" label `labelId` of the language.
    TQzLabel* AddUserLabel(const String& name, Integer labelId, TRect bounds, TWinControl* parent = nullptr);
    // A check box captioned `caption`, or by "User" label `labelId` when that is >= 0.
    TQzCheckBox* AddCheck(const String& name, const String& caption, Integer labelId, TRect bounds,
                          TWinControl* parent = nullptr);
    // A list of the value names of `propName` of `classType`, showing `current`.
    TQzComboBox* AddEnumChoice(const String& name, const String& caption, TClass classType, const String& propName,
                               Integer current, TRect bounds, TWinControl* parent = nullptr);
    // RGColor: whether a chosen colour or colour set goes to the sample's text (0) or its shadow (1).
    TQzRadioGroup* AddColorTarget(TRect bounds);
    // The button that opens the help window with a "FixImages" picture and a "User" text.
    TQzSpeedButton* AddHelpButton(Integer imageId, Integer textId, TRect bounds, TWinControl* parent = nullptr);

private:
    TQzCForm* FCForm;
};

// The integer an edit or choice list holds (a choice list: the ordinal); -1 while it holds none.
Integer EditInteger(const TQzCustomEdit& choice);
// `check` lays the list out in columns `width` wide while checked, in one column otherwise.
void WireAutoColumns(TQzCheckBox& check, TQzCustomListBox& list, Integer width);
// The caption of a check box's or radio button's attached label.
void SetCheckCaption(TQzCustomCheckBox& check, const String& caption);
// "User" label `labelId` as the caption of a check box's attached label.
void SetCheckCaptionId(TQzCustomCheckBox& check, Integer labelId);

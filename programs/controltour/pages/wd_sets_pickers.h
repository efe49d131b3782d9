/*
 * TCtSetsPickerPage holds what the pages share: the picker, its option checks and the wiring
 * between them. Three templates derived from it add a sample and decide in ApplySet which of its
 * references takes the chosen name. Constructors only create controls; DoCreate then copies the
 * picker's state to the checks, connects the handlers, fills the picker and selects its first set.
 * From there a validated choice runs from the picker's OnValidate to ApplySet. The classes at the
 * end bind these templates to concrete pickers.
 */
#pragma once
// The set picker pages: background, colour and font sets of the display
// package, each as a combo box and as a list box. The chosen set is named on
// the sample's set reference, so the sample redraws with it.
#include <type_traits>

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/list_box.h"
#include "lib/lists/sets_pickers.h"
#include "lib/panels/custom_panel.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/edit_page_kit.h"
#include "programs/controltour/pages/sample_labels.h"

template <class P>
class TCtSetsPickerPage : public TCtEditPage {
public:
    // Tells list pickers from combo pickers at compile time. A list gets the tall bounds, 30 to
    // 420, and the AutoColumns check; a combo box ends at 54.
    static constexpr bool IsList = std::is_base_of_v<TQzCustomListBox, P>;

    TCtSetsPickerPage(TComponent* owner, const String& caption, const String& pickerName)
        : TCtEditPage(owner, caption) {
        Picker = Add<P>(pickerName, {10, 30, 300, IsList ? 420 : 54});
        CBVisibleDescriptions = AddCheck("CBVisibleDescriptions", "VisibleDescriptions", -1, {320, 30, 340, 50});
        CBVisibleNames = AddCheck("CBVisibleNames", "VisibleNames", -1, {320, 60, 340, 80});
        // The check is created only for a picker class that has SetVisibleColors. DoCreate repeats
        // the same test, and the two must stay alike, since the pointer is null otherwise.
        if constexpr (requires(P & p) { p.SetVisibleColors(true); })
            CBVisibleColors = AddCheck("CBVisibleColors", "VisibleColors", -1, {320, 90, 340, 110});
        if constexpr (IsList) CBAutoColumns = AddCheck("CBAutoColumns", "AutoColumns", -1, {320, 400, 340, 420});
    }

    P* Picker;
    TQzCheckBox* CBVisibleDescriptions;
    TQzCheckBox* CBVisibleNames;
    TQzCheckBox* CBVisibleColors = nullptr;
    TQzCheckBox* CBAutoColumns = nullptr;

protected:
    // Names the chosen set on the sample.
    virtual void ApplySet(const String& name) = 0;
    // After the descriptions or the names were shown or hidden.
    virtual void ShownTextsChanged() {}

    // The wiring is here and not in the constructor, where ApplySet is still pure virtual and the
    // derived page's sample does not exist yet.
    void DoCreate() override {
        // The states are copied before the handlers are assigned, so this first copy is not
        // written back to the picker.
        CBVisibleDescriptions->SetChecked(Picker->VisibleDescriptions());
        CBVisibleNames->SetChecked(Picker->VisibleNames());
        CBVisibleDescriptions->OnValidate = [this](TObject*) {
            Picker->SetVisibleDescriptions(CBVisibleDescriptions->Checked());
            ShownTextsChanged();
        };
        CBVisibleNames->OnValidate = [this](TObject*) {
            Picker->SetVisibleNames(CBVisibleNames->Checked());
            ShownTextsChanged();
        };
        if constexpr (requires(P & p) { p.SetVisibleColors(true); }) {
            CBVisibleColors->SetChecked(Picker->VisibleColors());
            CBVisibleColors->OnValidate = [this](TObject*) { Picker->SetVisibleColors(CBVisibleColors->Checked()); };
        }
        if constexpr (IsList) WireAutoColumns(*CBAutoColumns, *Picker, 200);
        Picker->OnValidate = [this](TObject*) {
            // A null value names no set, so the sample keeps the one it has.
            if (!VarIsNull(Picker->Value())) ApplySet(Picker->Value().AsString());
        };
        Picker->FillItems();
        // Comes after the handler is connected and the items are filled; with no sets in the
        // package nothing is selected and Items(0) is not touched.
        if (Picker->Items()->Count() > 0) Picker->SetValue(Variant(Picker->Items()->Items(0)->Value()));
        TCtEditPage::DoCreate();
    }
};

template <class P>
class TCtBackGroundSetPage : public TCtSetsPickerPage<P> {
public:
    TCtBackGroundSetPage(TComponent* owner, const String& caption, const String& pickerName)
        : TCtSetsPickerPage<P>(owner, caption, pickerName) {
        // The base class depends on P, so its members need `this->`, and its member templates
        // `template` too.
        PanelSB = this->template Add<TQzPanel>("PanelSB", {320, 140, 630, 380});
    }

    TQzPanel* PanelSB;

protected:
    void ApplySet(const String& name) override { PanelSB->SetBackGround()->SetName(name); }
};

// The colour sets name the sample label's text colour (RGColor 0) or its shadow's (1).
template <class P>
class TCtColourSetPage : public TCtSetsPickerPage<P> {
public:
    TCtColourSetPage(TComponent* owner, const String& caption, const String& pickerName)
        : TCtSetsPickerPage<P>(owner, caption, pickerName) {
        QzLabel1 = this->template Add<TQzLabel>("QzLabel1", {320, 250, 630, 310});
        ValueByUserLabel(*QzLabel1, "Colour sample", ColourSampleLabel);
        QzLabel1->Text()->SetFontStyle(fos3D);
        QzLabel1->Text()->SetFont()->SetName("sf0006");
        RGColor = this->AddColorTarget({320, 140, 500, 220});
    }

    TQzLabel* QzLabel1;
    TQzRadioGroup* RGColor;

protected:
    // The target is read each time a set is applied, and only that reference changes. Choosing one
    // set with RGColor at 0 and another with it at 1 therefore leaves the label with both: the
    // first on its text, the second on its shadow.
    void ApplySet(const String& name) override {
        TQzLabelText& text = *QzLabel1->Text();
        (RGColor->Value().AsInteger() == 0 ? text.SetColText() : text.SetColShadow())->SetName(name);
    }
};

// P must offer FontStyleBox and FontSampleBox besides what the base page uses, as both are reached
// without a compile-time test.
template <class P>
class TCtFontSetPage : public TCtSetsPickerPage<P> {
public:
    TCtFontSetPage(TComponent* owner, const String& caption, const String& pickerName)
        : TCtSetsPickerPage<P>(owner, caption, pickerName) {
        QzLabel1 = this->template Add<TQzLabel>("QzLabel1", {320, 250, 630, 310});
        ValueByUserLabel(*QzLabel1, "Font sample", FontSampleLabel);
        CBFontStyleBox = this->AddCheck("CBFontStyleBox", "FontStyleBox Visible", -1, {320, 140, 340, 160});
        CBFontSampleBox = this->AddCheck("CBFontSampleBox", "FontSampleBox Visible", -1, {320, 170, 340, 190});
    }

    TQzLabel* QzLabel1;
    TQzCheckBox* CBFontStyleBox;
    TQzCheckBox* CBFontSampleBox;

protected:
    // Sets up the page's own two checks first, then lets the base page connect the picker and
    // select the first font set.
    void DoCreate() override {
        P& picker = *this->Picker;
        CBFontStyleBox->SetChecked(picker.FontStyleBox()->Visible());
        CBFontSampleBox->SetChecked(picker.FontSampleBox()->Visible());
        CBFontStyleBox->OnValidate = [this](TObject*) {
            this->Picker->FontStyleBox()->SetVisible(CBFontStyleBox->Checked());
        };
        CBFontSampleBox->OnValidate = [this](TObject*) {
            this->Picker->FontSampleBox()->SetVisible(CBFontSampleBox->Checked());
        };
        TCtSetsPickerPage<P>::DoCreate();
    }
    void ApplySet(const String& name) override { QzLabel1->Text()->SetFont()->SetName(name); }
};

using TCtCBBackGroundPage = TCtBackGroundSetPage<TQzCBSetsBackGround>;
using TCtLBBackGroundPage = TCtBackGroundSetPage<TQzLBSetsBackGround>;
using TCtCBColourSetPage = TCtColourSetPage<TQzCBSetsColor>;
using TCtLBColourSetPage = TCtColourSetPage<TQzLBSetsColor>;
using TCtCBFontSetPage = TCtFontSetPage<TQzCBSetsFont>;
using TCtLBFontSetPage = TCtFontSetPage<TQzLBSetsFont>;

class TFrCBSetsBackGround1 : public TCtCBBackGroundPage {
    QZ_OBJECT(TFrCBSetsBackGround1, TCtCBBackGroundPage)
public:
    // The first string is the page's caption, the second the component name its picker gets.
    explicit TFrCBSetsBackGround1(TComponent* owner)
        : TCtCBBackGroundPage(owner, "TQzCBSetsBackGround", "CBSetsBackGround") {}
};

class TFrLBSetsBackGround1 : public TCtLBBackGroundPage {
    QZ_OBJECT(TFrLBSetsBackGround1, TCtLBBackGroundPage)
public:
    explicit TFrLBSetsBackGround1(TComponent* owner)
        : TCtLBBackGroundPage(owner, "TQzLBSetsBackGround", "LBSetsBackGround") {}
};

class TFrCBSetsColor1 : public TCtCBColourSetPage {
    QZ_OBJECT(TFrCBSetsColor1, TCtCBColourSetPage)
public:
    explicit TFrCBSetsColor1(TComponent* owner) : TCtCBColourSetPage(owner, "TQzCBSetsColor", "CBSetsColor") {}
};

class TFrLBSetsColor1 : public TCtLBColourSetPage {
    QZ_OBJECT(TFrLBSetsColor1, TCtLBColourSetPage)
public:
    explicit TFrLBSetsColor1(TComponent* owner) : TCtLBColourSetPage(owner, "TQzLBSetsColor", "LBSetsColor") {}
};

// The style box narrows while both descriptions and names share the row.
class TFrCBSetsFont1 : public TCtCBFontSetPage {
    QZ_OBJECT(TFrCBSetsFont1, TCtCBFontSetPage)
public:
    explicit TFrCBSetsFont1(TComponent* owner) : TCtCBFontSetPage(owner, "TQzCBSetsFont", "CBSetsFont") {}

protected:
    // Called from the handlers of the two checks and not while DoCreate copies their first states,
    // so the style box keeps its own width until one of them is validated.
    void ShownTextsChanged() override;
};

// Keeps the empty ShownTextsChanged, so these checks leave the list's style box width alone.
class TFrLBSetsFont1 : public TCtLBFontSetPage {
    QZ_OBJECT(TFrLBSetsFont1, TCtLBFontSetPage)
public:
    explicit TFrLBSetsFont1(TComponent* owner) : TCtLBFontSetPage(owner, "TQzLBSetsFont", "LBSetsFont") {}
};

#pragma once
// The named colour pages, combo box and list box alike: the chosen colour
// goes into the colour set the sample label draws its text or its shadow
// with, so every control of the program that uses the same set changes too.
#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/colour_pickers.h"
#include "programs/controltour/pages/sample_picker_page.h"

// The set the label draws its text (which 0) or its shadow (else) with,
// given the colour the identifier names.
void ApplyPickedColour(TQzLabel& label, Integer which, const Variant& colourIdent);
// The item whose colour the set of `reference` holds, -1 for none; the first
// item while no set answers, as there is then nothing shared to keep.
Integer ItemOfSetColour(const TQzStateItems& items, TQzSetColor& reference);
// Descriptions as the colour identifiers, on the drop-down list and the combo box.
void ShowColourIdents(TQzCBColors& picker, bool shown);
void ShowColourIdents(TQzLBColors& picker, bool shown);

template <class P>
class TCtColourPickerPage : public TCtSamplePickerPage<P> {
public:
    using TCtSamplePickerPage<P>::Picker;
    using TCtSamplePickerPage<P>::QzLabel1;

    TCtColourPickerPage(TComponent* owner, const String& caption, const String& pickerName, TRect pickerBounds)
        : TCtSamplePickerPage<P>(owner, caption, pickerName, pickerBounds, "Colour sample", ColourSampleLabel,
                                 {320, 240, 630, 300}) {
        QzLabel1->Text()->SetColText()->SetName("sc0102");
        QzLabel1->Text()->SetColShadow()->SetName("sc0103");
        CBVisibleColors = this->AddCheck("CBVisibleColors", "VisibleColors", -1, {320, 30, 340, 50});
        CBVisibleNames = this->AddCheck("CBVisibleNames", "VisibleNames", -1, {320, 60, 340, 80});
        CBVCLDescriptions = this->AddCheck("CBVCLDescriptions", "VCL Descriptions", -1, {320, 90, 340, 110});
        RGColor = this->AddColorTarget({320, 140, 500, 220});
    }

    TQzCheckBox* CBVisibleColors;
    TQzCheckBox* CBVisibleNames;
    TQzCheckBox* CBVCLDescriptions;
    TQzRadioGroup* RGColor;

protected:
    void DoCreate() override {
        CBVisibleColors->SetChecked(Picker->VisibleColors());
        CBVisibleNames->SetChecked(Picker->VisibleNames());
        CBVCLDescriptions->SetChecked(Picker->ShowValues());
        CBVisibleColors->OnValidate = [this](TObject*) { Picker->SetVisibleColors(CBVisibleColors->Checked()); };
        CBVisibleNames->OnValidate = [this](TObject*) { Picker->SetVisibleNames(CBVisibleNames->Checked()); };
        CBVCLDescriptions->OnValidate = [this](TObject*) { ShowColourIdents(*Picker, CBVCLDescriptions->Checked()); };
        TCtSamplePickerPage<P>::DoCreate();
    }
    void FillPicker() override { Picker->FillItems(); }
    // The colour sets belong to the whole program: the page opens on the
    // colour the text set holds, so that opening it changes no colour.
    Integer OpeningItem() override { return ItemOfSetColour(*Picker->Items(), *QzLabel1->Text()->SetColText()); }
    void ApplyPicked(const Variant& value) override {
        ApplyPickedColour(*QzLabel1, RGColor->Value().AsInteger(), value);
    }
};

using TCtColourComboPage = TCtColourPickerPage<TQzCBColors>;
using TCtColourListPage = TCtColourPickerPage<TQzLBColors>;

class TFrCBColors1 : public TCtColourComboPage {
    QZ_OBJECT(TFrCBColors1, TCtColourComboPage)
public:
    explicit TFrCBColors1(TComponent* owner);
};

class TFrLBColors1 : public TCtColourListPage {
    QZ_OBJECT(TFrLBColors1, TCtColourListPage)
public:
    explicit TFrLBColors1(TComponent* owner);

    TQzCheckBox* CBAutoColumns;

protected:
    void DoCreate() override;
};

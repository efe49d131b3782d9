/*
 * Provides one page template for both kinds of font picker, with a check box and a radio group
 * that drive the picker's own settings. The constructor builds the controls, and DoCreate later
 * copies the picker's state into them and connects them. FillPicker and ApplyPicked are the steps
 * in which the page fills its list and passes a chosen name to the sample label.
 */
#pragma once
// The font picker pages, combo box and list box alike: the chosen font's
// name goes into the font set the sample label draws with, so every control
// of the program that uses the same set changes with it.
#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/font_lists.h"
#include "programs/controltour/pages/sample_picker_page.h"

// Gives the font of the label's font set the picker's font name.
void ApplyPickedFont(TQzLabel& label, const Variant& fontName);

// P is the picker control and must offer Fill, DrawFonts, Device and their setters.
template <class P>
class TCtFontPickerPage : public TCtSamplePickerPage<P> {
public:
    using TCtSamplePickerPage<P>::Picker;
    using TCtSamplePickerPage<P>::QzLabel1;

    // The picker's name decides its height: the list box reaches down to 380, while any other name
    // gets a single row ending at 54.
    TCtFontPickerPage(TComponent* owner, const String& caption, const String& pickerName, const String& fontSet)
        : TCtSamplePickerPage<P>(owner, caption, pickerName, {10, 30, 300, pickerName == "QzFontListBox1" ? 380 : 54},
                                 "AaBbCc 123", -1, {320, 120, 630, 200}) {
        QzLabel1->Text()->SetFont()->SetName(fontSet);
        CBDrawFonts = this->AddCheck("CBDrawFonts", "DrawFonts", -1, {320, 30, 340, 50});
        RGDevice = this->template Add<TQzRadioGroup>("RGDevice", {450, 20, 630, 100});
        RGDevice->Title()->SetCaption("Device");
        for (const char* device : {"fcdPrinter", "fcdScreen"}) {
            TQzRadioGroupItem* item = RGDevice->Items()->Add();
            // Count already includes the new item, so the values are 0 for fcdPrinter and 1 for
            // fcdScreen. DoCreate relies on this order in both directions.
            item->SetValueAsInteger(RGDevice->Items()->Count() - 1);
            item->SetDescription(device);
        }
    }

    TQzCheckBox* CBDrawFonts;
    TQzRadioGroup* RGDevice;

protected:
    // The controls take the picker's current state before their handlers are attached, so this
    // first setting is not sent back to the picker.
    void DoCreate() override {
        CBDrawFonts->SetChecked(Picker->DrawFonts());
        RGDevice->SetValue(Variant(Integer(Picker->Device() == fcdPrinter ? 0 : 1)));
        CBDrawFonts->OnValidate = [this](TObject*) { Picker->SetDrawFonts(CBDrawFonts->Checked()); };
        RGDevice->OnValidate = [this](TObject*) {
            Picker->SetDevice(RGDevice->Value().AsInteger() == 0 ? fcdPrinter : fcdScreen);
        };
        TCtSamplePickerPage<P>::DoCreate();
    }
    void FillPicker() override { Picker->Fill(); }
    void ApplyPicked(const Variant& value) override { ApplyPickedFont(*QzLabel1, value); }
};

using TCtFontComboPage = TCtFontPickerPage<TQzFontComboBox>;
using TCtFontListPage = TCtFontPickerPage<TQzFontListBox>;

class TFrFontComboBox1 : public TCtFontComboPage {
    QZ_OBJECT(TFrFontComboBox1, TCtFontComboPage)
public:
    explicit TFrFontComboBox1(TComponent* owner);
};

class TFrFontListBox1 : public TCtFontListPage {
    QZ_OBJECT(TFrFontListBox1, TCtFontListPage)
public:
    explicit TFrFontListBox1(TComponent* owner);
};

#pragma once
// TCtSamplePickerPage: a picker page whose sample label shows what is picked.
// Each pick goes to the label through ApplyPicked; the page opens with the
// picker filled and its opening item (the first, unless the kind of picker
// says otherwise) picked, so the sample shows it at once.
#include "lib/controls/label.h"
#include "lib/foundation/references/collections_state_items.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/edit_page_kit.h"
#include "programs/controltour/pages/sample_labels.h"

template <class P>
class TCtSamplePickerPage : public TCtEditPage {
public:
    TCtSamplePickerPage(TComponent* owner, const String& caption, const String& pickerName, TRect pickerBounds,
                        const String& sampleText, Integer sampleLabel, TRect sampleBounds)
        : TCtEditPage(owner, caption) {
        Picker = Add<P>(pickerName, pickerBounds);
        QzLabel1 = Add<TQzLabel>("QzLabel1", sampleBounds);
        ValueByUserLabel(*QzLabel1, sampleText, sampleLabel);
    }

    P* Picker;
    TQzLabel* QzLabel1;

protected:
    // Fills the picker's items, as each kind of picker does.
    virtual void FillPicker() = 0;
    virtual void ApplyPicked(const Variant& value) = 0;
    // The item picked at opening, -1 for none.
    virtual Integer OpeningItem() { return Picker->Items()->Count() > 0 ? 0 : -1; }

    void DoCreate() override {
        Picker->OnValidate = [this](TObject*) { ApplyPicked(Picker->Value()); };
        FillPicker();
        const Integer opening = OpeningItem();
        if (opening >= 0) Picker->SetValue(Variant(Picker->Items()->Items(opening)->Value()));
        TCtEditPage::DoCreate();
    }
};

/*
 * Common base for the program's own windows: the constructor sets up the companion, NewCtLabel
 * builds labels that can follow the language, and AfterConstruction hands the finished form to
 * HideNameCaptions. Escape closes only those forms that call CloseOnEscape.
 */
#include "programs/controltour/forms/ct_form.h"

#include "lib/controls/label.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/rtl/keys.h"
#include "programs/controltour/pages/name_captions.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/pages/cont_page.h"

QZ_DEFINE_CLASS_EX(TCtForm, nullptr, nullptr)

TCtForm::TCtForm(TComponent* owner) : TForm(owner), CForm(new TQzCForm(this)) {
    CForm->SetName("CForm");
    CForm->SetPkgVars("User");
    CForm->SetFormDestroy(true);
    // The form gets keys before its focused control does, which the Escape handler relies on.
    SetKeyPreview(true);
}

TQzLabel* TCtForm::NewCtLabel(TWinControl* parent, const String& name, const String& text, Integer labelId,
                              TRect bounds) {
    auto* label = new TQzLabel(this);
    label->SetName(name);
    label->SetParent(parent);
    label->SetBoundsRect(bounds);
    label->SetValue(Variant(text));
    // Without the packages the English text stays showing.
    if (labelId < 0 && !text.empty()) {
        labelId = UserLabelOfEnglish(text);
        // A label number whose caption is empty would blank the label, so it is dropped and the
        // value set from the text stays.
        if (labelId >= 0 && UserLabel(labelId)->GetCaption().empty()) labelId = -1;
    }
    if (labelId >= 0) label->ValueId()->SetLabel("User", labelId);
    return label;
}

void TCtForm::CloseOnEscape() {
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_ESCAPE) CForm->CloseForm(mrOk);
    };
}

void TCtForm::AfterConstruction() {
    TForm::AfterConstruction();
    HideNameCaptions(*this);
}

#include "programs/controltour/pages/english_labels.h"

#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/control_text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/group_box.h"
#include "lib/foundation/packages/text_references.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/common/language_follower.h"

namespace {

// The caption reference `id` takes `text`'s label, unless it has one already.
void LabelText(TQzMemoryLabel* id, const String& text) {
    if (!id || id->Id() >= 0) return;
    const Integer label = UserLabelOfEnglish(text);
    // Without the packages (or the label) the English text stays showing.
    if (label >= 0 && !UserLabel(label)->GetCaption().empty()) id->SetLabel("User", label);
}

void LabelTexts(TComponent& page, TComponent& owner) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        // The captions of check boxes and combo boxes are written again by
        // their page at each change of language.
        if (auto* label = dynamic_cast<TQzBasicLabel*>(component)) {
            if (!label->IsCaptionLabel() || (!dynamic_cast<TQzCustomCheckBox*>(label->Owner()) &&
                                             !dynamic_cast<TQzCustomComboBox*>(label->Owner())))
                LabelText(label->ValueId(), label->GetCaptionText());
        } else if (auto* item = dynamic_cast<TQzMenuItem*>(component)) LabelText(item->CaptionId(), item->Caption());
        else if (auto* speed = dynamic_cast<TQzCustomSpeedButton*>(component))
            LabelText(speed->CaptionId(), speed->Caption());
        else if (auto* bit = dynamic_cast<TQzCustomBitBtn*>(component)) LabelText(bit->CaptionId(), bit->Caption());
        else if (auto* box = dynamic_cast<TQzCustomGroupBox*>(component);
                 box && UserLabelOfEnglish(box->Title()->Caption()) >= 0)
            // A box's title keeps no reference: it is written again at each change of language.
            FollowLanguage(
                page, [box, english = box->Title()->Caption()] { box->Title()->SetCaption(UserCaption(-1, english)); });
        LabelTexts(page, *component);
    }
}

}  // namespace

void LabelEnglishTexts(TComponent& owner) { LabelTexts(owner, owner); }

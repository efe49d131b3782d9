/*
 * Finds the caption or title that belongs to a control and removes it where it merely repeats the
 * control's name. The two finders answer null for components they do not know, so HideNameCaptions
 * can pass them every component in turn.
 */
#include "programs/controltour/pages/name_captions.h"

#include "lib/controls/image.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/group_box.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"

TQzCustomILabel* AttachedCaptionOf(TComponent* component) {
    if (auto* label = dynamic_cast<TQzCustomLabel*>(component)) return label->ILabel();
    if (auto* edit = dynamic_cast<TQzCustomEdit*>(component)) return edit->ILabel();
    if (auto* memo = dynamic_cast<TQzCustomMemo*>(component)) return memo->ILabel();
    if (auto* rich = dynamic_cast<TQzCustomRichEdit*>(component)) return rich->ILabel();
    if (auto* image = dynamic_cast<TQzImage*>(component)) return image->ILabel();
    // A panel's ILabel() needs a cast to the type returned here, and a label of another kind
    // counts as no caption.
    if (auto* panel = dynamic_cast<TQzCustomPanel*>(component)) return dynamic_cast<TQzCustomILabel*>(panel->ILabel());
    return nullptr;
}

TQzBoxText* GroupTitleOf(TComponent* component) {
    auto* group = dynamic_cast<TQzCustomGroupBox*>(component);
    // An unnamed group gives null; otherwise its empty name would match an empty title.
    return group && !component->Name().empty() ? group->Title() : nullptr;
}

void HideNameCaptions(TComponent& owner) {
    // Only directly owned components are visited. Controls nested in a panel are still reached
    // when the page owns them, since ownership does not follow the parent.
    for (int index = 0; index < owner.ComponentCount(); ++index) {
        TComponent* component = owner.Components(index);
        TQzCustomILabel* caption = AttachedCaptionOf(component);
        if (caption && caption->Visible() && !component->Name().empty() && caption->Caption() == component->Name())
            caption->SetVisible(false);
        // A group's title, on its frame, is left empty instead.
        if (TQzBoxText* title = GroupTitleOf(component); title && title->Caption() == component->Name())
            title->SetCaption(String());
    }
}

#include "programs/controltour/pages/name_captions.h"

#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/panels/custom_panel.h"

TQzCustomILabel* AttachedCaptionOf(TComponent* component) {
    if (auto* label = dynamic_cast<TQzCustomLabel*>(component)) return label->ILabel();
    if (auto* edit = dynamic_cast<TQzCustomEdit*>(component)) return edit->ILabel();
    if (auto* panel = dynamic_cast<TQzCustomPanel*>(component)) return dynamic_cast<TQzCustomILabel*>(panel->ILabel());
    return nullptr;
}

void HideNameCaptions(TComponent& owner) {
    for (int index = 0; index < owner.ComponentCount(); ++index) {
        TComponent* component = owner.Components(index);
        TQzCustomILabel* caption = AttachedCaptionOf(component);
        if (caption && caption->Visible() && !component->Name().empty() && caption->Caption() == component->Name())
            caption->SetVisible(false);
    }
}

/*
 * Holds the settings of an edit's drop button and reports each real change through one event. The
 * plain setters and the two owned groups all end in Changed, which calls OnChange if one is set.
 * Background and image are copied into the owned groups, so the caller keeps what it passes in.
 * Assign gathers the changes of four setters into a single notice.
 */
#include "lib/entry/edit_button_down.h"

#include "lib/foundation/references/set_references.h"
#include "lib/groups/group_support.h"
#include "lib/groups/image_groups.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzEditButtonDown, TPersistent) {
    prop("Visible", &T::Visible, &T::SetVisible).stored(&T::VisibleStored);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Image", &T::Image, &T::SetImage);
    prop("Focused", &T::Focused, &T::SetFocused).def(false);
}

TQzEditButtonDown::TQzEditButtonDown(TObject* owner, bool defaultVisible)
    : FDefaultVisible(defaultVisible),
      FVisible(defaultVisible),
      FSetBackGround(NewGroupSetBackGround("Dft_BackGround", true, [this](TObject*) { Changed(); })),
      FImage(std::make_unique<TQzDownImage>(owner)) {
    FImage->OnChange = [this](TObject*) { Changed(); };
}

TQzEditButtonDown::~TQzEditButtonDown() = default;

void TQzEditButtonDown::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

// The default moves first, so a listener called from SetVisible already finds VisibleStored false.
void TQzEditButtonDown::DeclareVisibleByDefault() {
    FDefaultVisible = true;
    SetVisible(true);
}

void TQzEditButtonDown::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzEditButtonDown::SetImage(TQzDownImage* value) { FImage->Assign(value); }

void TQzEditButtonDown::SetFocused(bool value) {
    if (StoreChanged(FFocused, value)) Changed();
}

void TQzEditButtonDown::Assign(const TPersistent* source) {
    const auto* other = As<TQzEditButtonDown>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Read inside the block, while the hold still exists, and used after the block, when the hold
    // is gone.
    bool changed = false;
    {
        const TQzChangeHold hold(OnChange);
        SetVisible(other->Visible());
        SetSetBackGround(other->SetBackGround());
        SetImage(other->Image());
        SetFocused(other->Focused());
        changed = hold.Changed();
    }
    if (changed) Changed();
}

void TQzEditButtonDown::Changed() {
    if (OnChange) OnChange(this);
}

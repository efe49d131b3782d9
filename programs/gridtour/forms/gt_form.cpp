#include "programs/gridtour/forms/gt_form.h"

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/references/text_references.h"

QZ_DEFINE_CLASS(TGtForm)

TGtForm::TGtForm(TComponent* owner) : TForm(owner), FCForm(new TQzCForm(this)) {
    FCForm->SetName("CForm");
    FCForm->SetPkgVars("User");
    FCForm->SetFormDestroy(true);
}

TGtForm* GtFormOf(const TQzCForm* companion) { return companion ? As<TGtForm>(companion->Form()) : nullptr; }

Variant OfferedElement(const Variant& offered, Integer index) {
    if (!VarIsArray(offered) || index > VarArrayHighBound(offered, 1)) return Null();
    return VarArrayGet(offered, index);
}

TQzLabel* NewGtLabel(TCustomForm* parent, const String& name, const String& caption, TRect bounds) {
    auto* label = new TQzLabel(parent);
    label->SetName(name);
    label->SetParent(parent);
    label->SetBoundsRect(bounds);
    label->SetValue(Variant(caption));
    return label;
}

TQzSpeedButton* NewGtButton(TCustomForm* parent, const String& name, const String& caption, Integer labelId,
                            TRect bounds) {
    auto* button = new TQzSpeedButton(parent);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    if (labelId >= 0) {
        TQzMemoryLabel text(String(), false, -1);
        text.SetLabel("User", labelId);
        button->SetCaptionId(&text);
    }
    return button;
}

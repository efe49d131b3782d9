/*
 * Keeps the two images, the region flag and the shadow values of a skin in one base class, from
 * which four descendants publish different parts. Setters call Changed only when the stored value
 * differs, and the images report their own edits through the same method, which passes them on to
 * OnChange. Assign copies between skins of any of these classes.
 */
#include "lib/groups/panel_skins.h"

#include <algorithm>

#include "lib/groups/group_support.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzCustomPanelSkin, TPersistent) {}

// The defaults repeat the initial values of the fields in the header (true, false, 70 and 5), so
// the two places have to change together.
QZ_PUBLISHED(TQzPanelSkin, TQzCustomPanelSkin) {
    prop("Image", &T::Image, &T::SetImage);
    prop("WinRgn", &T::WinRgn, &T::SetWinRgn).def(true);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SmoothSh", &T::SmoothSh, &T::SetSmoothSh).def(70);
    prop("MarginSh", &T::MarginSh, &T::SetMarginSh).def(5);
}

QZ_PUBLISHED(TQzImageFormSkin, TQzCustomPanelSkin) {
    prop("ImageActivate", &T::ImageActivate, &T::SetImageActivate);
    prop("ImageDeactivate", &T::ImageDeactivate, &T::SetImageDeactivate);
    prop("WinRgn", &T::WinRgn, &T::SetWinRgn).def(true);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SmoothSh", &T::SmoothSh, &T::SetSmoothSh).def(70);
    prop("MarginSh", &T::MarginSh, &T::SetMarginSh).def(5);
}

// WinRgn is not published here, but the field remains and Assign still copies it from the source
// skin.
QZ_PUBLISHED(TQzImageFormCommonSkin, TQzCustomPanelSkin) {
    prop("ImageActivate", &T::ImageActivate, &T::SetImageActivate);
    prop("ImageDeactivate", &T::ImageDeactivate, &T::SetImageDeactivate);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SmoothSh", &T::SmoothSh, &T::SetSmoothSh).def(70);
    prop("MarginSh", &T::MarginSh, &T::SetMarginSh).def(5);
}

QZ_PUBLISHED(TQzCfgHintsSkin, TQzCustomPanelSkin) {
    prop("Image", &T::Image, &T::SetImage);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SmoothSh", &T::SmoothSh, &T::SetSmoothSh).def(70);
    prop("MarginSh", &T::MarginSh, &T::SetMarginSh).def(5);
}

TQzCustomPanelSkin::TQzCustomPanelSkin()
    : FImage(NewGroupImage(-1, [this](TObject*) { Changed(); })),
      FImageDeactivate(NewGroupImage(-1, [this](TObject*) { Changed(); })) {}

TQzCustomPanelSkin::~TQzCustomPanelSkin() = default;

void TQzCustomPanelSkin::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

void TQzCustomPanelSkin::SetImageDeactivate(TQzMemoryImage* value) { FImageDeactivate->Assign(value); }

void TQzCustomPanelSkin::SetWinRgn(bool value) {
    if (StoreChanged(FWinRgn, value)) Changed();
}

void TQzCustomPanelSkin::SetShadow(bool value) {
    if (StoreChanged(FShadow, value)) Changed();
}

void TQzCustomPanelSkin::SetSmoothSh(Integer value) {
    // Clamping comes before the comparison: with 70 stored, 150 is kept as 100 and reported, and a
    // second 150 clamps to 100 again and reports nothing.
    if (StoreChanged(FSmoothSh, std::clamp(value, 0, 100))) Changed();
}

void TQzCustomPanelSkin::SetMarginSh(Integer value) {
    if (StoreChanged(FMarginSh, std::max(value, 0))) Changed();
}

void TQzCustomPanelSkin::Assign(const TPersistent* source) {
    const auto* skin = As<TQzCustomPanelSkin>(source);
    if (!skin) {
        TPersistent::Assign(source);
        return;
    }
    TQzChangeHold hold(OnChange);
    FImage->Assign(skin->FImage.get());
    FImageDeactivate->Assign(skin->FImageDeactivate.get());
    // These go straight to the fields, past the setters, so no Changed call follows; the ranges
    // still hold because the source's setters clamped its values.
    FWinRgn = skin->FWinRgn;
    FShadow = skin->FShadow;
    FSmoothSh = skin->FSmoothSh;
    FMarginSh = skin->FMarginSh;
}

void TQzCustomPanelSkin::Changed() {
    if (OnChange) OnChange(this);
}

/*
 * Keeps the skinned hint setting and the hint skin in step with the stored number.
 * ApplyStoredHintStyle sets the picture first and then lets SetSkinnedHints switch the setting,
 * which does nothing when the value is unchanged.
 */
#include "programs/controltour/forms/hint_style.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/panel_skins.h"
#include "platform/controls/core/application.h"
#include "programs/controltour/builder/package_names.h"

// The library's display package asks for its skinned hint window through
// its hint region setting.
bool SkinnedHints(const TQzCApplication& application) { return application.PkgDisplay()->HintWinRgn(); }

void SetSkinnedHints(TQzCApplication& application, bool value) {
    TQzPkgDisplay& display = *application.PkgDisplay();
    if (display.HintWinRgn() == value) return;
    display.SetHintWinRgn(value);
    // Turning hints off and on again renews the window; hints that are already off must stay off,
    // so they are left alone.
    if (!Application || !Application->ShowHint()) return;
    Application->SetShowHint(false);
    Application->SetShowHint(true);
}

void ApplyStoredHintStyle(TQzCApplication& application) {
    const Integer hintId = application.PkgVars()->ReadInteger(HintIdPath, DefaultHintId);
    application.CfgHints()->Skin()->Image()->SetImage("FixImages", hintId);
    SetSkinnedHints(application, hintId != 0);
}

/*
 * Lists class names as labels on a panel and offers a button that runs an opener registered from
 * outside.
 */
#include "programs/controltour/pages/wd_compo_db1.h"

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/panels/custom_panel.h"

QZ_DEFINE_CLASS(TFrCompoDB1)

namespace {

constexpr const char* DataControlClasses[] = {
    "TQzDbLabel",       "TQzDbEdit",      "TQzDbComboBox", "TQzDbListBox",    "TQzDbMemo",
    "TQzDbRichEdit",    "TQzDbImage",     "TQzDbCheckBox", "TQzDbFocusImage", "TQzDbRadioGroup",
    "TQzDbPageControl", "TQzDbNavigator", "TQzDbPkgImage", "TQzDbBitBtn",     "TQzDbSpeedButton",
};

// Being local to the function, the opener is constructed on first use, so it can be set even
// during static initialisation.
TCtBiolifeFormOpener& BiolifeFormOpener() {
    static TCtBiolifeFormOpener opener;
    return opener;
}

}  // namespace

void SetBiolifeFormOpener(TCtBiolifeFormOpener opener) { BiolifeFormOpener() = std::move(opener); }

TFrCompoDB1::TFrCompoDB1(TComponent* owner) : TCtEditPage(owner, "Data Controls") {
    PanelClasses = Add<TQzPanel>("PanelClasses", {10, 10, 300, 430});
    Integer top = 10;
    for (const char* className : DataControlClasses) {
        // Skipping the first letter turns "TQzDbLabel" into the component name "LabQzDbLabel". The
        // last of the 15 labels ends at 10 + 14 * 27 + 22 = 410, inside the panel's height of 420.
        auto* label = Add<TQzLabel>(String("Lab") + (className + 1), {10, top, 280, top + 22}, PanelClasses);
        label->SetValue(Variant(String(className)));
        top += 27;
    }
    SBBiolife = Add<TQzSpeedButton>("SBBiolife", {330, 10, 450, 90});
    SBBiolife->SetCaption("Biolife");
    SBBiolife->Image()->Image()->SetImage("FixImages", 1);
    // The opener is fetched at the click, so one registered after the page was built still counts.
    SBBiolife->OnClick = [this](TObject*) {
        if (BiolifeFormOpener()) BiolifeFormOpener()(*this);
    };
}

/*
 * Stacks one row per property name, a 3D-styled label on the left and its explanation on the
 * right.
 */
#include "programs/controltour/pages/wd_c_form1.h"

#include "lib/controls/label.h"
#include "lib/panels/custom_panel.h"
#include "lib/groups/control_text_groups.h"

QZ_DEFINE_CLASS(TFrCForm1)

TFrCForm1::TFrCForm1(TComponent* owner) : TCtComponentPage(owner, "FrCForm1", "TQzCForm") {
    AddText("LabText26", 26, {20, 10, 600, 60});
    static const char* const Properties[] = {"Style", "RegisterOptions", "SetBackGround", "Constrains", "Mask"};
    int top = 70;
    // The explanations are numbered in the order of the array: "Style" takes 27 at top 70 and
    // "Mask" takes 31 at top 350. Reordering or inserting a name shifts the texts of the names
    // after it.
    Integer textId = 27;
    for (const char* property : Properties) {
        auto* name = new TQzLabel(this);
        name->SetName("LabProperty" + String(property));
        name->SetParent(Panel());
        name->SetAutoSize(false);
        name->SetBounds(20, top, 150, 24);
        name->SetValue(String(property));
        name->Text()->SetFontStyle(fos3D);
        AddText("LabText" + std::to_string(textId), textId, {180, top, 600, top + 64});
        top += 70;
        ++textId;
    }
}

/*
 * Builds a page with two blocks of text, a row of captioned labels between them and three buttons.
 * The constructor places everything and ties each button to its own method. Two of these open a
 * screenshot; the third hands over to a function that the shell supplies.
 */
#include "programs/controltour/pages/wd_pkg_strings1.h"

#include "lib/controls/label.h"
#include "lib/panels/custom_panel.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_text_groups.h"
#include "programs/controltour/pages/shell_calls.h"

QZ_DEFINE_CLASS(TFrPkgStrings1)

TFrPkgStrings1::TFrPkgStrings1(TComponent* owner) : TCtComponentPage(owner, "FrPkgStrings1", "TQzPkgStrings") {
    AddTexts({33, 34}, {20, 10, 600, 50});
    // Labels, helps, messages and texts: the kinds of entries a strings package holds.
    static constexpr Integer KindLabels[] = {234, 245, 271, 268};
    int left = 40;
    for (Integer kind : KindLabels) {
        auto* label = new TQzLabel(this);
        label->SetName("LabKind" + std::to_string(kind));
        label->SetParent(Panel());
        label->SetAutoSize(false);
        label->SetBounds(left, 110, 120, 28);
        label->Text()->SetFontStyle(fos3D);
        // The number in kind serves twice: it makes the component's name distinct, as in
        // LabKind234, and picks the "User" label that gives the text.
        label->ValueId()->SetLabel("User", kind);
        // The four labels start at 40, 180, 320 and 460, with 20 between them.
        left += 140;
    }
    AddTexts({38, 39, 40}, {20, 150, 600, 230});
    AddButton("SBScreenShot1", "ScreenShot", 366, {20, 400, 160, 428})->OnClick = [this](TObject* sender) {
        SBScreenShot1Click(sender);
    };
    AddButton("SBScreenShot2", "ScreenShot", 366, {180, 400, 320, 428})->OnClick = [this](TObject* sender) {
        SBScreenShot2Click(sender);
    };
    AddButton("SBLanguage", "Language", 493, {340, 400, 480, 428})->OnClick = [this](TObject* sender) {
        SBLanguageClick(sender);
    };
}

void TFrPkgStrings1::SBScreenShot1Click(TObject*) { ShowScreenshot({"PkgStrings", 5, 369}); }
void TFrPkgStrings1::SBScreenShot2Click(TObject*) { ShowScreenshot({"Translator", 13, 381}); }

void TFrPkgStrings1::SBLanguageClick(TObject*) {
    // The language picker is reached through the shell's table of calls; while ShowLanguage is
    // unset, the click does nothing.
    if (const auto& show = CtShellCalls().ShowLanguage) show(this);
}

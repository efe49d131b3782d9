/*
 * Sets up the file picker for themes: a list of three choices, a picture that previews the chosen
 * one, and the link to the display file name in the setup. The previews come from a picture
 * package that this form loads for itself. When the list validates a choice, its value selects the
 * preview picture. The two overrides at the end tell the base picker which setup entry to read and
 * write.
 */
#include "programs/controltour/forms/wd_sel_conf.h"

#include "lib/controls/label.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/lists/list_box.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "programs/controltour/builder/package_names.h"

QZ_DEFINE_CLASS(TFrSelConf)

TFrSelConf::TFrSelConf(TComponent* owner) : TCtFilePicker(owner) {
    SetName("FrSelConf");
    SetCaption("Themes selection");
    CForm->SetCaption(Caption());
    CForm->CaptionId()->SetLabel("User", 343);
    QzPkgImages1 = new TQzPkgImages(this);
    QzPkgImages1->SetName("QzPkgImages1");
    QzPkgImages1->SetPkgName("DisplayC");
    QzPkgImages1->SetDefaultExt("pim");
    QzPkgImages1->SetInitMode(rimFILE);
    // A previews file that cannot be read costs the previews, not the picker.
    try {
        // Name, extension and file mode are set before the file name, so the package is configured
        // by the time a file is given to it.
        QzPkgImages1->SetFileName(ThemePreviewsFile);
    } catch (const Exception&) {
        Application->HandleException(QzPkgImages1);
    }
    // Three of the four themes are offered.
    Build("LBThemes", {{345, 57}, {346, 57}, {347, 57}}, 0);
    LBThemes = List();
    LBThemes->OnValidate = [this](TObject* sender) { LBThemesValidate(sender); };
    LabTheme = NewCtLabel(LBThemes->Parent(), "LabTheme", "", -1, {170, 40, 290, 120});
    LabTheme->Image()->SetVisible(true);
    LabTheme->Image()->SetStretch(true);
    // The label is 290 - 170 = 120 wide and 120 - 40 = 80 high, and the stretched preview fills
    // exactly that. Change the bounds and these two sizes together.
    LabTheme->Image()->SetWidth(120);
    LabTheme->Image()->SetHeight(80);
}

void TFrSelConf::LBThemesValidate(TObject*) {
    // The list value doubles as the picture number in "DisplayC". With no value, the last preview
    // stays.
    if (!VarIsNull(LBThemes->Value())) LabTheme->Image()->Image()->SetImage("DisplayC", LBThemes->Value().AsInteger());
}

String TFrSelConf::StoredFileName(const TQzPkgSetup& setup) const { return setup.DisplayFileName(); }
void TFrSelConf::StoreFileName(TQzPkgSetup& setup, const String& fileName) const { setup.SetDisplayFileName(fileName); }

/*
 * Sets up the shared file picker with five languages and ties it to the language file name in the
 * setup, which the two overrides read and write.
 */
#include "programs/controltour/forms/wd_sel_lang.h"

#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "programs/controltour/builder/package_names.h"

QZ_DEFINE_CLASS(TFrSelLang)

TFrSelLang::TFrSelLang(TComponent* owner) : TCtFilePicker(owner) {
    SetName("FrSelLang");
    SetCaption("Language selection");
    CForm->SetCaption(Caption());
    CForm->CaptionId()->SetLabel("User", 338);
    Build("LBLang", {{351, 40}, {352, 41}, {353, 42}, {354, 43}, {355, 44}}, LanguageNamesStart);
    // Fetched after Build, once the picker has been given its entries.
    LBLang = List();
}

String TFrSelLang::StoredFileName(const TQzPkgSetup& setup) const { return setup.LanguageFileName(); }
void TFrSelLang::StoreFileName(TQzPkgSetup& setup, const String& fileName) const {
    setup.SetLanguageFileName(fileName);
}

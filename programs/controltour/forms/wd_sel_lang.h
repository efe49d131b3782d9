/*
 * Adapts the shared file picker to the setup's language file by overriding how its name is read
 * and written.
 */
#pragma once
// TFrSelLang: the language picker.
#include "programs/controltour/forms/file_picker.h"

class TFrSelLang : public TCtFilePicker {
    QZ_OBJECT(TFrSelLang, TCtFilePicker)
public:
    explicit TFrSelLang(TComponent* owner);

    TQzListBox* LBLang;

protected:
    String StoredFileName(const TQzPkgSetup& setup) const override;
    void StoreFileName(TQzPkgSetup& setup, const String& fileName) const override;
};

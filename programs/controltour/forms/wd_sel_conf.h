/*
 * Adapts the shared file picker to the setup's display file: two overrides read and write its
 * name, and a validate handler keeps the preview in step with the list.
 */
#pragma once
// TFrSelConf: the theme picker, with a preview of each theme.
#include "programs/controltour/forms/file_picker.h"

class TQzPkgImages;

class TFrSelConf : public TCtFilePicker {
    QZ_OBJECT(TFrSelConf, TCtFilePicker)
public:
    explicit TFrSelConf(TComponent* owner);

    TQzListBox* LBThemes;
    TQzLabel* LabTheme;
    TQzPkgImages* QzPkgImages1;

    void LBThemesValidate(TObject* sender);

protected:
    String StoredFileName(const TQzPkgSetup& setup) const override;
    void StoreFileName(TQzPkgSetup& setup, const String& fileName) const override;
};

#pragma once
// TFrPkgStrings1: the strings package and its kinds of entries, screenshots
// of its editor and of the translator, and the language picker.
#include "programs/controltour/pages/component_page.h"

class TFrPkgStrings1 : public TCtComponentPage {
    QZ_OBJECT(TFrPkgStrings1, TCtComponentPage)
public:
    explicit TFrPkgStrings1(TComponent* owner);

    void SBScreenShot1Click(TObject* sender);
    void SBScreenShot2Click(TObject* sender);
    void SBLanguageClick(TObject* sender);
};

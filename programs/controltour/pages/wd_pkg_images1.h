#pragma once
// TFrPkgImages1: the images package, the picture formats it holds and a
// screenshot of its editor.
#include "programs/controltour/pages/component_page.h"

class TFrPkgImages1 : public TCtComponentPage {
    QZ_OBJECT(TFrPkgImages1, TCtComponentPage)
public:
    explicit TFrPkgImages1(TComponent* owner);

    void SBScreenShotClick(TObject* sender);
};

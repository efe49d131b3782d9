#pragma once
// TFrPkgVars1: the variables package, where a program keeps its settings.
#include "programs/controltour/pages/component_page.h"

class TFrPkgVars1 : public TCtComponentPage {
    QZ_OBJECT(TFrPkgVars1, TCtComponentPage)
public:
    explicit TFrPkgVars1(TComponent* owner);
};

#pragma once
// TFrCForm1: the form companion's main properties, each with its explanation.
#include "programs/controltour/pages/component_page.h"

class TFrCForm1 : public TCtComponentPage {
    QZ_OBJECT(TFrCForm1, TCtComponentPage)
public:
    explicit TFrCForm1(TComponent* owner);
};

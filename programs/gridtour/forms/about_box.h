#pragma once
// TFrAbout1: the about box, in a windows list of its own. Escape closes it.
#include "programs/gridtour/forms/gt_form.h"

class TFrAbout1 : public TGtForm {
    QZ_OBJECT(TFrAbout1, TGtForm)
public:
    explicit TFrAbout1(TComponent* owner);
};

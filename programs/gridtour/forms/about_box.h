#pragma once
// TFrAbout1: the about box, in a windows list of its own. Its close button
// and Escape close it.
#include "programs/gridtour/forms/gt_form.h"

class TFrAbout1 : public TGtForm {
    QZ_OBJECT(TFrAbout1, TGtForm)
public:
    explicit TFrAbout1(TComponent* owner);

private:
    void CloseBox();
};

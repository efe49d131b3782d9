#pragma once
// TFrSplash: shown while GridTour loads its packages and opens its
// database. Enter ends the wait at once; closing it with Cancel ends the
// program.
#include "programs/gridtour/forms/gt_form.h"

class TFrSplash : public TGtForm {
    QZ_OBJECT(TFrSplash, TGtForm)
public:
    explicit TFrSplash(TComponent* owner);
};

#pragma once
// TFrAbout: the product, its version, and where to reach its makers; the
// web and mail labels open their addresses.
#include "programs/controltour/forms/ct_form.h"

class TQzLabel;

class TFrAbout : public TCtForm {
    QZ_OBJECT(TFrAbout, TCtForm)
public:
    explicit TFrAbout(TComponent* owner);

    TQzLabel* LabVersion;

protected:
    void DoCreate() override;
};

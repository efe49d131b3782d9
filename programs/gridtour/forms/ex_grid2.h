#pragma once
// TFrExGrid2: the customers in the in-memory grid, with their places, notes
// and pictures; the switches of the grid's look are kept between runs.
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/tool3.h"

class TFrExGridDM;
class TQzGrid;
class TQzSetsGroup;

class TFrExGrid2 : public TGtForm, public TGtRowColorHost {
    QZ_OBJECT(TFrExGrid2, TGtForm)
public:
    explicit TFrExGrid2(TComponent* owner);
    TQzGrid* Grid() const { return FGrid; }
    TQzCustomGrid* RowColorGrid() const override;

protected:
    void DoCreate() override;

private:
    TQzGrid* FGrid;
    TQzSetsGroup* FSetsGroup;
    TFrExGridDM* FModule = nullptr;
};

#pragma once
// TFrExGrid1: every invoice line in the in-memory grid, to group by any
// column with counts and amounts summed per group and in the footer; the
// switches of the grid's look are kept between runs.
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/tool3.h"

class TFrExGridDM;
class TQzComboBox;
class TQzGrid;

class TFrExGrid1 : public TGtForm, public TGtRowColorHost {
    QZ_OBJECT(TFrExGrid1, TGtForm)
public:
    explicit TFrExGrid1(TComponent* owner);
    TQzGrid* Grid() const { return FGrid; }
    TQzCustomGrid* RowColorGrid() const override;

protected:
    void DoCreate() override;

private:
    TQzGrid* FGrid;
    TQzComboBox* FCBPayments;
    TFrExGridDM* FModule = nullptr;
};

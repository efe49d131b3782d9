#pragma once
// TFrPayments1T: the payment types listed whole, each with its picture from
// the image package "ImPayments".
#include "lib/grid/grid_types.h"
#include "programs/gridtour/forms/table_form.h"

class TFrPayments1DM;

class TFrPayments1T : public TGtTableForm {
    QZ_OBJECT(TFrPayments1T, TGtTableForm)
public:
    explicit TFrPayments1T(TComponent* owner);
    TFrPayments1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;

protected:
    void MakeModule() override;

private:
    // The grid's OnDrawCell: the picture column draws the payment type's
    // image, any other column as the grid draws it.
    void DrawCell(TCanvas& canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state);

    TFrPayments1DM* FModule = nullptr;
};

#pragma once
// TFrExDbGrid5: the invoices, read-only, with rows selected by the mouse
// and keyboard, the whole selection inverted, cleared or made whole, and
// shown on its own in TFrExDbGrid51. It does not close while rows are
// selected.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrExDbGridDM;
class TGtDbGrid;
class TQzComboBox;
class TQzDbGridColumn;
class TQzGrid;
class TQzStatusBar;

class TFrExDbGrid5 : public TGtForm {
    QZ_OBJECT(TFrExDbGrid5, TGtForm)
public:
    explicit TFrExDbGrid5(TComponent* owner);
    TGtDbGrid* Grid() const { return FGrid; }
    TFrExDbGridDM* Module() const { return FModule; }

    // Every invoice's selection toggled; the current invoice stays.
    void InvertSelection();

protected:
    void DoCreate() override;

private:
    void OrderChanged(const TQzDbGridColumn* column);

    TDataSource* FSource;
    TGtDbGrid* FGrid;
    TQzComboBox* FCBPayments;
    TFrExDbGridDM* FModule = nullptr;
};

// The selection of example 5, copied into an in-memory grid.
class TFrExDbGrid51 : public TGtForm {
    QZ_OBJECT(TFrExDbGrid51, TGtForm)
public:
    explicit TFrExDbGrid51(TComponent* owner);
    TQzGrid* Grid() const { return FGrid; }

protected:
    void DoCreate() override;

private:
    TQzGrid* FGrid;
    TQzComboBox* FCBPayments;
    TQzStatusBar* FStatusBar;
};

#pragma once
// TFrExDbGrid6: the fishes of BIOLIFE.DB with their pictures and notes in
// the grid's cells; a row's button opens TFrExDbGrid61, the fish's record.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrCustomer1DM;
class TGtDbGrid;

class TFrExDbGrid6 : public TGtForm {
    QZ_OBJECT(TFrExDbGrid6, TGtForm)
public:
    explicit TFrExDbGrid6(TComponent* owner);
    TGtDbGrid* Grid() const { return FGrid; }
    TFrCustomer1DM* Module() const { return FModule; }
    // The record form of the current fish, shown over this one.
    void ShowRecord();

protected:
    void DoCreate() override;

private:
    TDataSource* FDSBiolife;
    TGtDbGrid* FGrid;
    TFrCustomer1DM* FModule = nullptr;
};

// One fish at a time, edited on the module of the example that opened it.
class TFrExDbGrid61 : public TGtForm {
    QZ_OBJECT(TFrExDbGrid61, TGtForm)
public:
    explicit TFrExDbGrid61(TComponent* owner);

protected:
    void DoCreate() override;

private:
    TDataSource* FDSBiolife;
};

#pragma once
// TFrExDbGrid1: the customers edited in a data-aware grid, states, cities
// and countries chosen in lookup combo boxes in place; the switches of the
// grid's look, its order and the current customer are kept between runs.
#include "lib/groups/control_groups.h"
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrCustomer1DM;
class TGtDbGrid;
class TQzDbGridColumn;
class TQzDbLookupComboBox;
class TTable;

class TFrExDbGrid1 : public TGtForm {
    QZ_OBJECT(TFrExDbGrid1, TGtForm)
public:
    explicit TFrExDbGrid1(TComponent* owner);
    TGtDbGrid* Grid() const { return FGrid; }
    TTable* Customers() const;
    // The order a title click gave: kept, and the table's index set to it.
    void OrderChanged(const TQzDbGridColumn* column);

protected:
    void DoCreate() override;

private:
    TQzDbLookupComboBox* NewInplaceLookup(const String& name, TDataSource* list);
    // A side button of the in-place lookup of `field`.
    void CodeButton(const String& field, TQzEditButton button);
    void RestoreOrder();

    TDataSource* FDSCustomers;
    TDataSource* FDSCities1;
    TDataSource* FDSCountries;
    TGtDbGrid* FGrid;
    TQzDbLookupComboBox* FLookupCBGrid1;
    TQzDbLookupComboBox* FLookupCBGrid2;
    TFrCustomer1DM* FModule = nullptr;
};

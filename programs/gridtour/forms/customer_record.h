#pragma once
// TFrCustomer1: the customers, one at a time: addresses, contact and notes
// on three pages beside the picture. City, state and country are codes with
// side buttons that open the cities' or countries' table or record form
// over this one. TFrCustomer2 chooses them in lookup combo boxes instead.
#include "lib/groups/control_groups.h"
#include "programs/gridtour/forms/record_form.h"

class TFrCustomer1DM;
class TQzPageControl;
class TQzTabSheet;

class TFrCustomer1 : public TGtRecordForm {
    QZ_OBJECT(TFrCustomer1, TGtRecordForm)
public:
    explicit TFrCustomer1(TComponent* owner);
    TFrCustomer1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;
    // A side button of the code edit of `field` ("City", "State" or "Country").
    void CodeButton(const String& field, TQzEditButton button);

protected:
    TFrCustomer1(TComponent* owner, const TGtModuleLook& look, bool lookups);
    void MakeModule() override;

private:
    void BuildAddressPage(TQzTabSheet* page, bool lookups);
    void BuildContactPage(TQzTabSheet* page);
    void BuildNotesPage(TQzTabSheet* page);

    TFrCustomer1DM* FModule = nullptr;
    TQzPageControl* FPageControl;
    TDataSource* FDSCities1;
    TDataSource* FDSCities2;
    TDataSource* FDSCountries;
};

class TFrCustomer2 : public TFrCustomer1 {
    QZ_OBJECT(TFrCustomer2, TFrCustomer1)
public:
    explicit TFrCustomer2(TComponent* owner);
};

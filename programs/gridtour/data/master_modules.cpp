/*
 * Describes customers, cities, countries, payments and products to the shared master rules. Each
 * constructor passes its table, the query for the highest code, the fields that follow a changed
 * code and the query that finds a referring row; the base class does the event handling. The
 * follow list and the delete query are independent: statistics rows follow a new code but do not
 * hold back a deletion. Only the customers' module adds tables and lookup fields of its own.
 */
#include "programs/gridtour/data/master_modules.h"

#include "platform/data/fields.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrCustomer1DM)
QZ_DEFINE_CLASS(TFrCities1DM)
QZ_DEFINE_CLASS(TFrCountries1DM)
QZ_DEFINE_CLASS(TFrPayments1DM)
QZ_DEFINE_CLASS(TFrProducts1DM)

namespace {

// A separate read-only cursor, so moving through it leaves the editable table's position alone.
// Rows come in the order of IdxName, so a table opened this way must have an index of that name.
TTable* MakeLookupCopy(TComponent* owner, const String& name, const String& tableName) {
    TTable* table = MakeGridTourTable(owner, name, tableName);
    table->SetReadOnly(true);
    table->SetIndexName("IdxName");
    return table;
}

}  // namespace

TFrCustomer1DM::TFrCustomer1DM(TComponent* owner)
    : TGtMasterModule(owner, {"TaCustomers",
                              "customers.DB",
                              "QuNextCustomer",
                              "Select Max(Code) from Customers.db",
                              {{"Invoicing.DB", "Customer"}, {"CustomersI.DB", "Code"}},
                              "QuInvoicing",
                              "Select Code from Invoicing.db where Customer = :CustomerCode"}),
      FTaCities1(MakeLookupCopy(this, "TaCities1", "Cities.DB")),
      FTaCities2(MakeLookupCopy(this, "TaCities2", "Cities.DB")),
      FTaCountries(MakeLookupCopy(this, "TaCountries", "Countries.db")),
      FTaBiolife(MakeGridTourTable(this, "TaBiolife", "BIOLIFE.DB")),
      FTaCustomers1(MakeLookupCopy(this, "TaCustomers1", "customers.DB")) {
    // The stored fields come first because City, State and Country are the keys the lookups below
    // read.
    AddStoredFields(TaCustomers(), this);
    // A customer with City 3 and State 8 shows the names of rows 3 and 8 of the same Cities table,
    // each found through its own copy.
    AddLookupField(this, TaCustomers(), "TaCityName", ftString, FTaCities1, "City", "Code", "Name");
    AddLookupField(this, TaCustomers(), "TaStateName", ftString, FTaCities2, "State", "Code", "Name");
    AddLookupField(this, TaCustomers(), "TaCountryName", ftString, FTaCountries, "Country", "Code", "Name");
}

// Runs after the base class has set Code, so only the customer's own defaults belong here.
void TFrCustomer1DM::InitNewRecord(TDataSet* dataSet) { dataSet->FieldByName("Active")->SetAsBoolean(true); }

// A city's code can stand in two fields of a customer, so changing 5 to 9 runs two updates, and a
// customer with 5 in both is corrected by both. Either field alone is enough to refuse the
// deletion.
TFrCities1DM::TFrCities1DM(TComponent* owner)
    : TGtMasterModule(owner, {"TaCities",
                              "Cities.DB",
                              "QuNextCity",
                              "Select Max(Code) from Cities.db",
                              {{"customers.DB", "City"}, {"customers.DB", "State"}},
                              "QuCustomers",
                              "Select Code from Customers.db where City = :CityCode or State = :CityCode"}) {}

TFrCountries1DM::TFrCountries1DM(TComponent* owner)
    : TGtMasterModule(owner, {"TaCountries",
                              "Countries.db",
                              "QuNextCountries",
                              "Select Max(Code) from Countries.db",
                              {{"customers.DB", "Country"}},
                              "QuCustomers",
                              "Select Code from Customers.db where Country = :CountryCode"}) {}

TFrPayments1DM::TFrPayments1DM(TComponent* owner)
    : TGtMasterModule(owner, {"TaPayments",
                              "Payments.DB",
                              "QuNextPayment",
                              "Select Max(Code) from Payments.db",
                              {{"Invoicing.DB", "Payment"}},
                              "QuInvoicing",
                              "Select Code from Invoicing.db where Payment = :PaymentCode"}) {}

// The delete query selects the line's Code, but its value is never read; only whether a row comes
// back matters.
TFrProducts1DM::TFrProducts1DM(TComponent* owner)
    : TGtMasterModule(owner, {"TaProducts",
                              "Products.db",
                              "QuNextProduct",
                              "Select Max(Code) from Products.db",
                              {{"InvoicingL.DB", "Product"}, {"ProductsI.DB", "Code"}},
                              "QuInvoicingL",
                              "Select Code from InvoicingL.db where Product = :ProductCode"}) {}

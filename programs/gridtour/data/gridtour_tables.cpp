/*
 * Holds the schema of GridTour's tables as functions that add fields and indexes, and a list that
 * pairs these functions with table names. CreateGridTourTables walks the list and creates the
 * tables, while DefineGridTourTable looks up a single name. AddStoredFields builds a module's
 * field objects through that lookup, so a change to a definer alters both the tables created from
 * then on and the fields the modules expect in tables that exist already.
 */
#include "programs/gridtour/data/gridtour_tables.h"

#include <functional>

#include "platform/data/field_defs.h"
#include "platform/data/engine_errors.h"
#include "platform/data/storage.h"
#include "platform/data/table.h"
#include "platform/rtl/text.h"
#include "programs/common/biolife_fields.h"

namespace {

using TTableDefiner = std::function<void(TFieldDefs& fields, TIndexDefs& indexes)>;

// The table object has no owner and serves just to carry the definition to CreateTable; it goes
// away on return.
void CreateOneGridTourTable(const String& databaseName, const String& tableName, const TTableDefiner& define) {
    TTable table(nullptr);
    table.SetDatabaseName(databaseName);
    table.SetTableName(tableName);
    define(table.FieldDefs(), table.IndexDefs());
    table.CreateTable();
}

// The orders every master table offers by code and by name.
void AddCodeNameIndexes(TIndexDefs& indexes) {
    indexes.Add("", "Code", {ixPrimary});
    indexes.Add("idxCodeDesc", "Code", {ixDescending});
    // The invoicing module orders several of its lookup tables by this index, so renaming it
    // affects code elsewhere.
    indexes.Add("idxName", "Name", {ixCaseInsensitive});
    indexes.Add("idxNameDesc", "Name", {ixCaseInsensitive, ixDescending});
}

void DefineCodeNameTable(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Code", ftInteger, 0, true);
    fields.Add("Name", ftString, 60);
    AddCodeNameIndexes(indexes);
}

void DefineCustomers(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Code", ftInteger, 0, true);
    fields.Add("Name", ftString, 60);
    fields.Add("Address", ftString, 60);
    // City and State both hold codes of the Cities table and Country one of Countries; the
    // invoicing module's lookups resolve them that way.
    fields.Add("City", ftInteger);
    fields.Add("State", ftInteger);
    fields.Add("Zip", ftString, 20);
    fields.Add("Country", ftInteger);
    fields.Add("Vat", ftString, 40);
    fields.Add("Phone", ftString, 60);
    fields.Add("Fax", ftString, 40);
    fields.Add("Mail", ftString, 60);
    fields.Add("Web", ftString, 60);
    fields.Add("Memo", ftMemo);
    fields.Add("Picture", ftBlob);
    fields.Add("Active", ftBoolean);
    AddCodeNameIndexes(indexes);
    for (const char* field : {"City", "State", "Country"}) {
        // City, for example, gets idxCity and idxCityDesc.
        indexes.Add(String("idx") + field, field, {});
        indexes.Add(String("idx") + field + "Desc", field, {ixDescending});
    }
}

void DefinePayments(TFieldDefs& fields, TIndexDefs& indexes) {
    DefineCodeNameTable(fields, indexes);
    // A number that selects an image, unlike the Picture of customers and products, which holds
    // the image data itself.
    fields.Add("Picture", ftInteger);
}

void DefineProducts(TFieldDefs& fields, TIndexDefs& indexes) {
    DefineCodeNameTable(fields, indexes);
    fields.Add("SellPrice", ftFloat);
    fields.Add("Discount", ftFloat);
    fields.Add("Picture", ftBlob);
}

void DefineInvoicing(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Code", ftInteger, 0, true);
    fields.Add("DateI", ftDate);
    fields.Add("Customer", ftInteger);
    fields.Add("Payment", ftInteger);
    // Tax is a percentage and TaxImport the amount it comes to: SubTotal 200, Tax 10 and Freight 5
    // give TaxImport 20 and Total 225.
    for (const char* amount : {"SubTotal", "Tax", "TaxImport", "Freight", "Total"}) fields.Add(amount, ftFloat);
    indexes.Add("", "Code", {ixPrimary});
    indexes.Add("idxCodeDesc", "Code", {ixDescending});
    indexes.Add("idxDateI", "DateI", {});
    indexes.Add("idxDateIDesc", "DateI", {ixDescending});
    indexes.Add("idxCustomer", "Customer", {});
    indexes.Add("idxCustomerDesc", "Customer", {ixDescending});
}

void DefineInvoicingLines(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Code", ftInteger, 0, true);
    fields.Add("Line", ftInteger, 0, true);
    // Repeats the invoice's date, so that lines can be filtered by year and booked in the product
    // statistics without reading their invoice.
    fields.Add("DateI", ftDate);
    fields.Add("Product", ftInteger);
    for (const char* amount : {"SellPrice", "Qty", "Discount", "ExtPrice"}) fields.Add(amount, ftFloat);
    // Starts with the invoice's Code, the field that links the lines to their invoice, and Line
    // tells the lines of one invoice apart.
    indexes.Add("", "Code;Line", {ixPrimary});
    indexes.Add("idxProduct", "Product", {});
}

void AddMonthFields(TFieldDefs& fields) {
    // The readers of the statistics build these names from the month number in the same way, so
    // the names have to stay plain numbers.
    for (int month = 1; month <= 12; ++month) fields.Add(std::to_string(month), ftFloat);
}

void DefineYearStatistics(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Year", ftSmallint, 0, true);
    AddMonthFields(fields);
    indexes.Add("", "Year", {ixPrimary});
}

void DefineKeyedYearStatistics(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Year", ftSmallint, 0, true);
    fields.Add("Code", ftInteger, 0, true);
    AddMonthFields(fields);
    // Year leads the key, so the first and last records in key order hold the earliest and latest
    // year. The year list of the examples depends on that.
    indexes.Add("", "Year;Code", {ixPrimary});
    indexes.Add("idxCode", "Code", {});
}

void DefineUsers(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("ADMIN", ftString, 1, true);
    fields.Add("CREATEADMIN", ftString, 20, true);
    fields.Add("CODE", ftString, 20, true);
    fields.Add("COMPLETENAME", ftString, 80);
    fields.Add("CODEGROUP", ftInteger);
    fields.Add("PASSWORD", ftString, PasswordFieldSize);
    fields.Add("IMAGE", ftGraphic);
    // The same CODE can occur once for each value of ADMIN.
    indexes.Add("", "ADMIN;CODE", {ixPrimary});
    indexes.Add("idxCreateAdmin", "ADMIN;CREATEADMIN;CODEGROUP", {});
}

void DefineUsersGroups(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("ADMIN", ftString, 1, true);
    fields.Add("CREATEADMIN", ftString, 20, true);
    fields.Add("CODE", ftInteger, 0, true);
    fields.Add("DESCRIPTION", ftString, 80);
    fields.Add("PRIVILEGES", ftBlob);
    fields.Add("IMAGE", ftInteger);
    // CODE need be unique only within one ADMIN and CREATEADMIN. The users' idxCreateAdmin has the
    // same three parts, with CODEGROUP as the group's number.
    indexes.Add("", "ADMIN;CREATEADMIN;CODE", {ixPrimary});
}

// The list is built on the first call and then kept, so the returned reference stays valid. The
// index is not checked and must be below GridTourTableCount.
const std::pair<const char*, TTableDefiner>& GridTourTableEntry(size_t index) {
    static const std::pair<const char*, TTableDefiner> tables[] = {
        {"customers", DefineCustomers},
        {"Cities", DefineCodeNameTable},
        {"Countries", DefineCodeNameTable},
        {"Payments", DefinePayments},
        {"Products", DefineProducts},
        {"Invoicing", DefineInvoicing},
        {"InvoicingL", DefineInvoicingLines},
        {"InvoicingI", DefineYearStatistics},
        {"CustomersI", DefineKeyedYearStatistics},
        {"ProductsI", DefineKeyedYearStatistics},
        {"Users", DefineUsers},
        {"UsersGroups", DefineUsersGroups},
        {"BIOLIFE", DefineBiolifeFields},
    };
    return tables[index];
}

// Must equal the number of rows in the list: a larger count reads past its end, a smaller one
// leaves the last tables neither created nor found.
constexpr size_t GridTourTableCount = 13;

}  // namespace

void DefineGridTourTable(const String& tableName, TFieldDefs& fields, TIndexDefs& indexes) {
    const String bare = BareTableName(tableName);
    for (size_t i = 0; i < GridTourTableCount; ++i) {
        const auto& [name, define] = GridTourTableEntry(i);
        // Compares the whole name, so "Invoicing.DB" finds Invoicing and not InvoicingL or
        // InvoicingI.
        if (SameText(bare, name)) {
            define(fields, indexes);
            return;
        }
    }
    DBEngineError(eeTableNotFound, tableName);
}

void AddStoredFields(TTable* table, TComponent* owner) {
    // The table's name picks the definition, so it must be set before this call.
    DefineGridTourTable(table->TableName(), table->FieldDefs(), table->IndexDefs());
    for (Integer i = 0; i < table->FieldDefs().Count(); ++i) table->FieldDefs().Items(i)->CreateField(owner, table);
}

void CreateGridTourTables(const String& databaseName) {
    // An exception ends the loop, and the tables created before it stay.
    for (size_t i = 0; i < GridTourTableCount; ++i) {
        const auto& [name, define] = GridTourTableEntry(i);
        CreateOneGridTourTable(databaseName, name, define);
    }
}

/*
 * Runs the example queries and copies their rows into grids and combo boxes. The queries and
 * tables belong to the module, but a fill opens what it needs and closes it through scope exits,
 * so nothing stays open after an exception and the next call can set new parameters. Grid changes
 * are bracketed by BeginGridUpdate and EndGridUpdate. FillInvoiceLines and FillCustomers append to
 * the rows already there, while FillCustomerProducts and FillCustomerYears clear the old content
 * first. Cells are addressed by number, so the numbers here must match the columns of the grid
 * passed in.
 */
#include "programs/gridtour/data/grid_example_module.h"

#include <cmath>

#include "lib/foundation/packages/image_references.h"
#include "lib/grid/memory_grid.h"
#include "lib/lists/combo_box.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/example_cells.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/payment_items.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrExGridDM)

namespace {

constexpr Integer ExGridYearImage = 43;

// A null stays null in the grid rather than turning into 0 or "".
Variant ExGridCell(TDataSet* dataSet, const char* name) { return dataSet->FieldByName(name)->AsVariant(); }

}  // namespace

TFrExGridDM::TFrExGridDM(TComponent* owner)
    : TDataModule(owner),
      FQuCustProd(MakeGridTourQuery(this, "QuCustProd",
                                    "Select a.Code, a.DateI, b.Payment, c.Name, d.Name, a.ExtPrice\n"
                                    "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products d\n"
                                    "where b.Code = a.Code and\n"
                                    "c.Code = b.Customer and\n"
                                    "d.Code = a.Product")),
      FQuCustomers(MakeGridTourQuery(this, "QuCustomers",
                                     "Select a.*,\n"
                                     "b.Name as NameCity,\n"
                                     "c.Name as NameState,\n"
                                     "d.Name as NameCountry\n"
                                     "from Customers.db a, Cities.db b, Cities.db c, Countries.db d\n"
                                     "where b.Code = a.City and\n"
                                     "c.Code = a.State and\n"
                                     "d.Code = a.Country")),
      FQuCustomersYears(MakeGridTourQuery(this, "QuCustomersYears",
                                          "Select Distinct(Extract(year from DateI))\n"
                                          "from Invoicing.db\n"
                                          "where\n"
                                          "Customer = :Customer")),
      FQuCustomersProducts(MakeGridTourQuery(this, "QuCustomersProducts",
                                             "Select distinct(a.Product), Sum(a.ExtPrice), Sum(a.Qty), c.Name\n"
                                             "from InvoicingL.db a, Invoicing.db b, Products.db c\n"
                                             "where\n"
                                             "b.Code = a.Code and\n"
                                             "a.Product = c.Code and\n"
                                             "b.Customer = :Customer and\n"
                                             "Extract(Year from b.DateI) = :Year\n"
                                             "group by\n"
                                             "a.Product, c.Name")),
      FQuFirstCustomer(MakeGridTourQuery(this, "QuFirstCustomer", "Select min(Code) from Customers.db")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")),
      FTaCustomers1(MakeGridTourTable(this, "TaCustomers1", "customers.DB")),
      FTaProducts(MakeGridTourTable(this, "TaProducts", "Products.DB")) {
    FTaCustomers1->SetReadOnly(true);
    FTaCustomers1->SetIndexName("IdxName");
    // The products are only looked up for their pictures, so the table is opened without write
    // access.
    FTaProducts->SetReadOnly(true);
}

// The leading :: reaches the free function; without it the name would find this one-parameter
// member and the call would not compile.
void TFrExGridDM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

void TFrExGridDM::FillInvoiceLines(TQzGrid* grid) {
    FQuCustProd->Open();
    TScopeExit closeQuery([this] { FQuCustProd->Close(); });
    {
        // The inner block ends the update before Rebuild is called below, while the query is still
        // open.
        grid->BeginGridUpdate();
        TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
        for (; !FQuCustProd->Eof(); FQuCustProd->Next()) {
            TQzGridNode* node = grid->Root()->AddChild();
            node->SetValue(0, Variant(FQuCustProd->FieldByName("Code")->AsInteger()));
            node->SetValue(1, FQuCustProd->FieldByName("DateI")->AsVariant());
            node->SetValue(2, Variant(FQuCustProd->FieldByName("Name")->AsString()));
            // The query selects two columns called Name, the customer's and then the product's;
            // the second is reached as Name_1. Swapping them in the select would swap these two
            // cells.
            node->SetValue(3, Variant(FQuCustProd->FieldByName("Name_1")->AsString()));
            node->SetValue(4, Variant(FQuCustProd->FieldByName("ExtPrice")->AsFloat()));
            node->SetValue(5, Variant(FQuCustProd->FieldByName("Payment")->AsInteger()));
        }
    }
    grid->Rebuild();
}

// Adds one row per customer. The query joins on city, state and country, so a customer whose code
// is missing from any of those tables does not appear at all.
void TFrExGridDM::FillCustomers(TQzGrid* grid) {
    FQuCustomers->Open();
    TScopeExit closeQuery([this] { FQuCustomers->Close(); });
    grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
    // By cell Id; the active switch (7) and the notes (11) are taken apart.
    constexpr const char* Cells[] = {"Code",        "Name",  "Zip", "Address", "NameCity", "NameState",
                                     "NameCountry", nullptr, "Vat", "Web",     "Mail"};
    for (; !FQuCustomers->Eof(); FQuCustomers->Next()) {
        TQzGridNode* node = grid->Root()->AddChild();
        // The position in Cells is the cell number, and the null entry at 7 holds a place: without
        // it "Vat" would move from cell 8 to 7.
        for (Integer id = 0; id < static_cast<Integer>(std::size(Cells)); ++id)
            if (Cells[id]) node->SetValue(id, ExGridCell(FQuCustomers, Cells[id]));
        node->SetValue(7, Variant(FQuCustomers->FieldByName("Active")->AsBoolean()));
        // A customer without notes keeps a Null cell, which shows as empty
        // rather than as a text to open.
        const TField* memo = FQuCustomers->FieldByName("Memo");
        if (!memo->IsNull()) node->SetValue(11, Variant(memo->AsString()));
        LoadBlobCell(FQuCustomers, "Picture", node, 12);
    }
}

// Offers the years in which the customer has invoices and selects the first one listed. The query
// sets no order, so that is the first row it returns, not necessarily the earliest year.
void TFrExGridDM::FillCustomerYears(TQzCustomComboBox* comboBox, Integer customer) {
    FQuCustomersYears->ParamByName("Customer")->SetAsInteger(customer);
    FQuCustomersYears->Open();
    TScopeExit closeQuery([this] { FQuCustomersYears->Close(); });
    TQzComboBoxItems* items = comboBox->Items();
    String first;
    {
        items->BeginUpdate();
        TScopeExit endUpdate([items] { items->EndUpdate(); });
        // Removes the years of the customer shown before, which would otherwise mix with the new
        // ones.
        items->Clear();
        for (; !FQuCustomersYears->Eof(); FQuCustomersYears->Next()) {
            TQzStateItem* item = items->Add();
            item->SetValue(FQuCustomersYears->Fields(0)->AsString());
            item->Image()->SetImage("FixImages", ExGridYearImage);
            if (first.empty()) first = item->Value();
        }
    }
    // No year was found, so the box is emptied and disabled; otherwise it would still show the
    // previous customer's year.
    if (first.empty()) {
        comboBox->Clear();
        comboBox->SetEnabled(false);
        return;
    }
    // Set after the update block has ended, when the list already holds the item with this value.
    comboBox->SetValue(Variant(first));
    comboBox->SetEnabled(true);
}

// Lists what the customer bought in one year, a row per product. It reads the query twice, because
// each row's share needs the total of all rows before the first one is written.
void TFrExGridDM::FillCustomerProducts(TQzGrid* grid, Integer customer, Integer year) {
    FQuCustomersProducts->ParamByName("Customer")->SetAsInteger(customer);
    FQuCustomersProducts->ParamByName("Year")->SetAsInteger(year);
    FQuCustomersProducts->Open();
    TScopeExit closeQuery([this] { FQuCustomersProducts->Close(); });
    FTaProducts->Open();
    TScopeExit closeProducts([this] { FTaProducts->Close(); });
    double total = 0;
    for (; !FQuCustomersProducts->Eof(); FQuCustomersProducts->Next())
        total += FieldAmount(FQuCustomersProducts, "SUM OF ExtPrice");
    grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
    grid->Root()->Clear();
    // The summing loop left the query at its end, so it has to go back to the first row; without
    // First the grid would stay empty.
    for (FQuCustomersProducts->First(); !FQuCustomersProducts->Eof(); FQuCustomersProducts->Next()) {
        TQzGridNode* node = grid->Root()->AddChild();
        const Integer product = FQuCustomersProducts->FieldByName("Product")->AsInteger();
        const double amount = FieldAmount(FQuCustomersProducts, "SUM OF ExtPrice");
        node->SetValue(0, Variant(product));
        node->SetValue(1, ExGridCell(FQuCustomersProducts, "Name"));
        node->SetValue(2, Variant(FieldAmount(FQuCustomersProducts, "SUM OF Qty")));
        node->SetValue(3, Variant(amount));
        // The share goes to cell 5, since cell 4 is kept for the picture.
        node->SetValue(5, Variant(AmountShare(amount, total)));
        // The picture is not part of the grouped query, so it is fetched by code from the products
        // table. A product that is not found keeps its row, with no picture loaded.
        if (FTaProducts->Locate("Code", Variant(product), {})) LoadBlobCell(FTaProducts, "Picture", node, 4);
    }
}

// An aggregate without grouping returns one row even from an empty table, with a null in it, so
// the field can be read without testing Eof.
Integer TFrExGridDM::FirstCustomerCode() {
    FQuFirstCustomer->Open();
    TScopeExit closeQuery([this] { FQuFirstCustomer->Close(); });
    return FQuFirstCustomer->Fields(0)->AsInteger();
}

// The share of `amount` in `total` as a whole percentage, cut toward zero rather than rounded. 50
// of 150 is 33.3 and gives 33, so three equal amounts add up to 99, not 100.
Integer AmountShare(double amount, double total) {
    // Avoids dividing by zero when there are no amounts or they cancel out.
    if (total == 0) return 0;
    return static_cast<Integer>(std::trunc(amount * 100 / total));
}

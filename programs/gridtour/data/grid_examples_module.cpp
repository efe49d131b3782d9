/*
 * Builds the tables of the data-grid examples and works out what their grids, footers and year
 * list show. The constructor gives a table its stored fields first and then the calculated and
 * lookup fields that read them. The three record filters share FilterKey and FilterYear and read
 * them at the moment a record is tested, so assigning the members does not by itself reread a
 * table. FooterTotals relies on the SUM and AVG fields made here, and RegenerateStats rebuilds the
 * stored months beneath them.
 */
#include "programs/gridtour/data/grid_examples_module.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/lists/combo_box.h"
#include "platform/data/database.h"
#include "platform/data/fields.h"
#include "platform/data/session.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/payment_items.h"
#include "programs/gridtour/data/statistics.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrExDbGridDM)

namespace {

// SUM and AVG of a statistics row: a missing month counts 0, and the
// average is over twelve months always.
void AddMonthSums(TComponent* owner, TTable* table) {
    AddStoredFields(table, owner);
    TField* sum = AddCalculatedFloat(owner, table, "SUM");
    TField* average = AddCalculatedFloat(owner, table, "AVG");
    // The handler keeps pointers to the two fields, so they must live as long as the table can
    // still calculate records.
    table->OnCalcFields = [sum, average](TDataSet* dataSet) {
        double total = 0;
        for (int month = 1; month <= 12; ++month) {
            // The month columns are named by their numbers, "1" to "12".
            const TField* field = dataSet->FieldByName(std::to_string(month));
            if (!field->IsNull()) total += field->AsFloat();
        }
        sum->SetAsFloat(total);
        // With 120 in month 1, 240 in month 3 and the rest null, SUM is 360 and AVG 30.
        average->SetAsFloat(total / 12);
    };
}

}  // namespace

// The 0 for a null date equals the initial value of FilterKey and FilterYear, so until they are
// set the year tests accept just the records without a date.
Integer YearOfField(const TDataSet* dataSet, const char* fieldName) {
    const TField* field = dataSet->FieldByName(fieldName);
    if (field->IsNull()) return 0;
    Word year = 0, month = 0, day = 0;
    DecodeDate(field->AsDateTime(), year, month, day);
    return year;
}

TFrExDbGridDM::TFrExDbGridDM(TComponent* owner)
    : TDataModule(owner),
      FTaCustomers1(MakeGridTourTable(this, "TaCustomers1", "customers.DB")),
      FTaProducts(MakeGridTourTable(this, "TaProducts", "Products.db")),
      FTaInvoicing(MakeGridTourTable(this, "TaInvoicing", "Invoicing.DB")),
      FTaCustomersI(MakeGridTourTable(this, "TaCustomersI", "CustomersI.DB")),
      FTaProductsI(MakeGridTourTable(this, "TaProductsI", "ProductsI.DB")),
      FTaInvoicingI(MakeGridTourTable(this, "TaInvoicingI", "InvoicingI.DB")),
      FTaCustomersI1(MakeGridTourTable(this, "TaCustomersI1", "CustomersI.DB")),
      FTaInvoicingTool(MakeGridTourTable(this, "TaInvoicingTool", "Invoicing.DB")),
      FTaInvoicingLTool(MakeGridTourTable(this, "TaInvoicingLTool", "InvoicingL.DB")),
      FTaInvoicingTool1(MakeGridTourTable(this, "TaInvoicingTool1", "Invoicing.DB")),
      FTaInvoicing1(MakeGridTourTable(this, "TaInvoicing1", "Invoicing.DB")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")) {
    AddMonthSums(this, FTaCustomersI);
    AddLookupField(this, FTaCustomersI, "CustName", ftString, FTaCustomers1, "Code", "Code", "Name");
    AddMonthSums(this, FTaProductsI);
    AddLookupField(this, FTaProductsI, "ProdName", ftString, FTaProducts, "Code", "Code", "Name");
    AddMonthSums(this, FTaInvoicingI);

    AddStoredFields(FTaInvoicingLTool, this);
    // A line stores no customer. The first lookup finds it through the invoice's Code, and the
    // second uses that result as its key, so it is added after it.
    AddLookupField(this, FTaInvoicingLTool, "Customer", ftInteger, FTaInvoicing, "Code", "Code", "Customer");
    AddLookupField(this, FTaInvoicingLTool, "CustomerName", ftString, FTaCustomers1, "Customer", "Code", "Name");
    // TaInvoicing1 names its lookup CustName, and CopySelection reads the customer under that
    // name.
    for (TTable* invoices : {FTaInvoicingTool1, FTaInvoicing1, FTaInvoicingTool}) {
        AddStoredFields(invoices, this);
        AddLookupField(this, invoices, invoices == FTaInvoicing1 ? "CustName" : "CustomerName", ftString, FTaCustomers1,
                       "Customer", "Code", "Name");
    }
    FTaInvoicingTool->SetOnFilterRecord([this](TDataSet* dataSet, bool& accept) {
        accept =
            dataSet->FieldByName("Customer")->AsInteger() == FilterKey && YearOfField(dataSet, "DateI") == FilterYear;
    });
    FTaInvoicingLTool->SetOnFilterRecord([this](TDataSet* dataSet, bool& accept) {
        accept =
            dataSet->FieldByName("Product")->AsInteger() == FilterKey && YearOfField(dataSet, "DateI") == FilterYear;
    });
    // FilterKey is the year itself here, not a code, and FilterYear plays no part.
    FTaInvoicingTool1->SetOnFilterRecord(
        [this](TDataSet* dataSet, bool& accept) { accept = YearOfField(dataSet, "DateI") == FilterKey; });
}

void TFrExDbGridDM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

// The range comes from the first and last records alone, which works because the table's primary
// key starts with Year. First 1999 and last 2002 give four items, including a year in between that
// has no record. A table object apart from TaCustomersI is used, so the displayed one keeps its
// position.
void TFrExDbGridDM::FillYearItems(TQzCustomComboBox* comboBox) {
    Word firstYear = 0, month = 0, day = 0;
    DecodeDate(Date(), firstYear, month, day);
    Word lastYear = firstYear;
    FTaCustomersI1->Open();
    {
        TScopeExit closeStatistics([this] { FTaCustomersI1->Close(); });
        if (!FTaCustomersI1->IsEmpty()) {
            FTaCustomersI1->First();
            firstYear = static_cast<Word>(FTaCustomersI1->FieldByName("Year")->AsInteger());
            FTaCustomersI1->Last();
            lastYear = static_cast<Word>(FTaCustomersI1->FieldByName("Year")->AsInteger());
        }
    }
    TQzComboBoxItems* items = comboBox->Items();
    {
        items->BeginUpdate();
        TScopeExit endUpdate([items] { items->EndUpdate(); });
        items->Clear();
        for (Integer year = firstYear; year <= lastYear; ++year) {
            TQzStateItem* item = items->Add();
            item->SetValue(std::to_string(year));
            item->Image()->SetImage("FixImages", 43);
        }
    }
    // Chosen after the update block has ended, as the same text the first item holds.
    comboBox->SetValue(Variant(std::to_string(firstYear)));
}

TGtFooterTotals TFrExDbGridDM::FooterTotals(TTable* table) {
    TGtFooterTotals totals;
    if (!table->Active()) return totals;
    table->DisableControls();
    // Set up only once the controls are disabled, so the early return above leaves both controls
    // and position alone. The controls come back first and therefore follow the move to the first
    // record.
    TScopeExit backToFirst([table] {
        table->EnableControls();
        table->First();
    });
    for (table->First(); !table->Eof(); table->Next()) {
        for (size_t month = 0; month < totals.Months.size(); ++month) {
            const TField* field = table->FieldByName(std::to_string(month + 1));
            if (!field->IsNull()) totals.Months[month] += field->AsFloat();
        }
        totals.Sum += table->FieldByName("SUM")->AsFloat();
        // Adds up the rows' averages rather than averaging them: rows with AVG 10 and 20 give 30.
        totals.Average += table->FieldByName("AVG")->AsFloat();
    }
    return totals;
}

void TFrExDbGridDM::RegenerateStats(TDataSet* shown) {
    shown->Close();
    // The guards run in reverse order, so the database is released before the shown table opens
    // again, also when the rebuild raises.
    TScopeExit reopenShown([shown] { shown->Open(); });
    TDatabase* database = Session()->OpenDatabase(GridTourDatabaseName);
    TScopeExit releaseDatabase([database] { Session()->CloseDatabase(database); });
    RegenerateStatistics(database->Storage());
}

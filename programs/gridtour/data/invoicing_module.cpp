/*
 * Lets an invoice and its lines be edited as one unit and keeps totals and yearly statistics in
 * step with them. Changing a line puts the invoice into edit state, works out the line's amount
 * and moves the difference into the invoice's totals. Posting or deleting the invoice passes the
 * cached changes of both tables to ApplyInvoiceUnit, which leads to StoreInvoiceChange and
 * StoreLineChange; these write the rows and book them in the statistics. Several members carry
 * state from one event to the next, such as FOldExtPrice, FNextLine and FRenumbered, so the order
 * of the handlers matters.
 */
#include "programs/gridtour/data/invoicing_module.h"

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/rounding.h"
#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/storage.h"
#include "platform/data/update_sql.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/payment_items.h"
#include "programs/gridtour/data/statistics.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrInvoicing1DM)

namespace {

// The "User" messages that refuse a line.
constexpr Integer NoProductMessage = 1;
constexpr Integer UnknownProductMessage = 10;
constexpr Integer NoQuantityMessage = 11;
constexpr Integer DiscountRangeMessage = 12;

// Null amounts count as 0, so a half-filled line or invoice can still be calculated.
double AmountOf(const TField* field) { return field->IsNull() ? 0.0 : field->AsFloat(); }

// Turns an old amount into the booking that takes it out again: 150 becomes -150, and null or
// empty becomes 0.
Variant Negated(const Variant& amount) {
    return VarIsNull(amount) || VarIsEmpty(amount) ? Variant(0.0) : Variant(-amount.AsDouble());
}

TUpdateSQL* MakeUpdateSql(TComponent* owner, const String& name, TDBDataSet* dataSet, const String& modify,
                          const String& insert, const String& remove) {
    auto* update = new TUpdateSQL(owner);
    update->SetName(name);
    update->ModifySQL().SetText(modify);
    update->InsertSQL().SetText(insert);
    update->DeleteSQL().SetText(remove);
    update->SetDataSet(dataSet);
    return update;
}

// "A = :A, B = :B" or ":A, :B" for the stored fields of a cached table.
String ParameterList(const std::vector<String>& fields, bool assignments) {
    String text;
    for (const String& field : fields) {
        if (!text.empty()) text += ", ";
        text += assignments ? field + " = :" + field : ":" + field;
    }
    return text;
}

// Lists the names in the order ParameterList uses for the same vector, which pairs each column of
// an insert with its own value.
String FieldList(const std::vector<String>& fields) {
    String text;
    for (const String& field : fields) text += (text.empty() ? "" : ", ") + field;
    return text;
}

}  // namespace

TFrInvoicing1DM::TFrInvoicing1DM(TComponent* owner)
    : TDataModule(owner),
      FTaInvoicing(MakeGridTourTable(this, "TaInvoicing", "Invoicing.DB")),
      FDSInvoicing(new TDataSource(this)),
      FTaInvoicingL(MakeGridTourTable(this, "TaInvoicingL", "InvoicingL.DB")),
      FTaCustomers(MakeGridTourTable(this, "TaCustomers", "customers.DB")),
      FTaCities1(MakeGridTourTable(this, "TaCities1", "Cities.DB")),
      FTaCities2(MakeGridTourTable(this, "TaCities2", "Cities.DB")),
      FTaCountries(MakeGridTourTable(this, "TaCountries", "Countries.db")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")),
      FTaProducts(MakeGridTourTable(this, "TaProducts", "Products.db")),
      FTaCustomers1(MakeGridTourTable(this, "TaCustomers1", "customers.DB")),
      FTaInvoicingI(MakeGridTourTable(this, "TaInvoicingI", "InvoicingI.DB")),
      FTaCustomersI(MakeGridTourTable(this, "TaCustomersI", "CustomersI.DB")),
      FTaProductsI(MakeGridTourTable(this, "TaProductsI", "ProductsI.DB")),
      FQuNextInvoicing(MakeGridTourQuery(this, "QuNextInvoicing", "Select Max(Code) from Invoicing.db")),
      FQuNextLine(MakeGridTourQuery(this, "QuNextLine", "Select max(Line) from InvoicingL.db where Code = :Code")) {
    FDSInvoicing->SetName("DSInvoicing");
    FDSInvoicing->SetDataSet(FTaInvoicing);
    // Limits the lines to those with the Code of the current invoice, and they follow when the
    // invoice table moves.
    FTaInvoicingL->SetMasterSource(FDSInvoicing);
    FTaInvoicingL->SetMasterFields("Code");
    for (TTable* lookupSource : {FTaCustomers, FTaCities1, FTaCities2, FTaCountries, FTaCustomers1}) {
        lookupSource->SetIndexName("IdxName");
    }
    AddInvoiceFields();
    AddLineFields();

    // Stored columns only: the lookup fields exist in the module but not in the database table. A
    // new stored column must be added here too, or changes to it are not written.
    const std::vector<String> invoiceFields = {"Code", "DateI",     "Customer", "Payment", "SubTotal",
                                               "Tax",  "TaxImport", "Freight",  "Total"};
    // The rows are found by OLD_Code, the value before the change, because the update may itself
    // write a new Code.
    FUpdateInvoicing =
        MakeUpdateSql(this, "UpdateInvoicing", FTaInvoicing,
                      "update \"Invoicing.DB\" set " + ParameterList(invoiceFields, true) + " where Code = :OLD_Code",
                      "insert into \"Invoicing.DB\" (" + FieldList(invoiceFields) + ") values (" +
                          ParameterList(invoiceFields, false) + ")",
                      "delete from \"Invoicing.DB\" where Code = :OLD_Code");
    const std::vector<String> lineFields = {"Code",      "Line", "DateI",    "Product",
                                            "SellPrice", "Qty",  "Discount", "ExtPrice"};
    FUpdateInvoicingL = MakeUpdateSql(this, "UpdateInvoicingL", FTaInvoicingL,
                                      "update \"InvoicingL.DB\" set " + ParameterList(lineFields, true) +
                                          " where Code = :OLD_Code and Line = :OLD_Line",
                                      "insert into \"InvoicingL.DB\" (" + FieldList(lineFields) + ") values (" +
                                          ParameterList(lineFields, false) + ")",
                                      "delete from \"InvoicingL.DB\" where Code = :OLD_Code and Line = :OLD_Line");
    // The handlers are attached to fields found by name, so the field objects must have been added
    // before this.
    WireInvoiceEvents();
    WireLineEvents();
    for (TTable* statistics : {FTaInvoicingI, FTaCustomersI, FTaProductsI}) statistics->Open();
}

void TFrInvoicing1DM::AddInvoiceFields() {
    // The customers get their place names first, because the invoices' lookups below read those
    // names from the customer table as if they were stored there.
    AddStoredFields(FTaCustomers, this);
    AddLookupField(this, FTaCustomers, "TaCityName", ftString, FTaCities1, "City", "Code", "Name");
    // States are looked up in Cities as well, through a table object of their own.
    AddLookupField(this, FTaCustomers, "TaStateName", ftString, FTaCities2, "State", "Code", "Name");
    AddLookupField(this, FTaCustomers, "TaCountryName", ftString, FTaCountries, "Country", "Code", "Name");
    AddStoredFields(FTaInvoicing, this);
    const std::pair<const char*, const char*> customerLookups[] = {
        {"CustVat", "Vat"},
        {"CustName", "Name"},
        {"CustAddress", "Address"},
        {"CustZip", "Zip"},
        {"CustCityName", "TaCityName"},
        {"CustStateName", "TaStateName"},
        {"CustCountryName", "TaCountryName"},
    };
    for (const auto& [name, result] : customerLookups) {
        AddLookupField(this, FTaInvoicing, name, ftString, FTaCustomers, "Customer", "Code", result);
    }
}

void TFrInvoicing1DM::AddLineFields() {
    AddStoredFields(FTaInvoicingL, this);
    AddLookupField(this, FTaInvoicingL, "ProductName", ftString, FTaProducts, "Product", "Code", "Name");
    // Shows the product's present price beside the line's own SellPrice, which was copied when the
    // product was chosen and does not follow later price changes. Discount1 does the same for the
    // discount.
    AddLookupField(this, FTaInvoicingL, "SellPrice1", ftFloat, FTaProducts, "Product", "Code", "SellPrice");
    AddLookupField(this, FTaInvoicingL, "Discount1", ftFloat, FTaProducts, "Product", "Code", "Discount");
}

// Nothing reserves the number. If another invoice takes it before this one is stored, the insert
// fails with a key violation and OnUpdateError asks for a new one.
Integer TFrInvoicing1DM::NextCode() { return NextNumberFrom(*FQuNextInvoicing); }

void TFrInvoicing1DM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

Integer TFrInvoicing1DM::NextLineNumber() {
    // A parameter set on an open query has no effect until it runs again, hence the close.
    FQuNextLine->Close();
    FQuNextLine->ParamByName("Code")->SetAsInteger(FTaInvoicing->FieldByName("Code")->AsInteger());
    return NextNumberFrom(*FQuNextLine);
}

void TFrInvoicing1DM::WireInvoiceEvents() {
    // A new invoice has no lines yet, so its lines are numbered 0, 1, 2 and so on.
    FTaInvoicing->BeforeInsert = [this](TDataSet*) { FNextLine = 0; };
    FTaInvoicing->OnNewRecord = [this](TDataSet* dataSet) {
        dataSet->FieldByName("Code")->SetAsInteger(NextCode());
        dataSet->FieldByName("DateI")->SetAsDateTime(Date());
    };
    // The query is asked once as the edit starts. From then on FNextLine counts in memory, since
    // lines waiting in the update cache are not in the table the query reads.
    FTaInvoicing->BeforeEdit = [this](TDataSet*) { FNextLine = NextLineNumber(); };
    FTaInvoicing->FieldByName("DateI")->OnChange = [this](TField*) { CopyDateToLines(); };
    for (const char* name : {"Tax", "Freight"}) {
        FTaInvoicing->FieldByName(name)->OnChange = [this](TField*) {
            // No line has changed here. Amounts left from the last one, say 100 and 120, would
            // otherwise add their difference of 20 to SubTotal a second time.
            FOldExtPrice = 0;
            FNewExtPrice = 0;
            RecomputeTotals();
        };
    }
    FTaInvoicing->AfterPost = [this](TDataSet* dataSet) { InvoiceAfterPost(dataSet); };
    // Line changes posted during the edit are still in the cache, so giving up the invoice must
    // drop them too.
    FTaInvoicing->AfterCancel = [this](TDataSet*) {
        FTaInvoicingL->CancelUpdates();
        FTaInvoicing->CancelUpdates();
    };
    FTaInvoicing->BeforeDelete = [this](TDataSet* dataSet) { InvoiceBeforeDelete(dataSet); };
    FTaInvoicing->AfterDelete = [this](TDataSet* dataSet) { InvoiceAfterDelete(dataSet); };
    FTaInvoicing->OnUpdateRecord = [this](TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action) {
        StoreInvoiceChange(dataSet, kind);
        // Tells the dataset that the row has been written here, so it does not write it itself.
        action = uaApplied;
    };
    FTaInvoicing->OnUpdateError = [this](TDataSet* dataSet, EDatabaseError& error, TUpdateKind kind,
                                         TUpdateAction& action) {
        // Just a duplicate key on insert is handled. For other errors the action stays as it came
        // and the error takes its course.
        if (kind != ukInsert || !IsKeyViolation(error)) return;
        RenumberInsertedInvoice(dataSet);
        action = uaRetry;
    };
}

void TFrInvoicing1DM::WireLineEvents() {
    FTaInvoicingL->BeforeInsert = [this](TDataSet*) {
        // Puts the invoice into edit state before the line changes, so that its totals can be
        // written and its BeforeEdit has set FNextLine. An invoice already being edited or
        // inserted stays as it is.
        FTaInvoicing->Edit();
        FOldExtPrice = 0;
    };
    FTaInvoicingL->BeforeEdit = [this](TDataSet* dataSet) {
        FTaInvoicing->Edit();
        FOldExtPrice = AmountOf(dataSet->FieldByName("ExtPrice"));
    };
    FTaInvoicingL->BeforeDelete = [this](TDataSet* dataSet) {
        // Drops unposted edits, so that the ExtPrice read below is the posted amount, the one
        // SubTotal contains.
        dataSet->Cancel();
        // The lines of an invoice being deleted go with it: the invoice is no
        // longer edited by then.
        if (!FDeletingLines) FTaInvoicing->Edit();
        FOldExtPrice = AmountOf(dataSet->FieldByName("ExtPrice"));
    };
    // Sets price and discount, and their own handlers then work out the amount.
    FTaInvoicingL->FieldByName("Product")->OnChange = [this](TField*) { LineProductChanged(); };
    for (const char* name : {"Qty", "Discount"}) {
        FTaInvoicingL->FieldByName(name)->OnChange = [this](TField*) { ComputeLineAmount(); };
    }
    FTaInvoicingL->FieldByName("SellPrice")->OnChange = [this](TField* price) {
        RoundPrice(price);
        ComputeLineAmount();
    };
    FTaInvoicingL->BeforePost = [this](TDataSet* dataSet) { LineBeforePost(dataSet); };
    FTaInvoicingL->AfterPost = [this](TDataSet* dataSet) {
        FNewExtPrice = AmountOf(dataSet->FieldByName("ExtPrice"));
        RecomputeTotals();
    };
    FTaInvoicingL->AfterDelete = [this](TDataSet*) {
        // While an invoice is being deleted its totals are left alone, because changing them would
        // need the invoice in edit state.
        if (FDeletingLines) return;
        FNewExtPrice = 0;
        RecomputeTotals();
    };
    FTaInvoicingL->OnUpdateRecord = [this](TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action) {
        StoreLineChange(dataSet, kind);
        action = uaApplied;
    };
}

// Writes the changes of both tables in one transaction, in the given order. A posted invoice goes
// before its lines, so that a new number is known when they are stored; a deleted one goes after
// them. The renumbering map is cleared on failure as well, since it concerns this one run.
void TFrInvoicing1DM::ApplyInvoiceUnit(const std::vector<TDBDataSet*>& order) {
    TScopeExit forgetRenumbering([this] { FRenumbered.clear(); });
    FTaInvoicing->Database()->ApplyUpdates(order);
    SaveTableChange(FTaInvoicing);
    SaveTableChange(FTaInvoicingL);
}

void TFrInvoicing1DM::InvoiceAfterPost(TDataSet*) {
    // Remembered before the lines are closed and reopened; an empty variant stands for an invoice
    // without lines.
    const Variant currentLine = FTaInvoicingL->IsEmpty() ? Variant() : FTaInvoicingL->FieldByName("Line")->Value();
    ApplyInvoiceUnit({FTaInvoicing, FTaInvoicingL});
    {
        FTaInvoicingL->DisableControls();
        TScopeExit enableLines([this] { FTaInvoicingL->EnableControls(); });
        FTaInvoicingL->Close();
        FTaInvoicingL->Open();
    }
    if (VarIsEmpty(currentLine)) return;
    // Reads the invoice's Code only now, so the line is found again even if the invoice went from
    // 120 to 121 while being stored.
    FTaInvoicingL->Locate("Code;Line", VarArrayOf({FTaInvoicing->FieldByName("Code")->Value(), currentLine}), {});
}

void TFrInvoicing1DM::InvoiceBeforeDelete(TDataSet* dataSet) {
    // Gives up a pending edit, and through AfterCancel the line changes cached with it, before the
    // stored lines are removed.
    dataSet->Cancel();
    // Keeps the line handlers from putting the invoice back into edit state and from recomputing
    // its totals.
    FDeletingLines = true;
    FTaInvoicingL->DisableControls();
    TScopeExit endDeleting([this] {
        FDeletingLines = false;
        FTaInvoicingL->EnableControls();
    });
    // Deletes from the front until nothing is left, so it does not matter where the table stands
    // after a deletion.
    while (!FTaInvoicingL->IsEmpty()) {
        FTaInvoicingL->First();
        FTaInvoicingL->Delete();
    }
}

void TFrInvoicing1DM::InvoiceAfterDelete(TDataSet*) {
    ApplyInvoiceUnit({FTaInvoicingL, FTaInvoicing});
    if (!FTaInvoicing->CachedUpdates()) return;
    // Switching the cache off and on starts it afresh for later edits; a table that works without
    // one is left so.
    FTaInvoicing->SetCachedUpdates(false);
    FTaInvoicing->SetCachedUpdates(true);
}

// The product statistics are booked under the date in the line, so an invoice moved from March to
// April has to take its lines along.
void TFrInvoicing1DM::CopyDateToLines() {
    if (!FTaInvoicingL->Active()) return;
    const TBookmark position = FTaInvoicingL->GetBookmark();
    FTaInvoicingL->DisableControls();
    TScopeExit restoreLines([this, &position] {
        FTaInvoicingL->EnableControls();
        // The bookmark is empty or no longer valid when there was no line to return to.
        if (!position.empty() && FTaInvoicingL->BookmarkValid(position)) FTaInvoicingL->GotoBookmark(position);
    });
    const Variant date = FTaInvoicing->FieldByName("DateI")->Value();
    for (FTaInvoicingL->First(); !FTaInvoicingL->Eof(); FTaInvoicingL->Next()) {
        // Passes through the lines' own events: BeforeEdit notes the amount and AfterPost puts it
        // back, so the totals change only if the recalculated amount differs. CheckLine applies
        // too, and a line it refuses ends the loop with an exception.
        FTaInvoicingL->Edit();
        FTaInvoicingL->FieldByName("DateI")->SetValue(date);
        FTaInvoicingL->Post();
    }
}

void TFrInvoicing1DM::LineProductChanged() {
    const Variant product = FTaInvoicingL->FieldByName("Product")->Value();
    // Asking for two fields gives an array if the product exists. Otherwise price and discount are
    // cleared, and CheckLine refuses the line when it is posted.
    const Variant prices = FTaProducts->Lookup("Code", product, "SellPrice;Discount");
    const bool found = VarIsArray(prices);
    FTaInvoicingL->FieldByName("SellPrice")->SetValue(found ? VarArrayGet(prices, 0) : Variant());
    FTaInvoicingL->FieldByName("Discount")->SetValue(found ? VarArrayGet(prices, 1) : Variant());
}

// Quantity 3 at price 10 with a discount of 10 percent gives 30 - 3 = 27. A null quantity or price
// gives 0.
void TFrInvoicing1DM::ComputeLineAmount() {
    const double gross =
        AmountOf(FTaInvoicingL->FieldByName("Qty")) * AmountOf(FTaInvoicingL->FieldByName("SellPrice"));
    const double discount = AmountOf(FTaInvoicingL->FieldByName("Discount"));
    FTaInvoicingL->FieldByName("ExtPrice")
        ->SetAsFloat(static_cast<double>(RoundDecimals(Decimals, gross - gross * discount / 100)));
}

// Moves SubTotal by the change of one line instead of adding up the lines, so both amounts must be
// set before each call. SubTotal 500, a line going from 100 to 120, Tax 10 and Freight 5 give 520,
// TaxImport 52 and Total 577. Rounding is applied to Total alone.
void TFrInvoicing1DM::RecomputeTotals() {
    TField* subTotal = FTaInvoicing->FieldByName("SubTotal");
    const double newSubTotal = AmountOf(subTotal) - FOldExtPrice + FNewExtPrice;
    const double taxImport = newSubTotal * AmountOf(FTaInvoicing->FieldByName("Tax")) / 100;
    subTotal->SetAsFloat(newSubTotal);
    FTaInvoicing->FieldByName("TaxImport")->SetAsFloat(taxImport);
    FTaInvoicing->FieldByName("Total")->SetAsFloat(static_cast<double>(
        RoundDecimals(Decimals, newSubTotal + taxImport + AmountOf(FTaInvoicing->FieldByName("Freight")))));
}

void TFrInvoicing1DM::RoundPrice(TField* price) {
    // Kept to the amounts' decimals as they are rounded, so that the price
    // shown is the one the amount is worked out from.
    if (price->IsNull() || Decimals <= 0) return;
    const double rounded = static_cast<double>(RoundDecimals(Decimals, price->AsFloat()));
    // Assigning the price fires OnChange again. The nested call finds it already rounded and
    // assigns nothing, which ends the recursion.
    if (rounded != price->AsFloat()) price->SetAsFloat(rounded);
}

// Raises the message of the first rule broken, which stops the post. A null discount counts as 0,
// and both 0 and 100 are accepted.
void TFrInvoicing1DM::CheckLine(TDataSet* dataSet) {
    TField* product = dataSet->FieldByName("Product");
    if (product->IsNull()) RaiseErrorId("", "User", NoProductMessage);
    if (VarIsNull(FTaProducts->Lookup("Code", product->Value(), "Code")))
        RaiseErrorId("", "User", UnknownProductMessage);
    if (dataSet->FieldByName("Qty")->IsNull()) RaiseErrorId("", "User", NoQuantityMessage);
    const double discount = AmountOf(dataSet->FieldByName("Discount"));
    if (discount < 0 || discount > 100) RaiseErrorId("", "User", DiscountRangeMessage);
}

void TFrInvoicing1DM::LineBeforePost(TDataSet* dataSet) {
    CheckLine(dataSet);
    // The amount follows quantity, price and discount whatever was put into
    // it, so that the invoice's totals follow its lines.
    ComputeLineAmount();
    // Numbered only after the checks have passed, so a refused or cancelled line uses up no
    // number.
    if (dataSet->State() == dsInsert) dataSet->FieldByName("Line")->SetAsInteger(FNextLine++);
    dataSet->FieldByName("DateI")->SetValue(FTaInvoicing->FieldByName("DateI")->Value());
}

// Handles repeated collisions. If 120 is taken, the map holds 120 to 121; if 121 is taken too,
// that entry becomes 120 to 122 and 121 to 122 is added, so a line cached under 120 is stored
// under 122.
void TFrInvoicing1DM::RenumberInsertedInvoice(TDataSet* dataSet) {
    TField* code = dataSet->FieldByName("Code");
    const Integer oldCode = code->AsInteger();
    const Integer newCode = NextCode();
    // A line cached under the first number keeps pointing at it whatever
    // the invoice has been renumbered to meanwhile.
    for (auto& [first, latest] : FRenumbered) {
        if (latest == oldCode) latest = newCode;
    }
    if (!FRenumbered.count(oldCode)) FRenumbered[oldCode] = newCode;
    code->SetAsInteger(newCode);
}

void TFrInvoicing1DM::StoreInvoiceChange(TDataSet* dataSet, TUpdateKind updateKind) {
    TStorageDatabase& storage = FTaInvoicing->Database()->Storage();
    // A retried change starts again from nothing written.
    TStorageSavepoint unit(storage);
    // Written before the statistics, so a duplicate key shows up before anything is booked.
    FUpdateInvoicing->Apply(updateKind);
    TField* date = dataSet->FieldByName("DateI");
    TField* customer = dataSet->FieldByName("Customer");
    TField* total = dataSet->FieldByName("Total");
    // A change is booked as a removal under the old date and customer plus an addition under the
    // new ones. A total going from 100 to 150 books -100 and +150, which also covers a move to
    // another month or customer.
    if (updateKind != ukInsert) {
        AddToStatistics(storage, gstInvoicing, date->OldValue(), Variant(), Negated(total->OldValue()));
        AddToStatistics(storage, gstCustomers, date->OldValue(), customer->OldValue(), Negated(total->OldValue()));
    }
    if (updateKind != ukDelete) {
        AddToStatistics(storage, gstInvoicing, date->NewValue(), Variant(), total->NewValue());
        AddToStatistics(storage, gstCustomers, date->NewValue(), customer->NewValue(), total->NewValue());
    }
    // Reached only when the row and its bookings have succeeded; an exception before this leaves
    // the savepoint unreleased.
    unit.Release();
}

void TFrInvoicing1DM::StoreLineChange(TDataSet* dataSet, TUpdateKind updateKind) {
    TStorageDatabase& storage = FTaInvoicing->Database()->Storage();
    TStorageSavepoint unit(storage);
    TField* code = dataSet->FieldByName("Code");
    // A deleted line is found by its old Code, so only inserted and changed lines take over a new
    // invoice number, and they must do so before the row is written.
    if (updateKind != ukDelete) {
        const auto renumbered = FRenumbered.find(code->AsInteger());
        if (renumbered != FRenumbered.end()) code->SetAsInteger(renumbered->second);
    }
    FUpdateInvoicingL->Apply(updateKind);
    TField* date = dataSet->FieldByName("DateI");
    TField* product = dataSet->FieldByName("Product");
    TField* amount = dataSet->FieldByName("ExtPrice");
    // If the product changes from 5 to 8, the old amount leaves product 5 and the new one is added
    // to product 8.
    if (updateKind != ukInsert)
        AddToStatistics(storage, gstProducts, date->OldValue(), product->OldValue(), Negated(amount->OldValue()));
    if (updateKind != ukDelete)
        AddToStatistics(storage, gstProducts, date->NewValue(), product->NewValue(), amount->NewValue());
    unit.Release();
}

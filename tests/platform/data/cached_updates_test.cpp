// Cached updates: what the cursor shows, applying through the dataset, an
// update object or a handler, one apply for several datasets, and errors.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/table.h"
#include "platform/data/update_sql.h"
#include "engine_fixture.h"

namespace {

// Gives each test a database named CacheDB over the test alias, and tables that hold their changes
// in a cache until they are applied. Tests edit through the dataset, then read the stored rows
// with direct SQL to tell what is cached from what is written. A dataset applied by itself needs
// ApplyUpdates and then CommitUpdates; the database's ApplyUpdates does both for a list of
// datasets. The base class is set up first and taken down last, so the database lives inside its
// lifetime.
class CachedUpdatesTest : public InvoicingTables {
protected:
    void SetUp() override {
        InvoicingTables::SetUp();
        Database = std::make_unique<TDatabase>(nullptr);
        Database->SetDatabaseName("CacheDB");
        Database->SetAliasName(TestAlias);
    }
    void TearDown() override {
        Database.reset();
        InvoicingTables::TearDown();
    }

    std::unique_ptr<TTable> MakeTable(const String& name) {
        auto table = std::make_unique<TTable>(nullptr);
        // Must be the name given to Database in SetUp, since the table finds its database by name.
        // The table comes back closed, so a test can still set its index, master or update object.
        table->SetDatabaseName("CacheDB");
        table->SetTableName(name);
        table->SetCachedUpdates(true);
        return table;
    }

    // Each field's parameter takes the new value, and the OLD_ form takes the value from before
    // the change. The where clause needs the old one: if Code were edited from 1 to 5, the stored
    // row would still be under 1.
    static std::unique_ptr<TUpdateSQL> InvoiceStatements() {
        auto update = std::make_unique<TUpdateSQL>(nullptr);
        update->ModifySQL().SetText(
            "update \"Invoicing.DB\" set Code = :Code, DateI = :DateI, Customer = :Customer, Payment = :Payment,\n"
            "SubTotal = :SubTotal, Tax = :Tax, TaxImport = :TaxImport, Freight = :Freight, Total = :Total\n"
            "where Code = :OLD_Code");
        update->InsertSQL().SetText(
            "insert into \"Invoicing.DB\" (Code, DateI, Customer, Payment, SubTotal, Tax, TaxImport, Freight, Total)\n"
            "values (:Code, :DateI, :Customer, :Payment, :SubTotal, :Tax, :TaxImport, :Freight, :Total)");
        update->DeleteSQL().SetText("delete from \"Invoicing.DB\" where Code = :OLD_Code");
        return update;
    }

    // A line's key is Code and Line together, so both old values are in the where clause; Code
    // alone would hit all the lines of the invoice.
    static std::unique_ptr<TUpdateSQL> LineStatements() {
        auto update = std::make_unique<TUpdateSQL>(nullptr);
        update->ModifySQL().SetText(
            "update \"InvoicingL.DB\" set Code = :Code, Line = :Line, DateI = :DateI, Product = :Product,\n"
            "SellPrice = :SellPrice, Qty = :Qty, Discount = :Discount, ExtPrice = :ExtPrice\n"
            "where Code = :OLD_Code and Line = :OLD_Line");
        update->InsertSQL().SetText(
            "insert into \"InvoicingL.DB\" (Code, Line, DateI, Product, SellPrice, Qty, Discount, ExtPrice)\n"
            "values (:Code, :Line, :DateI, :Product, :SellPrice, :Qty, :Discount, :ExtPrice)");
        update->DeleteSQL().SetText("delete from \"InvoicingL.DB\" where Code = :OLD_Code and Line = :OLD_Line");
        return update;
    }

    // Walks the dataset itself, so the cursor ends up after the last record. A test that needs a
    // certain record afterwards has to move there again.
    static std::vector<String> Column(TDataSet& data, const String& field) {
        std::vector<String> values;
        for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsString());
        return values;
    }

    std::unique_ptr<TDatabase> Database;
};

TEST_F(CachedUpdatesTest, ChangesShowInTheCursorAndReachTheTableOnlyWhenApplied) {
    auto cities = MakeTable("Cities.DB");
    cities->Open();
    // Open leaves the cursor on the first record, Madrid. Next then reaches Barcelona, which is
    // the one deleted.
    cities->Edit();
    cities->FieldByName("Name")->SetAsString("Madrid (centro)");
    cities->Post();
    EXPECT_EQ(cities->UpdateStatus(), usModified);
    cities->Next();
    cities->Delete();
    cities->Append();
    cities->FieldByName("Code")->SetAsInteger(9);
    cities->FieldByName("Name")->SetAsString("Lyon");
    cities->Post();
    EXPECT_EQ(cities->UpdateStatus(), usInserted);
    EXPECT_TRUE(cities->UpdatesPending());

    EXPECT_EQ(Column(*cities, "Name"), (std::vector<String>{"Madrid (centro)", "Paris", "Avila", "Lyon"}));
    // Direct SQL goes past the cache, so it still sees the four original rows while the cursor
    // shows the changed set.
    EXPECT_EQ(Joined(R"(SELECT "Name" FROM "Cities" ORDER BY rowid)"), "Madrid,Barcelona,Paris,Avila");

    cities->ApplyUpdates();
    EXPECT_EQ(Joined(R"(SELECT "Name" FROM "Cities" ORDER BY rowid)"), "Madrid (centro),Paris,Avila,Lyon");
    // Applying writes the rows but keeps the cache; CommitUpdates is what ends the pending state.
    EXPECT_TRUE(cities->UpdatesPending());  // until committed
    cities->CommitUpdates();
    EXPECT_FALSE(cities->UpdatesPending());
    // The inserted record it was on is now the stored row.
    EXPECT_EQ(cities->FieldByName("Name")->AsString(), "Lyon");
    EXPECT_EQ(cities->UpdateStatus(), usUnmodified);
    // Code 2 was deleted and 9 added at the end, so the committed cursor matches the table.
    EXPECT_EQ(Column(*cities, "Code"), (std::vector<String>{"1", "3", "4", "9"}));
}

TEST_F(CachedUpdatesTest, CancelAndRevertDiscardChanges) {
    auto cities = MakeTable("Cities.DB");
    cities->Open();
    cities->Edit();
    cities->FieldByName("Name")->SetAsString("Changed");
    cities->Post();
    cities->Append();
    cities->FieldByName("Code")->SetAsInteger(9);
    cities->Post();
    // Acts on the current record only, here the one just appended. The edit of the first record
    // stays cached until it is reverted in turn.
    cities->RevertRecord();  // the insert goes
    EXPECT_EQ(cities->RecordCount(), 4);
    cities->First();
    EXPECT_EQ(cities->FieldByName("Name")->AsString(), "Changed");
    cities->RevertRecord();
    EXPECT_EQ(cities->FieldByName("Name")->AsString(), "Madrid");
    EXPECT_FALSE(cities->UpdatesPending());

    // Leaves two kinds of change to cancel: a deletion already in the cache and an edit not yet
    // posted. CancelUpdates has to leave edit mode as well as restore the record.
    cities->Delete();
    cities->Edit();
    cities->FieldByName("Name")->SetAsString("Half-typed");
    cities->CancelUpdates();
    EXPECT_EQ(cities->State(), dsBrowse);
    EXPECT_FALSE(cities->UpdatesPending());
    EXPECT_EQ(Column(*cities, "Code"), (std::vector<String>{"1", "2", "3", "4"}));
    EXPECT_THROW(MakeTable("Payments")->ApplyUpdates(), EDatabaseError);  // closed
    // This table is open, so the exception comes from caching being off and not from a closed
    // dataset.
    cities->SetCachedUpdates(false);
    EXPECT_THROW(cities->ApplyUpdates(), EDatabaseError);
}

TEST_F(CachedUpdatesTest, OneApplyForAnInvoiceAndItsLinesThroughUpdateStatements) {
    auto invoices = MakeTable("Invoicing.DB");
    auto invoiceSQL = InvoiceStatements();
    // The update object is attached from the dataset here and from its own side for the lines
    // below; either way, both ends must know each other.
    invoices->SetUpdateObject(invoiceSQL.get());
    EXPECT_EQ(invoiceSQL->DataSet(), invoices.get());
    TDataSource source(nullptr);
    source.SetDataSet(invoices.get());
    auto lines = MakeTable("InvoicingL.DB");
    auto lineSQL = LineStatements();
    lineSQL->SetDataSet(lines.get());
    EXPECT_EQ(lines->UpdateObject(), lineSQL.get());
    // The index and master fields limit the lines to those with the current invoice's Code.
    lines->SetIndexFieldNames("Code");
    lines->SetMasterSource(&source);
    lines->SetMasterFields("Code");
    invoices->Open();
    lines->Open();

    // Invoice 1 gets a third line and a new total; a new invoice 4 gets one line.
    lines->Append();
    // Code is not set: the new line takes it from the current invoice, 1, which is why 1/2 is
    // found in the table later.
    lines->FieldByName("Line")->SetAsInteger(2);
    lines->FieldByName("Product")->SetAsInteger(3);
    lines->FieldByName("ExtPrice")->SetAsFloat(4);
    lines->Post();
    invoices->Edit();
    // The stored total of 35.5 plus the new line's 4.
    invoices->FieldByName("Total")->SetAsFloat(39.5);
    invoices->Post();
    invoices->Append();
    invoices->FieldByName("Code")->SetAsInteger(4);
    invoices->FieldByName("Total")->SetAsFloat(1);
    invoices->Post();
    // The current invoice is now the cached number 4, so this line gets Code 4 although that
    // invoice is not stored yet.
    lines->Append();
    lines->FieldByName("Line")->SetAsInteger(0);
    lines->FieldByName("ExtPrice")->SetAsFloat(1);
    lines->Post();
    // The cached lines follow their invoice.
    invoices->First();
    EXPECT_EQ(Column(*lines, "Line"), (std::vector<String>{"0", "1", "2"}));

    Database->Open();
    // Both datasets are applied and committed in one call, so no CommitUpdates follows and neither
    // has anything pending.
    Database->ApplyUpdates({invoices.get(), lines.get()});
    EXPECT_FALSE(invoices->UpdatesPending());
    EXPECT_FALSE(lines->UpdatesPending());
    EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 1)").AsDouble(), 39.5);
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 4)").AsInteger(), 1);
    EXPECT_EQ(
        Joined(
            R"(SELECT "Code" || '/' || "Line" FROM "InvoicingL" WHERE "Line" = 2 OR "Code" = 4 ORDER BY "Code", "Line")"),
        "1/2,4/0");

    // Deleting through the statements, with the old key.
    invoices->Last();
    // The last invoice is number 4, stored by the apply above. OLD_Code is therefore 4 in the
    // delete statement.
    invoices->Delete();
    Database->ApplyUpdates({invoices.get()});
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 4)").AsInteger(), 0);
}

TEST_F(CachedUpdatesTest, WhenOneDatasetFailsNothingIsStoredAndBothCachesKeepTheirChanges) {
    auto invoices = MakeTable("Invoicing.DB");
    auto lines = MakeTable("InvoicingL.DB");
    invoices->Open();
    lines->Open();
    // This change is valid by itself. Only the clash in the other dataset keeps it out of the
    // table, which is what shows that the two are stored together or not at all.
    invoices->Edit();
    invoices->FieldByName("Total")->SetAsFloat(99);
    invoices->Post();
    lines->Append();
    lines->FieldByName("Code")->SetAsInteger(1);
    lines->FieldByName("Line")->SetAsInteger(0);  // taken
    lines->Post();

    Database->Open();
    EXPECT_EQ(EngineErrorCode([&] { Database->ApplyUpdates({invoices.get(), lines.get()}); }), eeKeyViolation);
    // The failed apply must also end its transaction, or the second apply would start inside it.
    EXPECT_FALSE(Database->InTransaction());
    EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 1)").AsDouble(), 35.5);
    EXPECT_TRUE(invoices->UpdatesPending());
    EXPECT_TRUE(lines->UpdatesPending());

    // Once the line is put right the same apply stores both.
    lines->Edit();
    // The cursor is still on the cached insert, so this edit changes the record waiting to be
    // inserted. Key 1/7 is free.
    lines->FieldByName("Line")->SetAsInteger(7);
    lines->Post();
    // The invoice is not edited again: its total of 99 comes from the cache that the failed apply
    // left in place.
    Database->ApplyUpdates({invoices.get(), lines.get()});
    EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 1)").AsDouble(), 99);
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "InvoicingL" WHERE "Code" = 1 AND "Line" = 7)").AsInteger(), 1);
}

TEST_F(CachedUpdatesTest, AnInsertThatMeetsAKeyViolationIsRenumberedAndRetried) {
    auto invoices = MakeTable("Invoicing.DB");
    invoices->Open();
    invoices->Append();
    invoices->FieldByName("Code")->SetAsInteger(2);
    invoices->FieldByName("Total")->SetAsFloat(7);
    invoices->Post();
    std::vector<Integer> tried;
    // Called for each failed attempt. For any error but a key violation on an insert it returns
    // without touching the action, so the apply ends as it would have by default.
    invoices->OnUpdateError = [&](TDataSet* data, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action) {
        auto* engine = dynamic_cast<EDBEngineError*>(&e);
        if (!engine || engine->Errors(0).ErrorCode() != eeKeyViolation || kind != ukInsert) return;
        TField* code = data->FieldByName("Code");
        tried.push_back(code->AsInteger());
        // The retry inserts the record with the value set here. Codes 2 and 3 are taken, so the
        // handler runs twice, and the third attempt stores the invoice as 4.
        code->SetAsInteger(code->AsInteger() + 1);
        action = uaRetry;
    };
    Database->Open();
    Database->ApplyUpdates({invoices.get()});
    EXPECT_EQ(tried, (std::vector<Integer>{2, 3}));
    EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 4)").AsDouble(), 7);
    // The new number is also in the dataset's own record, not just in the table.
    EXPECT_EQ(invoices->FieldByName("Code")->AsInteger(), 4);
}

TEST_F(CachedUpdatesTest, AHandlerSeesOldAndNewValuesAndDecidesTheOutcome) {
    auto invoices = MakeTable("Invoicing.DB");
    auto statements = InvoiceStatements();
    invoices->SetUpdateObject(statements.get());
    invoices->Open();
    invoices->Edit();
    invoices->FieldByName("Customer")->SetAsInteger(2);
    invoices->FieldByName("Total")->SetAsFloat(40);
    invoices->Post();
    invoices->Append();
    invoices->FieldByName("Code")->SetAsInteger(8);
    invoices->FieldByName("Total")->SetAsFloat(5);
    invoices->Post();

    struct Seen {
        TUpdateKind kind;
        Variant oldTotal, newTotal, oldCustomer;
    };
    std::vector<Seen> seen;
    // The handler captures this by reference, so changing it between applies makes the same
    // handler skip, abort or apply.
    TUpdateAction answer = uaApplied;
    invoices->OnUpdateRecord = [&](TDataSet* data, TUpdateKind kind, TUpdateAction& action) {
        seen.push_back({kind, data->FieldByName("Total")->OldValue(), data->FieldByName("Total")->NewValue(),
                        data->FieldByName("Customer")->OldValue()});
        // With uaApplied the dataset takes the record as already written, so the handler has to
        // run the statement itself before it gives that answer.
        if (answer == uaApplied) statements->Apply(kind);
        action = answer;
    };

    answer = uaSkip;
    invoices->ApplyUpdates();
    // Committing removes only what was applied. Both changes were skipped, so both are still there
    // for the next apply.
    invoices->CommitUpdates();
    EXPECT_TRUE(invoices->UpdatesPending());  // skipped changes stay
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 8)").AsInteger(), 0);

    answer = uaAbort;
    // An abort raises EAbort out of ApplyUpdates, and the changes stay cached: the last apply gets
    // both again.
    EXPECT_THROW(invoices->ApplyUpdates(), EAbort);
    EXPECT_EQ(invoices->State(), dsBrowse);

    // The skipped and aborted applies added entries too, so they are dropped before counting one
    // entry for each changed record.
    seen.clear();
    answer = uaApplied;
    invoices->ApplyUpdates();
    invoices->CommitUpdates();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ukModify);
    EXPECT_DOUBLE_EQ(seen[0].oldTotal.AsDouble(), 35.5);
    EXPECT_DOUBLE_EQ(seen[0].newTotal.AsDouble(), 40);
    EXPECT_EQ(seen[0].oldCustomer.AsInteger(), 1);
    EXPECT_EQ(seen[1].kind, ukInsert);
    // An inserted record has no stored version, so its old value is null and not zero.
    EXPECT_TRUE(VarIsNull(seen[1].oldTotal));
    EXPECT_DOUBLE_EQ(seen[1].newTotal.AsDouble(), 5);
    EXPECT_EQ(Scalar(R"(SELECT "Customer" FROM "Invoicing" WHERE "Code" = 1)").AsInteger(), 2);
    EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 8)").AsDouble(), 5);
    EXPECT_FALSE(invoices->UpdatesPending());
}

TEST_F(CachedUpdatesTest, AStatementThatFindsNoRowFailsTheApply) {
    auto invoices = MakeTable("Invoicing.DB");
    auto statements = InvoiceStatements();
    invoices->SetUpdateObject(statements.get());
    invoices->Open();
    invoices->Edit();
    invoices->FieldByName("Total")->SetAsFloat(1);
    invoices->Post();
    // Removes the row behind the dataset's back, so the update with OLD_Code = 1 matches nothing.
    Exec(R"(DELETE FROM "Invoicing" WHERE "Code" = 1)");
    // An update of no rows is not an error in SQL, so the apply has to check the count of rows
    // changed and report the lost record itself.
    EXPECT_EQ(EngineErrorCode([&] { invoices->ApplyUpdates(); }), eeRecordChanged);
    EXPECT_TRUE(invoices->UpdatesPending());
}

}  // namespace

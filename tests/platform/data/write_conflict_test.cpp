// Two users writing the same row: the second write of a row changed since it
// was read is refused, and the record keeps what its user typed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/database.h"
#include "platform/data/field_defs.h"
#include "platform/data/postgres_connection.h"
#include "platform/data/postgres_statement.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "error_text.h"
#include "engine_fixture.h"

namespace {

class WriteConflictTest : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        if (IsSkipped()) return;
        auto table = TestTable("Invoicing");
        TFieldDefs& defs = table->FieldDefs();
        defs.Add("Code", ftInteger, 0, true);
        defs.Add("DateI", ftDate);
        defs.Add("Customer", ftInteger);
        defs.Add("Tax", ftFloat);
        defs.Add("Freight", ftFloat);
        defs.Add("Total", ftFloat);
        table->IndexDefs().Add("", "Code", {ixPrimary});
        table->CreateTable();
        table->Open();
        for (int code = 1; code <= 3; ++code) {
            table->Append();
            table->FieldByName("Code")->SetAsInteger(code);
            table->FieldByName("DateI")->SetAsDateTime(EncodeDate(2023, 4, static_cast<Word>(code)));
            table->FieldByName("Customer")->SetAsInteger(1);
            table->FieldByName("Tax")->SetAsFloat(0);
            table->FieldByName("Freight")->SetAsFloat(0);
            table->FieldByName("Total")->SetAsFloat(10);
            table->Post();
        }
    }

    std::unique_ptr<TTable> OpenInvoices(bool cached = false) {
        auto table = TestTable("Invoicing");
        table->SetCachedUpdates(cached);
        table->Open();
        EXPECT_TRUE(table->Locate("Code", 2, {}));
        return table;
    }

    double Stored(const char* column) {
        return Scalar(String("SELECT \"") + column + "\" FROM \"Invoicing\" WHERE \"Code\" = 2").AsDouble();
    }

    static constexpr char Changed[] = "Record was changed or deleted by another user.";
};

TEST_F(WriteConflictTest, TheSecondPostOfTheSameInvoiceIsRefusedAndKeepsItsEdits) {
    auto first = OpenInvoices();
    auto second = OpenInvoices();
    first->Edit();
    second->Edit();
    first->FieldByName("Total")->SetAsFloat(11);
    first->Post();
    second->FieldByName("Total")->SetAsFloat(12);
    second->FieldByName("Tax")->SetAsFloat(1);

    const String error = ErrorOf([&] { second->Post(); });
    EXPECT_EQ(error.substr(0, error.find('\n')), Changed);
    EXPECT_EQ(second->State(), dsEdit);
    EXPECT_EQ(second->FieldByName("Total")->AsFloat(), 12);
    EXPECT_EQ(second->FieldByName("Tax")->AsFloat(), 1);
    EXPECT_EQ(Stored("Total"), 11);
    EXPECT_EQ(Stored("Tax"), 0);

    // Read again, the record can be edited over the other user's change.
    second->Cancel();
    second->Refresh();
    EXPECT_EQ(second->FieldByName("Total")->AsFloat(), 11);
    second->Edit();
    second->FieldByName("Total")->SetAsFloat(12);
    second->Post();
    EXPECT_EQ(Stored("Total"), 12);
}

TEST_F(WriteConflictTest, ARowChangedOrDeletedOutsideIsNeitherOverwrittenNorDeleted) {
    struct TCase {
        const char* Outside;  // what another program does to invoice 2 while it is shown
        bool Delete;          // the dataset deletes the record instead of posting an edit
    };
    const TCase cases[] = {
        {R"(UPDATE "Invoicing" SET "Customer" = 2 WHERE "Code" = 2)", false},
        {R"(UPDATE "Invoicing" SET "DateI" = NULL WHERE "Code" = 2)", false},
        {R"(DELETE FROM "Invoicing" WHERE "Code" = 2)", false},
        {R"(UPDATE "Invoicing" SET "Freight" = 3 WHERE "Code" = 2)", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Outside);
        Exec(R"(DELETE FROM "Invoicing" WHERE "Code" = 2)");
        Exec(R"(INSERT INTO "Invoicing" ("Code", "DateI", "Customer", "Tax", "Freight", "Total")
              VALUES (2, '2023-04-02', 1, 0, 0, 10))");
        auto table = OpenInvoices();
        if (!c.Delete) table->Edit();
        // Written past the dataset, as another program would.
        Exec(c.Outside);
        const Variant before = Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 2)");
        if (c.Delete) {
            EXPECT_EQ(EngineErrorCode([&] { table->Delete(); }), eeRecordChanged);
            EXPECT_EQ(table->State(), dsBrowse);
            EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 2)").AsInteger(), 1);
            continue;
        }
        table->FieldByName("Total")->SetAsFloat(99);
        EXPECT_EQ(EngineErrorCode([&] { table->Post(); }), eeRecordChanged);
        EXPECT_EQ(table->State(), dsEdit);
        EXPECT_EQ(table->FieldByName("Total")->AsFloat(), 99);
        EXPECT_EQ(Scalar(R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 2)"), before);
    }
}

// A record deleted while it is edited is deleted as it is stored: the values
// typed into it are dropped, not taken for another user's change. A change
// another program wrote since the edit began still refuses the delete.
TEST_F(WriteConflictTest, ADeleteOfARecordBeingEditedDeletesTheRowAsStored) {
    struct TCase {
        const char* Typed;    // the field set in the edit
        const char* Outside;  // what another program does to invoice 2 after the edit began
    };
    const TCase cases[] = {
        {"Total", ""},
        {"Code", ""},
        {"DateI", ""},
        {"Total", R"(UPDATE "Invoicing" SET "Freight" = 3 WHERE "Code" = 2)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Typed) + " " + c.Outside);
        Exec(R"(DELETE FROM "Invoicing" WHERE "Code" = 2)");
        Exec(R"(INSERT INTO "Invoicing" ("Code", "DateI", "Customer", "Tax", "Freight", "Total")
              VALUES (2, '2023-04-02', 1, 0, 0, 10))");
        auto table = OpenInvoices();
        table->Edit();
        TField* typed = table->FieldByName(c.Typed);
        if (String(c.Typed) == "DateI") typed->Clear();
        else typed->SetAsInteger(typed->AsInteger() + 7);
        const bool outside = *c.Outside != 0;
        if (outside) Exec(c.Outside);

        const String error = ErrorOf([&] { table->Delete(); });
        // Refused, the record stays in its edit with what was typed.
        EXPECT_EQ(table->State(), outside ? dsEdit : dsBrowse);
        if (outside) {
            EXPECT_EQ(error.substr(0, error.find('\n')), Changed);
            EXPECT_TRUE(table->Modified());
            EXPECT_EQ(Stored("Freight"), 3);
            EXPECT_EQ(Stored("Total"), 10);
        } else {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(table->RecordCount(), 2);
            EXPECT_NE(table->FieldByName("Code")->AsInteger(), 2);
        }
        EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 2)").AsInteger(), outside ? 1 : 0);
        EXPECT_EQ(Joined(R"(SELECT "Code" FROM "Invoicing" WHERE "Code" <> 2 ORDER BY "Code")"), "1,3");
    }
}

// A row changed between its read and the edit is edited as it is stored now:
// the post keeps that change and stores what was typed, whoever wrote the
// change first. A row gone by then cannot be edited.
TEST_F(WriteConflictTest, AnEditTakesTheRowAsItIsStoredWhenTheEditBegins) {
    struct TCase {
        const char* Writer;  // who changes invoice 2 after it was read
        const char* Change;
    };
    const TCase cases[] = {
        {"a query of this program", "update Invoicing.db set Customer = 2 where Code = 2"},
        {"another table cursor of this program", ""},
        {"another program", R"(UPDATE "Invoicing" SET "Customer" = 2 WHERE "Code" = 2)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Writer);
        Exec(R"(UPDATE "Invoicing" SET "Customer" = 1, "Total" = 10 WHERE "Code" = 2)");
        auto table = OpenInvoices();
        ASSERT_EQ(table->FieldByName("Customer")->AsInteger(), 1);
        if (String(c.Writer) == "another program") {
            Exec(c.Change);
        } else if (String(c.Change).empty()) {
            auto other = OpenInvoices();
            other->Edit();
            other->FieldByName("Customer")->SetAsInteger(2);
            other->Post();
        } else {
            TQuery change(nullptr);
            change.SetDatabaseName(TestAlias);
            change.SQL().SetText(c.Change);
            change.ExecSQL();
        }
        table->Edit();
        EXPECT_EQ(table->FieldByName("Customer")->AsInteger(), 2);
        table->FieldByName("Total")->SetAsFloat(99);
        EXPECT_EQ(ErrorOf([&] { table->Post(); }), "no error");
        EXPECT_EQ(Stored("Total"), 99);
        EXPECT_EQ(Stored("Customer"), 2);
    }

    auto table = OpenInvoices();
    Exec(R"(DELETE FROM "Invoicing" WHERE "Code" = 2)");
    EXPECT_EQ(EngineErrorCode([&] { table->Edit(); }), eeRecordChanged);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Invoicing" WHERE "Code" = 2)").AsInteger(), 0);
}

// A post that repeats another record's key says which fields hold it, by
// the names the program gave them.
TEST_F(WriteConflictTest, AKeyViolationNamesTheFieldsOfTheKey) {
    struct TCase {
        const char* Label;  // the field's display label
        const char* Named;
    };
    const TCase cases[] = {{"", "Code"}, {"Invoice number", "Invoice number"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Named);
        auto table = OpenInvoices();
        table->FieldByName("Code")->SetDisplayLabel(c.Label);
        table->Edit();
        table->FieldByName("Code")->SetAsInteger(3);
        std::vector<String> named;
        Word code = 0;
        try {
            table->Post();
        } catch (const EDBEngineError& e) {
            code = e.Errors(0).ErrorCode();
            named = ErrorFieldNames(e);
        }
        EXPECT_EQ(code, eeKeyViolation);
        EXPECT_EQ(named, std::vector<String>{c.Named});
        EXPECT_EQ(table->State(), dsEdit);
        EXPECT_EQ(Stored("Total"), 10);
    }
}

TEST_F(WriteConflictTest, AnApplyOverAChangedRowIsRefusedAndTheCacheKeepsItsChange) {
    auto table = OpenInvoices(true);
    table->Edit();
    table->FieldByName("Total")->SetAsFloat(50);
    table->Post();
    Exec(R"(UPDATE "Invoicing" SET "Total" = 20 WHERE "Code" = 2)");

    EXPECT_EQ(EngineErrorCode([&] { table->ApplyUpdates(); }), eeRecordChanged);
    EXPECT_TRUE(table->UpdatesPending());
    EXPECT_EQ(table->FieldByName("Total")->AsFloat(), 50);
    EXPECT_EQ(Stored("Total"), 20);
}

TEST_F(WriteConflictTest, APostInARepeatableReadTransactionOverAnotherUsersCommitIsRefusedAndKeepsItsEdits) {
    if (TestEngine() != "postgresql") GTEST_SKIP() << "SQLite writes one transaction at a time";
    TDatabase database(nullptr);
    database.SetDatabaseName("QzRepeatableRead");
    database.SetAliasName(TestAlias);
    database.SetTransIsolation(tiRepeatableRead);
    database.StartTransaction();
    auto mine = TestTable("Invoicing");
    mine->SetDatabaseName("QzRepeatableRead");
    mine->Open();
    ASSERT_TRUE(mine->Locate("Code", 2, {}));
    // Another user's change, committed after this transaction first read.
    TPostgresConnection other(Location.Target);
    other.Exec(R"(UPDATE "Invoicing" SET "Total" = 11 WHERE "Code" = 2)");
    mine->Edit();
    mine->FieldByName("Total")->SetAsFloat(12);
    mine->FieldByName("Tax")->SetAsFloat(1);

    const String error = ErrorOf([&] { mine->Post(); });
    EXPECT_EQ(error.substr(0, error.find('\n')), Changed);
    EXPECT_EQ(mine->State(), dsEdit);
    EXPECT_EQ(mine->FieldByName("Total")->AsFloat(), 12);
    EXPECT_EQ(mine->FieldByName("Tax")->AsFloat(), 1);
    // The transaction goes on seeing the row as it first read it.
    TQuery seen(nullptr);
    seen.SetDatabaseName("QzRepeatableRead");
    seen.SQL().SetText("select Total from Invoicing.db where Code = 2");
    seen.Open();
    EXPECT_EQ(seen.Fields(0)->AsFloat(), 10);
    seen.Close();
    database.Rollback();
    EXPECT_EQ(Stored("Total"), 11);
    EXPECT_EQ(Stored("Tax"), 0);
}

TEST_F(WriteConflictTest, AConnectionLostInThePostLeavesTheRowAsItWasAndTheRecordInEdit) {
    if (TestEngine() != "postgresql") GTEST_SKIP() << "an SQLite file has no connection to lose";
    // The server drops the connection in the middle of the post: after the
    // row was read and locked, while it is written.
    Exec(R"(CREATE FUNCTION "DropConnection"() RETURNS trigger AS $$
              BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql;
            CREATE TRIGGER "DropOnWrite" BEFORE UPDATE ON "Invoicing" FOR EACH ROW EXECUTE FUNCTION "DropConnection"())");
    auto table = OpenInvoices();
    table->Edit();
    table->FieldByName("Total")->SetAsFloat(77);

    EXPECT_EQ(EngineErrorCode([&] { table->Post(); }), eeConnectionLost);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName("Total")->AsFloat(), 77);
    TPostgresConnection other(Location.Target);
    TPostgresStatement total(other, R"(SELECT "Total" FROM "Invoicing" WHERE "Code" = 2)");
    ASSERT_TRUE(total.Step());
    EXPECT_EQ(MakeVariant(total.ColumnView(0, ftFloat)).AsDouble(), 10);
}

}  // namespace

#pragma once
// Data-set tests that hold on every engine. QZ_TEST_ENGINE names the one
// they run on: "sqlite" (also when unset) or "postgresql". Each test has a
// database of its own, which datasets reach through the alias TestAlias;
// tables are made and filled through TTable, so that every engine gets the
// same ones, and SQL run past the datasets quotes its names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "platform/data/database.h"
#include "platform/data/field_defs.h"
#include "platform/data/session.h"
#include "platform/data/storage.h"
#include "platform/data/storage_engines.h"
#include "platform/data/table.h"
#include "platform/rtl/text.h"
#include "sqlite_fixture.h"
#include "support/postgres_server.h"

inline constexpr char TestAlias[] = "QzEngineTest";

// The engine QZ_TEST_ENGINE names, in lower case; "sqlite" when unset.
String TestEngine();
// A new empty database on a PostgreSQL server for one test, as a
// connection string; "" with the reason in `missing` where there is none.
String NewServerTestDatabase(String& missing);

class EngineTablesTest : public SqliteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A table of the test database, not yet open.
    static std::unique_ptr<TTable> TestTable(const String& name);
    // Runs SQL on the test database past every dataset, as another program would.
    void Exec(const String& sql);
    // The first column of the first row of `sql`, read as it is stored.
    Variant Scalar(const String& sql);
    // The first column of every row of `sql` as text, joined by commas.
    String Joined(const String& sql);

    struct TTestColumn {
        const char* Name;
        TFieldType Type;
        Integer Size = 0;
        bool Required = false;
    };
    struct TTestIndex {
        const char* Name;  // "" for the primary key
        const char* Fields;
        TIndexOptions Options;
    };
    // Makes a table through the library, as every engine makes it.
    static void CreateTestTable(const String& name, std::initializer_list<TTestColumn> columns,
                                std::initializer_list<TTestIndex> indexes);

    // The test database as the datasets see it.
    TStorageDatabase& Storage() const { return *FStorage; }

    // Where the test database lies.
    TStorageLocation Location;

private:
    std::shared_ptr<TStorageDatabase> FStorage;
};

inline String TestEngine() {
    const char* engine = std::getenv("QZ_TEST_ENGINE");
    return engine && *engine ? LowerCase(engine) : String("sqlite");
}

inline String NewServerTestDatabase(String& missing) {
    TPostgresServer* server = TPostgresServer::Shared();
    if (!server) {
        missing = TPostgresServer::MissingReason();
        return {};
    }
    return server->NewDatabase();
}

inline void EngineTablesTest::SetUp() {
    SqliteFolderTest::SetUp();
    TStorageLocation location{"STANDARD", Folder};
    const String engine = TestEngine();
    if (engine == "postgresql") {
        String missing;
        location = {PostgresDriver, NewServerTestDatabase(missing)};
        if (location.Target.empty()) GTEST_SKIP() << missing;
    } else if (engine != "sqlite") {
        FAIL() << "QZ_TEST_ENGINE names no engine: " << engine;
    }
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    Session()->AddAlias(TestAlias, location.Driver, location.Target);
    FStorage = OpenStorage(location);
    Location = location;
}

inline void EngineTablesTest::TearDown() {
    FStorage.reset();
    // The session keeps the connection it made for the alias, which the next
    // test's alias of that name must not find.
    if (TDatabase* database = Session()->FindDatabase(TestAlias); database && database->Temporary()) delete database;
    if (Session()->IsAlias(TestAlias)) Session()->DeleteAlias(TestAlias);
    SqliteFolderTest::TearDown();
}

inline std::unique_ptr<TTable> EngineTablesTest::TestTable(const String& name) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(TestAlias);
    table->SetTableName(name);
    return table;
}

inline void EngineTablesTest::Exec(const String& sql) { FStorage->Exec(sql); }

inline Variant EngineTablesTest::Scalar(const String& sql) {
    const auto statement = FStorage->Prepare(sql);
    return statement->Step() ? statement->Column(0, ftUnknown) : Null();
}

inline String EngineTablesTest::Joined(const String& sql) {
    const auto statement = FStorage->Prepare(sql);
    String text;
    for (bool first = true; statement->Step(); first = false)
        text += (first ? "" : ",") + statement->Column(0, ftUnknown).AsString();
    return text;
}

inline void EngineTablesTest::CreateTestTable(const String& name, std::initializer_list<TTestColumn> columns,
                                              std::initializer_list<TTestIndex> indexes) {
    auto table = TestTable(name);
    for (const TTestColumn& column : columns)
        table->FieldDefs().Add(column.Name, column.Type, column.Size, column.Required);
    for (const TTestIndex& index : indexes) table->IndexDefs().Add(index.Name, index.Fields, index.Options);
    table->CreateTable();
}

// The invoicing and users tables of the programs, with a few records.
class InvoicingTables : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        if (IsSkipped()) return;
        const TIndexOptions primary{ixPrimary};
        CreateTestTable("Cities", {{"Code", ftInteger, 0, true}, {"Name", ftString, 60}},
                        {{"", "Code", primary},
                         {"IdxName", "Name", {}},
                         {"idxNameDesc", "Name", {ixDescending}},
                         {"idxCodeDesc", "Code", {ixDescending}}});
        CreateTestTable("Countries", {{"Code", ftInteger, 0, true}, {"Name", ftString, 60}}, {{"", "Code", primary}});
        CreateTestTable("customers",
                        {{"Code", ftInteger, 0, true},
                         {"Name", ftString, 60},
                         {"Address", ftString, 60},
                         {"City", ftInteger},
                         {"State", ftInteger},
                         {"Zip", ftString, 10},
                         {"Country", ftInteger},
                         {"Vat", ftString, 40},
                         {"Memo", ftMemo},
                         {"Picture", ftBlob},
                         {"Active", ftBoolean}},
                        {{"", "Code", primary}, {"IdxName", "Name", {}}});
        CreateTestTable("Payments", {{"Code", ftInteger, 0, true}, {"Name", ftString, 60}, {"Picture", ftInteger}},
                        {{"", "Code", primary}});
        CreateTestTable("Products",
                        {{"Code", ftInteger, 0, true},
                         {"Name", ftString, 60},
                         {"SellPrice", ftFloat},
                         {"Discount", ftFloat},
                         {"Picture", ftGraphic}},
                        {{"", "Code", primary}});
        CreateTestTable("Invoicing",
                        {{"Code", ftInteger, 0, true},
                         {"DateI", ftDate},
                         {"Customer", ftInteger},
                         {"Payment", ftInteger},
                         {"SubTotal", ftFloat},
                         {"Tax", ftFloat},
                         {"TaxImport", ftFloat},
                         {"Freight", ftFloat},
                         {"Total", ftFloat}},
                        {{"", "Code", primary}});
        CreateTestTable("InvoicingL",
                        {{"Code", ftInteger, 0, true},
                         {"Line", ftInteger, 0, true},
                         {"DateI", ftDate},
                         {"Product", ftInteger},
                         {"SellPrice", ftFloat},
                         {"Qty", ftFloat},
                         {"Discount", ftFloat},
                         {"ExtPrice", ftFloat}},
                        {{"", "Code;Line", primary}});
        CreateTestTable("Users",
                        {{"ADMIN", ftString, 1},
                         {"CREATEADMIN", ftString, 20},
                         {"CODE", ftString, 20},
                         {"COMPLETENAME", ftString, 80},
                         {"CODEGROUP", ftInteger},
                         {"PASSWORD", ftString, 30},
                         {"IMAGE", ftGraphic}},
                        {{"", "ADMIN;CODE", primary}});
        CreateTestTable("UsersGroups",
                        {{"ADMIN", ftString, 1},
                         {"CREATEADMIN", ftString, 20},
                         {"CODE", ftInteger},
                         {"DESCRIPTION", ftString, 80},
                         {"PRIVILEGES", ftBlob},
                         {"IMAGE", ftInteger}},
                        {{"", "ADMIN;CREATEADMIN;CODE", primary}});
        Exec(R"(BEGIN;
INSERT INTO "Cities" ("Code", "Name") VALUES (1, 'Madrid'), (2, 'Barcelona'), (3, 'Paris'), (4, 'Avila');
INSERT INTO "Countries" ("Code", "Name") VALUES (1, 'Spain'), (2, 'France');
INSERT INTO "customers" ("Code", "Name", "City", "State", "Country", "Active") VALUES
  (1, 'Acme', 1, 2, 1, TRUE), (2, 'Bolt', 3, 3, 2, TRUE), (3, 'Zeta', 9, 1, 1, FALSE);
INSERT INTO "Payments" ("Code", "Name", "Picture") VALUES (1, 'Cash', 0), (2, 'Card', 1);
INSERT INTO "Products" ("Code", "Name", "SellPrice", "Discount") VALUES
  (1, 'Bolt M6', 10, 15), (2, 'Nut', 2, 0), (3, 'Washer', 1, 0);
INSERT INTO "Invoicing" ("Code", "DateI", "Customer", "Payment", "SubTotal", "Tax", "TaxImport", "Freight", "Total")
  VALUES (1, '2023-03-05', 1, 1, 35.5, 0, 0, 0, 35.5), (2, '2023-04-10', 1, 2, 10, 0, 0, 0, 10),
  (3, '2024-01-02', 2, 1, 30, 0, 0, 0, 30);
INSERT INTO "InvoicingL" ("Code", "Line", "DateI", "Product", "SellPrice", "Qty", "Discount", "ExtPrice") VALUES
  (1, 0, '2023-03-05', 1, 10, 3, 15, 25.5), (1, 1, '2023-03-05', 2, 2, 5, 0, 10),
  (2, 0, '2023-04-10', 1, 10, 1, 0, 10), (3, 0, '2024-01-02', 3, 1, 30, 0, 30);
INSERT INTO "Users" ("ADMIN", "CREATEADMIN", "CODE", "CODEGROUP") VALUES ('Y', '*', 'boss', 1), ('N', 'boss', 'ann', 1),
  ('N', 'boss', 'bob', 2), ('N', 'other', 'cid', 1);
INSERT INTO "UsersGroups" ("ADMIN", "CREATEADMIN", "CODE", "DESCRIPTION") VALUES ('Y', '*', 1, 'Admins'),
  ('N', 'boss', 1, 'Sales'), ('N', 'boss', 2, 'Stock'), ('N', 'boss', 5, 'Office'), ('N', 'other', 1, 'Sales');
COMMIT;)");
    }
};

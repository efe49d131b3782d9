#pragma once
// A folder of SQLite tables for each test: made empty before the test and
// removed after it. InvoicingTables fills it with the invoicing and users
// tables of the programs and a few records.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "platform/data/engine_errors.h"
#include "platform/data/sqlite_storage.h"
#include "platform/rtl/types.h"

class SqliteFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static std::atomic<int> counter{0};
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        const fs::path base = output ? fs::path(output) : fs::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        FPath = base / ("data-" + String(info->test_suite_name()) + "-" + info->name() + "-" +
                        std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(FPath);
        fs::create_directories(FPath);
        Folder = FPath.string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }

    // Runs SQL on the folder's file directly, outside any dataset.
    void Exec(const String& sql) { TSQLiteDatabase::Open(Folder)->Exec(sql); }
    // The first column of the first row of a query run directly.
    Variant Scalar(const String& sql) {
        auto database = TSQLiteDatabase::Open(Folder);
        TSQLiteStatement stmt(*database, sql);
        return stmt.Step() ? stmt.Column(0, ftUnknown) : Null();
    }

    String Folder;

private:
    std::filesystem::path FPath;
};

// The engine error code `action` raises; 0 when it raises nothing or
// something else.
inline Word EngineErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDBEngineError& e) {
        return e.ErrorCount() > 0 ? e.Errors(0).ErrorCode() : 0;
    } catch (const std::exception&) {
        return 0;
    }
    return 0;
}

class InvoicingTables : public SqliteFolderTest {
protected:
    void SetUp() override {
        SqliteFolderTest::SetUp();
        Exec(R"(BEGIN;
CREATE TABLE "Cities" ("Code" INTEGER NOT NULL, "Name" VARCHAR(60), PRIMARY KEY ("Code"));
CREATE INDEX "Cities.IdxName" ON "Cities" ("Name");
CREATE INDEX "Cities.idxNameDesc" ON "Cities" ("Name" DESC);
CREATE INDEX "Cities.idxCodeDesc" ON "Cities" ("Code" DESC);
CREATE TABLE "Countries" ("Code" INTEGER NOT NULL, "Name" VARCHAR(60), PRIMARY KEY ("Code"));
CREATE TABLE "customers" ("Code" INTEGER NOT NULL, "Name" VARCHAR(60), "Address" VARCHAR(60), "City" INTEGER,
  "State" INTEGER, "Zip" VARCHAR(10), "Country" INTEGER, "Vat" VARCHAR(40), "Memo" MEMO TEXT, "Picture" BLOB,
  "Active" BOOLEAN, PRIMARY KEY ("Code"));
CREATE INDEX "customers.IdxName" ON "customers" ("Name");
CREATE TABLE "Payments" ("Code" INTEGER NOT NULL, "Name" VARCHAR(60), "Picture" INTEGER, PRIMARY KEY ("Code"));
CREATE TABLE "Products" ("Code" INTEGER NOT NULL, "Name" VARCHAR(60), "SellPrice" FLOAT, "Discount" FLOAT,
  "Picture" GRAPHIC, PRIMARY KEY ("Code"));
CREATE TABLE "Invoicing" ("Code" INTEGER NOT NULL, "DateI" DATE, "Customer" INTEGER, "Payment" INTEGER,
  "SubTotal" FLOAT, "Tax" FLOAT, "TaxImport" FLOAT, "Freight" FLOAT, "Total" FLOAT, PRIMARY KEY ("Code"));
CREATE TABLE "InvoicingL" ("Code" INTEGER NOT NULL, "Line" INTEGER NOT NULL, "DateI" DATE, "Product" INTEGER,
  "SellPrice" FLOAT, "Qty" FLOAT, "Discount" FLOAT, "ExtPrice" FLOAT, PRIMARY KEY ("Code", "Line"));
CREATE TABLE "Users" ("ADMIN" VARCHAR(1), "CREATEADMIN" VARCHAR(20), "CODE" VARCHAR(20), "COMPLETENAME" VARCHAR(80),
  "CODEGROUP" INTEGER, "PASSWORD" VARCHAR(30), "IMAGE" GRAPHIC, PRIMARY KEY ("ADMIN", "CODE"));
CREATE TABLE "UsersGroups" ("ADMIN" VARCHAR(1), "CREATEADMIN" VARCHAR(20), "CODE" INTEGER, "DESCRIPTION" VARCHAR(80),
  "PRIVILEGES" BLOB, "IMAGE" INTEGER, PRIMARY KEY ("ADMIN", "CREATEADMIN", "CODE"));

INSERT INTO "Cities" VALUES (1, 'Madrid'), (2, 'Barcelona'), (3, 'Paris'), (4, 'Avila');
INSERT INTO "Countries" VALUES (1, 'Spain'), (2, 'France');
INSERT INTO "customers" ("Code", "Name", "City", "State", "Country", "Active") VALUES
  (1, 'Acme', 1, 2, 1, 1), (2, 'Bolt', 3, 3, 2, 1), (3, 'Zeta', 9, 1, 1, 0);
INSERT INTO "Payments" VALUES (1, 'Cash', 0), (2, 'Card', 1);
INSERT INTO "Products" ("Code", "Name", "SellPrice", "Discount") VALUES
  (1, 'Bolt M6', 10, 15), (2, 'Nut', 2, 0), (3, 'Washer', 1, 0);
INSERT INTO "Invoicing" VALUES (1, '2023-03-05', 1, 1, 35.5, 0, 0, 0, 35.5), (2, '2023-04-10', 1, 2, 10, 0, 0, 0, 10),
  (3, '2024-01-02', 2, 1, 30, 0, 0, 0, 30);
INSERT INTO "InvoicingL" VALUES (1, 0, '2023-03-05', 1, 10, 3, 15, 25.5), (1, 1, '2023-03-05', 2, 2, 5, 0, 10),
  (2, 0, '2023-04-10', 1, 10, 1, 0, 10), (3, 0, '2024-01-02', 3, 1, 30, 0, 30);
INSERT INTO "Users" ("ADMIN", "CREATEADMIN", "CODE", "CODEGROUP") VALUES ('Y', '*', 'boss', 1), ('N', 'boss', 'ann', 1),
  ('N', 'boss', 'bob', 2), ('N', 'other', 'cid', 1);
INSERT INTO "UsersGroups" ("ADMIN", "CREATEADMIN", "CODE", "DESCRIPTION") VALUES ('Y', '*', 1, 'Admins'),
  ('N', 'boss', 1, 'Sales'), ('N', 'boss', 2, 'Stock'), ('N', 'boss', 5, 'Office'), ('N', 'other', 1, 'Sales');
COMMIT;)");
    }
};

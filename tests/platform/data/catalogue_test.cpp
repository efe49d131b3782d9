// What the database tells of its tables follows every change of them: made
// by another program on the same file, or undone by a rollback.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "sqlite_fixture.h"

namespace {

class CatalogueTest : public SqliteFolderTest {
public:
    void SetUp() override {
        SqliteFolderTest::SetUp();
        Database = TSQLiteDatabase::Open(Folder);
    }

    // Towns alone, as it was made.
    void MakeTowns() {
        Database->Exec(
            "DROP TABLE IF EXISTS Roads; DROP TABLE IF EXISTS Towns;"
            "CREATE TABLE Towns (Code INTEGER NOT NULL, Name VARCHAR(20), PRIMARY KEY (Code))");
    }

    // Runs `sql` through a connection of its own, as another program would.
    void ExecElsewhere(const char* sql) {
        sqlite3* db = nullptr;
        const String file = Folder + "/" + TableFileName;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }

    // What the catalogue says, in one line: the tables found, Towns' columns,
    // its indexes and whether it has triggers.
    String Described() {
        String text = "tables:";
        for (const char* name : {"towns", "Roads.db"}) text += " " + Database->FindTableName(name);
        text += "; columns:";
        for (const TColumnInfo& c : Database->TableColumns("Towns")) text += " " + c.Name;
        text += "; indexes:";
        for (const TIndexInfo& i : Database->TableIndexes("Towns")) text += " " + (i.Primary ? "key" : i.Name);
        text += Database->HasTriggers("Towns") ? "; triggers" : "; no triggers";
        return text;
    }

    std::shared_ptr<TSQLiteDatabase> Database;
};

TEST_F(CatalogueTest, AChangeOfTheTablesIsSeenTheNextTimeTheyAreAskedFor) {
    struct TCase {
        const char* name;
        std::function<void(CatalogueTest&)> change;
        const char* expected;
    };
    const TCase cases[] = {
        {"nothing changed", [](CatalogueTest&) {}, "tables: Towns ; columns: Code Name; indexes: key; no triggers"},
        {"a table made elsewhere", [](CatalogueTest& t) { t.ExecElsewhere("CREATE TABLE Roads (Id INTEGER)"); },
         "tables: Towns Roads; columns: Code Name; indexes: key; no triggers"},
        {"a column added elsewhere",
         [](CatalogueTest& t) { t.ExecElsewhere("ALTER TABLE Towns ADD COLUMN Size INTEGER"); },
         "tables: Towns ; columns: Code Name Size; indexes: key; no triggers"},
        {"an index made elsewhere", [](CatalogueTest& t) { t.ExecElsewhere("CREATE INDEX ByName ON Towns (Name)"); },
         "tables: Towns ; columns: Code Name; indexes: key ByName; no triggers"},
        {"a trigger made elsewhere",
         [](CatalogueTest& t) { t.ExecElsewhere("CREATE TRIGGER Stamp AFTER INSERT ON Towns BEGIN SELECT 1; END"); },
         "tables: Towns ; columns: Code Name; indexes: key; triggers"},
        {"a table made and rolled back",
         [](CatalogueTest& t) {
             t.Database->Exec("BEGIN; CREATE TABLE Roads (Id INTEGER)");
             EXPECT_EQ(t.Database->FindTableName("Roads"), "Roads");
             t.Database->Rollback();
         },
         "tables: Towns ; columns: Code Name; indexes: key; no triggers"},
        {"the table dropped here", [](CatalogueTest& t) { t.Database->Exec("DROP TABLE Towns"); },
         "tables:  ; columns:; indexes:; no triggers"},
    };
    for (const TCase& c : cases) {
        MakeTowns();
        // Asked twice before the change, as every open asks again.
        Described();
        Described();
        c.change(*this);
        EXPECT_EQ(Described(), c.expected) << c.name;
    }
}

}  // namespace

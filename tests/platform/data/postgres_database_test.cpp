// The PostgreSQL engine behind the storage interface: tables made through
// it read back with the kinds, keys and indexes they were made with, inserts
// give their row ids, savepoints undo all or nothing, and the order the
// datasets ask for is the one they compare by.
#include <gtest/gtest.h>

#include "platform/data/postgres_database.h"
#include "platform/rtl/text.h"
#include "postgres_fixture.h"

namespace {

class PostgresDatabaseTest : public PostgresTest {
protected:
    void SetUp() override {
        PostgresTest::SetUp();
        if (IsSkipped()) return;
        Database = TPostgresDatabase::Open(ConnectionString);
    }

    Variant EngineScalar(const String& sql) {
        auto statement = Database->Prepare(sql);
        return statement->Step() ? statement->Column(0, ftUnknown) : Null();
    }

    // A table of the invoicing kind: a key, text compared without letter
    // case, and a column of each kind the catalogue must give back.
    TTableDesign CustomersDesign() {
        TTableDesign design;
        design.Name = "Customers";
        design.Columns = {
            {"Code", {ftInteger}, true},        {"Name", {ftString, 60}, false}, {"Initials", {ftFixedChar, 3}, false},
            {"Balance", {ftBCD, 2, 12}, false}, {"Rate", {ftCurrency}, false},   {"Since", {ftDate}, false},
            {"Opens", {ftTime}, false},         {"Seen", {ftDateTime}, false},   {"Active", {ftBoolean}, false},
            {"Notes", {ftMemo}, false},         {"Photo", {ftGraphic}, false},   {"Number", {ftAutoInc}, false},
            {"Visits", {ftLargeint}, false},    {"Floors", {ftSmallint}, false}, {"Zip", {ftWord}, false},
            {"Raw", {ftBlob}, false},
        };
        TIndexInfo primary;
        primary.Primary = primary.Unique = true;
        primary.Columns = {{"Code", false, false}};
        TIndexInfo byName;
        byName.Name = "ByName";
        byName.Columns = {{"Name", false, true}, {"Since", true, false}};
        TIndexInfo byInitials;
        byInitials.Name = "ByInitials";
        byInitials.Unique = true;
        byInitials.Columns = {{"Initials", false, false}};
        design.Indexes = {primary, byName, byInitials};
        return design;
    }

    std::shared_ptr<TPostgresDatabase> Database;
};

TEST_F(PostgresDatabaseTest, TablesReadBackAsMade) {
    const TTableDesign design = CustomersDesign();
    Database->CreateTable(design);
    EXPECT_EQ(Database->FindTableName("customers.db"), "Customers");
    EXPECT_EQ(Database->FindTableName("/data/CUSTOMERS"), "Customers");
    EXPECT_EQ(Database->FindTableName("Suppliers"), "");

    const std::vector<TColumnInfo> columns = Database->TableColumns("Customers");
    // The row id the engine adds is not among them.
    ASSERT_EQ(columns.size(), design.Columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        const TTableDesign::TColumn& made = design.Columns[i];
        SCOPED_TRACE(made.Name);
        EXPECT_EQ(columns[i].Name, made.Name);
        EXPECT_EQ(columns[i].DeclType, DeclFromColumnType(made.Type, made.Name));
        EXPECT_EQ(columns[i].NotNull, made.NotNull);
        EXPECT_EQ(columns[i].PrimaryKeyPart, made.Name == "Code" ? 1 : 0);
    }

    const std::vector<TIndexInfo> indexes = Database->TableIndexes("Customers");
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_TRUE(indexes[0].Primary);
    EXPECT_EQ(indexes[0].Name, "");
    ASSERT_EQ(indexes[0].Columns.size(), 1u);
    EXPECT_EQ(indexes[0].Columns[0].Name, "Code");
    // The others by name, each column with its direction and letter case.
    EXPECT_EQ(indexes[1].Name, "ByInitials");
    EXPECT_TRUE(indexes[1].Unique);
    EXPECT_EQ(indexes[2].Name, "ByName");
    EXPECT_EQ(indexes[2].StorageName, "Customers.ByName");
    EXPECT_FALSE(indexes[2].Unique);
    ASSERT_EQ(indexes[2].Columns.size(), 2u);
    EXPECT_EQ(indexes[2].Columns[0].Name, "Name");
    EXPECT_TRUE(indexes[2].Columns[0].CaseInsensitive);
    EXPECT_FALSE(indexes[2].Columns[0].Descending);
    EXPECT_EQ(indexes[2].Columns[1].Name, "Since");
    EXPECT_FALSE(indexes[2].Columns[1].CaseInsensitive);
    EXPECT_TRUE(indexes[2].Columns[1].Descending);

    EXPECT_EQ(PostgresEngineError([&] { Database->CreateTable(design); }).ErrorCode(), eeTableExists);
    EXPECT_FALSE(Database->InTransaction());
}

TEST_F(PostgresDatabaseTest, TablesOfOtherProgramsReadByTheirTypes) {
    Database->Exec(
        "CREATE TABLE legacy (id serial PRIMARY KEY, name varchar(20), price numeric(8,3), note text, flag boolean);"
        "COMMENT ON COLUMN legacy.note IS 'written by hand'");
    const std::vector<TColumnInfo> columns = Database->TableColumns("legacy");
    ASSERT_EQ(columns.size(), 5u);
    const char* expected[] = {"INTEGER", "VARCHAR(20)", "BCD(8,3)", "MEMO TEXT", "BOOLEAN"};
    for (size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i].DeclType, expected[i]) << columns[i].Name;
    EXPECT_FALSE(Database->HasTriggers("legacy"));
    Database->Exec(
        "CREATE FUNCTION keep() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$;"
        "CREATE TRIGGER kept BEFORE INSERT ON legacy FOR EACH ROW EXECUTE FUNCTION keep()");
    EXPECT_TRUE(Database->HasTriggers("legacy"));
}

TEST_F(PostgresDatabaseTest, WritesGiveTheirRowIdsAndCountTheirRows) {
    Database->CreateTable(CustomersDesign());
    auto insert = Database->Prepare("INSERT INTO \"Customers\" (\"Code\", \"Name\") VALUES (?1, ?2) RETURNING rowid");
    Int64 last = 0;
    for (int code : {10, 20, 30}) {
        insert->Bind(1, Variant(code), ftInteger);
        insert->Bind(2, Variant("n" + std::to_string(code)), ftString);
        ASSERT_TRUE(insert->Step());
        const Int64 id = insert->ColumnInt64(0);
        insert->Reset();
        EXPECT_GT(id, last);
        last = id;
        EXPECT_EQ(Database->Changes(), 1);
        EXPECT_EQ(EngineScalar("SELECT \"Code\" FROM \"Customers\" WHERE rowid = " + std::to_string(id)).AsInteger(),
                  code);
    }
    const Int64 before = Database->TotalChanges();
    Database->Exec("UPDATE \"Customers\" SET \"Name\" = 'x'");
    EXPECT_EQ(Database->Changes(), 3);
    EXPECT_EQ(Database->TotalChanges(), before + 3);
    // Reading changes neither count.
    EXPECT_EQ(EngineScalar("SELECT count(*) FROM \"Customers\"").AsInteger(), 3);
    EXPECT_EQ(Database->Changes(), 3);
}

TEST_F(PostgresDatabaseTest, SavepointsWriteAllOrNothing) {
    Database->Exec("CREATE TABLE t (v integer PRIMARY KEY)");
    auto count = [&] { return EngineScalar("SELECT count(*) FROM t").AsInteger(); };
    {
        // Outside a transaction: one of its own, committed by Release.
        TStorageSavepoint savepoint(*Database);
        EXPECT_TRUE(Database->InTransaction());
        Database->Exec("INSERT INTO t VALUES (1)");
        savepoint.Release();
    }
    EXPECT_FALSE(Database->InTransaction());
    {
        TStorageSavepoint savepoint(*Database);
        Database->Exec("INSERT INTO t VALUES (2)");
        // A failure in it: everything of it is undone.
        EXPECT_EQ(PostgresEngineError([&] { Database->Exec("INSERT INTO t VALUES (1)"); }).ErrorCode(), eeKeyViolation);
    }
    EXPECT_FALSE(Database->InTransaction());
    EXPECT_EQ(count(), 1);
    // Inside a transaction: undone to where it began, and the transaction goes on.
    Database->Exec("BEGIN");
    Database->Exec("INSERT INTO t VALUES (3)");
    const Int64 changes = Database->TotalChanges();
    {
        TStorageSavepoint inner(*Database);
        Database->Exec("INSERT INTO t VALUES (4)");
        EXPECT_EQ(PostgresEngineError([&] { Database->Exec("INSERT INTO t VALUES (3)"); }).ErrorCode(), eeKeyViolation);
    }
    EXPECT_NE(Database->TotalChanges(), changes);
    EXPECT_TRUE(Database->InTransaction());
    Database->Exec("INSERT INTO t VALUES (5)");
    Database->Exec("COMMIT");
    EXPECT_EQ(EngineScalar("SELECT string_agg(v::text, ',' ORDER BY v) FROM t").AsString(), "1,3,5");
}

TEST_F(PostgresDatabaseTest, AFailedWriteInATransactionUndoesOnlyItself) {
    Database->Exec("CREATE TABLE t (v integer PRIMARY KEY)");
    auto values = [&] { return EngineScalar("SELECT string_agg(v::text, ',' ORDER BY v) FROM t").AsString(); };
    Database->Exec("BEGIN");
    auto insert = Database->Prepare("INSERT INTO t (v) VALUES (?1) RETURNING v");
    const std::pair<int, Word> writes[] = {{1, 0}, {1, eeKeyViolation}, {2, 0}};
    for (const auto& [v, code] : writes) {
        insert->Bind(1, Variant(v), ftInteger);
        const TDBError error = PostgresEngineError([&] {
            insert->Step();
            insert->Reset();
        });
        EXPECT_EQ(error.ErrorCode(), code) << error.Message();
    }
    Database->Exec("COMMIT");
    EXPECT_EQ(values(), "1,2");

    // A transaction failed otherwise is not committed as if it had not.
    Database->Exec("BEGIN");
    Database->Exec("INSERT INTO t VALUES (3)");
    EXPECT_NE(PostgresEngineError([&] { Database->Exec("SELECT 1 / 0"); }).ErrorCode(), 0);
    const Int64 changes = Database->TotalChanges();
    EXPECT_EQ(PostgresEngineError([&] { Database->Exec("COMMIT"); }).ErrorCode(), eeTransactionFailed);
    EXPECT_FALSE(Database->InTransaction());
    EXPECT_NE(Database->TotalChanges(), changes);
    EXPECT_EQ(values(), "1,2");
}

TEST_F(PostgresDatabaseTest, RowsComeInTheOrderTheDatasetsCompareBy) {
    Database->Exec("CREATE TABLE t (name varchar(10) COLLATE \"C\")");
    const char* names[] = {"b", "B", "_x", "a", "Äpfel", "zebra", "Zoo"};
    auto insert = Database->Prepare("INSERT INTO t (name) VALUES (?1)");
    for (const char* name : names) {
        insert->Bind(1, Variant(name), ftString);
        insert->Step();
        insert->Reset();
    }
    Database->Exec("INSERT INTO t VALUES (NULL)");
    for (const bool caseInsensitive : {false, true}) {
        for (const bool descending : {false, true}) {
            const String column = caseInsensitive ? Database->CaseInsensitive("name") : String("name");
            auto read = Database->Prepare("SELECT name FROM t ORDER BY " + column +
                                          Database->OrderDirection(descending, false));
            std::vector<Variant> rows;
            while (read->Step()) rows.push_back(read->Column(0, ftString));
            ASSERT_EQ(rows.size(), 8u);
            // NULL first when ascending, last when descending.
            EXPECT_TRUE(VarIsNull(descending ? rows.back() : rows.front()));
            for (size_t i = 2; i < rows.size() - 1; ++i) {
                const int order = caseInsensitive ? CompareText(rows[i - 1].AsString(), rows[i].AsString())
                                                  : CompareStr(rows[i - 1].AsString(), rows[i].AsString());
                EXPECT_TRUE(descending ? order >= 0 : order <= 0)
                    << rows[i - 1].AsString() << " before " << rows[i].AsString();
            }
        }
    }
}

TEST_F(PostgresDatabaseTest, OneConnectionPerDatabase) {
    EXPECT_EQ(TPostgresDatabase::Open(ConnectionString + " password=unused"), Database);
    EXPECT_EQ(Database->Identity().find("password"), String::npos);
    EXPECT_NE(TPostgresDatabase::Open(ConnectionString + " application_name=other"), Database);
}

}  // namespace

// A table on a PostgreSQL alias, made, written and read through the
// datasets as on the embedded engine.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/data/field_defs.h"
#include "platform/data/session.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "postgres_fixture.h"

namespace {

// Runs the table tests against a server alias that is registered anew for each test. SetUp creates
// Customers with a primary key on Code and a case-insensitive index on Name, OpenCustomers and
// AppendCustomer give the tests their open tables and records, and TearDown removes the alias.
// Results are checked through the dataset and, apart from it, by SQL through Scalar.
class PostgresTableTest : public PostgresTest {
protected:
    void SetUp() override {
        PostgresTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one must stop by
        // itself. Alias then stays empty, which tells TearDown that there is nothing to delete.
        if (IsSkipped()) return;
        static std::atomic<int> count{0};
        Alias = "QzPostgres" + std::to_string(++count);
        Session()->AddAlias(Alias, "POSTGRESQL", ConnectionString);
        TTable table(nullptr);
        table.SetDatabaseName(Alias);
        table.SetTableName("Customers");
        TFieldDefs& defs = table.FieldDefs();
        defs.Add("Code", ftInteger, 0, true);
        defs.Add("Name", ftString, 30);
        defs.Add("Since", ftDate);
        defs.Add("Balance", ftBCD, 2)->SetPrecision(10);
        defs.Add("Photo", ftGraphic);
        table.IndexDefs().Add("", "Code", {ixPrimary});
        table.IndexDefs().Add("ByName", "Name", {ixCaseInsensitive});
        table.CreateTable();
    }
    void TearDown() override {
        if (!Alias.empty()) Session()->DeleteAlias(Alias);
    }

    std::unique_ptr<TTable> OpenCustomers(const String& indexName = {}) {
        auto table = std::make_unique<TTable>(nullptr);
        table->SetDatabaseName(Alias);
        // The table was created as "Customers"; opening it in lower case relies on the name being
        // found in any letter case.
        table->SetTableName("customers");
        table->SetIndexName(indexName);
        table->Open();
        return table;
    }

    void AppendCustomer(TTable& table, Integer code, const String& name) {
        table.Append();
        table.FieldByName("Code")->SetAsInteger(code);
        table.FieldByName("Name")->SetAsString(name);
        // The remainder keeps the day within 1 to 28, so the date exists: code 4 gives 5 January.
        table.FieldByName("Since")->SetAsDateTime(EncodeDate(2020, 1, code % 28 + 1));
        // Multiples of 1.25 are exact both in binary and in two decimals, so the test may compare
        // them for equality: 4 * 1.25 is 5.0.
        table.FieldByName("Balance")->SetAsFloat(code * 1.25);
        // The length is given because the fifth byte is a zero, at which a plain literal would
        // end.
        table.FieldByName("Photo")->SetAsString(String("\x89PNG\0", 5));
        table.Post();
    }

    String Alias;
};

TEST_F(PostgresTableTest, RecordsAreWrittenAndReadInTheIndexOrder) {
    {
        auto table = OpenCustomers();
        AppendCustomer(*table, 3, "carol");
        AppendCustomer(*table, 1, "Bob");
        AppendCustomer(*table, 2, "alice");
        AppendCustomer(*table, 4, "Dave");
    }
    auto byCode = OpenCustomers();
    EXPECT_EQ(byCode->RecordCount(), 4);
    std::vector<Integer> codes;
    for (byCode->First(); !byCode->Eof(); byCode->Next()) codes.push_back(byCode->FieldByName("Code")->AsInteger());
    EXPECT_EQ(codes, (std::vector<Integer>{1, 2, 3, 4}));
    byCode->Last();
    EXPECT_EQ(byCode->FieldByName("Name")->AsString(), "Dave");
    EXPECT_EQ(byCode->FieldByName("Since")->AsDateTime(), EncodeDate(2020, 1, 5));
    EXPECT_EQ(byCode->FieldByName("Balance")->AsFloat(), 5.0);
    EXPECT_EQ(byCode->FieldByName("Photo")->AsString(), String("\x89PNG\0", 5));

    // Names in any letter case, in the order the library compares them.
    auto byName = OpenCustomers("ByName");
    std::vector<String> names;
    for (byName->First(); !byName->Eof(); byName->Next()) names.push_back(byName->FieldByName("Name")->AsString());
    // Compared byte by byte, "Bob" and "Dave" would come before "alice".
    EXPECT_EQ(names, (std::vector<String>{"alice", "Bob", "carol", "Dave"}));
    ASSERT_TRUE(byName->Locate("Name", Variant("CAROL"), {loCaseInsensitive}));
    EXPECT_EQ(byName->FieldByName("Code")->AsInteger(), 3);

    // Locate left the cursor on carol. Renamed to Aaron she sorts before alice, so First lands on
    // her, and Delete takes the count from 4 to 3.
    byName->Edit();
    byName->FieldByName("Name")->SetAsString("Aaron");
    byName->Post();
    byName->First();
    EXPECT_EQ(byName->FieldByName("Name")->AsString(), "Aaron");
    byName->Delete();
    EXPECT_EQ(byName->RecordCount(), 3);
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"Customers\"").AsInteger(), 3);
}

TEST_F(PostgresTableTest, AKeyViolationKeepsTheRecordInEditState) {
    auto table = OpenCustomers();
    AppendCustomer(*table, 1, "Bob");
    table->Append();
    // Bob already has Code 1, so the server refuses this record at Post.
    table->FieldByName("Code")->SetAsInteger(1);
    table->FieldByName("Name")->SetAsString("Typed");
    const TDBError error = PostgresEngineError([&] { table->Post(); });
    EXPECT_EQ(error.ErrorCode(), eeKeyViolation) << error.Message();
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Typed");
    // Mended, the same record is written.
    table->FieldByName("Code")->SetAsInteger(2);
    table->Post();
    EXPECT_EQ(Scalar("SELECT \"Name\" FROM \"Customers\" WHERE \"Code\" = 2").AsString(), "Typed");
}

}  // namespace

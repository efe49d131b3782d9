// Tables: names, orders and indexes, keys, ranges, master and detail,
// exclusive use, key violations, and what reaches the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "platform/classes/string_list.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "engine_fixture.h"

namespace {

// Runs TTable cursors against the small invoicing tables that the base fixture provides. The tests
// build tables with MakeTable, set index, range, link or mode on them, and compare what Column or
// a single field reads with the known rows. The expected lists and record numbers depend on those
// rows, so a change to the fixture's data changes them too.
class TableTest : public InvoicingTables {
protected:
    // The table has no owner, so the unique_ptr alone frees it. It is returned closed, which lets
    // a test set the index, exclusive or read-only mode before opening it.
    std::unique_ptr<TTable> MakeTable(const String& name) {
        auto table = std::make_unique<TTable>(nullptr);
        table->SetDatabaseName(TestAlias);
        table->SetTableName(name);
        return table;
    }

    // Walks the cursor from the first record to the end, so it sees the records in the current
    // order and within the current range or master link. It moves the cursor and leaves it at the
    // end: a test that needs a certain current record must position it again afterwards.
    static std::vector<String> Column(TDataSet& data, const String& field) {
        std::vector<String> values;
        for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsString());
        return values;
    }
};

TEST_F(TableTest, ANameOpensTheTableInAnyCaseWithOrWithoutTheExtension) {
    for (const char* name : {"customers.DB", "Customers", "CUSTOMERS.db", "customers.db"}) {
        auto table = MakeTable(name);
        table->Open();
        EXPECT_EQ(table->RecordCount(), 3) << name;
        EXPECT_TRUE(table->Exists()) << name;
    }
    auto missing = MakeTable("Suppliers.db");
    EXPECT_FALSE(missing->Exists());
    // The failed open must report the engine's own code and leave the table inactive, not half
    // open.
    EXPECT_EQ(EngineErrorCode([&] { missing->Open(); }), eeTableNotFound);
    EXPECT_FALSE(missing->Active());
}

TEST_F(TableTest, FieldKindsComeFromTheDeclaredTypes) {
    auto table = MakeTable("customers.DB");
    table->Open();
    struct TCase {
        const char* field;
        TFieldType type;
        Integer size;
    };
    // Size is the declared length for the two string fields and 0 for the other kinds, memo and
    // blob included.
    const TCase cases[] = {{"Code", ftInteger, 0}, {"Name", ftString, 60},   {"Memo", ftMemo, 0},
                           {"Picture", ftBlob, 0}, {"Active", ftBoolean, 0}, {"Zip", ftString, 10}};
    for (const TCase& c : cases) {
        EXPECT_EQ(table->FieldByName(c.field)->DataType(), c.type) << c.field;
        EXPECT_EQ(table->FieldByName(c.field)->Size(), c.size) << c.field;
    }
    EXPECT_TRUE(table->FieldDefs().Find("Code")->Required());
    EXPECT_FALSE(table->FieldDefs().Find("Name")->Required());
}

TEST_F(TableTest, SwitchingTheIndexReordersAndKeepsTheCurrentRecord) {
    auto table = MakeTable("Cities.DB");
    table->Open();
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"Madrid", "Barcelona", "Paris", "Avila"}));
    table->SetIndexName("idxNameDesc");
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"Paris", "Madrid", "Barcelona", "Avila"}));
    // Column left the cursor at the end, so a record has to be made current before the switch.
    // Barcelona is third in the descending order and second in the ascending one (Avila,
    // Barcelona, Madrid, Paris), hence RecNo 2 below for the same record.
    ASSERT_TRUE(table->Locate("Name", "Barcelona", {}));
    // "IdxName" and "idxName" are one index, as the table holds it.
    table->SetIndexName("idxName");
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Barcelona");
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"Avila", "Barcelona", "Madrid", "Paris"}));
    table->SetIndexName("idxCodeDesc");
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"4", "3", "2", "1"}));
    // Ordering by field names takes the place of the index name, which then reads back empty.
    // Codes 4, 2, 1, 3 are Avila, Barcelona, Madrid, Paris.
    table->SetIndexFieldNames("Name");
    EXPECT_EQ(table->IndexName(), "");
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"4", "2", "1", "3"}));
    table->SetIndexName("");
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"1", "2", "3", "4"}));

    try {
        // FAIL ends the test if nothing is thrown. The refused name must not be kept: the checks
        // after the catch find the index name and the record order from before the call.
        table->SetIndexName("idxNowhere");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Index 'idxNowhere' not found"), String::npos);
    }
    EXPECT_EQ(table->IndexName(), "");
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"1", "2", "3", "4"}));
}

TEST_F(TableTest, IndexDefinitionsAndNamesAreTheTables) {
    auto table = MakeTable("Cities");
    // The definitions are read from the table without opening it.
    table->IndexDefs().Update();
    ASSERT_EQ(table->IndexDefs().Count(), 4);
    EXPECT_NE(table->IndexDefs().Find("idxCodeDesc"), nullptr);
    EXPECT_NE(table->IndexDefs().Find("IdxName"), nullptr);
    // The primary key's index counts as one of the four and comes first in the list.
    const TIndexDef* primary = table->IndexDefs()[0];
    EXPECT_EQ(primary->Fields(), "Code");
    EXPECT_TRUE(primary->Options().Contains(ixPrimary));
    const TIndexDef* desc = table->IndexDefs().Find("idxNameDesc");
    EXPECT_EQ(desc->Fields(), "Name");
    EXPECT_TRUE(desc->Options().Contains(ixDescending));
    EXPECT_FALSE(desc->Options().Contains(ixUnique));
}

TEST_F(TableTest, FindKeyAndFindNearestSearchTheCurrentOrder) {
    auto table = MakeTable("Cities.DB");
    table->Open();
    // The values are matched with the fields of the order in use, here the key Code; after the
    // switch to IdxName the same call takes a name.
    EXPECT_TRUE(table->FindKey({3}));
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Paris");
    EXPECT_FALSE(table->FindKey({9}));
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Paris");  // no move

    table->SetIndexName("IdxName");
    EXPECT_TRUE(table->FindKey({"Madrid"}));
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 1);
    // Goes to the first record at or after the value in the current order: Avila sorts before "B",
    // so Barcelona is the nearest.
    table->FindNearest({"B"});
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Barcelona");
    table->FindNearest({"Zurich"});
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Paris");  // past the end: the last

    table->SetIndexName("idxNameDesc");
    // In a descending order "at or after" means not greater: Paris is above "N" and is passed
    // over, and Madrid is the next one down.
    table->FindNearest({"N"});
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Madrid");

    table->SetIndexName("");
    // In the key state a field assignment fills the search key and leaves the record alone.
    // GotoKey then searches with that key and returns to browse mode.
    table->SetKey();
    table->FieldByName("Code")->SetAsInteger(2);
    EXPECT_TRUE(table->GotoKey());
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Barcelona");
    // The order has the single field Code, so two values are one too many. The call throws without
    // leaving the table in the key state.
    EXPECT_THROW(table->FindKey({1, 2}), EDatabaseError);
    EXPECT_EQ(table->State(), dsBrowse);

    // Cancel gives back the key before; browse mode ends the key state keeping the key.
    table->EditKey();
    // EditKey starts from the last key used, 2. Cancel drops the 4 written here, so the next
    // EditKey reads 2 again.
    table->FieldByName("Code")->SetAsInteger(4);
    table->Cancel();
    EXPECT_EQ(table->State(), dsBrowse);
    table->EditKey();
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 2);
    table->FieldByName("Code")->SetAsInteger(3);
    // Leaves the key state but keeps the 3 just written, so GotoKey finds Paris without another
    // SetKey.
    table->CheckBrowseMode();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_TRUE(table->GotoKey());
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Paris");
}

TEST_F(TableTest, LocateFindsOnlyRecordsOfTheCursor) {
    auto table = MakeTable("InvoicingL.DB");
    table->Open();
    // Several fields are matched at once against an array of values in the same order. The match
    // is the line of invoice 2, third after the two lines of invoice 1.
    ASSERT_TRUE(table->Locate("Product;Qty", VarArrayOf({1, 1.0}), {}));
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 2);
    EXPECT_EQ(table->RecNo(), 3);
    table->SetRange({1}, {1});
    // The matching line belongs to Code 2, outside the range, so it is not found and the cursor
    // stays on the first record of the range.
    EXPECT_FALSE(table->Locate("Product;Qty", VarArrayOf({1, 1.0}), {}));
    EXPECT_EQ(table->RecNo(), 1);
    ASSERT_TRUE(table->Locate("Line", 1, {}));
    EXPECT_EQ(table->FieldByName("Product")->AsInteger(), 2);
    table->CancelRange();
    // A text that is no number matches nothing in an integer field; the search returns false and
    // does not throw.
    EXPECT_FALSE(table->Locate("Product", "Bolt", {}));

    auto cities = MakeTable("Cities.DB");
    cities->SetIndexName("idxNameDesc");
    cities->Open();
    ASSERT_TRUE(cities->Locate("Name", "paris", {loCaseInsensitive}));
    EXPECT_EQ(cities->RecNo(), 1);
    // With loPartialKey the value need only match the start of the field, so "Bar" finds
    // Barcelona.
    ASSERT_TRUE(cities->Locate("Name", "Bar", {loPartialKey}));
    EXPECT_EQ(cities->FieldByName("Code")->AsInteger(), 2);
    // The search does not need an index on the field, as the order here is by name, and the text
    // "4" matches the integer 4.
    EXPECT_TRUE(cities->Locate("Code", "4", {}));
    EXPECT_EQ(cities->FieldByName("Name")->AsString(), "Avila");
}

TEST_F(TableTest, FindKeyOnAFloatKeyWithSpacesInTheFieldName) {
    CreateTestTable("biolife", {{"Species No", ftFloat}, {"Common_Name", ftString, 30}},
                    {{"", "Species No", {ixPrimary}}});
    Exec(R"(INSERT INTO "biolife" ("Species No", "Common_Name")
              VALUES (90020, 'Triggerfish'), (90030, 'Snapper'), (90050, 'Wrasse'))");
    auto table = MakeTable("biolife.db");
    table->Open();
    EXPECT_TRUE(table->FindKey({90030.0}));
    EXPECT_EQ(table->FieldByName("Common_Name")->AsString(), "Snapper");
    // 90040 is not stored and lies between 90030 and 90050, so the search lands on the later one.
    table->FindNearest({90040});
    EXPECT_EQ(table->FieldByName("Common_Name")->AsString(), "Wrasse");
}

TEST_F(TableTest, ARangeLimitsTheRecordsUntilItIsCancelled) {
    auto table = MakeTable("InvoicingL.DB");
    table->Open();
    // The bounds may give just the leading fields of the key: Code 1 to 2 takes both lines of
    // invoice 1 and the one of invoice 2.
    table->SetRange({1}, {2});
    EXPECT_EQ(Column(*table, "ExtPrice"), (std::vector<String>{"25.5", "10", "10"}));
    // Bounds are compared as whole keys, not field by field: (2,0) is inside although its Line is
    // below the 1 of the start, while (1,0) comes before the start and drops out.
    table->SetRange({1, 1}, {3, 0});
    EXPECT_EQ(table->RecordCount(), 3);  // (1,1) (2,0) (3,0)
    table->CancelRange();
    EXPECT_EQ(table->RecordCount(), 4);

    table->SetIndexName("");
    table->SetRangeStart();
    table->FieldByName("Code")->SetAsInteger(3);
    table->SetRangeEnd();
    table->FieldByName("Code")->SetAsInteger(3);
    // The bounds written above take effect here. Line was left unset in both, so the range covers
    // each line of Code 3, including the (3,1) appended next.
    table->ApplyRange();
    EXPECT_EQ(Column(*table, "Product"), (std::vector<String>{"3"}));

    // A record posted into the range shows; one outside it shows until the next refresh.
    table->Append();
    table->FieldByName("Code")->SetAsInteger(3);
    table->FieldByName("Line")->SetAsInteger(1);
    table->Post();
    EXPECT_EQ(table->RecordCount(), 2);
    table->CancelRange();
    EXPECT_EQ(table->RecordCount(), 5);
}

TEST_F(TableTest, ADetailFollowsTheCurrentRecordOfItsMaster) {
    auto invoices = MakeTable("Invoicing.DB");
    invoices->Open();
    // Locals are destroyed in reverse order, so the detail goes before the source it points to,
    // and the source before the master table. Keep the declarations in this order.
    TDataSource source(nullptr);
    source.SetDataSet(invoices.get());
    auto lines = MakeTable("InvoicingL.DB");
    // The detail is ordered by the field that links it to the master, which MasterFields then
    // pairs with the master's Code.
    lines->SetIndexFieldNames("Code");
    lines->SetMasterSource(&source);
    lines->SetMasterFields("Code");
    lines->Open();
    EXPECT_EQ(Column(*lines, "Line"), (std::vector<String>{"0", "1"}));
    // Moving the master is enough: the detail is neither refreshed nor reopened by the test before
    // it shows the lines of the new invoice.
    invoices->Next();
    EXPECT_EQ(Column(*lines, "Product"), (std::vector<String>{"1"}));
    invoices->Last();
    EXPECT_EQ(Column(*lines, "Product"), (std::vector<String>{"3"}));

    // A new detail record belongs to the master's record.
    lines->Append();
    // The test did not set Code; Append took the 3 from the master's current record.
    EXPECT_EQ(lines->FieldByName("Code")->AsInteger(), 3);
    lines->FieldByName("Line")->SetAsInteger(1);
    lines->Post();
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "InvoicingL" WHERE "Code" = 3)").AsInteger(), 2);

    // A master being inserted has no lines yet.
    invoices->Append();
    EXPECT_TRUE(lines->IsEmpty());
    // The detail follows the value in the master's unposted record: as soon as Code reads 1, the
    // two lines of invoice 1 appear.
    invoices->FieldByName("Code")->SetAsInteger(1);
    EXPECT_EQ(lines->RecordCount(), 2);
    invoices->Cancel();
    invoices->Close();
    EXPECT_TRUE(lines->IsEmpty());
}

TEST_F(TableTest, AnExclusiveOpenIsRefusedWhileAnotherCursorHasTheTable) {
    auto shared = MakeTable("Invoicing.DB");
    shared->Open();
    // Another spelling of the same table. The conflict has to be found by the table meant, not by
    // the text of its name.
    auto exclusive = MakeTable("invoicing");
    exclusive->SetExclusive(true);
    EXPECT_EQ(EngineErrorCode([&] { exclusive->Open(); }), eeTableInUse);
    shared->Close();
    exclusive->Open();
    // The refusal works the other way round too, with a code of its own, so a caller can tell "in
    // use by others" from "held exclusively".
    EXPECT_EQ(EngineErrorCode([&] { shared->Open(); }), eeTableExclusive);
    auto other = MakeTable("Cities.DB");  // other tables are not affected
    other->Open();
    EXPECT_THROW(exclusive->DeleteTable(), EDatabaseError);  // not while it is open
    exclusive->Close();
    shared->Open();
    EXPECT_TRUE(shared->Active());
}

TEST_F(TableTest, AKeyViolationIs9729AndARetryWithANewCodeStoresTheRecord) {
    auto table = MakeTable("Cities.DB");
    table->Open();
    table->Append();
    table->FieldByName("Code")->SetAsInteger(2);
    table->FieldByName("Name")->SetAsString("Lyon");
    try {
        // Code 2 is already Barcelona's key.
        table->Post();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Errors(0).ErrorCode(), 9729);
        // Category and subcode are the high and low byte of the error code: 0x26 is 38, and 38 *
        // 256 + 1 = 9729.
        EXPECT_EQ(e.Errors(0).Category(), 0x26);
        EXPECT_EQ(e.Errors(0).SubCode(), 1);
        EXPECT_EQ(e.Errors(0).Message(), "Key violation.");
        // A server names its errors by text, not by number.
        if (TestEngine() == "sqlite") {
            EXPECT_NE(e.Errors(0).NativeError(), 0);
        }
    }
    // The refused record stays in insert state with its values, so it can be corrected and posted
    // again.
    EXPECT_EQ(table->State(), dsInsert);

    int retries = 0;
    table->OnPostError = [&](TDataSet* data, EDatabaseError& e, TDataAction& action) {
        auto* engine = dynamic_cast<EDBEngineError*>(&e);
        // For other errors or states the handler returns with the action untouched. The state
        // check keeps it from renumbering an existing record that is being edited.
        if (!engine || engine->Errors(0).ErrorCode() != eeKeyViolation || data->State() != dsInsert) return;
        ++retries;
        data->FieldByName("Code")->SetAsInteger(data->FieldByName("Code")->AsInteger() + 1);
        action = daRetry;
    };
    // The record still holds Code 2. Each refusal adds one and retries: 2, 3 and 4 fail, 5 is
    // stored, which makes three retries.
    table->Post();
    EXPECT_EQ(retries, 3);  // 2, 3 and 4 are taken
    EXPECT_EQ(Scalar(R"(SELECT "Name" FROM "Cities" WHERE "Code" = 5)").AsString(), "Lyon");
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 5);
    EXPECT_EQ(table->RecordCount(), 5);
}

TEST_F(TableTest, EditingTheKeyMovesTheRecordAndAnotherCursorSeesIt) {
    auto table = MakeTable("Cities.DB");
    table->Open();
    ASSERT_TRUE(table->FindKey({1}));
    table->Edit();
    table->FieldByName("Code")->SetAsInteger(10);
    table->Post();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Madrid");
    // The cursor stays on the record it posted. With key 10 Madrid now sorts after 2, 3 and 4, so
    // it is the fourth.
    EXPECT_EQ(table->RecNo(), 4);
    auto other = MakeTable("Cities.DB");
    other->Open();
    EXPECT_EQ(Column(*other, "Code"), (std::vector<String>{"2", "3", "4", "10"}));

    table->Delete();
    other->Refresh();
    EXPECT_EQ(other->RecordCount(), 3);
    // A record another cursor deleted is skipped.
    table->First();
    // The first record is Code 2. The other cursor is not refreshed this time; it has to notice
    // the missing record while it scrolls.
    table->Delete();
    EXPECT_EQ(Column(*other, "Code"), (std::vector<String>{"3", "4"}));
}

TEST_F(TableTest, ARequiredValueAndAReadOnlyTableAreRefused) {
    auto table = MakeTable("Cities.DB");
    table->SetReadOnly(true);
    table->Open();
    EXPECT_FALSE(table->CanModify());
    EXPECT_THROW(table->Edit(), EDatabaseError);
    table->Close();
    table->SetReadOnly(false);
    table->Open();
    table->Append();
    table->FieldByName("Name")->SetAsString("Nowhere");
    // Code is required and was left unset, so the post is refused. The insert is then cancelled,
    // and the count shows that nothing was stored.
    EXPECT_THROW(table->Post(), EDatabaseError);
    table->Cancel();
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Cities")").AsInteger(), 4);
}

TEST_F(TableTest, APostReachesTheTableFileAfterAFlush) {
    if (TestEngine() != "sqlite") GTEST_SKIP() << "only an SQLite folder keeps the tables in a file here";
    auto table = MakeTable("Cities.DB");
    table->Open();
    table->Append();
    table->FieldByName("Code")->SetAsInteger(8);
    table->FieldByName("Name")->SetAsString("Lisbon");
    table->Post();
    table->FlushBuffers();
    // Read the file itself, without its write-ahead log.
    const String uri = "file:" + Folder + "/" + TableFileName + "?immutable=1";
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI is needed for the "file:" prefix and the "immutable" parameter to be read as
    // a URI; without it they could be taken as part of a file name.
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Name FROM Cities WHERE Code = 8", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so it is compared
    // first. The statement in turn is finalized before the close, as sqlite3_close refuses a
    // connection with open statements.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Lisbon");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    table->Close();
    EXPECT_THROW(table->FlushBuffers(), EDatabaseError);
}

// SQLite only: the declared types and stored texts are read back from its own catalogue and values.
class CreateTableTest : public SqliteFolderTest {};

TEST_F(CreateTableTest, EveryKindIsStoredAndReadBackAsItWasDefined) {
    TTable table(nullptr);
    // The folder itself serves as the database name here, in place of an alias.
    table.SetDatabaseName(Folder);
    table.SetTableName("Kinds.db");
    TFieldDefs& defs = table.FieldDefs();
    defs.Add("Id", ftAutoInc);
    defs.Add("Name", ftString, 30, true);
    defs.Add("Small", ftSmallint);
    defs.Add("Whole", ftInteger);
    defs.Add("Flag", ftBoolean);
    defs.Add("Ratio", ftFloat);
    defs.Add("Money", ftCurrency);
    // For this kind the size is the number of decimals and the precision is the total of digits,
    // so 2 and 10 are declared as BCD(10,2).
    defs.Add("Exact", ftBCD, 2)->SetPrecision(10);
    defs.Add("Day", ftDate);
    defs.Add("Clock", ftTime);
    defs.Add("Moment", ftDateTime);
    defs.Add("Notes", ftMemo);
    defs.Add("Bytes", ftBlob);
    defs.Add("Picture", ftGraphic);
    table.IndexDefs().Add("", "Id", {ixPrimary});
    table.IndexDefs().Add("ByName", "Name", {ixCaseInsensitive, ixDescending, ixUnique});
    table.CreateTable();
    EXPECT_EQ(EngineErrorCode([&] { table.CreateTable(); }), eeTableExists);

    // Joins the declared types into one text in column order, so that a wrong type or a misplaced
    // column shows in a single comparison.
    EXPECT_EQ(Scalar("SELECT group_concat(type, ',') FROM pragma_table_info('Kinds')").AsString(),
              "AUTOINC,VARCHAR(30),SMALLINT,INTEGER,BOOLEAN,FLOAT,CURRENCY,BCD(10,2),DATE,TIME,TIMESTAMP,MEMO TEXT,"
              "BLOB,GRAPHIC");

    table.Open();
    const TDateTime day = EncodeDate(2024, 2, 29);
    const TDateTime clock = EncodeTime(13, 45, 7, 250);
    // The length is given because the first byte is zero: built from the literal alone, the string
    // would end there and be empty.
    const String bytes("\0\x01\xfe", 3);
    table.Append();
    table.FieldByName("Name")->SetAsString("alpha");
    table.FieldByName("Small")->SetAsInteger(-7);
    table.FieldByName("Whole")->SetAsInteger(123456);
    table.FieldByName("Flag")->SetAsBoolean(true);
    table.FieldByName("Ratio")->SetAsFloat(0.125);
    table.FieldByName("Money")->SetAsFloat(19.99);
    table.FieldByName("Exact")->SetAsCurrency(Currency(12.34));
    table.FieldByName("Day")->SetAsDateTime(day);
    table.FieldByName("Clock")->SetAsDateTime(clock);
    // A date counts whole days and a time is a fraction of a day, so their sum is the moment.
    table.FieldByName("Moment")->SetAsDateTime(day + clock);
    table.FieldByName("Notes")->SetAsString("007");
    table.FieldByName("Bytes")->SetAsString(bytes);
    table.Post();
    table.Close();

    // Dates and times are ISO text; a memo of digits stays text.
    EXPECT_EQ(Scalar("SELECT Day || '|' || Clock || '|' || Moment FROM Kinds").AsString(),
              "2024-02-29|13:45:07.250|2024-02-29 13:45:07.250");
    EXPECT_EQ(Scalar("SELECT typeof(Notes) FROM Kinds").AsString(), "text");

    // A second table object, so the kinds, sizes and indexes checked below come from the stored
    // table and not from the definitions added above.
    TTable again(nullptr);
    again.SetDatabaseName(Folder);
    again.SetTableName("KINDS");
    again.Open();
    EXPECT_EQ(again.FieldByName("Id")->DataType(), ftAutoInc);
    EXPECT_EQ(again.FieldByName("Id")->AsInteger(), 1);
    EXPECT_EQ(again.FieldByName("Name")->Size(), 30);
    EXPECT_TRUE(again.FieldDefs().Find("Name")->Required());
    EXPECT_EQ(again.FieldByName("Small")->AsInteger(), -7);
    EXPECT_EQ(again.FieldByName("Whole")->AsInteger(), 123456);
    EXPECT_TRUE(again.FieldByName("Flag")->AsBoolean());
    EXPECT_DOUBLE_EQ(again.FieldByName("Ratio")->AsFloat(), 0.125);
    EXPECT_EQ(again.FieldByName("Money")->DataType(), ftCurrency);
    EXPECT_DOUBLE_EQ(again.FieldByName("Money")->AsFloat(), 19.99);
    EXPECT_EQ(again.FieldByName("Exact")->DataType(), ftBCD);
    EXPECT_EQ(again.FieldByName("Exact")->AsCurrency(), Currency(12.34));
    EXPECT_EQ(again.FieldDefs().Find("Exact")->Precision(), 10);
    EXPECT_EQ(again.FieldByName("Day")->AsDateTime(), day);
    // Times are stored to the millisecond, and their fraction of a day may differ in the last bits
    // once read back. The tolerance of 1e-9 day is about 0.09 ms, less than one stored step.
    EXPECT_NEAR(again.FieldByName("Clock")->AsDateTime(), clock, 1e-9);
    EXPECT_NEAR(again.FieldByName("Moment")->AsDateTime(), day + clock, 1e-9);
    EXPECT_EQ(again.FieldByName("Notes")->AsString(), "007");
    EXPECT_EQ(again.FieldByName("Bytes")->AsString(), bytes);
    EXPECT_TRUE(again.FieldByName("Picture")->IsNull());
    EXPECT_EQ(again.FieldByName("Picture")->DataType(), ftGraphic);

    again.IndexDefs().Update();
    const TIndexDef* byName = again.IndexDefs().Find("ByName");
    EXPECT_TRUE(byName->Options().Contains(ixCaseInsensitive));
    EXPECT_TRUE(byName->Options().Contains(ixDescending));
    EXPECT_TRUE(byName->Options().Contains(ixUnique));
    // A unique index is a key: a second "ALPHA" violates it, in any case.
    again.Append();
    again.FieldByName("Name")->SetAsString("ALPHA");
    EXPECT_EQ(EngineErrorCode([&] { again.Post(); }), eeKeyViolation);
    // The refused record keeps the table in insert state and must be dropped before the next one.
    // It uses up no number: "beta" gets Id 2.
    again.Cancel();
    again.Append();
    again.FieldByName("Name")->SetAsString("beta");
    again.Post();
    EXPECT_EQ(again.FieldByName("Id")->AsInteger(), 2);  // numbered on
}

TEST_F(CreateTableTest, EmptyAndDeleteATable) {
    Exec("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1), (2)");
    TTable table(nullptr);
    table.SetDatabaseName(Folder);
    table.SetTableName("t.db");
    table.Open();
    // Removes the rows while the table stays open; the count below is read by SQL, apart from the
    // cursor, to show that they are gone from storage as well.
    table.EmptyTable();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM T").AsInteger(), 0);
    table.Close();
    TTable other(nullptr);
    other.SetDatabaseName(Folder);
    other.SetTableName("T");
    other.Open();
    // This table is closed, but the other cursor still has T open, and that alone is enough to
    // refuse the deletion.
    EXPECT_EQ(EngineErrorCode([&] { table.DeleteTable(); }), eeTableInUse);
    other.Close();
    table.DeleteTable();
    EXPECT_FALSE(table.Exists());
}

TEST_F(CreateTableTest, BadStoredDatesAreReportedNotGuessed) {
    // SQLite does not check a text against the declared type DATE, so the insert succeeds and the
    // bad value meets its first check when the table is read.
    Exec("CREATE TABLE T (D DATE); INSERT INTO T VALUES ('31/12/2020')");
    TTable table(nullptr);
    table.SetDatabaseName(Folder);
    table.SetTableName("T");
    // The error comes from opening the table, before a field is asked for its value.
    EXPECT_EQ(EngineErrorCode([&] { table.Open(); }), eeInvalidValue);
}

}  // namespace

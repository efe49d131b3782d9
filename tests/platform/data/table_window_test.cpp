// A table seen through a data link's window of records: bookmarks that
// outlive a reread, scrolling with a filter, editing at the edge of the
// window, and a detail that keeps up with its master's scrolling.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "recording_link.h"
#include "engine_fixture.h"
#include "platform/rtl/datetime.h"

namespace {

constexpr int RowCount = 200;

// "Items": Code 1..200 with Name "Item <code>", Amount code / 4, Day a date
// that changes with the code; "Parts": lines 1..(code % 3) for each code.
class TableWindowTest : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        if (IsSkipped()) return;
        CreateTestTable("Items",
                        {{"Code", ftInteger, 0, true}, {"Name", ftString, 20}, {"Amount", ftFloat}, {"Day", ftDate}},
                        {{"", "Code", {ixPrimary}}});
        CreateTestTable("Parts", {{"Code", ftInteger, 0, true}, {"Line", ftInteger, 0, true}, {"Qty", ftFloat}},
                        {{"", "Code;Line", {ixPrimary}}});
        String rows;
        for (int code = 1; code <= RowCount; ++code)
            rows += (code > 1 ? ", (" : "(") + std::to_string(code) + ", 'Item " + std::to_string(code) + "', " +
                    std::to_string(code / 4.0) + ", '" + DateTimeToStorage(DayOf(code), ftDate) + "')";
        Exec(R"(BEGIN;
INSERT INTO "Items" ("Code", "Name", "Amount", "Day") VALUES )" +
             rows + R"(;
INSERT INTO "Parts" ("Code", "Line", "Qty") SELECT "Code", 1, "Code" * 10 FROM "Items" WHERE "Code" % 3 >= 1;
INSERT INTO "Parts" ("Code", "Line", "Qty") SELECT "Code", 2, "Code" * 10 + 1 FROM "Items" WHERE "Code" % 3 = 2;
COMMIT;)");
        items = std::make_unique<TTable>(nullptr);
        items->SetDatabaseName(TestAlias);
        items->SetTableName("Items");
        source.SetDataSet(items.get());
        link.SetBufferCount(10);
        link.SetDataSource(&source);
    }

    // The codes in the link's window, as a grid reads them.
    std::vector<Integer> Window() {
        std::vector<Integer> codes;
        const Integer saved = link.ActiveRecord();
        for (Integer i = 0; i < link.RecordCount(); ++i) {
            link.SetActiveRecord(i);
            codes.push_back(items->FieldByName("Code")->AsInteger());
        }
        link.SetActiveRecord(saved);
        return codes;
    }
    static std::vector<Integer> Codes(int first, int last) {
        std::vector<Integer> codes;
        for (int code = first; code <= last; ++code) codes.push_back(code);
        return codes;
    }
    // Every field of the current record agrees with its code.
    void ExpectRecordOfItsCode(TDataSet& data) {
        const Integer code = data.FieldByName("Code")->AsInteger();
        EXPECT_EQ(data.FieldByName("Name")->AsString(), "Item " + std::to_string(code));
        EXPECT_DOUBLE_EQ(data.FieldByName("Amount")->AsFloat(), code / 4.0);
        EXPECT_DOUBLE_EQ(data.FieldByName("Day")->AsDateTime(), DayOf(code));
    }
    // The day of an item: three days on for each code from 2020-01-01.
    static TDateTime DayOf(Integer code) { return EncodeDate(2020, 1, 1) + code * 3; }

    std::unique_ptr<TTable> items;
    TDataSource source{nullptr};
    TRecordingLink link;
};

TEST_F(TableWindowTest, ScrollingTheWholeTableReadsEveryFieldOfEveryRecordInOrder) {
    items->Open();
    const TDateTime firstDay = items->FieldByName("Day")->AsDateTime();
    int expected = 1;
    for (; !items->Eof(); items->Next(), ++expected) {
        ASSERT_EQ(items->FieldByName("Code")->AsInteger(), expected);
        ASSERT_EQ(items->FieldByName("Name")->AsString(), "Item " + std::to_string(expected));
        ASSERT_DOUBLE_EQ(items->FieldByName("Amount")->AsFloat(), expected / 4.0);
        ASSERT_DOUBLE_EQ(items->FieldByName("Day")->AsDateTime() - firstDay, (expected - 1) * 3);
    }
    EXPECT_EQ(expected, RowCount + 1);
    EXPECT_EQ(Window(), Codes(191, 200));
    for (items->Last(); !items->Bof(); items->Prior()) ASSERT_EQ(items->FieldByName("Code")->AsInteger(), --expected);
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(Window(), Codes(1, 10));
}

TEST_F(TableWindowTest, ABookmarkFindsItsRecordAfterTheRowsAreReadAgain) {
    items->Open();
    items->MoveBy(57);
    const TBookmarkStr bookmark = items->Bookmark();
    items->Last();
    // Another cursor changes the table: the rows are read anew on Refresh.
    Exec(R"(UPDATE "Items" SET "Name" = 'Renamed' WHERE "Code" = 58; DELETE FROM "Items" WHERE "Code" = 10;
INSERT INTO "Items" ("Code", "Name", "Amount", "Day") VALUES (0, 'Item 0', 0, '2019-12-29'))");
    items->Refresh();
    ASSERT_TRUE(items->BookmarkValid(bookmark));
    items->GotoBookmark(bookmark);
    EXPECT_EQ(items->FieldByName("Code")->AsInteger(), 58);
    EXPECT_EQ(items->FieldByName("Name")->AsString(), "Renamed");
    EXPECT_EQ(items->RecNo(), 58);  // one row gone before it, one new before it
    items->Next();
    EXPECT_EQ(items->FieldByName("Name")->AsString(), "Item 59");
    const TBookmarkStr next = items->Bookmark();

    // A bookmark of a row that is gone is no longer valid.
    items->MoveBy(10);
    const TBookmarkStr gone = items->Bookmark();
    Exec(R"(DELETE FROM "Items" WHERE "Code" = 69)");
    items->Refresh();
    EXPECT_FALSE(items->BookmarkValid(gone));
    EXPECT_THROW(items->GotoBookmark(gone), EDatabaseError);
    // The bookmarks that stay keep their order.
    EXPECT_EQ(items->CompareBookmarks(bookmark, next), -1);
    EXPECT_EQ(items->CompareBookmarks(next, bookmark), 1);
    items->GotoBookmark(next);
    EXPECT_EQ(items->FieldByName("Code")->AsInteger(), 59);
}

// Another cursor deletes the record shown, and maybe its neighbours, and the
// records are counted meanwhile, which reads the window again without them:
// a refresh goes on from the nearest record shown that is still stored, the
// following one before the preceding one, else from the first record.
TEST_F(TableWindowTest, ARefreshAfterTheRecordShownWasDeletedElsewhereGoesOnFromTheNearestStoredOne) {
    struct TCase {
        int Shown;  // the middle of the window Shown - 5 .. Shown + 4
        int DeletedFrom, DeletedTo;
        int Landed;
    };
    const TCase cases[] = {{81, 76, 85, 1}, {41, 41, 45, 40}, {11, 11, 11, 12}};
    items->Open();
    Integer count = RowCount;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        items->First();
        items->MoveBy(c.Shown + 3);
        items->MoveBy(-4);
        ASSERT_EQ(Window(), Codes(c.Shown - 5, c.Shown + 4));
        Exec(R"(DELETE FROM "Items" WHERE "Code" BETWEEN )" + std::to_string(c.DeletedFrom) + " AND " +
             std::to_string(c.DeletedTo));
        count -= c.DeletedTo - c.DeletedFrom + 1;
        EXPECT_EQ(items->RecordCount(), count);
        ASSERT_NO_THROW(items->Refresh());
        EXPECT_EQ(items->FieldByName("Code")->AsInteger(), c.Landed);
        ExpectRecordOfItsCode(*items);
        EXPECT_EQ(items->RecordCount(), count);
        for (const Integer code : Window()) EXPECT_TRUE(code < c.DeletedFrom || code > c.DeletedTo) << code;
    }
}

TEST_F(TableWindowTest, ScrollingWithAFilterShowsOnlyTheAcceptedRecordsBothWays) {
    items->SetFilter("Amount >= 20 and Amount < 30");  // codes 80 .. 119
    items->SetFiltered(true);
    items->Open();
    std::vector<Integer> forwards, backwards;
    for (; !items->Eof(); items->Next()) {
        forwards.push_back(items->FieldByName("Code")->AsInteger());
        ExpectRecordOfItsCode(*items);
    }
    EXPECT_EQ(forwards, Codes(80, 119));
    EXPECT_EQ(Window(), Codes(110, 119));
    for (items->Last(); !items->Bof(); items->Prior())
        backwards.insert(backwards.begin(), items->FieldByName("Code")->AsInteger());
    EXPECT_EQ(backwards, forwards);
    EXPECT_EQ(items->RecordCount(), 40);

    // Changing the filter while scrolled rebuilds the window from the first accepted record.
    items->MoveBy(25);
    items->SetFilter("Code > 190");
    EXPECT_EQ(items->FieldByName("Code")->AsInteger(), 191);
    EXPECT_EQ(Window(), Codes(191, 200));
    items->SetFiltered(false);
    EXPECT_EQ(items->RecordCount(), RowCount);
}

TEST_F(TableWindowTest, EditingTheLastRecordOfTheWindowKeepsTheWindowAndStoresTheChange) {
    items->Open();
    items->MoveBy(14);  // code 15, the last row of a window 6 .. 15
    ASSERT_EQ(Window(), Codes(6, 15));
    ASSERT_EQ(link.ActiveRecord(), 9);
    items->Edit();
    items->FieldByName("Name")->SetAsString("Edited");
    items->FieldByName("Amount")->SetAsFloat(-1);
    items->Post();
    EXPECT_EQ(Window(), Codes(6, 15));
    EXPECT_EQ(link.ActiveRecord(), 9);
    EXPECT_EQ(items->FieldByName("Name")->AsString(), "Edited");
    EXPECT_EQ(Scalar(R"(SELECT "Name" FROM "Items" WHERE "Code" = 15)").AsString(), "Edited");
    EXPECT_EQ(Scalar(R"(SELECT "Amount" FROM "Items" WHERE "Code" = 15)").AsDouble(), -1);

    // The next record comes in below it, and the edited one reads back as posted.
    items->Next();
    EXPECT_EQ(Window(), Codes(7, 16));
    ExpectRecordOfItsCode(*items);
    items->Prior();
    EXPECT_EQ(items->FieldByName("Name")->AsString(), "Edited");
    EXPECT_DOUBLE_EQ(items->FieldByName("Amount")->AsFloat(), -1);

    // Editing the key of the window's last record moves it to its place in the order.
    items->Last();
    items->Edit();
    items->FieldByName("Code")->SetAsInteger(0);
    items->Post();
    EXPECT_EQ(items->RecNo(), 1);
    EXPECT_EQ(Window(), Codes(0, 9));
    items->Last();
    EXPECT_EQ(Window(), Codes(190, 199));
}

// The detail's records as the window shows them: "line:qty" each.
std::vector<String> DetailRows(TDataSet& parts) {
    std::vector<String> rows;
    for (parts.First(); !parts.Eof(); parts.Next())
        rows.push_back(parts.FieldByName("Line")->AsString() + ":" + parts.FieldByName("Qty")->AsString());
    return rows;
}

std::vector<String> ExpectedParts(int code) {
    std::vector<String> rows;
    if (code % 3 >= 1) rows.push_back("1:" + std::to_string(code * 10));
    if (code % 3 == 2) rows.push_back("2:" + std::to_string(code * 10 + 1));
    return rows;
}

// A calculated field's or a filter's handler runs between the fetches of one
// move, and may write through the dataset's own database: the records the
// move fetches after it show what it wrote.
TEST_F(TableWindowTest, AWriteByAHandlerWithinAMoveShowsInTheRecordsFetchedAfterIt) {
    struct TCase {
        const char* Name;
        bool Calculated;
    };
    for (const TCase& c : {TCase{"calculated field", true}, TCase{"filter", false}}) {
        SCOPED_TRACE(c.Name);
        source.SetDataSet(nullptr);
        items = TestTable("Items");
        source.SetDataSet(items.get());
        // Item 16, already read with the rows, is written as item 13 is fetched.
        bool written = false;
        auto writeOnce = [&](TDataSet* data) {
            if (written || data->FieldByName("Code")->AsInteger() != 13) return;
            written = true;
            items->Database()->Storage().Exec(R"(UPDATE "Items" SET "Name" = 'Written' WHERE "Code" = 16)");
        };
        if (c.Calculated) {
            items->FieldDefs().Update();
            for (Integer i = 0; i < items->FieldDefs().Count(); ++i)
                items->FieldDefs()[i]->CreateField(items.get(), items.get());
            auto* twice = new TFloatField(items.get());
            twice->SetFieldName("Twice");
            twice->SetFieldKind(fkCalculated);
            twice->SetDataSet(items.get());
            items->OnCalcFields = [&](TDataSet* data) {
                data->FieldByName("Twice")->SetAsFloat(data->FieldByName("Amount")->AsFloat() * 2);
                writeOnce(data);
            };
        } else {
            items->SetOnFilterRecord([&](TDataSet* data, bool& accept) {
                accept = true;
                writeOnce(data);
            });
            items->SetFiltered(true);
        }
        items->Open();
        ASSERT_EQ(Window(), Codes(1, 10));
        // Through the window to its last record, then six records fetched.
        items->MoveBy(15);
        EXPECT_TRUE(written);
        EXPECT_EQ(Window(), Codes(7, 16));
        EXPECT_EQ(items->FieldByName("Code")->AsInteger(), 16);
        EXPECT_EQ(items->FieldByName("Name")->AsString(), "Written");
        items->Close();
        Exec(R"(UPDATE "Items" SET "Name" = 'Item 16' WHERE "Code" = 16)");
    }
}

TEST_F(TableWindowTest, ADetailFollowsItsMasterQueryScrollingBothWays) {
    TQuery master(nullptr);
    master.SetDatabaseName(TestAlias);
    master.SQL().SetText("SELECT Code, Name FROM Items ORDER BY Code");
    TDataSource masterSource(nullptr);
    masterSource.SetDataSet(&master);
    TRecordingLink masterLink;
    masterLink.SetBufferCount(30);
    masterLink.SetDataSource(&masterSource);
    TTable parts(nullptr);
    parts.SetDatabaseName(TestAlias);
    parts.SetTableName("Parts");
    parts.SetMasterSource(&masterSource);
    parts.SetMasterFields("Code");
    TDataSource partsSource(nullptr);
    partsSource.SetDataSet(&parts);
    TRecordingLink partsLink;
    partsLink.SetBufferCount(5);
    partsLink.SetDataSource(&partsSource);
    master.Open();
    parts.Open();

    int visited = 0;
    for (; !master.Eof(); master.Next(), ++visited)
        ASSERT_EQ(DetailRows(parts), ExpectedParts(master.FieldByName("Code")->AsInteger()));
    EXPECT_EQ(visited, RowCount);
    for (master.Last(); !master.Bof(); master.Prior())
        ASSERT_EQ(DetailRows(parts), ExpectedParts(master.FieldByName("Code")->AsInteger()));

    // Jumps and a reread of the detail table see what was written meanwhile.
    master.MoveBy(99);
    EXPECT_EQ(DetailRows(parts), ExpectedParts(100));
    Exec(R"(INSERT INTO "Parts" ("Code", "Line", "Qty") VALUES (101, 7, 5))");
    master.Next();
    EXPECT_EQ(DetailRows(parts), (std::vector<String>{"1:1010", "2:1011", "7:5"}));
    master.First();
    EXPECT_EQ(DetailRows(parts), ExpectedParts(1));
}

}  // namespace

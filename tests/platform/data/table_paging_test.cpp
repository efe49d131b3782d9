// A table larger than the window of rows a cursor reads at a time: every
// order walks both ways as SQL sorts it, jumps land on the right record,
// writes far from the window keep positions and counts right, bookmarks
// outlive other cursors' writes, and a failed write leaves the record as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "platform/data/table.h"
#include "lines_fixture.h"

namespace {

// A table that shows how many rows it holds in memory, how often it counted
// all of its rows, and the most rows it counted before one row.
class TCountingTable : public TTable {
public:
    using TTable::TTable;
    size_t RowsHeld() const { return Rows().size(); }

    int WholeCounts = 0;
    Integer MostCountedBefore = -1;

protected:
    Integer CountSourceRows() override {
        ++WholeCounts;
        return TTable::CountSourceRows();
    }
    Integer CountRowsBefore(Int64 id) override {
        const Integer count = TTable::CountRowsBefore(id);
        MostCountedBefore = std::max(MostCountedBefore, count);
        return count;
    }
};

class TablePagingTest : public LinesTableTest {
protected:
    void SetUp() override {
        LinesTableTest::SetUp();
        lines = std::make_unique<TCountingTable>(nullptr);
        lines->SetDatabaseName(TestAlias);
        lines->SetTableName("Lines");
    }

    std::vector<Integer> WalkedKeys(bool backwards) { return LinesTableTest::WalkedKeys(*lines, backwards); }

    std::unique_ptr<TCountingTable> lines;
};

struct TPagedOrder {
    const char* IndexName;
    const char* IndexFieldNames;
    const char* OrderBy;  // the same order in SQL
};

TEST_F(TablePagingTest, EveryOrderWalksBothWaysAndJumpsAsSqlSortsIt) {
    const TPagedOrder orders[] = {
        {"", "", "Code, Line, rowid"},
        {"IdxProduct", "", "Product, rowid"},
        {"IdxNameDesc", "", "Name DESC, Qty, rowid"},
        {"IdxNameNoCase", "", "Name COLLATE NOCASE, rowid"},
        {"", "Product;Qty", "Product, Qty, rowid"},
        {"", "Product DESC;Qty", "Product DESC, Qty, rowid"},
        {"", "Name desc; Code DESC ;Line ASC", "Name DESC, Code DESC, Line, rowid"},
    };
    const std::vector<Integer> storedBefore = SqlKeys("rowid");
    for (const TPagedOrder& order : orders) {
        SCOPED_TRACE(order.OrderBy);
        lines->Close();
        if (*order.IndexFieldNames) lines->SetIndexFieldNames(order.IndexFieldNames);
        else lines->SetIndexName(order.IndexName);
        lines->Open();
        const std::vector<Integer> expected = SqlKeys(order.OrderBy);
        ASSERT_EQ(lines->RecordCount(), PagedRowCount);

        EXPECT_EQ(WalkedKeys(false), expected);
        EXPECT_LE(lines->RowsHeld(), MaxRowsHeld);
        EXPECT_EQ(WalkedKeys(true), expected);
        EXPECT_LE(lines->RowsHeld(), MaxRowsHeld);

        // Jumps into the middle, with the neighbours on both sides.
        for (const Integer recNo : {1, 437, 2999, 3000, 1612}) {
            lines->SetRecNo(recNo);
            EXPECT_EQ(KeyOf(*lines), expected[static_cast<size_t>(recNo - 1)]);
            EXPECT_EQ(lines->RecNo(), recNo);
            if (recNo > 1) {
                lines->Prior();
                EXPECT_EQ(KeyOf(*lines), expected[static_cast<size_t>(recNo - 2)]);
                lines->Next();
            }
            lines->Next();
            if (recNo < PagedRowCount) EXPECT_EQ(KeyOf(*lines), expected[static_cast<size_t>(recNo)]);
            else EXPECT_TRUE(lines->Eof());
        }
    }
    EXPECT_EQ(SqlKeys("rowid"), storedBefore);
}

TEST_F(TablePagingTest, AWalkThatGoesOnOneWayReadsLongerWindowsWithinTheirBound) {
    lines->Open();
    const std::vector<Integer> expected = SqlKeys("Code, Line, rowid");
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        std::vector<Integer> keys;
        size_t most = 0;
        if (!backwards)
            for (lines->First(); !lines->Eof(); lines->Next()) {
                keys.push_back(KeyOf(*lines));
                most = std::max(most, lines->RowsHeld());
            }
        else
            for (lines->Last(); !lines->Bof(); lines->Prior()) {
                keys.insert(keys.begin(), KeyOf(*lines));
                most = std::max(most, lines->RowsHeld());
            }
        EXPECT_EQ(keys, expected);
        // Longer than the window a jump reads, never past the bound.
        EXPECT_GT(most, MaxRowsHeld / 2);
        EXPECT_LE(most, MaxRowsHeld);
    }
}

// A walk reads window after window with one statement each way: an order
// taken while the table stays open walks both ways in the new order.
TEST_F(TablePagingTest, AnOrderTakenWhileOpenWalksBothWaysInItsOwnOrder) {
    const TPagedOrder orders[] = {
        {"", "Product;Qty", "Product, Qty, rowid"},
        {"", "Product DESC;Qty", "Product DESC, Qty, rowid"},
        {"IdxNameNoCase", "", "Name COLLATE NOCASE, rowid"},
        {"", "", "Code, Line, rowid"},
    };
    lines->Open();
    EXPECT_EQ(WalkedKeys(true), SqlKeys("Code, Line, rowid"));
    for (const TPagedOrder& order : orders) {
        SCOPED_TRACE(order.OrderBy);
        if (*order.IndexFieldNames) lines->SetIndexFieldNames(order.IndexFieldNames);
        else lines->SetIndexName(order.IndexName);
        const std::vector<Integer> expected = SqlKeys(order.OrderBy);
        EXPECT_EQ(WalkedKeys(true), expected);
        EXPECT_EQ(WalkedKeys(false), expected);
    }
}

TEST_F(TablePagingTest, AnIntegerKeyOrdersTheWalkWhereverItStandsInTheOrder) {
    // Codes in no order of their insertion; on SQLite the key is the row id.
    CreateTestTable("Tickets", {{"Code", ftInteger, 0, true}, {"Grp", ftInteger}}, {{"", "Code", {ixPrimary}}});
    Exec(R"(INSERT INTO "Tickets" ("Code", "Grp")
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)
SELECT 1 + i * 7919 % 10007, i % 7 FROM n)");
    struct TCase {
        const char* IndexFieldNames;
        const char* OrderBy;  // the same order in SQL
    };
    const TCase cases[] = {
        {"", R"("Code")"},
        {"Code DESC", R"("Code" DESC)"},
        {"Grp;Code DESC", R"("Grp", "Code" DESC)"},
        {"Grp DESC;Code", R"("Grp" DESC, "Code")"},
        {"Code DESC;Grp", R"("Code" DESC)"},
    };
    TTable tickets(nullptr);
    tickets.SetDatabaseName(TestAlias);
    tickets.SetTableName("Tickets");
    auto code = [&] { return tickets.FieldByName("Code")->AsInteger(); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.OrderBy);
        tickets.Close();
        tickets.SetIndexFieldNames(c.IndexFieldNames);
        tickets.Open();
        std::vector<Integer> expected;
        const auto sql = Storage().Prepare(String(R"(SELECT "Code" FROM "Tickets" ORDER BY )") + c.OrderBy);
        while (sql->Step()) expected.push_back(static_cast<Integer>(sql->ColumnInt64(0)));
        ASSERT_EQ(expected.size(), static_cast<size_t>(PagedRowCount));

        std::vector<Integer> forwards, backwards;
        for (tickets.First(); !tickets.Eof(); tickets.Next()) forwards.push_back(code());
        for (tickets.Last(); !tickets.Bof(); tickets.Prior()) backwards.insert(backwards.begin(), code());
        EXPECT_EQ(forwards, expected);
        EXPECT_EQ(backwards, expected);
        for (const Integer recNo : {2999, 1, 1612}) {
            tickets.SetRecNo(recNo);
            EXPECT_EQ(code(), expected[static_cast<size_t>(recNo - 1)]);
            tickets.Next();
            EXPECT_EQ(code(), expected[static_cast<size_t>(recNo)]);
        }
    }
}

TEST_F(TablePagingTest, ADescendingFieldOrderSeeksRangesAndKeepsBookmarksAcrossARefresh) {
    lines->SetIndexFieldNames("Code DESC;Line DESC");
    lines->Open();
    const std::vector<Integer> expected = SqlKeys("Code DESC, Line DESC");
    ASSERT_EQ(lines->IndexFieldCount(), 2);
    EXPECT_EQ(lines->IndexFields(0), lines->FieldByName("Code"));
    auto placeOf = [&](Integer key) {
        return static_cast<Integer>(std::find(expected.begin(), expected.end(), key) - expected.begin()) + 1;
    };

    ASSERT_TRUE(lines->FindKey({200, 3}));
    EXPECT_EQ(lines->RecNo(), placeOf(2003));
    lines->Next();
    EXPECT_EQ(KeyOf(*lines), 2002);
    // Downwards, a key above every code comes first and one below them all last.
    lines->FindNearest({751});
    EXPECT_EQ(lines->RecNo(), 1);
    lines->FindNearest({0});
    EXPECT_EQ(lines->RecNo(), PagedRowCount);
    ASSERT_TRUE(lines->Locate("Code;Line", VarArrayOf({Variant(3), Variant(1)}), {}));
    EXPECT_EQ(lines->RecNo(), placeOf(31));
    lines->Next();
    EXPECT_EQ(KeyOf(*lines), 30);

    lines->SetRange({140}, {40});
    EXPECT_EQ(lines->RecordCount(), 404);
    EXPECT_EQ(WalkedKeys(true), SqlKeys("Code DESC, Line DESC", "Code BETWEEN 40 AND 140"));
    lines->CancelRange();

    lines->SetRecNo(1500);
    const Integer marked = KeyOf(*lines);
    const TBookmarkStr bookmark = lines->Bookmark();
    lines->First();
    // Another cursor in the same order deletes the ten records that come
    // first and adds one before them all.
    TTable other(nullptr);
    other.SetDatabaseName(TestAlias);
    other.SetTableName("Lines");
    other.SetIndexFieldNames("Code DESC;Line DESC");
    other.Open();
    for (int i = 0; i < 10; ++i) other.Delete();
    other.Insert();
    other.FieldByName("Code")->SetAsInteger(999);
    other.FieldByName("Line")->SetAsInteger(0);
    other.Post();
    EXPECT_EQ(StoredCount(), PagedRowCount - 9);

    lines->Refresh();
    ASSERT_TRUE(lines->BookmarkValid(bookmark));
    lines->GotoBookmark(bookmark);
    EXPECT_EQ(KeyOf(*lines), marked);
    EXPECT_EQ(lines->RecNo(), 1491);
    lines->First();
    EXPECT_EQ(KeyOf(*lines), 9990);
    EXPECT_EQ(lines->CompareBookmarks(lines->Bookmark(), bookmark), -1);
    const std::vector<Integer> after = SqlKeys("Code DESC, Line DESC");
    EXPECT_EQ(WalkedKeys(false), after);
    EXPECT_EQ(WalkedKeys(true), after);

    // Back to the upward order on the open table, on the same record.
    lines->GotoBookmark(bookmark);
    lines->SetIndexFieldNames("Code;Line");
    EXPECT_EQ(KeyOf(*lines), marked);
    EXPECT_EQ(WalkedKeys(false), SqlKeys("Code, Line"));
}

TEST_F(TablePagingTest, ARangeAndAFilterLimitTheWalkBothWays) {
    lines->Open();
    lines->SetRange({40}, {140});
    const std::vector<Integer> ranged = SqlKeys("Code, Line", "Code BETWEEN 40 AND 140");
    EXPECT_EQ(lines->RecordCount(), 404);
    EXPECT_EQ(WalkedKeys(false), ranged);
    EXPECT_EQ(WalkedKeys(true), ranged);
    lines->CancelRange();

    lines->SetFilter("Product = 3");
    lines->SetFiltered(true);
    const std::vector<Integer> filtered = SqlKeys("Code, Line", "Product = 3");
    ASSERT_GT(filtered.size(), 50u);
    EXPECT_EQ(WalkedKeys(false), filtered);
    EXPECT_EQ(WalkedKeys(true), filtered);
}

TEST_F(TablePagingTest, TheCountEstimateIsExactWhereCountingIsCheapAndTheKeySpanElsewhere) {
    // Rows 101 to 110 go: a cursor this small is counted.
    Exec("DELETE FROM \"Lines\" WHERE rowid BETWEEN 101 AND 110");
    lines->Open();
    EXPECT_EQ(lines->RecordCountEstimate(), PagedRowCount - 10);
    lines->Close();

    // 10,000 rows with 1,000 gone from the middle: the span of the row ids
    // stands for the count until the cursor has counted or walked its rows.
    Exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 7009)"
        " INSERT INTO \"Lines\" (\"Code\", \"Line\", \"Qty\") SELECT 1000 + i / 4, i % 4, 1 FROM n;"
        "DELETE FROM \"Lines\" WHERE rowid BETWEEN 4001 AND 5000");
    const Integer stored = StoredCount();
    ASSERT_EQ(stored, 9000);
    lines->Open();
    EXPECT_EQ(lines->RecordCountEstimate(), 10010);
    lines->MoveBy(20);
    EXPECT_EQ(lines->RecordCountEstimate(), 10010);
    while (!lines->Eof()) lines->MoveBy(500);
    EXPECT_EQ(lines->RecordCountEstimate(), stored);
    lines->First();
    lines->Refresh();
    EXPECT_EQ(lines->RecordCountEstimate(), 10010);
    EXPECT_EQ(lines->RecordCount(), stored);
    EXPECT_EQ(lines->RecordCountEstimate(), stored);

    // A record this cursor adds moves the estimate, and is counted once.
    lines->Refresh();
    ASSERT_EQ(lines->RecordCountEstimate(), 10010);
    lines->Insert();
    lines->FieldByName("Code")->SetAsInteger(5000);
    lines->FieldByName("Line")->SetAsInteger(0);
    lines->Post();
    EXPECT_EQ(lines->RecordCountEstimate(), 10011);
    EXPECT_EQ(lines->RecordCount(), stored + 1);
    lines->First();
    lines->Delete();
    EXPECT_EQ(lines->RecordCount(), stored);
    EXPECT_EQ(lines->RecordCountEstimate(), stored);

    // A range has no cheap bound: it is counted.
    lines->SetRange({1000}, {2500});
    EXPECT_EQ(lines->RecordCountEstimate(), StoredCount("Code BETWEEN 1000 AND 2500"));
}

struct TSqlFilterCase {
    const char* Filter;
    bool CaseInsensitive;
    const char* Where;  // the records it keeps, in SQL
};

TEST_F(TablePagingTest, AFilterIsTheCursorsConditionAndKeepsTheSameRecords) {
    const TSqlFilterCase cases[] = {
        {"Product = 3", false, "Product = 3"},
        // A comparison with a missing value is false, and NOT makes it true.
        {"NOT (Product = 3)", false, "Product IS NULL OR Product <> 3"},
        {"Product >= 11 OR Name = 'ITEM 5'", false, "Product >= 11 OR Name = 'ITEM 5'"},
        {"Product IS NULL AND Qty < 10", false, "Product IS NULL AND Qty < 10"},
        {"Name = 'item 1*'", false, "substr(Name, 1, 6) = 'item 1'"},
        {"Name <> 'item 1*'", false, "substr(Name, 1, 6) <> 'item 1'"},
        {"Name LIKE 'ITEM 1_'", false, "substr(Name, 1, 6) = 'ITEM 1' AND length(Name) = 7"},
        // Text that would change the statement were it pasted in.
        {"Name = 'x'' OR ''1''=''1'", false, "FALSE"},
        {"Name LIKE '[i]tem%'", false, "FALSE"},
        {"Name = 'item 1*'", true, "lower(substr(Name, 1, 6)) = 'item 1'"},
        {"Qty > Product", false, "Qty > Product"},
        {"NOT (Qty <= Product)", false, "Qty IS NULL OR Product IS NULL OR Qty > Product"},
        {"Name = Name", false, "TRUE"},
    };
    lines->Open();
    for (const TSqlFilterCase& c : cases) {
        SCOPED_TRACE(String(c.Filter) + (c.CaseInsensitive ? " in any case" : ""));
        lines->SetFiltered(false);
        lines->SetFilterOptions(c.CaseInsensitive ? TFilterOptions{foCaseInsensitive} : TFilterOptions{});
        lines->SetFilter(c.Filter);
        lines->SetFiltered(true);
        const std::vector<Integer> expected = SqlKeys("Code, Line", c.Where);
        EXPECT_TRUE(lines->IsSequenced());
        EXPECT_EQ(lines->RecordCount(), static_cast<Integer>(expected.size()));
        EXPECT_EQ(WalkedKeys(false), expected);
        EXPECT_LE(lines->RowsHeld(), MaxRowsHeld);
        EXPECT_EQ(WalkedKeys(true), expected);
        if (expected.size() < 3) continue;
        const Integer middle = static_cast<Integer>(expected.size() / 2);
        lines->SetRecNo(middle);
        EXPECT_EQ(KeyOf(*lines), expected[static_cast<size_t>(middle - 1)]);
        EXPECT_EQ(lines->RecNo(), middle);
    }
    // Without the filter every record is back.
    lines->SetFiltered(false);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount);
    EXPECT_TRUE(lines->IsSequenced());
}

TEST_F(TablePagingTest, AFilteredCursorLocatesAndTakesAnInsertedRecordItKeeps) {
    lines->SetFilter("Product = 3");
    lines->SetFiltered(true);
    lines->Open();
    const std::vector<Integer> kept = SqlKeys("Code, Line", "Product = 3");
    ASSERT_GT(kept.size(), 10u);
    const Integer last = kept.back();
    ASSERT_TRUE(lines->Locate("Code;Line", VarArrayOf({Variant(last / 10), Variant(last % 10)}), {}));
    EXPECT_EQ(lines->RecNo(), static_cast<Integer>(kept.size()));
    // A record of another product is not in the filtered cursor.
    EXPECT_FALSE(lines->Locate("Product", Variant(4), {}));

    lines->Append();
    lines->FieldByName("Code")->SetAsInteger(900);
    lines->FieldByName("Line")->SetAsInteger(0);
    lines->FieldByName("Product")->SetAsInteger(3);
    lines->Post();
    EXPECT_EQ(StoredCount("Code = 900 AND Product = 3"), 1);
    EXPECT_EQ(lines->RecordCount(), static_cast<Integer>(kept.size() + 1));
    lines->Last();
    EXPECT_EQ(KeyOf(*lines), 9000);
}

TEST_F(TablePagingTest, CachedChangesAreFilteredAsTheyShow) {
    lines->SetCachedUpdates(true);
    lines->SetFilter("Product = 3");
    lines->SetFiltered(true);
    lines->Open();
    const std::vector<Integer> kept = SqlKeys("Code, Line", "Product = 3");
    EXPECT_FALSE(lines->IsSequenced());
    lines->First();
    const Integer first = KeyOf(*lines);
    lines->Edit();
    lines->FieldByName("Product")->SetAsInteger(4);
    lines->Post();
    // The change waits in the cache, and the record it made leaves the filter.
    EXPECT_EQ(StoredCount("Product = 3"), static_cast<Integer>(kept.size()));
    const std::vector<Integer> walked = WalkedKeys(false);
    EXPECT_EQ(walked, std::vector<Integer>(kept.begin() + 1, kept.end()));
    EXPECT_EQ(kept.front(), first);
}

TEST_F(TablePagingTest, FindKeyAndLocateLandFarFromTheWindowAndCountTheirPlace) {
    lines->Open();
    ASSERT_TRUE(lines->FindKey({200, 3}));
    EXPECT_EQ(lines->RecNo(), 800);
    EXPECT_FALSE(lines->FindKey({200, 7}));
    EXPECT_EQ(lines->RecNo(), 800);
    lines->FindNearest({751});
    EXPECT_EQ(lines->RecNo(), PagedRowCount);
    ASSERT_TRUE(lines->Locate("Code;Line", VarArrayOf({Variant(3), Variant(1)}), {}));
    EXPECT_EQ(lines->RecNo(), 10);
    lines->Next();
    EXPECT_EQ(KeyOf(*lines), 32);
    EXPECT_EQ(lines->Lookup("Code;Line", VarArrayOf({Variant(250), Variant(0)}), "Qty").AsDouble(),
              Scalar(R"(SELECT "Qty" FROM "Lines" WHERE "Code" = 250 AND "Line" = 0)").AsDouble());
    EXPECT_EQ(lines->RecNo(), 11);
}

TEST_F(TablePagingTest, WritesFarFromTheWindowKeepCountAndPlacesRight) {
    lines->Open();
    lines->SetRecNo(500);

    // A record that sorts first, posted while the window is in the middle.
    lines->Insert();
    lines->FieldByName("Code")->SetAsInteger(0);
    lines->FieldByName("Line")->SetAsInteger(9);
    lines->Post();
    EXPECT_EQ(lines->RecNo(), 1);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount + 1);
    EXPECT_EQ(StoredCount("Code = 0 AND Line = 9"), 1);
    lines->Next();
    EXPECT_EQ(KeyOf(*lines), 10);

    // Deleting far down leaves the cursor on the next record.
    lines->SetRecNo(702);
    const Integer next = KeyOf(*lines);
    lines->Prior();
    const Integer deleted = KeyOf(*lines);
    lines->Delete();
    EXPECT_EQ(KeyOf(*lines), next);
    EXPECT_EQ(lines->RecNo(), 701);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount);
    EXPECT_EQ(StoredCount("Code * 10 + Line = " + std::to_string(deleted)), 0);

    // A key edited near the start moves its record to the end.
    lines->First();
    lines->Next();
    lines->Edit();
    lines->FieldByName("Code")->SetAsInteger(999);
    lines->Post();
    EXPECT_EQ(lines->RecNo(), PagedRowCount);
    EXPECT_EQ(KeyOf(*lines), 9990);
    lines->Prior();
    EXPECT_EQ(KeyOf(*lines), 7503);
    lines->Next();
    lines->Next();
    EXPECT_TRUE(lines->Eof());
    EXPECT_EQ(StoredCount("Code = 999"), 1);

    // Cancelled edits and inserts change nothing.
    lines->SetRecNo(300);
    const Integer at300 = KeyOf(*lines);
    lines->Edit();
    lines->FieldByName("Qty")->SetAsFloat(-5);
    lines->Cancel();
    lines->Append();
    lines->FieldByName("Code")->SetAsInteger(77);
    lines->Cancel();
    EXPECT_EQ(lines->RecordCount(), PagedRowCount);
    EXPECT_EQ(StoredCount("Qty = -5"), 0);
    lines->SetRecNo(300);
    EXPECT_EQ(KeyOf(*lines), at300);
}

TEST_F(TablePagingTest, RecNoAppendAndDeleteCountNoRowsUntilTheNumbersAreAskedFor) {
    lines->Open();
    const std::vector<Integer> expected = SqlKeys("Code, Line");
    // Neither the whole cursor nor the rows before a record near the end are counted.
    auto expectNothingCounted = [&] {
        EXPECT_EQ(lines->WholeCounts, 0);
        EXPECT_LT(lines->MostCountedBefore, PagedRowCount / 2);
    };

    lines->SetRecNo(2000);
    EXPECT_EQ(KeyOf(*lines), expected[1999]);
    expectNothingCounted();

    lines->Append();
    lines->FieldByName("Code")->SetAsInteger(751);
    lines->FieldByName("Line")->SetAsInteger(0);
    lines->Post();
    EXPECT_EQ(KeyOf(*lines), 7510);
    EXPECT_EQ(StoredCount(), PagedRowCount + 1);
    EXPECT_EQ(StoredCount("Code = 751 AND Line = 0"), 1);
    expectNothingCounted();

    lines->Prior();
    ASSERT_EQ(KeyOf(*lines), 7503);
    lines->Delete();
    EXPECT_EQ(KeyOf(*lines), 7510);
    EXPECT_EQ(StoredCount(), PagedRowCount);
    EXPECT_EQ(StoredCount("Code = 750 AND Line = 3"), 0);
    expectNothingCounted();

    lines->SetRecNo(10);
    EXPECT_EQ(KeyOf(*lines), expected[9]);
    lines->Delete();
    EXPECT_EQ(KeyOf(*lines), expected[10]);
    EXPECT_EQ(StoredCount(), PagedRowCount - 1);
    EXPECT_EQ(StoredCount("Code * 10 + Line = " + std::to_string(expected[9])), 0);
    expectNothingCounted();

    // Past the last record the cursor shows the last.
    lines->SetRecNo(PagedRowCount * 2);
    EXPECT_EQ(KeyOf(*lines), 7510);
    lines->Next();
    EXPECT_TRUE(lines->Eof());
    lines->Last();
    lines->Delete();
    EXPECT_EQ(KeyOf(*lines), 7502);
    EXPECT_EQ(StoredCount(), PagedRowCount - 2);
    EXPECT_EQ(StoredCount("Code = 751"), 0);
    expectNothingCounted();

    // Asked for, the numbers are exact.
    EXPECT_EQ(lines->RecNo(), PagedRowCount - 2);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount - 2);
    lines->SetRecNo(PagedRowCount - 2);
    EXPECT_EQ(KeyOf(*lines), 7502);
    lines->MoveBy(-(PagedRowCount - 12));
    EXPECT_EQ(lines->RecNo(), 10);
    EXPECT_EQ(KeyOf(*lines), expected[10]);
    lines->Prior();
    lines->Prior();
    EXPECT_EQ(lines->RecNo(), 8);
    EXPECT_EQ(KeyOf(*lines), expected[7]);
}

TEST_F(TablePagingTest, AWalkBackFromTheEndFindsTheFirstRecordWithoutCounting) {
    lines->Open();
    EXPECT_EQ(WalkedKeys(true), SqlKeys("Code, Line"));
    EXPECT_EQ(lines->WholeCounts, 0);
    EXPECT_EQ(lines->RecNo(), 1);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount);
    EXPECT_EQ(lines->WholeCounts, 0);
    lines->MoveBy(PagedRowCount);
    EXPECT_TRUE(lines->Eof());
    EXPECT_EQ(lines->RecNo(), PagedRowCount);
}

TEST_F(TablePagingTest, AppendsKeepTheWindowWithinItsSize) {
    lines->Open();
    lines->Last();
    // One transaction for all, as a program appending many records takes.
    Exec("BEGIN");
    for (int i = 0; i < 1000; ++i) {
        lines->Append();
        lines->FieldByName("Code")->SetAsInteger(1000 + i);
        lines->FieldByName("Line")->SetAsInteger(0);
        lines->Post();
        ASSERT_LE(lines->RowsHeld(), MaxRowsHeld);
    }
    Exec("COMMIT");
    EXPECT_EQ(lines->RecordCount(), PagedRowCount + 1000);
    EXPECT_EQ(lines->RecNo(), PagedRowCount + 1000);
    EXPECT_EQ(StoredCount(), PagedRowCount + 1000);
    lines->MoveBy(-999);
    EXPECT_EQ(KeyOf(*lines), 10000);
}

TEST_F(TablePagingTest, AWalkGoesOnInOrderPastRowsAnotherProgramDeletedAroundTheEdgeOfItsWindow) {
    // Walked from record `from` to the end (to the first with `backwards`),
    // the records are rows of `before` in its order, each once, and take
    // in every row of `after`; a row deleted after its window was read may
    // still show.
    auto expectWalk = [&](bool backwards, const std::vector<Integer>& before, const std::vector<Integer>& after) {
        std::vector<size_t> walked;
        for (; !(backwards ? lines->Bof() : lines->Eof()); backwards ? lines->Prior() : lines->Next()) {
            const auto at = std::find(before.begin(), before.end(), KeyOf(*lines));
            ASSERT_NE(at, before.end()) << KeyOf(*lines);
            walked.push_back(static_cast<size_t>(at - before.begin()));
        }
        if (backwards) std::reverse(walked.begin(), walked.end());
        EXPECT_TRUE(std::adjacent_find(walked.begin(), walked.end(), std::greater_equal<>()) == walked.end());
        for (const Integer key : after) {
            const auto place = static_cast<size_t>(std::find(before.begin(), before.end(), key) - before.begin());
            if (place >= walked.front() && place <= walked.back()) {
                EXPECT_TRUE(std::binary_search(walked.begin(), walked.end(), place)) << key;
            }
        }
    };
    lines->Open();
    lines->SetRecNo(100);
    // Past every dataset, rows 301 to 1000: across the end of the window that shows record 100.
    const std::vector<Integer> stored = SqlKeys("Code, Line, rowid");
    Exec(R"(DELETE FROM "Lines" WHERE "Code" BETWEEN 76 AND 250)");
    const std::vector<Integer> left = SqlKeys("Code, Line, rowid");
    expectWalk(false, stored, left);
    EXPECT_EQ(KeyOf(*lines), left.back());

    // The same backwards, across the start of the window that shows the last record.
    lines->Refresh();
    lines->Last();
    lines->MoveBy(-100);
    Exec(R"(DELETE FROM "Lines" WHERE "Code" BETWEEN 501 AND 700)");
    expectWalk(true, left, SqlKeys("Code, Line, rowid"));
    EXPECT_EQ(KeyOf(*lines), left.front());
}

TEST_F(TablePagingTest, BookmarksOutliveAnotherCursorsWritesAndARefresh) {
    lines->Open();
    lines->SetRecNo(800);
    const TBookmarkStr at800 = lines->Bookmark();
    lines->SetRecNo(5);
    const TBookmarkStr at5 = lines->Bookmark();
    lines->First();

    // Another cursor deletes the first ten records and adds one before them.
    TTable other(nullptr);
    other.SetDatabaseName(TestAlias);
    other.SetTableName("Lines");
    other.Open();
    for (int i = 0; i < 10; ++i) other.Delete();
    other.Insert();
    other.FieldByName("Code")->SetAsInteger(0);
    other.FieldByName("Line")->SetAsInteger(0);
    other.Post();

    EXPECT_EQ(lines->RecordCount(), PagedRowCount - 9);
    EXPECT_FALSE(lines->BookmarkValid(at5));
    EXPECT_THROW(lines->GotoBookmark(at5), EDatabaseError);
    ASSERT_TRUE(lines->BookmarkValid(at800));
    lines->GotoBookmark(at800);
    EXPECT_EQ(KeyOf(*lines), 2003);
    EXPECT_EQ(lines->RecNo(), 791);
    lines->Refresh();
    EXPECT_EQ(KeyOf(*lines), 2003);
    lines->First();
    EXPECT_EQ(KeyOf(*lines), 0);
    EXPECT_EQ(lines->CompareBookmarks(lines->Bookmark(), at800), -1);
}

TEST_F(TablePagingTest, AKeyViolationLeavesTheRecordAndTheWindowAsTheyWere) {
    lines->Open();
    lines->SetRecNo(600);
    const Integer before = KeyOf(*lines);
    lines->Edit();
    lines->FieldByName("Line")->SetAsInteger((before % 10 + 1) % 4);
    EXPECT_EQ(EngineErrorCode([&] { lines->Post(); }), eeKeyViolation);
    EXPECT_EQ(lines->State(), dsEdit);
    EXPECT_EQ(lines->FieldByName("Line")->AsInteger(), (before % 10 + 1) % 4);
    lines->Cancel();
    EXPECT_EQ(KeyOf(*lines), before);
    EXPECT_EQ(lines->RecNo(), 600);
    EXPECT_EQ(lines->RecordCount(), PagedRowCount);
    EXPECT_EQ(StoredCount(), PagedRowCount);
}

TEST_F(TablePagingTest, ALockedFileLeavesTheRecordAsItWasUntilItIsFree) {
    if (TestEngine() != "sqlite") GTEST_SKIP() << "the lock of a whole file is SQLite's";
    lines->Open();
    lines->SetRecNo(321);
    const Integer key = KeyOf(*lines);
    // Another program holds the file's write lock; the wait for it is cut short.
    TSQLiteDatabase::Open(Folder)->Exec("PRAGMA busy_timeout = 50");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((std::filesystem::path(Folder) / TableFileName).c_str(), &other), SQLITE_OK);
    const auto closeOther = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>(other, &sqlite3_close);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    lines->Edit();
    lines->FieldByName("Qty")->SetAsFloat(123);
    EXPECT_EQ(EngineErrorCode([&] { lines->Post(); }), eeDatabaseLocked);
    EXPECT_EQ(lines->State(), dsEdit);
    EXPECT_EQ(lines->FieldByName("Qty")->AsFloat(), 123);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    lines->Post();
    EXPECT_EQ(KeyOf(*lines), key);
    EXPECT_EQ(lines->RecNo(), 321);
    EXPECT_EQ(StoredCount("Qty = 123"), 1);
}

}  // namespace

// A query that cannot be read a window at a time (a join, GROUP BY, an
// expression in its order, LIMIT) opens and walks its first records without
// reading its whole result, reads on for what needs the end, keeps what it
// read for Prior, bookmarks and Locate, stays as it ran while others write
// until Refresh, and a live one takes edits.
#include <gtest/gtest.h>

#include <memory>

#include "lines_fixture.h"
#include "platform/data/db_errors.h"
#include "platform/data/query.h"
#include "platform/data/table.h"

namespace {

// A query that shows how many rows of its result it has read.
class TReadCountingQuery : public TQuery {
public:
    using TQuery::TQuery;
    size_t RowsRead() const { return ResultRowsRead(); }
    size_t RowsHeld() const { return Rows().size(); }
};

// The records a case's query shows first, and the rows it may have read
// for them: its first window.
constexpr int FirstRecords = 40;
constexpr size_t FirstRowsRead = 500;

class QueryStreamTest : public LinesTableTest {
protected:
    void SetUp() override {
        LinesTableTest::SetUp();
        if (IsSkipped()) return;
        CreateTestTable("Products", {{"Product", ftInteger, 0, true}, {"Title", ftString, 20}},
                        {{"", "Product", {ixPrimary}}});
        Exec(R"(INSERT INTO "Products" ("Product", "Title") VALUES (0, 'zero'), (1, 'one'), (2, 'two'), (3, 'three'),
(4, 'four'), (5, 'five'), (6, 'six'), (7, 'seven'), (8, 'eight'), (9, 'nine'), (10, 'ten'), (11, 'eleven'))");
    }

    std::unique_ptr<TReadCountingQuery> MakeQuery(const String& text, bool live = false) {
        auto query = std::make_unique<TReadCountingQuery>(nullptr);
        query->SetDatabaseName(TestAlias);
        query->SetRequestLive(live);
        query->SQL().SetText(text);
        return query;
    }
    // The first column of every row of `sql` (the engine's own SQL), as whole numbers.
    std::vector<Integer> Column(const String& sql) {
        const auto statement = Storage().Prepare(sql);
        std::vector<Integer> values;
        while (statement->Step()) values.push_back(static_cast<Integer>(statement->ColumnInt64(0)));
        return values;
    }
    static Integer K(TDataSet& data) { return data.FieldByName("K")->AsInteger(); }
    static std::vector<Integer> Walked(TDataSet& data, bool backwards) {
        std::vector<Integer> keys;
        if (!backwards)
            for (data.First(); !data.Eof(); data.Next()) keys.push_back(K(data));
        else
            for (data.Last(); !data.Bof(); data.Prior()) keys.insert(keys.begin(), K(data));
        return keys;
    }
};

struct TCase {
    const char* Sql;       // what the query runs, its key column named K
    const char* Expected;  // the same keys in the engine's SQL
};

const TCase StreamedQueries[] = {
    {"SELECT L.Code * 10 + L.Line AS K, P.Title FROM Lines L JOIN Products P ON P.Product = L.Product "
     "ORDER BY L.Code, L.Line",
     R"(SELECT L."Code" * 10 + L."Line" FROM "Lines" L JOIN "Products" P ON P."Product" = L."Product"
ORDER BY L."Code", L."Line")"},
    {"SELECT Code AS K, count(*) AS N, sum(Qty) AS Total FROM Lines GROUP BY Code ORDER BY Code DESC",
     R"(SELECT "Code" FROM "Lines" GROUP BY "Code" ORDER BY "Code" DESC)"},
    {"SELECT Code * 10 + Line AS K FROM Lines WHERE Qty > 3 ORDER BY Qty, Code * 10 + Line LIMIT 2500",
     R"(SELECT "Code" * 10 + "Line" FROM "Lines" WHERE "Qty" > 3 ORDER BY "Qty", "Code" * 10 + "Line" LIMIT 2500)"},
    {"SELECT Code * 10 + Line AS K FROM Lines WHERE Line = 0 UNION ALL SELECT Code * 10 + Line FROM Lines WHERE Line = "
     "3",
     R"(SELECT "Code" * 10 + "Line" FROM "Lines" WHERE "Line" = 0 UNION ALL
SELECT "Code" * 10 + "Line" FROM "Lines" WHERE "Line" = 3)"},
};

TEST_F(QueryStreamTest, AQueryOpensAndWalksItsFirstRecordsWithoutReadingItsWholeResult) {
    for (const TCase& c : StreamedQueries) {
        SCOPED_TRACE(c.Sql);
        const std::vector<Integer> expected = Column(c.Expected);
        ASSERT_GT(expected.size(), FirstRowsRead + 200);
        auto query = MakeQuery(c.Sql);
        query->Open();
        EXPECT_LE(query->RowsRead(), FirstRowsRead);
        std::vector<Integer> first;
        for (int i = 0; i < FirstRecords; ++i, query->Next()) first.push_back(K(*query));
        EXPECT_EQ(first, std::vector<Integer>(expected.begin(), expected.begin() + FirstRecords));
        for (int i = FirstRecords - 1; i >= 0; --i) {
            query->Prior();
            EXPECT_EQ(K(*query), expected[static_cast<size_t>(i)]);
        }
        EXPECT_LE(query->RowsRead(), FirstRowsRead);

        // What needs the end reads on to it, and is exact.
        EXPECT_EQ(query->RecordCount(), static_cast<Integer>(expected.size()));
        EXPECT_EQ(query->RowsRead(), expected.size());
        query->Last();
        EXPECT_EQ(K(*query), expected.back());
        EXPECT_EQ(query->RecNo(), static_cast<Integer>(expected.size()));
        EXPECT_EQ(Walked(*query, true), expected);
        EXPECT_EQ(Walked(*query, false), expected);
        EXPECT_LE(query->RowsHeld(), MaxRowsHeld);
    }
}

TEST_F(QueryStreamTest, AJoinOfTableColumnsReadsLittleMoreThanTheRecordsItShows) {
    // Its columns' kinds come from their tables, not from sampled rows.
    auto query = MakeQuery(
        "SELECT L.Code, L.Line, P.Title FROM Lines L JOIN Products P ON P.Product = L.Product "
        "ORDER BY L.Code, L.Line");
    const std::vector<Integer> expected =
        Column(R"(SELECT L."Code" FROM "Lines" L JOIN "Products" P ON P."Product" = L."Product"
ORDER BY L."Code", L."Line")");
    query->Open();
    EXPECT_EQ(query->FieldByName("Title")->DataType(), ftString);
    std::vector<Integer> first;
    for (int i = 0; i < FirstRecords; ++i, query->Next()) first.push_back(query->FieldByName("Code")->AsInteger());
    EXPECT_EQ(first, std::vector<Integer>(expected.begin(), expected.begin() + FirstRecords));
    EXPECT_LE(query->RowsRead(), size_t{3 * FirstRecords});
}

TEST_F(QueryStreamTest, LocateAndBookmarksFindRowsReadAndReadOnToRowsNotYetRead) {
    const TCase& join = StreamedQueries[0];
    const std::vector<Integer> expected = Column(join.Expected);
    auto query = MakeQuery(join.Sql);
    query->Open();
    query->MoveBy(20);
    const TBookmarkStr bookmark = query->Bookmark();

    ASSERT_TRUE(query->Locate("K", Variant(expected[1500]), {}));
    EXPECT_EQ(query->RecNo(), 1501);
    EXPECT_GT(query->RowsRead(), size_t{1500});
    EXPECT_LT(query->RowsRead(), expected.size());
    query->Next();
    EXPECT_EQ(K(*query), expected[1501]);

    query->GotoBookmark(bookmark);
    EXPECT_EQ(K(*query), expected[20]);
    ASSERT_TRUE(query->Locate("K", Variant(expected[5]), {}));
    EXPECT_EQ(query->RecNo(), 6);
    EXPECT_FALSE(query->Locate("K", Variant(-1), {}));
    EXPECT_EQ(query->RowsRead(), expected.size());
    query->GotoBookmark(bookmark);
    EXPECT_EQ(query->RecNo(), 21);
}

TEST_F(QueryStreamTest, AnOpenResultStaysAsItRanWhileOthersWriteUntilRefresh) {
    const TCase& join = StreamedQueries[0];
    const std::vector<Integer> before = Column(join.Expected);
    auto query = MakeQuery(join.Sql);
    query->Open();
    query->MoveBy(10);
    ASSERT_LT(query->RowsRead(), before.size());

    // Another cursor deletes the first line and adds one the join shows last,
    // then the join's other table goes: the statement left open would see it.
    TTable lines(nullptr);
    lines.SetDatabaseName(TestAlias);
    lines.SetTableName("Lines");
    lines.Open();
    lines.Delete();
    lines.Append();
    lines.FieldByName("Code")->SetAsInteger(999);
    lines.FieldByName("Line")->SetAsInteger(1);
    lines.FieldByName("Product")->SetAsInteger(2);
    lines.Post();
    lines.Close();
    const std::vector<Integer> after = Column(join.Expected);
    ASSERT_NE(after, before);

    EXPECT_EQ(K(*query), before[10]);
    EXPECT_EQ(query->RecordCount(), static_cast<Integer>(before.size()));
    EXPECT_EQ(Walked(*query, false), before);

    query->Refresh();
    EXPECT_EQ(Walked(*query, false), after);

    query->Close();
    query->Open();
    query->Next();
    auto products = TestTable("Products");
    products->DeleteTable();
    EXPECT_EQ(Walked(*query, true), after);
}

TEST_F(QueryStreamTest, ALiveQueryThatCannotPageTakesEditsInsertsAndDeletes) {
    auto query = MakeQuery("SELECT Code, Line, Qty FROM Lines ORDER BY Code + 0 DESC, Line", true);
    query->Open();
    ASSERT_TRUE(query->CanModify());
    EXPECT_LE(query->RowsRead(), FirstRowsRead);
    query->MoveBy(7);
    const Integer edited = KeyOf(*query);

    query->Edit();
    query->FieldByName("Qty")->SetAsFloat(-7);
    query->Post();
    EXPECT_EQ(KeyOf(*query), edited);
    EXPECT_EQ(query->RecNo(), 8);
    EXPECT_EQ(StoredCount("Qty = -7"), 1);
    EXPECT_LT(query->RowsRead(), size_t{PagedRowCount});

    query->Next();
    const Integer deleted = KeyOf(*query);
    query->Delete();
    EXPECT_EQ(StoredCount("Code * 10 + Line = " + std::to_string(deleted)), 0);
    EXPECT_EQ(query->RecNo(), 9);

    query->Append();
    query->FieldByName("Code")->SetAsInteger(0);
    query->FieldByName("Line")->SetAsInteger(1);
    query->Post();
    EXPECT_EQ(KeyOf(*query), 1);
    EXPECT_EQ(query->RecNo(), query->RecordCount());

    const std::vector<Integer> expected = SqlKeys("Code DESC, Line");
    EXPECT_EQ(WalkedKeys(*query, false), expected);
    EXPECT_EQ(WalkedKeys(*query, true), expected);
    EXPECT_EQ(query->RecordCount(), static_cast<Integer>(expected.size()));
}

}  // namespace

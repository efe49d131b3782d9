// A query of one table read a window at a time: it walks both ways as the
// same SQL sorts its rows, lands on jumps, keeps bookmarks across another
// cursor's writes and a Refresh, and a query that cannot page walks its
// result read on demand the same way.
#include <gtest/gtest.h>

#include <memory>

#include "lines_fixture.h"
#include "platform/data/query.h"
#include "platform/data/table.h"

namespace {

// A query that shows whether it pages and how many rows it holds in memory.
class TCountingQuery : public TQuery {
public:
    using TQuery::TQuery;
    size_t RowsHeld() const { return Rows().size(); }
    bool Paging() const { return PagedRows(); }
};

class QueryPagingTest : public LinesTableTest {
protected:
    std::unique_ptr<TCountingQuery> MakeQuery(const String& text, bool live = false) {
        auto query = std::make_unique<TCountingQuery>(nullptr);
        query->SetDatabaseName(TestAlias);
        query->SetRequestLive(live);
        query->SQL().SetText(text);
        return query;
    }
};

struct TQueryPagingCase {
    const char* Sql;
    bool Live;
    const char* Where;    // the rows it has, in SQL
    const char* OrderBy;  // and their order
};

TEST_F(QueryPagingTest, APagedQueryWalksBothWaysAndJumpsAsSqlSortsIt) {
    const TQueryPagingCase cases[] = {
        {"SELECT Code, Line, Product, Name FROM Lines WHERE Product >= :low ORDER BY Name DESC, Qty", false,
         "Product >= 5", "Name DESC, Qty, rowid"},
        {"SELECT * FROM Lines ORDER BY Product", true, "TRUE", "Product, rowid"},
        {"SELECT Code, Line FROM Lines L WHERE L.Qty < 25 ORDER BY L.Name COLLATE NOCASE, Code DESC", false, "Qty < 25",
         "Name COLLATE NOCASE, Code DESC, rowid"},
        {"SELECT Line, Code FROM \"Lines\"", true, "TRUE", "rowid"},
    };
    const std::vector<Integer> storedBefore = SqlKeys("rowid");
    for (const TQueryPagingCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        auto query = MakeQuery(c.Sql, c.Live);
        if (query->Params().Count() > 0) query->ParamByName("low")->SetAsInteger(5);
        query->Open();
        const std::vector<Integer> expected = SqlKeys(c.OrderBy, c.Where);
        ASSERT_GT(expected.size(), MaxRowsHeld);
        EXPECT_TRUE(query->Paging());
        EXPECT_EQ(query->RecordCount(), static_cast<Integer>(expected.size()));
        EXPECT_EQ(WalkedKeys(*query, false), expected);
        EXPECT_LE(query->RowsHeld(), MaxRowsHeld);
        EXPECT_EQ(WalkedKeys(*query, true), expected);
        EXPECT_LE(query->RowsHeld(), MaxRowsHeld);
        const Integer count = static_cast<Integer>(expected.size());
        for (const Integer recNo : {1, count / 3, count, count / 2}) {
            query->SetRecNo(recNo);
            EXPECT_EQ(KeyOf(*query), expected[static_cast<size_t>(recNo - 1)]);
            EXPECT_EQ(query->RecNo(), recNo);
            query->Prior();
            if (recNo > 1) {
                EXPECT_EQ(KeyOf(*query), expected[static_cast<size_t>(recNo - 2)]);
            }
        }
    }
    EXPECT_EQ(SqlKeys("rowid"), storedBefore);
}

TEST_F(QueryPagingTest, ABookmarkOfAPagedQuerySurvivesAnotherCursorsWritesAndARefresh) {
    auto query = MakeQuery("SELECT Code, Line, Qty FROM Lines WHERE Code > :from ORDER BY Code DESC, Line", true);
    query->ParamByName("from")->SetAsInteger(100);
    query->Open();
    ASSERT_TRUE(query->Paging());
    query->SetRecNo(1200);
    const Integer marked = KeyOf(*query);
    const TBookmarkStr bookmark = query->Bookmark();
    query->First();

    // Another cursor deletes the ten records the query shows first and adds
    // one before them and one it does not show.
    TTable other(nullptr);
    other.SetDatabaseName(TestAlias);
    other.SetTableName("Lines");
    other.SetIndexFieldNames("Code DESC;Line");
    other.Open();
    for (int i = 0; i < 10; ++i) other.Delete();
    for (const Integer code : {999, 0}) {
        other.Insert();
        other.FieldByName("Code")->SetAsInteger(code);
        other.FieldByName("Line")->SetAsInteger(0);
        other.Post();
    }

    query->Refresh();
    ASSERT_TRUE(query->BookmarkValid(bookmark));
    query->GotoBookmark(bookmark);
    EXPECT_EQ(KeyOf(*query), marked);
    EXPECT_EQ(query->RecNo(), 1191);
    const std::vector<Integer> expected = SqlKeys("Code DESC, Line", "Code > 100");
    EXPECT_EQ(query->RecordCount(), static_cast<Integer>(expected.size()));
    EXPECT_EQ(WalkedKeys(*query, false), expected);

    // An edit through the live query is stored and keeps the record's place.
    query->GotoBookmark(bookmark);
    query->Edit();
    query->FieldByName("Qty")->SetAsFloat(-7);
    query->Post();
    EXPECT_EQ(KeyOf(*query), marked);
    EXPECT_EQ(query->RecNo(), 1191);
    EXPECT_EQ(StoredCount("Qty = -7 AND Code * 10 + Line = " + std::to_string(marked)), 1);

    // A filter, as a data-aware grid's columns give it, keeps the records it tests both ways.
    query->SetFilter("Qty < 3");
    query->SetFiltered(true);
    const std::vector<Integer> filtered = SqlKeys("Code DESC, Line", "Code > 100 AND Qty < 3");
    ASSERT_GT(filtered.size(), 10u);
    EXPECT_EQ(WalkedKeys(*query, false), filtered);
    EXPECT_EQ(WalkedKeys(*query, true), filtered);
}

TEST_F(QueryPagingTest, AQueryThatCannotPageWalksItsResultReadOnDemandBothWays) {
    const TQueryPagingCase cases[] = {
        {"SELECT Code, Line FROM Lines ORDER BY Code + 0 DESC, Line", false, "TRUE", "Code DESC, Line"},
        {"SELECT Code, Line FROM Lines ORDER BY 1, 2 LIMIT 2000", false, "Code <= 500", "Code, Line"},
        // Name is the result's name for Qty here, and so orders by it.
        {"SELECT Code, Line, Qty AS Name FROM Lines ORDER BY Name, Code, Line", true, "TRUE", "Qty, Code, Line"},
        {"SELECT DISTINCT Code, Line FROM Lines WHERE Product = 3 ORDER BY Code, Line", true, "Product = 3",
         "Code, Line"},
        {"SELECT Code, Line FROM Lines WHERE Code IN (SELECT Code FROM Lines WHERE Product IS NULL) ORDER BY Code, "
         "Line",
         true, "Code IN (SELECT Code FROM Lines WHERE Product IS NULL)", "Code, Line"},
    };
    for (const TQueryPagingCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        auto query = MakeQuery(c.Sql, c.Live);
        query->Open();
        EXPECT_TRUE(query->Paging());
        const std::vector<Integer> expected = SqlKeys(c.OrderBy, c.Where);
        EXPECT_EQ(WalkedKeys(*query, false), expected);
        EXPECT_EQ(WalkedKeys(*query, true), expected);
        EXPECT_LE(query->RowsHeld(), MaxRowsHeld);
    }
}

}  // namespace

// The filter texts: their form in both dialects, the separator only between
// conditions, and data-set texts that the platform's filter parser and SQLite
// both read and that keep the same rows as the grid's own filtering.
#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "grid_fixture.h"
#include "lib/foundation/packages/setup_package.h"
#include "platform/data/filter_expression.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Turns column filters into text and checks it, first word for word and then by running it.
// PartsGrid fills a grid from Parts, SetFilter puts a condition on one of its columns, and
// GetDisplayFilter and GetDataSetFilter give the two texts. ParserCount and SqliteCount evaluate a
// data-set text over the same Parts, so their counts can be set against the grid's own. Name and
// Qty belong to the grid built last. UseSqlSyntax changes the wording for the rest of a test;
// TearDown undoes it.
class GridFilterTextTest : public GridTest {
protected:
    // The setup source holds a pointer to this fixture, so it must be cleared before the fixture
    // and its Setup are gone; otherwise a later test would call into a destroyed object.
    void TearDown() override {
        SetActiveSetupSource(nullptr);
        GridTest::TearDown();
    }
    // Rows of (Name, Qty) with the field names given.
    TQzGrid* PartsGrid(const char* nameField = "Name") {
        TQzGrid* grid = NewGrid();
        Name = grid->Columns()->Add();
        Name->SetCaption("Part name");
        Name->SetFieldName(nameField);
        Qty = grid->Columns()->Add();
        Qty->SetDataType(dtyInteger);
        Qty->SetCaption("Qty");
        Qty->SetFieldName("Qty");
        grid->Rebuild();
        grid->BeginGridUpdate();
        for (const auto& [name, qty] : Parts) {
            TQzGridNode* node = grid->Root()->AddChild();
            // A null pointer in Parts stands for a missing name and has to become Null, as a
            // String cannot be built from it.
            node->SetValue(Name->Id(), name ? Variant(String(name)) : Null());
            node->SetValue(Qty->Id(), qty);
        }
        grid->EndGridUpdate();
        return grid;
    }
    // Takes the column as an argument because two can be filtered at once; a filter set earlier on
    // the other column stays and is joined with this one.
    static void SetFilter(TQzCustomGrid* grid, TQzGridColumn* column, TQzGridFilterOperator op1,
                          const Variant& operand1, TQzGridFilterOperator op2 = gfoNone,
                          const Variant& operand2 = Null(), TQzGridFilterOperatorEx op = gfxAnd) {
        grid->BeginGridUpdate();
        column->SetFilterOperator(op);
        column->SetFilterOperator1(op1);
        column->SetFilterOperand1(operand1);
        column->SetFilterOperator2(op2);
        column->SetFilterOperand2(operand2);
        column->SetFilterAct(true);
        grid->EndGridUpdate();
    }
    // Can be called after a grid and its filter exist: the next text asked for already uses the
    // SQL forms. There is no way back within a test, so plain texts must be checked first.
    void UseSqlSyntax() {
        Setup = std::make_unique<TQzPkgSetup>(nullptr);
        Setup->DataBase().SetSqlSyntax(true);
        SetActiveSetupSource([this] { return Setup.get(); });
    }
    // How many rows the data-set text keeps through the platform's parser.
    Integer ParserCount(const String& text) const {
        // The parser asks for each field by name and gets an index and a type. The indexes, 0 for
        // Name and 1 for Qty, are the ones the row callback below receives; any other name is
        // reported as unknown.
        const TFilterExpression expression(text, TFilterOptions(),
                                           [](const String& field) -> std::optional<TFilterExpression::TFieldRef> {
                                               if (field == "Name") return TFilterExpression::TFieldRef{0, ftString};
                                               if (field == "Qty") return TFilterExpression::TFieldRef{1, ftInteger};
                                               return std::nullopt;
                                           });
        Integer kept = 0;
        for (const auto& part : Parts)
            kept += expression.Matches([&part](Integer index) -> Variant {
                // Matches gives a bool, so each row that passes adds one to the count.
                if (index == 1) return part.second;
                return part.first ? Variant(String(part.first)) : Null();
            });
        return kept;
    }
    // How many rows SQLite keeps with the text as its WHERE clause; -1 when
    // it cannot read the text.
    Integer SqliteCount(const String& text) const {
        // A new in-memory database for each call, so no rows carry over from one text to the next.
        sqlite3* database = nullptr;
        sqlite3_open(":memory:", &database);
        TScopeExit close([database] { sqlite3_close(database); });
        sqlite3_exec(database, "CREATE TABLE T (Name TEXT, Qty INTEGER)", nullptr, nullptr, nullptr);
        for (const auto& [name, qty] : Parts) {
            // Names go between apostrophes as they are, so a name added to Parts must not contain
            // one.
            const String insert = "INSERT INTO T VALUES (" + (name ? "'" + String(name) + "'" : String("NULL")) + ", " +
                                  std::to_string(qty) + ")";
            sqlite3_exec(database, insert.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* query = nullptr;
        const String sql = "SELECT count(*) FROM T WHERE " + text;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) return -1;
        // Scope exits run in reverse order, so the statement is finalized before the database is
        // closed. SQLite refuses to close a connection that still has an open statement.
        TScopeExit finalize([query] { sqlite3_finalize(query); });
        return sqlite3_step(query) == SQLITE_ROW ? static_cast<Integer>(sqlite3_column_int(query, 0)) : -1;
    }

    // The expected counts in the tests below are worked out from these five rows, among them the
    // nameless one with quantity 7; a change here means recounting them.
    const std::vector<std::pair<const char*, Integer>> Parts = {
        {"bolt", 4}, {"nut", 10}, {nullptr, 7}, {"washer", 1}, {"spring bolt", 12}};
    TQzGridColumn* Name = nullptr;
    TQzGridColumn* Qty = nullptr;
    std::unique_ptr<TQzPkgSetup> Setup;
};

// One condition gets one pair of parentheses; two get a pair each and another around both. The
// display text uses captions and bare values, while the data-set text quotes strings and puts a
// field name with a space in brackets.
TEST_F(GridFilterTextTest, ConditionsNestInParenthesesAndColumnsJoinWithAnd) {
    TQzGrid* grid = PartsGrid("Part name");
    SetFilter(grid, Name, gfoEqual, "nut");
    SetFilter(grid, Qty, gfoGreater, 2, gfoLess, 11);
    EXPECT_EQ(grid->GetDisplayFilter(), "(Part name = nut) AND ((Qty > 2) AND (Qty < 11))");
    EXPECT_EQ(grid->GetDataSetFilter(), "([Part name] = 'nut') AND ((Qty > 2) AND (Qty < 11))");
}

TEST_F(GridFilterTextTest, AColumnWithoutAConditionAddsNoSeparator) {
    TQzGrid* grid = PartsGrid();
    // The filter is active but has no operator, so the column yields no text, and no " AND " may
    // stand before the Qty condition.
    SetFilter(grid, Name, gfoNone, Null());
    SetFilter(grid, Qty, gfoEqual, 4);
    EXPECT_EQ(grid->GetDataSetFilter(), "(Qty = 4)");
    Qty->SetFilterAct(false);
    EXPECT_EQ(grid->GetDataSetFilter(), "");
}

TEST_F(GridFilterTextTest, BlanksAndNonBlanksInEachDialectAndSetting) {
    TQzGrid* grid = PartsGrid();
    SetFilter(grid, Name, gfoBlanks, Null());
    EXPECT_EQ(grid->GetDisplayFilter(), "(Part name Is NULL)");
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name = NULL)");
    SetFilter(grid, Name, gfoNonBlanks, Null());
    EXPECT_EQ(grid->GetDisplayFilter(), "(NOT (Part name Is NULL))");
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name <> NULL)");
    // The filter is not set again here: the same active condition must come out in the new
    // wording.
    UseSqlSyntax();
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name IS NOT NULL)");
    SetFilter(grid, Name, gfoBlanks, Null());
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name IS NULL)");
}

// The setting changes the comparison and the wildcard together: "=" with "*" becomes LIKE with
// "%".
TEST_F(GridFilterTextTest, ContainsPutsTheWildcardsInsideTheQuotes) {
    TQzGrid* grid = PartsGrid();
    SetFilter(grid, Name, gfoContains, "ol");
    EXPECT_EQ(grid->GetDisplayFilter(), "(Part name = *ol*)");
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name = '*ol*')");
    UseSqlSyntax();
    EXPECT_EQ(grid->GetDisplayFilter(), "(Part name LIKE %ol%)");
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name LIKE '%ol%')");
}

TEST_F(GridFilterTextTest, OnFilterMaskRewritesTheValueOfALikeComparison) {
    struct TMaskingGrid : TQzGrid {
        using TQzGrid::TQzGrid;
        // The replacement carries its own quotes because the text goes into the filter as it
        // stands.
        void DoFilterMask(TQzCustomGridColumn*, const String&, TQzGridFilterOperator, String& text) override {
            text = "'b%'";
        }
    };
    auto* grid = new TMaskingGrid(Form.get());
    TQzGridColumn* name = grid->Columns()->Add();
    name->SetFieldName("Name");
    grid->Rebuild();
    // With the SQL forms on, an equal comparison with text is written as LIKE, the comparison this
    // hook is meant for.
    UseSqlSyntax();
    SetFilter(grid, name, gfoEqual, "bolt");
    EXPECT_EQ(grid->GetDataSetFilter(), "(Name LIKE 'b%')");
}

// Every operator on both types, with and without the SQL forms: the parser
// and SQLite read the text and keep the rows a data set should keep. The
// grid's own filtering reads a Null text as empty, and so keeps it where an
// empty text passes.
TEST_F(GridFilterTextTest, DataSetTextsReadTheSameInTheParserAndInSqlite) {
    struct TCase {
        bool OnName;
        TQzGridFilterOperator Op;
        Variant Operand;
        Integer Kept;
        Integer GridKept;
    };
    // Kept and GridKept differ only where the nameless part matters. For "not nut" a data set
    // keeps bolt, washer and spring bolt, 3 rows, while the grid reads the missing name as empty
    // and keeps 4. For "less than o" it is bolt and nut, 2, against 3.
    const TCase cases[] = {
        {false, gfoEqual, 4, 1, 1},       {false, gfoNotEqual, 4, 4, 4},       {false, gfoLess, 7, 2, 2},
        {false, gfoLessEqual, 7, 3, 3},   {false, gfoGreater, 7, 2, 2},        {false, gfoGreaterEqual, 7, 3, 3},
        {false, gfoBlanks, Null(), 0, 0}, {false, gfoNonBlanks, Null(), 5, 5}, {true, gfoEqual, "nut", 1, 1},
        {true, gfoNotEqual, "nut", 3, 4}, {true, gfoLess, "o", 2, 3},          {true, gfoGreaterEqual, "o", 2, 2},
        {true, gfoBlanks, Null(), 1, 1},  {true, gfoNonBlanks, Null(), 4, 4},  {true, gfoContains, "ol", 2, 2},
    };
    // The plain forms have to come first, since UseSqlSyntax stays in force until TearDown.
    for (bool sqlSyntax : {false, true}) {
        if (sqlSyntax) UseSqlSyntax();
        for (const TCase& c : cases) {
            TQzGrid* grid = PartsGrid();
            SetFilter(grid, c.OnName ? Name : Qty, c.Op, c.Operand);
            const String text = grid->GetDataSetFilter();
            const String what = text + (sqlSyntax ? " (SQL)" : "");
            EXPECT_EQ(grid->Root()->Count(), c.GridKept) << what;
            // The parser must keep the same rows in both passes, so it has to understand the SQL
            // wording as well as the plain one.
            EXPECT_EQ(ParserCount(text), c.Kept) << what;
            // Without the SQL forms, "= NULL" and "= '*ol*'" are read by
            // SQLite but mean something else there.
            const bool sqliteMeansTheSame =
                sqlSyntax || (c.Op != gfoBlanks && c.Op != gfoNonBlanks && !(c.OnName && c.Op == gfoContains));
            // Where the meaning differs, the count is not compared; the text must still be one
            // SQLite can prepare, which a result other than -1 shows.
            if (sqliteMeansTheSame) EXPECT_EQ(SqliteCount(text), c.Kept) << what;
            else EXPECT_NE(SqliteCount(text), -1) << what;
            // The form would otherwise gather a grid for each of the 30 passes. Name and Qty are
            // set again by the next PartsGrid.
            delete grid;
        }
    }
}

}  // namespace

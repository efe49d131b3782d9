// SQL whose meaning differs between engines unless each writes it its own
// way: a filter's patterns pushed to SQL, and the dialect's date parts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/data/field_defs.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "engine_fixture.h"

namespace {

// Every test starts from the same eight rows. Their names differ mainly in one character or in
// letter case, so a pattern read the wrong way gains or loses particular codes, and the failing
// list shows which row is at fault.
class EngineSqlTest : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // table would be created on an engine that isn't there.
        if (IsSkipped()) return;
        auto table = TestTable("Parts");
        table->FieldDefs().Add("Code", ftInteger, 0, true);
        table->FieldDefs().Add("Name", ftString, 20);
        table->FieldDefs().Add("Made", ftDateTime);
        table->IndexDefs().Add("", "Code", {ixPrimary});
        table->CreateTable();
        // Names with the wildcards of every engine's patterns, and letters in both cases.
        Exec(R"(INSERT INTO "Parts" ("Code", "Name", "Made") VALUES
  (1, 'Ab%c', '2023-03-05 13:45:07.750'), (2, 'abXc', '1999-12-31 23:59:59'), (3, 'Ab_c', NULL),
  (4, 'AB*c', NULL), (5, 'a\c', NULL), (6, NULL, NULL), (7, '[b]c', NULL), (8, 'Ab?c', NULL))");
    }

    // Walks the filtered table from its first record to Eof and leaves it there. The lists are
    // compared in order, so the expected codes are written ascending, as the primary index on Code
    // gives them.
    static std::vector<Integer> FilteredCodes(TTable& table) {
        std::vector<Integer> codes;
        for (table.First(); !table.Eof(); table.Next()) codes.push_back(table.FieldByName("Code")->AsInteger());
        return codes;
    }
};

TEST_F(EngineSqlTest, PatternsPushedToSqlCountLetterCaseAndTakeOtherWildcardsAsText) {
    struct TPatternCase {
        const char* Filter;
        std::vector<Integer> Codes;
    };
    // With = and <>, only * is a wildcard: 'Ab*' finds rows 1, 3 and 8, but neither 'abXc' nor
    // 'AB*c', whose case differs. With LIKE, % and _ are the wildcards and * is text, so '%*c'
    // finds row 4 alone. Row 6 has a Null name and appears in no list, not even for <> or NOT
    // LIKE.
    const TPatternCase cases[] = {
        {"Name = 'Ab*'", {1, 3, 8}},
        {"Name = 'AB*'", {4}},
        {"Name <> 'Ab*'", {2, 4, 5, 7}},
        {"Name = '*%*'", {1}},
        {"Name = '*_*'", {3}},
        {"Name = '*?*'", {8}},
        {"Name = '[*'", {7}},
        {"Name LIKE '_b_c'", {1, 2, 3, 7, 8}},
        {"Name LIKE 'a%'", {2, 5}},
        {"Name LIKE 'a\\c'", {5}},
        {"Name LIKE '%*c'", {4}},
        {"Name NOT LIKE 'A%'", {2, 5, 7}},
    };
    auto table = TestTable("Parts");
    table->Open();
    for (const TPatternCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        table->SetFiltered(false);
        table->SetFilter(c.Filter);
        table->SetFiltered(true);
        // Sequence and count are checked before the walk, so the count has to be that of the
        // filtered rows from the start.
        EXPECT_TRUE(table->IsSequenced());
        EXPECT_EQ(table->RecordCount(), static_cast<Integer>(c.Codes.size()));
        EXPECT_EQ(FilteredCodes(*table), c.Codes);
    }
}

TEST_F(EngineSqlTest, ExtractGivesEachPartOfADateAsAWholeNumber) {
    TQuery query(nullptr);
    query.SetDatabaseName(TestAlias);
    query.SQL().SetText(
        "select Extract(Year from Made), Extract(Month from Made), Extract(Day from Made), "
        "Extract(Hour from Made), Extract(Minute from Made), Extract(Second from Made) "
        "from Parts.db where Code = 1");
    query.Open();
    // Row 1 was made at 13:45:07.750, so the seconds must come out as 7: the fraction is cut off,
    // not rounded up to 8.
    const Integer expected[] = {2023, 3, 5, 13, 45, 7};
    ASSERT_EQ(query.FieldCount(), 6);
    for (Integer i = 0; i < 6; ++i) {
        SCOPED_TRACE(query.Fields(i)->FieldName());
        // Reading both the number and the text catches an engine that returns 7.75 or a text such
        // as "7.0".
        EXPECT_EQ(query.Fields(i)->AsVariant().AsInteger(), expected[i]);
        EXPECT_EQ(query.Fields(i)->AsString(), std::to_string(expected[i]));
    }
}

TEST_F(EngineSqlTest, ExtractComparesWithAParameter) {
    TQuery query(nullptr);
    query.SetDatabaseName(TestAlias);
    query.SQL().SetText("select Code from Parts.db where Extract(Year from Made) = :Year order by Code");
    query.ParamByName("Year")->SetAsInteger(1999);
    query.Open();
    // Stops here when nothing matched, because the next line reads the current record. Only row 2
    // is from 1999; rows with a Null date don't match.
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("Code")->AsInteger(), 2);
    query.Next();
    EXPECT_TRUE(query.Eof());
}

}  // namespace

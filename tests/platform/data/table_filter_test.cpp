// A table's filter is the cursor's SQL condition in every shape the filter
// language writes, keeping exactly the records the record-at-a-time test
// keeps: texts with accents and in any letter case ordered by the locale,
// patterns, dates and times, truth values, numbers, Nulls and texts
// compared with another field's. The filtered cursor counts and numbers its
// records in SQL, without reading them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/data/filter_expression.h"
#include "platform/data/storage.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "engine_fixture.h"
#include "lines_fixture.h"

namespace {

const char* const PeopleNames[] = {"apple",  "Apple",   "APPLE",   "Banana", "banana", "côte",  "cote",
                                   "Côte",   "CÔTE",    "Éclair",  "eclair", "zèbre",  "Zebra", "ångström",
                                   "straße", "STRASSE", "item 1*", "100%",   "a_b",    "",      nullptr};
const char* const PeopleOthers[] = {"Apple", "cote", "CÔTE", "eclair", "b", nullptr, "straße"};
constexpr int PeopleRows = 60;

std::optional<TDateTime> Born(int row) {
    const Word dates[][3] = {{1990, 1, 15}, {1995, 6, 8}, {2000, 3, 31}, {2010, 6, 1}};
    if (row % 5 == 4) return std::nullopt;
    const Word* date = dates[row % 5];
    return EncodeDate(date[0], date[1], date[2]);
}

std::optional<TDateTime> Seen(int row) {
    switch (row % 6) {
        case 0: return EncodeDate(2000, 3, 31);
        case 1: return EncodeDate(2000, 3, 31) + EncodeTime(12, 0, 0, 0);
        case 2: return EncodeDate(2000, 3, 31) + EncodeTime(12, 0, 0, 250);
        case 3: return EncodeDate(2010, 6, 1) + EncodeTime(8, 30, 15, 0);
        case 4: return EncodeDate(1995, 6, 8) + EncodeTime(23, 59, 59, 999);
        default: return std::nullopt;
    }
}

std::optional<TDateTime> At(int row) {
    switch (row % 4) {
        case 0: return EncodeTime(8, 30, 15, 0);
        case 1: return EncodeTime(12, 0, 0, 0);
        case 2: return EncodeTime(23, 59, 59, 999);
        default: return std::nullopt;
    }
}

Variant Maybe(const std::optional<TDateTime>& value) { return value ? VarFromDateTime(*value) : Null(); }

class TableFilterTest : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        if (IsSkipped()) return;
        CreateTestTable("People",
                        {{"Id", ftInteger, 0, true},
                         {"Name", ftString, 30},
                         {"Other", ftString, 30},
                         {"Born", ftDate},
                         {"Seen", ftDateTime},
                         {"At", ftTime},
                         {"Active", ftBoolean},
                         {"Score", ftFloat},
                         {"Note", ftMemo}},
                        {{"", "Id", {ixPrimary}}});
        people = TestTable("People");
        people->Open();
        const double scores[] = {0, 2.5, -1, 3, 10.25, 2.5000001, 100};
        for (int row = 0; row < PeopleRows; ++row) {
            const char* name = PeopleNames[row % std::size(PeopleNames)];
            const char* other = PeopleOthers[row % std::size(PeopleOthers)];
            people->Append();
            people->FieldByName("Id")->SetAsInteger(row + 1);
            people->FieldByName("Name")->SetAsVariant(name ? Variant(name) : Null());
            people->FieldByName("Other")->SetAsVariant(other ? Variant(other) : Null());
            people->FieldByName("Born")->SetAsVariant(Maybe(Born(row)));
            people->FieldByName("Seen")->SetAsVariant(Maybe(Seen(row)));
            people->FieldByName("At")->SetAsVariant(Maybe(At(row)));
            people->FieldByName("Active")->SetAsVariant(row % 3 == 2 ? Null() : Variant(row % 3 == 0));
            people->FieldByName("Score")->SetAsVariant(row % 8 == 7 ? Null() : Variant(scores[row % 7]));
            people->FieldByName("Note")->SetAsVariant(name ? Variant(String(name) + " note") : Null());
            people->Post();
        }
    }

    // The ids of the records the filter keeps when each is tested alone, as
    // a dataset tests them in memory.
    std::vector<Integer> RecordTestIds(const String& filter, TFilterOptions options) {
        people->SetFiltered(false);
        const auto resolve = [this](const String& name) -> std::optional<TFilterExpression::TFieldRef> {
            TField* field = people->FindField(name);
            if (!field) return std::nullopt;
            return TFilterExpression::TFieldRef{field->Index(), field->DataType()};
        };
        const TFilterExpression expression(filter, options, resolve);
        std::vector<Integer> ids;
        for (people->First(); !people->Eof(); people->Next())
            if (expression.Matches([this](Integer index) { return people->Fields(index)->AsVariant(); }))
                ids.push_back(people->FieldByName("Id")->AsInteger());
        return ids;
    }

    std::vector<Integer> FilteredIds() {
        std::vector<Integer> ids;
        for (people->First(); !people->Eof(); people->Next()) ids.push_back(people->FieldByName("Id")->AsInteger());
        return ids;
    }

    std::unique_ptr<TTable> people;
};

struct TCase {
    const char* Filter;
    TFilterOptions Options;
};

TEST_F(TableFilterTest, EveryFilterShapeIsTheCursorsConditionAndKeepsWhatTheRecordTestKeeps) {
    const TFilterOptions anyCase{foCaseInsensitive};
    const TFilterOptions whole{foNoPartialCompare};
    const TCase cases[] = {
        // Texts in the locale's order: accents after the plain letter, lower case first.
        {"Name = 'côte'", {}},
        {"Name <> 'apple'", {}},
        {"Name < 'cote'", {}},
        {"Name >= 'Côte'", {}},
        {"Name > 'b'", {}},
        {"'Éclair' >= Name", {}},
        {"Name = 'CÔTE'", anyCase},
        {"Name <> 'apple'", anyCase},
        {"Name < 'COTE'", anyCase},
        {"Name >= 'éclair'", anyCase},
        {"Note > 'côte note'", anyCase},
        // Patterns: '*' in an equality, LIKE's '%' and '_', and characters
        // that are wildcards of the engine's own.
        {"Name = 'c*'", {}},
        {"Name <> '*e'", {}},
        {"Name = 'c*'", anyCase},
        {"Name = 'É*'", anyCase},
        {"Name = 'item 1*'", whole},
        {"Name LIKE '%ß%'", {}},
        {"Name LIKE 'c_te'", {}},
        {"Name NOT LIKE 'a%'", {}},
        {"Name LIKE 'STRA%'", anyCase},
        {"Name LIKE 'C_TE'", anyCase},
        {"Name LIKE '100%'", {}},
        {"Name LIKE 'a_b'", {}},
        {"Name LIKE '[a]%'", {}},
        // A text compared with another field's.
        {"Name = Other", {}},
        {"Name < Other", {}},
        {"Name >= Other", {}},
        {"Name = Other", anyCase},
        {"Other > Name", anyCase},
        // Dates and times as values, a date with a time of day too.
        {"Born = '03/31/2000'", {}},
        {"Born < '03/31/2000'", {}},
        {"Born >= '03/31/2000 12:00'", {}},
        {"Seen > '03/31/2000'", {}},
        {"Seen = '03/31/2000 12:00:00'", {}},
        {"Seen <= '03/31/2000 12:00:00'", {}},
        {"Seen >= Born", {}},
        {"Born = Seen", {}},
        {"At < '12:00:00'", {}},
        {"At >= '08:30:15'", {}},
        {"At < '03/31/2000'", {}},
        // Truth values and numbers.
        {"Active = TRUE", {}},
        {"Active <> 'N'", {}},
        {"NOT (Active = FALSE)", {}},
        {"Score > 2.5", {}},
        {"Id > 2.5", {}},
        {"Score <= Id", {}},
        {"Score = '2.5'", {}},
        // Nulls: a comparison with one is false, and NOT makes it true.
        {"Name IS NULL", {}},
        {"Born = NULL", {}},
        {"Other <> NULL", {}},
        {"NOT (Name > 'b')", {}},
        {"NOT (Born < '03/31/2000') AND NOT (Name = Other)", anyCase},
        // Constants alone.
        {"'a' = 'A'", anyCase},
        {"'a' = 'A' OR Name = 'cote'", {}},
        {"NULL IS NULL AND 'ab' LIKE 'a%'", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Filter) + (c.Options.Contains(foCaseInsensitive) ? " in any case" : "") +
                     (c.Options.Contains(foNoPartialCompare) ? " without patterns" : ""));
        const std::vector<Integer> expected = RecordTestIds(c.Filter, c.Options);
        people->SetFilterOptions(c.Options);
        people->SetFilter(c.Filter);
        people->SetFiltered(true);
        EXPECT_TRUE(people->IsSequenced());
        EXPECT_EQ(FilteredIds(), expected);
        EXPECT_EQ(people->RecordCount(), static_cast<Integer>(expected.size()));
    }
}

// A filtered table of a few thousand rows counts its records and finds the
// number of one with a statement or two, whatever the filter tests.
class FilteredLinesTest : public LinesTableTest {};

TEST_F(FilteredLinesTest, AFilteredTableCountsAndNumbersItsRecordsWithoutReadingThem) {
    auto lines = TestTable("Lines");
    lines->SetFilterOptions({foCaseInsensitive});
    lines->SetFilter("Name < 'ITEM 5' AND Name <> 'item 1*'");
    lines->SetFiltered(true);
    lines->Open();
    lines->Last();
    Integer rows = 0;
    SetRowStepHook([&] { ++rows; });
    TScopeExit unhook([] { SetRowStepHook(nullptr); });
    // Last numbered the rows from the end: the count takes the rows before
    // the window too, one statement each.
    const Integer count = lines->RecordCount();
    EXPECT_LE(rows, 2);
    rows = 0;
    EXPECT_EQ(lines->RecNo(), count);
    EXPECT_LE(rows, 2);
    // Far more records than that pass.
    EXPECT_GT(count, 500);
    EXPECT_LT(count, PagedRowCount);
}

}  // namespace

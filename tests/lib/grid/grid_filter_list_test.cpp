// The filter drop-down's entries: distinct values in sort order, blanks
// entries only where blanks are, hidden rows listed too, and entries that
// filter by their kind and raw value.
#include <vector>

#include "grid_fixture.h"
#include "lib/grid/grid_filter_list.h"
#include "platform/rtl/datetime.h"

namespace {

// Builds small grids, asks FilterListEntries for a column's entries, and hands chosen ones to
// ApplyFilterEntry to see which rows remain. No list control is opened here. Entries are picked by
// position, which depends on the fixed ones: values start at index 2, or at 4 when the blanks pair
// is present. Column is set to the first column of the grid built last, so a test that builds a
// second grid must finish with the first one's column before that.
class GridFilterListTest : public GridTest {
protected:
    TQzGrid* ValuesGrid(TQzDataType type, const std::vector<Variant>& values) {
        TQzGrid* grid = GridWithValues(type, values);
        Column = grid->Columns()->Items(0);
        return grid;
    }
    static std::vector<TQzGridFilterEntryKind> Kinds(const std::vector<TQzGridFilterEntry>& entries) {
        std::vector<TQzGridFilterEntryKind> kinds;
        for (const TQzGridFilterEntry& entry : entries) kinds.push_back(entry.Kind);
        return kinds;
    }
    TQzGridColumn* Column = nullptr;
};

// "Smith" and "smith" count as one value because case is ignored, so three rows give two value
// entries.
TEST_F(GridFilterListTest, DistinctValuesFollowTheFixedEntriesInSortOrder) {
    TQzGrid* grid = ValuesGrid(dtyString, {"Smith", "Jones", "smith"});
    const std::vector<TQzGridFilterEntry> entries = FilterListEntries(*grid, *Column);
    EXPECT_EQ(Kinds(entries), (std::vector<TQzGridFilterEntryKind>{gfkAll, gfkCustom, gfkValue, gfkValue}));
    EXPECT_EQ(entries[2].Value.AsString(), "Jones");
    EXPECT_EQ(entries[3].Value.AsString(), "Smith") << "the one sorted first";
}

TEST_F(GridFilterListTest, BlanksEntriesStandAtTwoAndThreeOnlyWhereBlanksAre) {
    TQzGrid* grid = ValuesGrid(dtyInteger, {3, Null(), 1});
    EXPECT_EQ(Kinds(FilterListEntries(*grid, *Column)),
              (std::vector<TQzGridFilterEntryKind>{gfkAll, gfkCustom, gfkBlanks, gfkNonBlanks, gfkValue, gfkValue}));
    // With blanks switched off the same data gives 4 entries instead of 6: the two fixed ones and
    // the values 1 and 3.
    Column->SetFilterShowblanks(false);
    EXPECT_EQ(FilterListEntries(*grid, *Column).size(), 4u);
    TQzGrid* full = ValuesGrid(dtyInteger, {3});
    EXPECT_EQ(Kinds(FilterListEntries(*full, *Column)),
              (std::vector<TQzGridFilterEntryKind>{gfkAll, gfkCustom, gfkValue}));
}

TEST_F(GridFilterListTest, ChoosingAValueFiltersByItAndItsListStaysComplete) {
    TQzGrid* grid = ValuesGrid(dtyInteger, {5, 7, 5});
    std::vector<TQzGridFilterEntry> entries = FilterListEntries(*grid, *Column);
    ASSERT_EQ(entries.size(), 4u);
    ApplyFilterEntry(*grid, *Column, entries[2]);
    EXPECT_EQ(Column->FilterOperator1(), gfoEqual);
    EXPECT_EQ(Column->FilterOperand1().AsInteger(), 5);
    EXPECT_TRUE(Column->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 2);
    // After filtering by 5 the entries are built again. If they came from the shown rows alone,
    // the 7 would be missing and there would be 3.
    EXPECT_EQ(FilterListEntries(*grid, *Column).size(), 4u) << "the hidden 7 is still offered";

    ApplyFilterEntry(*grid, *Column, entries[0]);
    EXPECT_FALSE(Column->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 3);
}

TEST_F(GridFilterListTest, AValueThatReadsLikeAFixedEntryIsAValue) {
    struct TDialogGrid : TQzGrid {
        using TQzGrid::TQzGrid;
        // Counts the calls in place of showing a dialog, so the test can tell whether an entry was
        // taken for the custom one.
        void ShowCustomFilter(TQzCustomGridColumn*) override { ++Dialogs; }
        int Dialogs = 0;
    };
    auto* grid = new TDialogGrid(Form.get());
    Column = grid->Columns()->Add();
    grid->Rebuild();
    grid->BeginGridUpdate();
    grid->Root()->AddChild()->SetValue(Column->Id(), "@@1@@");
    grid->Root()->AddChild()->SetValue(Column->Id(), "other");
    grid->EndGridUpdate();
    const std::vector<TQzGridFilterEntry> entries = FilterListEntries(*grid, *Column);
    ASSERT_EQ(entries.size(), 4u);
    // Index 2 is the value "@@1@@", which sorts before "other". It must act by its kind, so one
    // row stays and no dialog is asked for; the real custom entry at index 1 then raises the count
    // to 1.
    ApplyFilterEntry(*grid, *Column, entries[2]);
    EXPECT_EQ(grid->Dialogs, 0);
    EXPECT_EQ(grid->Root()->Count(), 1);
    ApplyFilterEntry(*grid, *Column, entries[1]);
    EXPECT_EQ(grid->Dialogs, 1);
}

TEST_F(GridFilterListTest, DoublesAndDatesFilterByTheirExactValue) {
    const TDateTime moment = EncodeDate(2024, 3, 9) + EncodeTime(10, 30, 15, 250);
    struct TCase {
        TQzDataType Type;
        Variant Value;
    };
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, and the moment carries 250 milliseconds. An
    // operand rebuilt from rounded text would match no row.
    const TCase cases[] = {{dtyDouble, 0.1 + 0.2}, {dtyDateTime, VarFromDateTime(moment)}};
    for (const TCase& c : cases) {
        TQzGrid* grid = ValuesGrid(c.Type, {c.Value, Null()});
        const std::vector<TQzGridFilterEntry> entries = FilterListEntries(*grid, *Column);
        ASSERT_EQ(entries.size(), 5u);
        // The Null row brings in the blanks pair, so the single value stands at index 4, the last
        // of five.
        ApplyFilterEntry(*grid, *Column, entries[4]);
        EXPECT_EQ(grid->Root()->Count(), 1) << GetEnumName(c.Type);
        // Column points into the deleted grid from here until ValuesGrid sets it again on the next
        // pass.
        delete grid;
    }
}

}  // namespace

// Grouping, ordering and summaries: groups by the comparison the sort uses,
// rank keys of check-box columns, stable order, and sums, counts, averages,
// maxima and minima that skip Null cells.
#include <vector>

#include "grid_fixture.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_summary_settings.h"

namespace {

// Builds small grids from literal rows and checks the node tree, the row order and the summaries
// that grouping and sorting produce. TableGrid fills a text and an integer column and keeps them
// in Text and Number, which the tests then group, sort or sum. Values flattens the resulting tree
// into a list, and Summary asks a column for its value at one node. Text and Number are null until
// TableGrid has run, so a test that starts from GridWithColumns has to take its columns from the
// grid. After a change of summary type, CalcSummaries has to run before the values are read.
class GridGroupingTest : public GridTest {
protected:
    // A grid over rows of (text, integer): Null where the optional is empty.
    TQzGrid* TableGrid(const std::vector<std::pair<const char*, std::optional<Integer>>>& rows) {
        auto* grid = new TQzGrid(Form.get());
        grid->SetName("Table");
        grid->GroupSummary()->SetVisible(true);
        grid->Order()->SetVisible(true);
        Text = grid->Columns()->Add();
        Text->SetDataType(dtyString);
        Number = grid->Columns()->Add();
        Number->SetDataType(dtyInteger);
        // Rebuilt before the rows are added, since the cells below are addressed by column Id.
        grid->Rebuild();
        grid->BeginGridUpdate();
        for (const auto& [text, number] : rows) {
            TQzGridNode* node = grid->Root()->AddChild();
            // A null pointer makes the cell Null, while "" would make it an empty text, which is a
            // value.
            node->SetValue(Text->Id(), text ? Variant(String(text)) : Null());
            // Only an empty optional gives Null; the number 0 stays a value.
            node->SetValue(Number->Id(), number ? Variant(*number) : Null());
        }
        grid->EndGridUpdate();
        return grid;
    }
    // The column's values of the data rows in display order, groups opened.
    static std::vector<String> Values(TQzGrid* grid, TQzGridColumn* column) {
        std::vector<String> values;
        // A struct with a member function, because the walk calls itself for the children of each
        // node.
        struct TWalk {
            std::vector<String>& Out;
            TQzGridColumn* Column;
            void Under(TQzCustomGridNode* node) {
                for (Integer i = 0; i < node->Count(); ++i) {
                    TQzCustomGridNode* child = node->Items(i);
                    // A group node adds nothing to the list, but the walk still goes below it, so
                    // its rows appear in the place where the group stands.
                    if (!child->IsGroupNode()) {
                        const Variant value = child->GetValue(Column->Id());
                        // Null is listed as "-", which keeps it apart from an empty text.
                        Out.push_back(VarIsNull(value) ? String("-") : value.AsString());
                    }
                    Under(child);
                }
            }
        } walk{values, column};
        walk.Under(grid->Root());
        return values;
    }
    static Variant Summary(TQzCustomGridNode* node, TQzGridColumn* column) {
        Variant value;
        column->GetSummaryValue(node, value);
        return value;
    }
    TQzGridColumn* Text = nullptr;
    TQzGridColumn* Number = nullptr;
};

TEST_F(GridGroupingTest, TextsThatSortTogetherFallIntoOneGroup) {
    TQzGrid* grid = TableGrid({{"abc", 1}, {"ABC", 2}, {"abd", 3}, {"abc", 4}});
    Text->SetGroupIndex(0);
    // "abc", "ABC" and the later "abc" compare as equal although their case differs, so four rows
    // make two groups.
    ASSERT_EQ(grid->Root()->Count(), 2);
    EXPECT_EQ(grid->Root()->Items(0)->Count(), 3);
    // Row 4 moves up behind rows 1 and 2 into the first group, and row 3 with "abd" follows as the
    // second group.
    EXPECT_EQ(Values(grid, Number), (std::vector<String>{"1", "2", "4", "3"})) << "stable inside the group";
    // This counts the grouped columns, one here, and not the two group nodes under the root.
    EXPECT_EQ(grid->GroupCount(), 1);
}

TEST_F(GridGroupingTest, DoublesGroupToFourDecimals) {
    TQzGrid* grid = GridWithColumns({dtyDouble});
    TQzGridColumn* column = grid->Columns()->Items(0);
    grid->BeginGridUpdate();
    for (double value : {1.00001, 1.00004, 1.0001, 1.0002}) grid->Root()->AddChild()->SetValue(column->Id(), value);
    grid->EndGridUpdate();
    column->SetGroupIndex(0);
    // 1.00001 and 1.00004 both round to 1.0000 and share the first group. 1.0001 and 1.0002 still
    // differ in the fourth decimal and get a group each.
    ASSERT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(grid->Root()->Items(0)->Count(), 2);
}

TEST_F(GridGroupingTest, DescendingOrderPutsNullLastAndKeepsEqualRowsInTheirOrder) {
    TQzGrid* grid = TableGrid({{"a", 2}, {"b", std::nullopt}, {"c", 5}, {"d", 2}});
    Number->SetOrderType(gotDescending);
    // The order type only gives the direction; this call makes the column sort. Later a change of
    // type alone is enough to reorder the rows.
    Number->SetOrderAct(true);
    EXPECT_EQ(Values(grid, Text), (std::vector<String>{"c", "a", "d", "b"}));
    Number->SetOrderType(gotAscending);
    // Not the mirror image of the list above, which would be b, d, a, c. Null comes first, but the
    // equal rows a and d keep the order in which they were added.
    EXPECT_EQ(Values(grid, Text), (std::vector<String>{"b", "a", "d", "c"}));
}

TEST_F(GridGroupingTest, CheckBoxColumnsSortUncheckedGrayedCheckedAndRankAgainWhenTheirValuesChange) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridColumn* check = grid->Columns()->Items(0);
    grid->Order()->SetVisible(true);
    check->SetInplaceType(gitCheckBox);
    check->InpCheckBox()->SetAllowGrayed(true);
    grid->BeginGridUpdate();
    for (const char* value : {"1", "0", "2", "0", "1"}) grid->Root()->AddChild()->SetValue(check->Id(), String(value));
    grid->EndGridUpdate();
    check->SetOrderAct(true);
    // Sorted as texts, "2" would come last. It stands in the middle because the key is the state:
    // "0" unchecked, "2" grayed, "1" checked.
    EXPECT_EQ(Values(grid, check), (std::vector<String>{"0", "0", "2", "1", "1"}));

    // The keys already computed rank by the old values: they are computed again.
    check->InpCheckBox()->SetValueChecked("0");
    // With the two values swapped, "1" now means unchecked and moves to the front, while "2" stays
    // in the middle.
    check->InpCheckBox()->SetValueUnChecked("1");
    grid->Regroup();
    EXPECT_EQ(Values(grid, check), (std::vector<String>{"1", "1", "2", "0", "0"}));
}

// A Null cell adds nothing to a sum and takes no part in an extreme, but an
// average divides by every data row of its group, the Null ones included.
TEST_F(GridGroupingTest, TwoLevelsWithSumsCountsAveragesOverEveryRowAndExtremaSkippingNulls) {
    TQzGrid* grid = TableGrid({{"x", 4}, {"x", std::nullopt}, {"y", -3}, {"x", 10}, {"y", std::nullopt}});
    TQzGridColumn* level2 = grid->Columns()->Add();
    level2->SetDataType(dtyInteger);
    grid->BeginGridUpdate();
    // Together with the texts this gives x/1 with rows 0 and 1, x/2 with row 3, and y/2 with rows
    // 2 and 4.
    const Integer levels[] = {1, 1, 2, 2, 2};
    // Must run before the columns are grouped: only now are the five data rows direct children of
    // the root.
    for (Integer i = 0; i < 5; ++i) grid->Root()->Items(i)->SetValue(level2->Id(), levels[i]);
    grid->EndGridUpdate();
    Text->SetGroupIndex(0);
    level2->SetGroupIndex(1);

    struct TCase {
        TQzGridSummaryType Type;
        Variant X, Y, Total;
    };
    // Group x holds 4, Null and 10: sum 14, count 3, average 14/3. Group y holds -3 and Null: sum
    // -3, count 2, average -1.5. The total is 11 over 5 rows.
    const TCase cases[] = {{gstSum, 14, -3, 11},
                           {gstCount, 3, 2, 5},
                           {gstMax, 10, -3, 10},
                           {gstMin, 4, -3, -3},
                           {gstAvg, 14.0 / 3, -1.5, 11.0 / 5}};
    Number->SetGroupSummary(true);
    Number->SetTotalSummary(true);
    for (const TCase& c : cases) {
        Number->SetSummaryType(c.Type);
        grid->CalcSummaries();
        TQzCustomGridNode* x = grid->Root()->Items(0);
        TQzCustomGridNode* y = grid->Root()->Items(1);
        // The children of x are its two inner group nodes, not its three data rows.
        ASSERT_EQ(x->Count(), 2) << "x splits into levels 1 and 2";
        // Averages are compared as doubles, because reading 14/3 as an integer would lose the
        // fraction.
        if (c.Type == gstAvg) {
            EXPECT_DOUBLE_EQ(grid->SummaryAverage(Number, x).AsDouble(), c.X.AsDouble());
            EXPECT_DOUBLE_EQ(grid->SummaryAverage(Number, y).AsDouble(), c.Y.AsDouble());
            Variant total;
            Number->GetTotalValue(total);
            EXPECT_DOUBLE_EQ(total.AsDouble(), c.Total.AsDouble());
            continue;
        }
        EXPECT_EQ(Summary(x, Number).AsInt64(), c.X.AsInt64()) << GetEnumName(c.Type);
        EXPECT_EQ(Summary(y, Number).AsInt64(), c.Y.AsInt64()) << GetEnumName(c.Type);
        // The root node stands for the whole grid, so its summary is the total over both groups.
        EXPECT_EQ(Summary(grid->Root(), Number).AsInt64(), c.Total.AsInt64()) << GetEnumName(c.Type);
    }
    // Data rows are counted through both group levels: 5 in all and 3 under x, although the root
    // itself has only two children.
    EXPECT_EQ(grid->Root()->DataRowCount(), 5);
    EXPECT_EQ(grid->Root()->Items(0)->DataRowCount(), 3);
}

TEST_F(GridGroupingTest, TheFooterCountsEveryGroupsRows) {
    std::vector<std::pair<const char*, std::optional<Integer>>> rows;
    // Gives groups of 2, 3 and 4 rows that hold the numbers 0 to 8.
    for (int i = 0; i < 9; ++i) rows.push_back({i < 2 ? "a" : i < 5 ? "b" : "c", i});
    TQzGrid* grid = TableGrid(rows);
    Text->SetGroupIndex(0);
    Number->SetTotalSummary(true);
    Number->SetSummaryType(gstCount);
    grid->CalcSummaries();
    // 2 + 3 + 4 rows. A count that stopped after one group would give 4 at most.
    EXPECT_EQ(Summary(grid->Root(), Number).AsInteger(), 9);
    Number->SetSummaryType(gstMax);
    grid->CalcSummaries();
    // The largest number, 8, lies in the last group, so the maximum too has to reach every group.
    EXPECT_EQ(Summary(grid->Root(), Number).AsInteger(), 8);
}

TEST_F(GridGroupingTest, OnCalcSummariesFiresAlsoWhenTheGridLeavesTheValuesToTheApplication) {
    TQzGrid* grid = TableGrid({{"a", 1}});
    Number->SetTotalSummary(true);
    int fired = 0;
    grid->OnCalcSummaries = [&](TObject*) { ++fired; };
    grid->SetOptions(TQzGridOptions(grid->Options()).Include(gopNoCalcSummaries));
    // Cleared again so that only the explicit call below is counted, whatever the setters before
    // it fired.
    fired = 0;
    grid->CalcSummaries();
    EXPECT_EQ(fired, 1);
}

TEST_F(GridGroupingTest, SelectedRowsStaySelectedThroughARegroup) {
    TQzGrid* grid = TableGrid({{"b", 1}, {"a", 2}});
    grid->SetRowSelected(grid->Root()->Items(0), true);
    Text->SetOrderAct(true);
    // The selection belongs to the node and not to its position: "b" was selected at index 0 and
    // moves to index 1 when the texts are sorted.
    EXPECT_FALSE(grid->Root()->Items(0)->Selected());
    EXPECT_TRUE(grid->Root()->Items(1)->Selected());
    EXPECT_EQ(grid->SelectedCount(), 1);
}

}  // namespace

// Columns: Ids and their map, places in the bands, types and fields, values,
// ordering, filters and copying.
#include <vector>

#include "grid_fixture.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/record_store/memory_field.h"
#include "platform/rtl/exceptions.h"

namespace {

// Checks the columns of a grid as a collection: their Ids, their places in bands and rows, how
// data type, editor, summary and ordering depend on each other, and what filtering and copying
// leave untouched. Most tests change a column and read the result back from the grid, because one
// setter often moves other columns too. Where Ids or places are normalised, a Rebuild or the end
// of an update comes before the check. The two helpers turn the collection into a list, so that a
// whole arrangement is compared at once.
std::vector<Integer> IdsOf(TQzGrid* grid) {
    std::vector<Integer> ids;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) ids.push_back(grid->Columns()->Items(i)->Id());
    return ids;
}

// Captions of the columns in collection order.
std::vector<String> Order(TQzGrid* grid) {
    std::vector<String> names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->Items(i)->Caption());
    return names;
}

TEST_F(GridTest, ANewColumnTakesTheDefaultWidthAndWidensItsBand) {
    TQzGrid* grid = NewGrid();
    TQzGridColumn* first = grid->Columns()->Add();
    ASSERT_EQ(grid->Bands()->Count(), 1);
    EXPECT_EQ(grid->Bands()->Items(0)->Width(), 64) << "a band made for the first column";
    EXPECT_EQ(first->BandIndex(), 0);

    // A width other than the default shows that the band grows by the new column: 100 + 64 = 164.
    grid->Bands()->Items(0)->SetWidth(100);
    TQzGridColumn* second = grid->Columns()->Add();
    EXPECT_EQ(second->Width(), 64);
    EXPECT_EQ(second->BandIndex(), 0);
    EXPECT_EQ(grid->Bands()->Items(0)->Width(), 164);
}

TEST_F(GridTest, NewColumnsTakeTheIdsAfterTheHighestAndSettingAnIdSwaps) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    // Leaves a gap from 1 to 4. New columns do not fill it but go on from the highest Id with 6, 7
    // and 8.
    grid->Columns()->Items(1)->SetId(5);
    EXPECT_EQ(IdsOf(grid), (std::vector<Integer>{0, 5}));
    for (int i = 0; i < 3; ++i) grid->Columns()->Add();
    grid->Rebuild();
    EXPECT_EQ(IdsOf(grid), (std::vector<Integer>{0, 5, 6, 7, 8}));

    const Integer version = grid->ParamsVersion();
    // Id 0 is taken by the first column, so the two change places and that one gets 5. Both
    // changes together raise the version by one step.
    grid->Columns()->Items(1)->SetId(0);
    EXPECT_EQ(grid->Columns()->Items(0)->Id(), 5);
    EXPECT_EQ(grid->Columns()->Items(1)->Id(), 0);
    EXPECT_EQ(grid->ColumnById(5), grid->Columns()->Items(0));
    EXPECT_EQ(grid->ParamsVersion(), version + 1);
}

TEST_F(GridTest, HugeIdsAreMappedWithoutAListAsLongAsThem) {
    TQzGrid* grid = GridWithColumns({dtyString});
    // A list indexed by Id would need two billion entries here, so the map has to cope with sparse
    // Ids.
    grid->Columns()->Items(0)->SetId(2000000000);
    EXPECT_EQ(grid->ColumnById(2000000000), grid->Columns()->Items(0));
    // The old Id no longer finds the column after the change. An unknown or negative Id gives
    // nullptr and does not raise, unlike access to a cell.
    EXPECT_EQ(grid->ColumnById(0), nullptr);
    EXPECT_EQ(grid->ColumnById(-1), nullptr);
}

TEST_F(GridTest, AnIdPastTheLargestTakesTheLowestFreeOneInsteadOfWrapping) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    // The next Id would be 2147483647, which is reserved, as the following test shows. The new
    // column therefore takes 1, the lowest free one beside 0.
    grid->Columns()->Items(1)->SetId(2147483646);
    grid->Columns()->Add();
    grid->Rebuild();
    EXPECT_EQ(IdsOf(grid), (std::vector<Integer>{0, 2147483646, 1}));
    EXPECT_EQ(grid->ColumnById(1), grid->Columns()->Items(2));
}

TEST_F(GridTest, NegativeAndReservedIdsAreRenumberedIntoPlace) {
    struct TCase {
        Integer Given;
        std::vector<Integer> Ids;
    };
    // A negative Id sorts before the other column's 0, so the two become 0 and 1 in that order:
    // {0, -1} turns into {1, 0}. The reserved largest one is replaced by the Id after the highest
    // left: {2147483647, 1} turns into {2, 1}. The second case is written as a subtraction because
    // 2147483648 does not fit an int before the minus applies.
    const TCase cases[] = {
        {-1, {1, 0}},
        {-2147483647 - 1, {1, 0}},
        {2147483647, {2, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given);
        TQzGrid* grid = GridWithColumns({dtyString, dtyString});
        const Integer version = grid->ParamsVersion();
        // Negative Ids go to the second column and the reserved one to the first, so in each case
        // the other column holds an ordinary Id.
        grid->Columns()->Items(c.Given < 0 ? 1 : 0)->SetId(c.Given);
        EXPECT_EQ(IdsOf(grid), c.Ids);
        EXPECT_EQ(grid->ColumnById(c.Ids[0]), grid->Columns()->Items(0));
        // The renumbering belongs to the same change and does not count as a second one.
        EXPECT_EQ(grid->ParamsVersion(), version + 1);
        delete grid;
    }
}

TEST_F(GridTest, CellsByAnUnknownIdRaise) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(0, 7);
    EXPECT_EQ(row->GetValue(0).AsInteger(), 7);
    // The one column has Id 0, so these are an Id below the range, the first one after it and the
    // largest integer.
    for (Integer id : {-1, 1, 2147483647}) {
        EXPECT_THROW(row->GetValue(id), Exception) << id;
        EXPECT_THROW(row->SetValue(id, 1), Exception) << id;
    }
}

TEST_F(GridTest, SettingColIndexMovesTheColumnAndShiftsItsRow) {
    TQzGrid* grid = NewGrid();
    for (const char* name : {"A", "B", "C"}) grid->Columns()->Add()->SetCaption(name);
    // The column indexes are brought up to date by the rebuild, so it comes before the first check
    // and again before the last ones.
    grid->Rebuild();
    TQzGridColumn* c = grid->Columns()->Items(2);
    ASSERT_EQ(c->ColIndex(), 2);
    // C moves from 2 to 0, which pushes A to 1 and B to 2. The collection itself is reordered, not
    // just the indexes.
    c->SetColIndex(0);
    EXPECT_EQ(Order(grid), (std::vector<String>{"C", "A", "B"}));
    grid->Rebuild();
    EXPECT_EQ(grid->Columns()->Items(0)->ColIndex(), 0);
    EXPECT_EQ(grid->Columns()->Items(1)->ColIndex(), 1);
    EXPECT_EQ(grid->Columns()->Items(2)->ColIndex(), 2);
}

// A column's place within its band. The defaulted comparison lets whole vectors of places be
// checked in one step.
struct TPlace {
    Integer row, col;
    friend bool operator==(const TPlace&, const TPlace&) = default;
};

TEST_F(GridTest, NormalizingRenumbersShownColumnsBandByBandAndLeavesHiddenOnes) {
    TQzGrid* grid = NewGrid();
    // The columns get their places one setter at a time, and the update holds the grid back until
    // all five are complete.
    grid->BeginGridUpdate();
    grid->Bands()->Add();
    grid->Bands()->Add();
    struct TSpec {
        const char* name;
        Integer band, row, col;
        bool visible;
    };
    const TSpec specs[] = {
        {"A", 1, 0, 5, true}, {"B", 0, 3, 1, true}, {"C", 0, 3, 0, true}, {"D", 0, 7, 0, true}, {"E", 0, 9, 9, false}};
    for (const TSpec& s : specs) {
        TQzGridColumn* column = grid->Columns()->Add();
        column->SetCaption(s.name);
        column->SetBandIndex(s.band);
        column->SetRowIndex(s.row);
        column->SetColIndex(s.col);
        column->SetVisible(s.visible);
    }
    grid->EndGridUpdate();
    // Band 0 comes first, sorted by row and then by column: C (3,0), B (3,1), D (7,0), E (9,9). A
    // follows from band 1 although it was added first.
    EXPECT_EQ(Order(grid), (std::vector<String>{"C", "B", "D", "E", "A"}));
    std::vector<TPlace> places;
    for (Integer i = 0; i < 5; ++i)
        places.push_back({grid->Columns()->Items(i)->RowIndex(), grid->Columns()->Items(i)->ColIndex()});
    // In band 0 the rows 3 and 7 close up to 0 and 1, and A's column 5 becomes 0. The hidden E
    // keeps 9, 9 but still has its position in the collection.
    EXPECT_EQ(places, (std::vector<TPlace>{{0, 0}, {0, 1}, {1, 0}, {9, 9}, {0, 0}}));
}

TEST_F(GridTest, GroupIndexReadsMinusOneWithoutAllRecordsAndShiftsOthers) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyInteger});
    grid->Columns()->Items(0)->SetGroupIndex(0);
    // The second column claims level 0 as well, which moves the first one down to level 1.
    grid->Columns()->Items(1)->SetGroupIndex(0);
    EXPECT_EQ(grid->Columns()->Items(0)->GroupIndex(), 1);
    EXPECT_EQ(grid->Columns()->Items(1)->GroupIndex(), 0);
    EXPECT_EQ(grid->GroupCount(), 2) << "the rebuild grouped by both";
    // Grouping is suspended and not lost: the index reads -1 while the stored one still holds 1.
    grid->SetLoadAllRecords(false);
    EXPECT_EQ(grid->Columns()->Items(0)->GroupIndex(), -1);
    EXPECT_EQ(grid->Columns()->Items(0)->StoredGroupIndex(), 1);
}

TEST_F(GridTest, InplaceTypesAndDataTypesFollowEachOtherOverAllRows) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    // The rows get a text in the first column, so that its change to a binary type has values to
    // discard.
    for (int i = 0; i < 3; ++i) grid->Root()->AddChild()->SetValue(0, "x");
    TQzGridColumn* picture = grid->Columns()->Items(0);
    picture->SetInplaceType(gitImage);
    EXPECT_EQ(picture->DataType(), dtyBinary);
    EXPECT_EQ(picture->ValueField()->DataType(), dtyBinary) << "re-typed over the rows at once";
    EXPECT_TRUE(picture->IsNull(grid->Root()->Items(2)));

    TQzGridColumn* combo = grid->Columns()->Items(1);
    combo->SetInplaceType(gitComboBox);
    // The other direction: here the data type is set and the editor follows, replacing the combo
    // box.
    combo->SetDataType(dtyMemo);
    EXPECT_EQ(combo->InplaceType(), gitMemo);
}

TEST_F(GridTest, SummaryFieldsFollowTypeAndSwitches) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridColumn* column = grid->Columns()->Items(0);
    // A string column cannot be summed, so the type reads back as a count, and the summary field
    // holds integers and not strings.
    column->SetSummaryType(gstSum);
    column->SetGroupSummary(true);
    EXPECT_EQ(column->SummaryType(), gstCount);
    ASSERT_NE(column->SummaryField(), nullptr);
    EXPECT_EQ(column->SummaryField()->DataType(), dtyInteger);
    EXPECT_NE(grid->Root()->Record(), nullptr) << "the root's record of totals comes with the first field";
    // The field lives only as long as a summary is switched on. Code that keeps the pointer must
    // ask again after the switch changes.
    column->SetGroupSummary(false);
    EXPECT_EQ(column->SummaryField(), nullptr);
}

TEST_F(GridTest, AnAverageOverNoRowsIsNull) {
    TQzGrid* grid = GridWithColumns({dtyDouble});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetSummaryType(gstAvg);
    column->SetTotalSummary(true);
    // Starts with a number, so the Null below must have been written by GetTotalValue.
    Variant total = 5;
    column->GetTotalValue(total);
    EXPECT_TRUE(VarIsNull(total));

    grid->Root()->AddChild()->SetValue(column->Id(), 1.0);
    grid->Root()->AddChild()->SetValue(column->Id(), 2.0);
    // The third row has no value but still counts: (1 + 2) / 3 = 1.0, where leaving it out would
    // give 1.5.
    grid->Root()->AddChild();
    column->GetTotalValue(total);
    EXPECT_DOUBLE_EQ(total.AsDouble(), 1.0) << "a Null cell counts as a row";
}

TEST_F(GridTest, OrderingIsRefusedWhereItCannotApplyAndMovesBetweenColumns) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyMemo, dtyInteger});
    TQzGridColumn* a = grid->Columns()->Items(0);
    TQzGridColumn* b = grid->Columns()->Items(1);
    // The refusal is silent: the setter does not raise, and the flag simply stays false.
    a->SetOrderAct(true);
    EXPECT_FALSE(a->OrderAct()) << "order settings not visible";
    grid->Order()->SetVisible(true);
    grid->Columns()->Items(2)->SetOrderAct(true);
    EXPECT_FALSE(grid->Columns()->Items(2)->OrderAct()) << "a blob column";
    grid->Columns()->Items(3)->SetGroupIndex(0);
    grid->Columns()->Items(3)->SetOrderAct(true);
    EXPECT_FALSE(grid->Columns()->Items(3)->OrderAct()) << "a grouped column";
    // The same call as at the start now succeeds, as the order settings have become visible.
    // Ordering by b then takes it away from a.
    a->SetOrderAct(true);
    b->SetOrderAct(true);
    EXPECT_FALSE(a->OrderAct());
    EXPECT_TRUE(b->OrderAct());
    b->SetOrderType(gotDescending);
    // The direction set on the column must reach the field the rows are ordered by.
    EXPECT_FALSE(b->OrderField()->Ascending());
}

// A grid whose filtering refuses the operand "bad".
class TRefusingGrid : public TQzGrid {
public:
    using TQzGrid::TQzGrid;
    // Counts a call before looking at the operands, so a refused attempt is counted too. Any
    // column holding "bad" makes the whole filtering fail.
    void ApplyFilter() override {
        ++Applied;
        for (Integer i = 0; i < Columns()->Count(); ++i)
            if (VarToStr(Columns()->Items(i)->FilterOperand1()) == "bad") throw Exception("Filter refused");
    }
    int Applied = 0;
};

TEST_F(GridTest, ARefusedFilterLeavesTheOldOneInForceAndReportsWhy) {
    auto* grid = new TRefusingGrid(Form.get());
    grid->Columns()->Add();
    grid->Rebuild();
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetFilterOperand1("good");
    // The filter is active with "good" before the bad operand comes, so there is an older state to
    // return to.
    column->SetFilterAct(true);
    EXPECT_TRUE(column->FilterAct());
    // Caught by hand and not with EXPECT_THROW, because the message of the original error must
    // arrive unchanged.
    try {
        column->SetFilterOperand1("bad");
        ADD_FAILURE() << "the error was swallowed";
    } catch (const Exception& e) {
        EXPECT_EQ(String(e.Message()), "Filter refused");
    }
    EXPECT_EQ(VarToStr(column->FilterOperand1()), "good");
    EXPECT_TRUE(column->FilterAct()) << "no filter is switched off behind the user's back";
    // Taken after the refused attempt, so the calls made during it do not disturb the comparison.
    const int applied = grid->Applied;
    column->SetFilterOperand1("good");
    EXPECT_EQ(grid->Applied, applied) << "an unchanged filter is not applied again";
}

TEST_F(GridTest, AssignCopiesTheSettingsButNotTheColumnsOwnExtras) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    TQzGridColumn* source = grid->Columns()->Items(0);
    TQzGridColumn* target = grid->Columns()->Items(1);
    // All values set here differ from those the target starts with, so each check below can tell a
    // copied setting from one left alone.
    source->SetCaption("Amount");
    source->SetDataType(dtyCurrency);
    source->SetReadOnly(true);
    source->SetMinWidth(30);
    source->SetHint("hint");
    source->SetTag(9);
    source->SetMarginLeft(7);
    source->InpProgressBar()->SetMaxValue(500);
    target->Assign(source);
    EXPECT_EQ(target->Caption(), "Amount");
    EXPECT_EQ(target->DataType(), dtyCurrency);
    EXPECT_TRUE(target->ReadOnly());
    // From here on the target shows its own values and not the source's: the minimum width is 0
    // and not 30, the left margin 2 and not 7, the progress maximum 100 and not 500.
    EXPECT_EQ(target->MinWidth(), 0);
    EXPECT_EQ(target->Hint(), "");
    EXPECT_EQ(target->Tag(), 0);
    EXPECT_EQ(target->MarginLeft(), 2);
    EXPECT_EQ(target->InpProgressBar()->MaxValue(), 100);
    EXPECT_EQ(target->Id(), 1) << "the identity stays";
}

}  // namespace

// Rows an OnItemHeight handler sizes cell by cell: the handler learns which
// column it sizes, and in a band of two band rows a cell under a cell made
// taller moves down below it, where the user clicks it and edits it.
#include <gtest/gtest.h>

#include "lib/entry/edit.h"
#include "lib/grid/grid_column.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridItemHeightsTest = GridKeysTest;

TPoint Middle(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TEST_F(GridItemHeightsTest, ACellUnderACellMadeTallerMovesBelowIt) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a0", "b0"}, {"a1", "b1"}, {"a2", "b2"}});
    TQzGridColumn* upper = grid->Columns()->Items(0);
    TQzGridColumn* lower = grid->Columns()->Items(1);
    lower->SetRowIndex(1);
    std::vector<Integer> sized;
    // The second record's row is 90 high and its upper cell 50.
    grid->OnItemHeight = TQzGridNotifyItemHeight([grid, &sized](TObject*, Integer row, Integer& height) {
        if (row != 1) return;
        const Integer col = grid->ItemHeightColumn();
        sized.push_back(col);
        if (col < 0) {
            height = 90;
            return;
        }
        if (col == 0) height = 50;
        grid->SetItemHeightsChanged(true);
    });
    grid->Rebuild();
    TQzCustomGridNode* second = grid->NodeAtRowIndex(1);
    ASSERT_EQ(upper->GetCellRect(second).Height(), 50);
    EXPECT_EQ(lower->GetCellRect(second).Top, upper->GetCellRect(second).Bottom);
    EXPECT_TRUE(std::find(sized.begin(), sized.end(), 0) != sized.end());
    EXPECT_TRUE(std::find(sized.begin(), sized.end(), -1) != sized.end()) << "the row was sized as a whole";
    EXPECT_EQ(grid->ItemHeightColumn(), -1);
    EXPECT_FALSE(grid->ItemHeightsChanged()) << "the mark holds for one cell";
    // The other records keep their layout.
    TQzCustomGridNode* first = grid->NodeAtRowIndex(0);
    EXPECT_EQ(lower->GetCellRect(first).Top, grid->Geometry().RowsOrigin + first->Top() + lower->Geometry().CellTop);

    Driver->Click("Form1/Grid1", Middle(lower->GetCellRect(second)));
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    Press(VK_F2);
    ASSERT_NE(grid->EditorControl(), nullptr);
    EXPECT_EQ(grid->EditorControl()->Top(), lower->GetInnerRect(second).Top);
    EXPECT_GE(grid->EditorControl()->Top(), upper->GetCellRect(second).Bottom);
}

TEST_F(GridItemHeightsTest, AFailingHandlerLeavesNoColumnHeldAndNoMark) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a0", "b0"}});
    grid->Columns()->Items(1)->SetRowIndex(1);
    grid->Rebuild();
    grid->OnItemHeight = TQzGridNotifyItemHeight([grid](TObject*, Integer, Integer&) {
        if (grid->ItemHeightColumn() < 0) return;
        grid->SetItemHeightsChanged(true);
        // Sizing the upper cell while the lower one's top is recomputed fails.
        if (grid->ItemHeightColumn() == 0) throw Exception("no height");
    });
    EXPECT_THROW(grid->Columns()->Items(1)->GetCellRect(grid->NodeAtRowIndex(0)), Exception);
    EXPECT_EQ(grid->ItemHeightColumn(), -1);
    EXPECT_FALSE(grid->ItemHeightsChanged());
}

// A column's own edit gives the rows the height it needs, not the height
// of the cell it was last stretched over: opening it again and again, with
// the grid laid out anew each time, leaves the rows as high as they were.
TEST_F(GridItemHeightsTest, AColumnsOwnEditorOpenedAgainAndAgainLeavesTheRowsTheirHeight) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a0", "b0"}, {"a1", "b1"}});
    auto* edit = new TQzEdit(Form.get());
    edit->SetParent(Form.get());
    grid->Columns()->Items(1)->SetInplaceEdit(edit);
    grid->Rebuild();
    const Integer height = grid->GetRowHeight();
    for (int round = 1; round <= 3; ++round) {
        grid->ShowEditor(1, 0);
        ASSERT_EQ(grid->EditorControl(), edit);
        grid->CloseEditor();
        grid->Rebuild();
        EXPECT_EQ(grid->GetRowHeight(), height) << "round " << round;
    }
}

}  // namespace

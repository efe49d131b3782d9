// Row multi-selection: Shift spans from the anchor that keep the anchor's
// state, Ctrl toggles, the count with the focused row, and one event per
// clearing.
#include <vector>

#include "grid_fixture.h"

namespace {

// Calls the selection methods directly, without a window or mouse. In SelectRow the second
// argument clears the other rows first and the third stands for Shift.
class GridSelectionTest : public GridTest {
protected:
    TQzGrid* RowsGrid(Integer count) {
        TQzGrid* grid = GridWithColumns({dtyInteger});
        grid->BeginGridUpdate();
        for (Integer i = 0; i < count; ++i) grid->Root()->AddChild();
        grid->EndGridUpdate();
        // The handler is set after the rows are added, so adding them cannot count as a selection
        // event.
        grid->OnSelectedRows = [this](TObject*) { ++SelectedEvents; };
        return grid;
    }
    // Indexes of the selected direct children of the root, in ascending order whatever order they
    // were selected in.
    static std::vector<Integer> SelectedRows(TQzGrid* grid) {
        std::vector<Integer> rows;
        for (Integer i = 0; i < grid->Root()->Count(); ++i)
            if (grid->IsRowSelected(grid->Root()->Items(i))) rows.push_back(i);
        return rows;
    }
    int SelectedEvents = 0;
};

TEST_F(GridSelectionTest, ShiftBelowTheAnchorTogglesTheRowsAfterIt) {
    TQzGrid* grid = RowsGrid(6);
    TQzGridNode* anchor = grid->Root()->Items(1);
    grid->SetSelectionAnchor(anchor);
    // From anchor 1 to row 4 the rows 2, 3 and 4 are toggled on, while the anchor keeps its
    // unselected state. The span still counts both ends, 1 to 4, which gives 4, and the clicked
    // row becomes the new anchor.
    grid->SelectRow(grid->Root()->Items(4), false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{2, 3, 4}));
    EXPECT_EQ(grid->SelectionSpan(), 4);
    EXPECT_EQ(grid->SelectionAnchor(), grid->Root()->Items(4));
}

TEST_F(GridSelectionTest, ShiftAboveTheAnchorGivesANegativeSpan) {
    TQzGrid* grid = RowsGrid(6);
    grid->SetSelectionAnchor(grid->Root()->Items(4));
    grid->SelectRow(grid->Root()->Items(2), false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{2, 3}));
    // Rows 4 to 2 are three rows with both ends counted; the sign is negative because the clicked
    // row lies above the anchor.
    EXPECT_EQ(grid->SelectionSpan(), -3);
}

TEST_F(GridSelectionTest, WithoutAnAnchorTheSpanStartsAtTheFocusedRow) {
    TQzGrid* grid = RowsGrid(5);
    grid->SetFocusedRowIndex(0);
    // No anchor was set, so there is no anchor state to keep: the focused row 0 is toggled along
    // with rows 1 and 2, unlike a span from a real anchor.
    grid->SelectRow(grid->Root()->Items(2), false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{0, 1, 2}));
    EXPECT_EQ(grid->SelectionSpan(), 3);
}

TEST_F(GridSelectionTest, APlainClickClearsTheOthersThenTogglesTheRow) {
    TQzGrid* grid = RowsGrid(4);
    grid->SelectRow(grid->Root()->Items(0), false, false);
    grid->SelectRow(grid->Root()->Items(3), false, false);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{0, 3})) << "Ctrl adds";
    // Row 3 is already selected, so the order matters: clearing first turns it off and the toggle
    // turns it on again. Toggling before clearing would leave no row selected.
    grid->SelectRow(grid->Root()->Items(3), true, false);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{3}));
    EXPECT_EQ(grid->SelectionSpan(), -1);
    grid->SetOptions(TQzGridOptions(grid->Options()).Include(gopNoMultiSelectShift));
    grid->SelectRow(grid->Root()->Items(1), false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<Integer>{1, 3})) << "Shift toggles one row only";
}

TEST_F(GridSelectionTest, ClearingFiresOneEventHoweverManyRowsWereSelected) {
    TQzGrid* grid = RowsGrid(5);
    for (Integer i = 0; i < 5; ++i) grid->SetRowSelected(grid->Root()->Items(i), true);
    EXPECT_EQ(grid->GetSelectedCount(), 5);
    // Selecting the five rows may have raised events of its own, so the counter starts again from
    // zero and measures the clearing alone.
    SelectedEvents = 0;
    grid->ClearSelection();
    EXPECT_EQ(SelectedEvents, 1);
    EXPECT_EQ(grid->GetSelectedCount(), 0);
}

TEST_F(GridSelectionTest, TheFocusedRowCountsAsSelectedWithSelectRowSelected) {
    TQzGrid* grid = RowsGrid(3);
    grid->SetOptions(TQzGridOptions(grid->Options()).Include(gopSelectRowSelected));
    grid->SetFocusedRowIndex(1);
    EXPECT_EQ(grid->GetSelectedCount(), 1);
    grid->SetRowSelected(grid->Root()->Items(1), true);
    // The focused row is now also marked as selected, but it counts once, so the result stays 1
    // and does not become 2.
    EXPECT_EQ(grid->GetSelectedCount(), 1);
}

TEST_F(GridSelectionTest, DeletingTheSelectedRowsTakesEachOnceWithItsChildren) {
    TQzGrid* grid = RowsGrid(4);
    TQzGridNode* parent = grid->Root()->Items(1);
    grid->BeginGridUpdate();
    TQzGridNode* child = parent->AddChild();
    grid->EndGridUpdate();
    grid->SetRowSelected(parent, true);
    grid->SetRowSelected(child, true);
    grid->SetRowSelected(grid->Root()->Items(3), true);
    // The parent and its child are both selected, and deleting the parent already takes the child,
    // so the deletion must not reach for the child again. Of four root rows, the parent and row 3
    // go and two stay.
    grid->DeleteSelectedRows();
    EXPECT_EQ(grid->Root()->Count(), 2);
    EXPECT_EQ(grid->SelectedCount(), 0);
    EXPECT_EQ(grid->SelectionSpan(), 0);
}

}  // namespace

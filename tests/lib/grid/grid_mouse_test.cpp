// What the mouse's drops and clicks change in the model: group boxes moved
// to another place of the grouping or out of it, and the order a title
// click sets.
#include <gtest/gtest.h>

#include <vector>

#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "platform/controls/stock/paint_box.h"
#include "platform/windows/headless_backend.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridMouseTest = GridKeysTest;

// The captions of the grouped columns in grouping order.
String GroupOrder(TQzGrid* grid) {
    // The outer loop runs over levels and the inner one over columns, so the captions come out by
    // group level and not by column position. A column outside the grouping has GroupIndex -1 and
    // never matches, because the levels start at 0. With B at level 0 and A at level 1 the result
    // is "BA"; with nothing grouped it is empty.
    String order;
    for (Integer level = 0; level < grid->Columns()->Count(); ++level)
        for (Integer i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->Items(i)->GroupIndex() == level) order += grid->Columns()->Items(i)->Caption();
    return order;
}

// Runs MoveToGroup directly, without a mouse, over moves inside the grouping and over an ungrouped
// column joining it. The target is counted before the dragged box is taken out: A dropped on 2
// stands before C, and since its old place 0 closes up, it ends at level 1, giving "BAC".
TEST_F(GridMouseTest, AGroupBoxMovesToThePlaceItWasDroppedOn) {
    struct TCase {
        const char* Dragged;
        Integer Target;
        const char* Expected;
    };
    // Targets count the boxes as they stand: "before C" is 2, "after C" 3.
    const TCase cases[] = {{"A", 2, "BAC"}, {"A", 3, "BCA"},  {"C", 0, "CAB"},
                           {"B", 1, "ABC"}, {"D", 3, "ABCD"}, {"D", 0, "DABC"}};
    // The trace names the failing pair, such as "A to 2", as the expectations below are shared by
    // all the cases.
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Dragged) + " to " + std::to_string(c.Target));
        TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyString, dtyString});
        const char* captions[] = {"A", "B", "C", "D"};
        // Captions and group places are set inside one update, which has to be closed before
        // MoveToGroup is called. The first three columns take levels 0 to 2; D gets no level, so
        // the D cases start from outside the grouping.
        grid->BeginGridUpdate();
        for (Integer i = 0; i < 4; ++i) {
            grid->Columns()->Items(i)->SetCaption(captions[i]);
            if (i < 3) grid->Columns()->Items(i)->SetGroupIndex(i);
        }
        grid->EndGridUpdate();
        // Works because the captions were handed out in column order: 'C' - 'A' is 2, the index of
        // the column captioned C. It is looked up before the move.
        TQzGridColumn* dragged = grid->Columns()->Items(c.Dragged[0] - 'A');

        grid->MoveToGroup(dragged, c.Target);

        EXPECT_EQ(GroupOrder(grid), c.Expected);
        // The count stays 3 when a box moves within the grouping and becomes 4 when D joins it.
        EXPECT_EQ(grid->GroupCount(), Integer(String(c.Expected).size()));
    }
}

TEST_F(GridMouseTest, LeavingTheGroupingClosesTheGap) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString, dtyString});
    grid->BeginGridUpdate();
    for (Integer i = 0; i < 3; ++i) {
        grid->Columns()->Items(i)->SetCaption(String(1, char('A' + i)));
        grid->Columns()->Items(i)->SetGroupIndex(i);
    }
    grid->EndGridUpdate();
    // B leaves from the middle, between A and C, which keep their order.
    grid->LeaveGrouping(grid->Columns()->Items(1));
    EXPECT_EQ(GroupOrder(grid), "AC");
    // The same column again, now ungrouped: leaving twice must change nothing and must not take A
    // or C out instead.
    grid->LeaveGrouping(grid->Columns()->Items(1));
    EXPECT_EQ(GroupOrder(grid), "AC");
}

TEST_F(GridMouseTest, TitleClicksOrderAndTurnTheOrderUnlessOnlyAscending) {
    TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, {{"b", 2}, {"a", 3}, {"c", 1}});
    grid->Order()->SetVisible(true);
    // Focus starts in column 0, so finding it in column 1 later shows that the title click moved
    // it.
    grid->FocusCell(0, 0);
    // Reads the first column by row index, that is, in the order the rows now stand, so a single
    // string tells the order: "bac" before any ordering.
    auto firstColumn = [grid] {
        String texts;
        for (Integer row = 0; row < 3; ++row) texts += CellText(grid, 0, row);
        return texts;
    };

    // The numbers ascending are 1, 2, 3, which belong to c, b and a, hence "cba". The second click
    // on the same title turns this to 3, 2, 1 and so to "abc".
    grid->OrderByTitleClick(1);
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(firstColumn(), "cba");
    grid->OrderByTitleClick(1);
    EXPECT_EQ(firstColumn(), "abc");

    // Two clicks would normally end in descending order, "cba". With only ascending allowed the
    // second click leaves the order as it is.
    grid->Order()->SetOnlyAsc(true);
    grid->OrderByTitleClick(0);
    grid->OrderByTitleClick(0);
    EXPECT_EQ(grid->Columns()->Items(0)->OrderType(), gotAscending);
    EXPECT_EQ(firstColumn(), "abc");
}

// The middle of a rectangle as a point to click, in the same coordinates as the rectangle; integer
// division drops the half pixel of an odd sum.
TPoint Centre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }

// The same ordering as through OrderByTitleClick, here reached by real clicks at points taken from
// the title and cell rectangles.
TEST_F(GridMouseTest, AClickOnATitleOrdersAndAClickOnTheFocusedCellOpensTheEditor) {
    TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, {{"b", 2}, {"a", 3}, {"c", 1}});
    grid->Order()->SetVisible(true);
    grid->FocusCell(0, 0);
    // Ascending by the second column puts the row with 1 on top, which is c.
    Driver->Click("Form1/Grid1", Centre(grid->Columns()->Items(1)->GetTitleRect()));
    EXPECT_EQ(CellText(grid, 0, 0), "c");
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);

    // Fetched after the ordering, because a row index means the row's present place: the rows now
    // stand c, b, a, so this is b.
    TQzCustomGridNode* second = grid->NodeAtRowIndex(1);
    // Focus is still in column 1, so this click changes the focused cell and leaves the editor
    // closed. The next click lands on a cell that already has the focus, and that one opens the
    // editor.
    Driver->Click("Form1/Grid1", Centre(grid->Columns()->Items(0)->GetCellRect(second)));
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_FALSE(grid->IsEditorOpen());
    Driver->Click("Form1/Grid1", Centre(grid->Columns()->Items(0)->GetCellRect(second)));
    EXPECT_TRUE(grid->IsEditorOpen());
}

TEST_F(GridMouseTest, ATitleDraggedToTheGroupingPanelGroupsAndItsBoxDraggedBackUngroups) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"x", "1"}, {"y", "2"}, {"x", "3"}});
    // The panel has to be shown before its rectangle is asked for, as its centre is the drop
    // point.
    grid->Grouping()->SetVisible(true);
    Integer groupMoves = 0, columnMoves = 0;
    grid->OnGroupMoved = TNotifyEvent([&groupMoves](TObject*) { ++groupMoves; });
    grid->OnColumnMoved = TNotifyEvent([&columnMoves](TObject*) { ++columnMoves; });

    Driver->Drag("Form1/Grid1", Centre(grid->Columns()->Items(0)->GetTitleRect()),
                 Centre(grid->Grouping()->GetPanelRect()));
    EXPECT_EQ(grid->Columns()->Items(0)->GroupIndex(), 0);
    EXPECT_EQ(grid->GroupCount(), 1);
    EXPECT_EQ(groupMoves, 1);
    // Stops the test here if there is no box, since the next drag takes the rectangle of the first
    // one.
    ASSERT_EQ(grid->Grouping()->Groups()->Count(), 1);

    // The box is dropped on the other column's title, which takes its column out of the grouping
    // (GroupIndex -1). Over both drags OnColumnMoved is raised once.
    Driver->Drag("Form1/Grid1", Centre(grid->Grouping()->Groups()->Items(0)->GetBoxRect()),
                 Centre(grid->Columns()->Items(1)->GetTitleRect()));
    EXPECT_EQ(grid->Columns()->Items(0)->GroupIndex(), -1);
    EXPECT_EQ(grid->GroupCount(), 0);
    EXPECT_EQ(columnMoves, 1);
}

TEST_F(GridMouseTest, DraggingARowEdgeGivesEveryDataRowTheDraggedHeight) {
    TQzGrid* grid = ShownGrid({dtyString}, {{"a"}, {"b"}, {"c"}});
    grid->RowsCfg()->SetResizables(true);
    TQzCustomGridNode* second = grid->NodeAtRowIndex(1);
    const Integer before = second->LineRect().Height();
    // The row's edge is taken at the indicator while one is shown.
    const TRect row = second->IndicatorRect().Width() > 0 ? second->IndicatorRect() : second->LineRect();
    Integer changes = 0;
    grid->OnRowHeightsChanged = TNotifyEvent([&changes](TObject*) { ++changes; });

    const Integer x = (row.Left + row.Right) / 2;
    // The drag starts on the last pixel inside the row, as Bottom itself lies just past it, and
    // goes 10 pixels down. A row 20 high would give a MinHeight of 30.
    Driver->Drag("Form1/Grid1", TPoint{x, row.Bottom - 1}, TPoint{x, row.Bottom + 9});

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->RowsCfg()->MinHeight(), before + 10);
    // Row 0 was not dragged, yet it has the common row height. That height is compared with "at
    // least", because MinHeight is a lower bound.
    EXPECT_EQ(grid->NodeAtRowIndex(0)->LineRect().Height(), grid->GetRowHeight());
    EXPECT_GE(grid->GetRowHeight(), before + 10);
}

// A button that opens a dialog must not open it twice for a double click,
// yet every separate click is a click.
TEST_F(GridMouseTest, ACellButtonFiresOncePerClickAndOnceForADoubleClick) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", ""}, {"b", ""}});
    grid->Columns()->Items(1)->SetInplaceType(gitButton);
    // Collects the rows in the order the button fired, so both a missing call and a doubled one
    // show up in the comparison.
    std::vector<Integer> clickedRows;
    grid->OnClickButton = TQzGridNotifyClickButton([&clickedRows](TObject*, Integer col, Integer row, const TRect&) {
        if (col == 1) clickedRows.push_back(row);
    });
    TQzGridColumn* buttons = grid->Columns()->Items(1);
    const TPoint second = Centre(buttons->GetButtonRect(grid->NodeAtRowIndex(1)));

    // The second press of the double click adds nothing: one entry, for row 1. The press also
    // moves the focus to that row.
    Driver->DoubleClick("Form1/Grid1", second);
    EXPECT_EQ(clickedRows, (std::vector<Integer>{1}));
    EXPECT_EQ(grid->FocusedRowIndex(), 1);

    // A press elsewhere between two clicks makes them two clicks.
    Driver->Click("Form1/Grid1", Centre(grid->Columns()->Items(0)->GetCellRect(grid->NodeAtRowIndex(0))));
    Driver->Click("Form1/Grid1", second);
    // Follows a click on row 1's button directly, but on another row's button, so it counts by
    // itself and adds the 0.
    Driver->Click("Form1/Grid1", Centre(buttons->GetButtonRect(grid->NodeAtRowIndex(0))));
    EXPECT_EQ(clickedRows, (std::vector<Integer>{1, 1, 0}));
}

// The cell under a drag from another control is drawn as the selected one
// while the drag is over it, and the grid's own selection comes back once
// the drop is taken; gopNoDragCell leaves the selection where it is.
TEST_F(GridMouseTest, ADragFromAnotherControlMarksTheCellItWouldDropOn) {
    for (const bool noDragCell : {false, true}) {
        SCOPED_TRACE(noDragCell ? "gopNoDragCell" : "marking");
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        TQzGridOptions options = grid->Options();
        // Keeps the selection shown whether or not the grid has the input focus, so that
        // IsCellSelected can be compared during the drag.
        options.Include(gopAlwaysShowSelection);
        if (noDragCell) options.Include(gopNoDragCell);
        grid->SetOptions(options);
        auto* source = new TPaintBox(Form.get());
        source->SetName("Source");
        source->SetParent(Form.get());
        source->SetBounds(10, 295, 100, 20);
        source->SetDragMode(dmAutomatic);
        // Lies outside the grid, so a drop that never arrives can't be mistaken for one at the
        // cell.
        TPoint dropped{-1, -1};
        // The drop is delivered only to a target that accepts the drag, so without this handler
        // OnDragDrop would not be reached.
        grid->OnDragOver =
            TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; });
        grid->OnDragDrop = TDragDropEvent([&dropped](TObject*, TObject*, int x, int y) { dropped = TPoint{x, y}; });
        TQzGridColumn* first = grid->Columns()->Items(0);
        TQzGridColumn* second = grid->Columns()->Items(1);
        TQzCustomGridNode* focused = grid->NodeAtRowIndex(0);
        TQzCustomGridNode* third = grid->NodeAtRowIndex(2);
        const TPoint cell = Centre(second->GetCellRect(third));

        // The mouse is driven step by step, not with Driver->Drag, because the marking has to be
        // checked while the button is still down.
        THeadlessBackend& display = Driver->Display();
        const TPoint from = Driver->ScreenPoint("Form1/Source", TPoint{50, 10});
        const TPoint over = Driver->ScreenPoint("Form1/" + grid->Name(), cell);
        display.MouseMove(from.X, from.Y);
        display.MouseDown();
        TDriver::Settle();
        // Two moves, ending one pixel above the point and then exactly on it (step - 2 is -1, then
        // 0). The drop point is later compared with the cell's centre, so the last move must hit
        // it.
        for (const Integer step : {1, 2}) {
            display.MouseMove(over.X, over.Y + step - 2);
            TDriver::Settle();
        }
        // When marking, the third row's cell counts as selected and the focused one does not; with
        // gopNoDragCell it is the other way round.
        EXPECT_EQ(grid->IsCellSelected(second, third), !noDragCell);
        EXPECT_EQ(grid->IsCellSelected(first, focused), noDragCell);
        display.MouseUp();
        TDriver::Settle();

        EXPECT_EQ(dropped, cell);
        EXPECT_FALSE(grid->IsCellSelected(second, third));
        EXPECT_TRUE(grid->IsCellSelected(first, focused));
        // Both go before the next pass, which creates another control named Source on the same
        // form and finds it by that name.
        delete source;
        delete grid;
    }
}

}  // namespace

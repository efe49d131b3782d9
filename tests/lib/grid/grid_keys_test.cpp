// The focused cell and the grid's keys, driven as a user presses them: the
// events of a focus change in their order, arrows that append and cancel a
// new row, Tab that wraps through the editor, Shift ranges of selected rows
// and the incremental search.
#include <gtest/gtest.h>

#include "lib/entry/edit.h"
#include "lib/grid/grid_column.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridFocusTest = GridKeysTest;

// The search tests rely on the order and the mixed case: "Cherry" in row 2 and "cranberry" in row
// 3 share only their first letter. ShownGrid ignores values beyond the last column, so grids of
// one column can use these rows too.
std::vector<std::vector<Variant>> Fruit() {
    return {{"Apple", 1}, {"banana", 2}, {"Cherry", 3}, {"cranberry", 4}, {"Date", 5}};
}

TEST_F(GridFocusTest, AFocusChangeFiresItsEventsInOrderAndPostsTheEditedRow) {
    TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, Fruit());
    grid->FocusCell(0, 0);
    std::vector<String> log;
    auto note = [&log](const char* name) { return TNotifyEvent([&log, name](TObject*) { log.push_back(name); }); };
    grid->BeforeScroll = note("BeforeScroll");
    grid->OnCellExit = note("CellExit");
    grid->OnCellEnter = note("CellEnter");
    grid->OnRowChanged = note("RowChanged");
    grid->AfterScroll = note("AfterScroll");
    grid->OnSelectChanged = note("SelectChanged");
    grid->AfterPost = note("AfterPost");
    // An edited row with a changed value is what makes the move below post; AfterPost would have
    // nothing to report otherwise.
    grid->Edit();
    grid->Columns()->Items(1)->SetValue(grid->FocusedNode(), 10);

    grid->FocusCell(1, 2);

    // The post comes after BeforeScroll and before CellExit, so the old row is already stored when
    // the cell is left.
    EXPECT_EQ(log, (std::vector<String>{"BeforeScroll", "AfterPost", "CellExit", "CellEnter", "RowChanged",
                                        "AfterScroll", "SelectChanged"}));
    EXPECT_EQ(grid->GetState(), gesBrowse);
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
    log.clear();
    grid->FocusColumn(0);
    // A move within the row raises no scroll, row or post events, only those of the cell and the
    // selection.
    EXPECT_EQ(log, (std::vector<String>{"CellExit", "CellEnter", "SelectChanged"}));
}

TEST_F(GridFocusTest, ACellExitHandlerThatMovesTheFocusWins) {
    TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, Fruit());
    grid->FocusCell(0, 0);
    // The handler starts a move of its own inside the outer one. The outer move to row 3 is then
    // given up, and the single CellEnter belongs to the inner move, which ends in column 1 of row
    // 0.
    grid->OnCellExit = TNotifyEvent([grid](TObject*) { grid->FocusColumn(1); });
    Integer enters = 0;
    grid->OnCellEnter = TNotifyEvent([&enters](TObject*) { ++enters; });

    grid->FocusCell(0, 3);

    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
    EXPECT_EQ(enters, 1);
}

TEST_F(GridFocusTest, AFailingCellEnterIsReportedAndTheFocusStillMoves) {
    TQzGrid* grid = ShownGrid({dtyString}, Fruit());
    grid->FocusCell(0, 0);
    grid->OnCellEnter = TNotifyEvent([](TObject*) { throw Exception("enter refused"); });

    // The exception must not come out of FocusCell: it goes to the application's handler, and the
    // move is completed all the same.
    grid->FocusCell(0, 1);

    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_EQ(Errors, std::vector<String>{"enter refused"});
}

TEST_F(GridFocusTest, DownAtTheEndAppendsAndUpCancelsTheUntouchedRow) {
    TQzGrid* grid = ShownGrid({dtyString}, {{"one"}, {"two"}});
    grid->FocusCell(0, 0);
    Press(VK_DOWN);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);

    // The focus is on the last row, so this Down appends a row and puts the grid in insert state.
    Press(VK_DOWN);
    ASSERT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(grid->GetState(), gesInsert);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);

    // The new row is still untouched, so another Down adds nothing to it.
    Press(VK_DOWN);
    EXPECT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);

    // Leaving the untouched row upwards takes it away again, so the count falls from 3 to 2 and
    // the focus returns to row 1.
    Press(VK_UP);
    EXPECT_EQ(grid->Root()->Count(), 2);
    EXPECT_EQ(grid->GetState(), gesBrowse);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
}

TEST_F(GridFocusTest, TabWrapsTheEditorInsideTheGridAndOtherwiseLeavesIt) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a1", "b1"}, {"a2", "b2"}});
    // With appending off the last row is a real edge, so Tab in its last cell has to wrap.
    grid->SetOptions(grid->Options() - TQzGridOptions{gopCanAppend});
    auto* other = new TQzEdit(Form.get());
    other->SetParent(Form.get());
    // The grid ends at 10 + 280 = 290, so this edit lies 5 below it. It gives Tab somewhere to go
    // once the grid lets go of the key.
    other->SetBounds(10, 295, 100, 20);

    grid->FocusCell(1, 1);
    Press(VK_F2);
    ASSERT_TRUE(grid->IsEditorOpen());
    // Forward from the last cell, Tab stays in row 1 and returns to column 0. Backward from the
    // first cell, further down, it goes to the last column of the last row.
    Press(VK_TAB);
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_TRUE(grid->IsEditorOpen());

    grid->FocusCell(0, 0);
    Press(VK_F2);
    Press(VK_TAB, {ssShift});
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_TRUE(grid->IsEditorOpen());

    // Only an open editor keeps Tab inside the grid, so it has to be closed before the last press.
    Press(VK_ESCAPE);
    ASSERT_FALSE(grid->IsEditorOpen());
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), other);
}

TEST_F(GridFocusTest, ShiftArrowsGrowAndShrinkARangeOfSelectedRows) {
    TQzGrid* grid = ShownGrid({dtyString}, Fruit());
    grid->SetOptions(grid->Options() + TQzGridOptions{gopMultiSelect});
    grid->FocusCell(0, 0);
    auto selected = [grid] {
        std::vector<bool> rows;
        for (Integer i = 0; i < 5; ++i) rows.push_back(grid->NodeAtRowIndex(i)->Selected());
        return rows;
    };

    // Row 0 is the fixed end of the range. Three steps down select rows 0 to 3, a span of 4, and
    // one step back up drops row 3 again.
    for (int i = 0; i < 3; ++i) Press(VK_DOWN, {ssShift});
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(grid->SelectionSpan(), 4);

    Press(VK_UP, {ssShift});
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, false, false}));

    // An arrow without Shift gives up the whole range, including the row it lands on.
    Press(VK_DOWN);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(GridFocusTest, HomeEndAndCtrlMoveToTheEdges) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString, dtyString}, Fruit());
    grid->FocusCell(1, 2);
    Press(VK_END);
    EXPECT_EQ(grid->FocusedColumnIndex(), 2);
    Press(VK_HOME);
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    Press(VK_END, {ssCtrl});
    EXPECT_EQ(grid->FocusedRowIndex(), 4);
    Press(VK_HOME, {ssCtrl});
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
}

class GridSearchTest : public GridKeysTest {
protected:
    TQzGrid* SearchGrid(const std::vector<std::vector<Variant>>& rows) {
        TQzGrid* grid = ShownGrid({dtyString}, rows);
        // Without this, typed letters would edit the cell instead of searching.
        grid->Columns()->Items(0)->SetIncSearch(true);
        grid->FocusCell(0, 0);
        return grid;
    }
    // The search shows its match as a selection at the start of the editor's text, so the length
    // returned is the number of characters matched. The result is -1 when there is no edit or the
    // selection starts elsewhere.
    static Integer Selected(TQzGrid* grid) {
        auto* edit = As<TQzCustomEdit>(grid->EditorControl());
        return edit && edit->SelStart() == 0 ? edit->SelLength() : -1;
    }
};

TEST_F(GridSearchTest, TypedLettersFindARowFurtherDownAndAnUnmatchedLetterIsDropped) {
    TQzGrid* grid = SearchGrid(Fruit());

    // The match ignores case, and the search text takes on the spelling of the cell found, so
    // typing "ch" gives "Ch" from "Cherry".
    Type("ch");
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
    ASSERT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(grid->IncSearchText(), "Ch");
    EXPECT_EQ(Selected(grid), 2);

    // "Chz" would match no row, so the letter is dropped and both the text and the row stay.
    Type("z");
    EXPECT_EQ(grid->IncSearchText(), "Ch");
    EXPECT_EQ(grid->FocusedRowIndex(), 2);

    Press(VK_DOWN, {ssCtrl});
    EXPECT_EQ(grid->FocusedRowIndex(), 2) << "no other row starts with Ch";
    Press(VK_BACK);
    EXPECT_EQ(grid->IncSearchText(), "C");
    // With the text cut to "C", "cranberry" matches as well. The search moves on to row 3, and its
    // text becomes "c" as that cell spells it.
    Press(VK_DOWN, {ssCtrl});
    EXPECT_EQ(grid->FocusedRowIndex(), 3);
    EXPECT_EQ(grid->IncSearchText(), "c");
    EXPECT_EQ(CellText(grid, 0, 3), "cranberry") << "a search never edits";
}

TEST_F(GridSearchTest, ASearchComparesAndSelectsWholeCharacters) {
    TQzGrid* grid = SearchGrid({{"Zebra"}, {"Ärger"}, {"Äpfel"}, {"Öl"}});

    // The first letter alone already fits "Ärger" in row 1, and the second moves on to "Äpfel". In
    // UTF-8 "Ä" takes two bytes, so a selection counted in bytes would be 3 long instead of 2.
    Type("äp");
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
    EXPECT_EQ(grid->IncSearchText(), "Äp");
    EXPECT_EQ(Selected(grid), 2);

    Press(VK_BACK);
    EXPECT_EQ(grid->IncSearchText(), "Ä");
    EXPECT_EQ(Selected(grid), 1);
}

TEST_F(GridSearchTest, AFirstLetterThatMatchesNothingStaysWithoutAnEditor) {
    TQzGrid* grid = SearchGrid(Fruit());
    // Unlike a later letter that fails, a first one stays in the search text, but it moves nothing
    // and opens no editor.
    Type("q");
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
    EXPECT_FALSE(grid->IsEditorOpen());
    EXPECT_EQ(grid->IncSearchText(), "q");
}

}  // namespace

namespace {

TEST_F(GridKeysTest, PageDownGoesToTheLastWholeRowThenAPageOnAndPageUpBack) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({Variant(i)});
    TQzGrid* grid = ShownGrid({dtyInteger}, rows);
    grid->FocusCell(0, 0);
    Press(VK_NEXT);
    // The page size is measured, not assumed, because it depends on the row height. If the first
    // press reaches row 12, the second must reach row 24 with row 12 at the top.
    const Integer page = grid->FocusedRowIndex();
    ASSERT_GT(page, 1);
    EXPECT_EQ(grid->Geometry().TopRow, 0) << "the last whole row of the page";
    Press(VK_NEXT);
    EXPECT_EQ(grid->FocusedRowIndex(), 2 * page);
    EXPECT_EQ(grid->Geometry().TopRow, page);
    // The first Page Up only climbs to the top row in view; the next one scrolls, and the focused
    // row is then the top one.
    Press(VK_PRIOR);
    EXPECT_EQ(grid->FocusedRowIndex(), page) << "the top row";
    Press(VK_PRIOR);
    EXPECT_LT(grid->FocusedRowIndex(), page);
    EXPECT_EQ(grid->Geometry().TopRow, grid->FocusedRowIndex());
}

}  // namespace

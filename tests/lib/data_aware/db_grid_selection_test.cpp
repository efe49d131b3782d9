// The direct-mode grid's selection is a list of bookmarks in the data set's
// order, so it outlives the window and a refresh; its filter becomes the
// data set's, its ordering is the application's, and typing searches the
// data set.
#include "db_grid_fixture.h"
#include "lib/application/application.h"

namespace {

// Drives a grid bound straight to the Customers table with clicks and keys, then compares what the
// grid reports with what the table holds. MultiSelectGrid switches on the selection of several
// rows, and SelectedNames turns the stored bookmarks back into names by moving the table through
// them. Grid and table share one current record: a click moves the table, and the tests use that
// to choose where a deletion or a search starts. Rows count from 0 and customers from 1, so row 2
// shows Customer 03 while the window stands at the top.
class DbGridSelectionTest : public DbGridTest {
protected:
    // The option set is taken, extended and set back whole, so the options ShownGrid left on stay
    // on.
    TQzDbGrid* MultiSelectGrid() {
        TQzDbGrid* grid = ShownGrid();
        TQzGridOptions options = grid->Options();
        options.Include(gopMultiSelect);
        grid->SetOptions(options);
        return grid;
    }
    // The selected names in the list's order.
    std::vector<String> SelectedNames(TQzDbGrid* grid) {
        std::vector<String> names;
        // Reading a name means moving the table onto its record, so the current record is
        // remembered here and restored after the loop. Without that, a check would change the
        // record the next step of a test works on.
        const String back = Customers->Bookmark();
        for (Integer i = 0; i < grid->SelectedBookmarks()->Count(); ++i) {
            Customers->GotoBookmark(grid->SelectedBookmarks()->Items(i));
            names.push_back(CurrentName());
        }
        Customers->GotoBookmark(back);
        return names;
    }
};

TEST_F(DbGridSelectionTest, CtrlClicksSelectBookmarksInTheDataSetsOrder) {
    AddCustomers(8);
    TQzDbGrid* grid = MultiSelectGrid();
    // The clicks come out of order on purpose: rows 5, 1 and 3 are Customers 06, 02 and 04, and
    // the list must still read 02, 04, 06.
    for (Integer row : {5, 1, 3}) ClickCell(grid, 1, row, {ssCtrl});
    EXPECT_EQ(grid->GetSelectedCount(), 3);
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 02", "Customer 04", "Customer 06"}));
    EXPECT_TRUE(grid->IsRowSelected(grid->NodeAtRowIndex(3)));
    EXPECT_FALSE(grid->IsRowSelected(grid->NodeAtRowIndex(2)));
    // A second Ctrl click takes a record out again.
    ClickCell(grid, 1, 3, {ssCtrl});
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 02", "Customer 06"}));
}

TEST_F(DbGridSelectionTest, TheSelectionSurvivesARefreshAndScrollingAway) {
    AddCustomers(60);
    TQzDbGrid* grid = MultiSelectGrid();
    ClickCell(grid, 1, 0, {ssCtrl});
    ClickCell(grid, 1, 2, {ssCtrl});
    // The refresh rereads the records, and Last followed by First takes the table to its far end
    // and back. The selection must still name Customers 01 and 03, and row 2 must again count as
    // selected.
    Customers->Refresh();
    Customers->Last();
    Customers->First();
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 01", "Customer 03"}));
    EXPECT_TRUE(grid->IsRowSelected(grid->NodeAtRowIndex(2)));
}

TEST_F(DbGridSelectionTest, ShiftClicksSelectTheRangesFromTheAnchor) {
    AddCustomers(10);
    TQzDbGrid* grid = MultiSelectGrid();
    // A plain click sets the anchor on Customer 03. The Shift click on row 5 then takes both ends,
    // which makes four records.
    ClickCell(grid, 1, 2);
    ClickCell(grid, 1, 5, {ssShift});
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 03", "Customer 04", "Customer 05", "Customer 06"}));
    // Backwards from a fresh anchor: the clicked record through the one
    // before the anchor; the anchor keeps its state.
    ClickCell(grid, 1, 8, {ssCtrl});
    // The Ctrl click made row 8, Customer 09, the new anchor. Going back to row 6 adds Customers
    // 07 and 08, while the earlier range 03 to 06 stays selected.
    ClickCell(grid, 1, 6, {ssShift});
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 03", "Customer 04", "Customer 05", "Customer 06",
                                                        "Customer 07", "Customer 08", "Customer 09"}));
}

// A record deleted with Ctrl+Del leaves the selection with it: no bookmark
// of a record that is gone is counted or handed out.
TEST_F(DbGridSelectionTest, CtrlDelTakesTheDeletedRecordOutOfTheSelection) {
    new TQzCApplication(Form.get());
    AddCustomers(5);
    TQzDbGrid* grid = MultiSelectGrid();
    // With the confirmation switched off, the key press deletes at once and no question has to be
    // answered by the test.
    grid->SetOptions(TQzGridOptions(grid->Options()).Exclude(gopConfirmDelete));
    ClickCell(grid, 1, 0, {ssCtrl});
    ClickCell(grid, 1, 2, {ssCtrl});
    // The last Ctrl click also made its record current, so Ctrl+Del is aimed at Customer 03
    // although Customer 01 is selected too. Only the current record may go.
    ASSERT_EQ(CurrentName(), "Customer 03");
    ASSERT_EQ(grid->GetSelectedCount(), 2);
    Press(VK_DELETE, {ssCtrl});
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Customer 02", "Customer 04", "Customer 05"}));
    EXPECT_EQ(grid->GetSelectedCount(), 1);
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 01"}));
    EXPECT_TRUE(Errors.empty());

    // A record the data set refuses to delete stays selected.
    Customers->BeforeDelete = [](TDataSet*) { throw Exception("kept"); };
    // Customer 01 is still selected from before; the plain click makes it the current record, so
    // the refused deletion concerns a selected one.
    ClickCell(grid, 1, 0);
    ASSERT_EQ(CurrentName(), "Customer 01");
    Press(VK_DELETE, {ssCtrl});
    // The handler is removed before the checks, so nothing after this point can be refused by it.
    Customers->BeforeDelete = nullptr;
    EXPECT_EQ(Errors, (std::vector<String>{"kept"}));
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 01"}));
}

TEST_F(DbGridSelectionTest, SelectAllKeepsTheCurrentRecordAndDeletingTheSelectionEmptiesTheTable) {
    AddCustomers(30);
    TQzDbGrid* grid = MultiSelectGrid();
    // From the first record seven steps lead to Customer 08. SelectAll has to end there again,
    // whatever records it passes on its way.
    Customers->MoveBy(7);
    grid->SelectedBookmarks()->SelectAll();
    EXPECT_EQ(grid->GetSelectedCount(), 30);
    EXPECT_EQ(CurrentName(), "Customer 08");
    grid->ClearSelection();
    EXPECT_EQ(grid->GetSelectedCount(), 0);

    Customers->First();
    ClickCell(grid, 1, 1, {ssCtrl});
    ClickCell(grid, 1, 4, {ssCtrl});
    // The last click left the table on Customer 05, so three steps lead to Customer 08. That
    // record is not selected, and deleting 02 and 05 must leave it current.
    Customers->MoveBy(3);
    grid->DeleteSelectedRows();
    std::vector<String> expected;
    for (Integer i = 1; i <= 30; ++i)
        if (i != 2 && i != 5) expected.push_back(CustomerName(i));
    EXPECT_EQ(StoredNames(), expected);
    EXPECT_EQ(CurrentName(), "Customer 08");
}

TEST_F(DbGridSelectionTest, DeletedRecordsLeaveTheSelection) {
    AddCustomers(10);
    TQzDbGrid* grid = MultiSelectGrid();
    ClickCell(grid, 1, 1, {ssCtrl});
    ClickCell(grid, 1, 4, {ssCtrl});
    ClickCell(grid, 1, 6, {ssCtrl});
    ASSERT_EQ(grid->GetSelectedCount(), 3);
    grid->DeleteSelectedRows();
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    // The span is reset along with the bookmarks, so no later Shift range is measured from a
    // deleted record.
    EXPECT_EQ(grid->SelectionSpan(), 0);
    EXPECT_EQ(StoredNames().size(), 7u);
    // A fresh selection starts from nothing left behind.
    ClickCell(grid, 1, 0, {ssCtrl});
    EXPECT_EQ(SelectedNames(grid), (std::vector<String>{"Customer 01"}));
}

TEST_F(DbGridSelectionTest, SelectionSpanFollowsClicksAndShiftRanges) {
    struct TCase {
        Integer anchorRow;
        Integer clickedRow;
        Integer span;
    };
    // The span counts both ends and carries the direction: from row 2 to 5 it is 5 - 2 + 1 = 4,
    // from 6 to 3 it is -4, and a Shift click on the anchor itself gives 1.
    const TCase cases[] = {{2, 5, 4}, {6, 3, -4}, {4, 4, 1}};
    AddCustomers(10);
    TQzDbGrid* grid = MultiSelectGrid();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.anchorRow * 100 + c.clickedRow);
        ClickCell(grid, 1, c.anchorRow);
        // The value -1 after a plain click differs from the 1 of a Shift click on the same row, so
        // the two can be told apart.
        EXPECT_EQ(grid->SelectionSpan(), -1) << "a single toggle";
        ClickCell(grid, 1, c.clickedRow, {ssShift});
        EXPECT_EQ(grid->SelectionSpan(), c.span);
        // Clearing brings the span back to 0, which also lets the next case start without a
        // selection.
        grid->ClearSelection();
        EXPECT_EQ(grid->SelectionSpan(), 0);
    }
}

TEST_F(DbGridSelectionTest, AClosedDataSetHasNoCurrentRowToAskAbout) {
    AddCustomers(2);
    TQzDbGrid* grid = MultiSelectGrid();
    Customers->Close();
    EXPECT_THROW(grid->SelectedBookmarks()->CurrentRowSelected(), Exception);
}

TEST_F(DbGridSelectionTest, ColumnFiltersBecomeTheDataSetsFilterAndGiveBackItsOwn) {
    AddCustomers(9);
    TQzDbGrid* grid = ShownGrid();
    // The application's filter is set as text but not switched on. The grid has to give back both
    // the text and that state at the end.
    Customers->SetFilter("Id > 1");
    auto* city = grid->GetColumns()->GetItem(2);
    city->SetFilterOperand1(Variant("Paris"));
    city->SetFilterAct(true);
    grid->ApplyFilter();
    EXPECT_TRUE(Customers->Filtered());
    // Both parts stand in brackets, so an OR inside one of them could not change the meaning of
    // the other. Of the Paris customers 02, 05 and 08, none is excluded by Id > 1.
    EXPECT_EQ(Customers->Filter(), "(Id > 1) AND (" + grid->GetDataSetFilter() + ")");
    EXPECT_EQ(ShownNames(grid), (std::vector<String>{"Customer 02", "Customer 05", "Customer 08"}));
    // The database tests the filter: it counts and numbers the records kept.
    EXPECT_TRUE(Customers->IsSequenced());
    EXPECT_EQ(Customers->RecordCount(), 3);

    Customers->SetFilter("Id > 4");
    grid->ApplyFilter();  // the same text again changes nothing
    EXPECT_EQ(Customers->Filter(), "Id > 4");
    // The combined text is put back by hand, so that the grid finds its own part there when the
    // column filter is switched off below.
    Customers->SetFilter("(Id > 1) AND (" + grid->GetDataSetFilter() + ")");

    city->SetFilterAct(false);
    grid->ApplyFilter();
    EXPECT_EQ(Customers->Filter(), "Id > 1");
    EXPECT_FALSE(Customers->Filtered());
    EXPECT_EQ(grid->Root()->Count(), 9);
}

TEST_F(DbGridSelectionTest, AnApplicationThatFiltersItselfGetsTheTextAndTheDataSetIsLeftAlone) {
    AddCustomers(4);
    TQzDbGrid* grid = ShownGrid();
    std::vector<String> texts;
    // With this handler assigned the grid hands over its filter text and leaves the table's filter
    // empty and off. Switching the column filter off calls it again with an empty text.
    grid->OnFilterApply = [&](TObject*, const String& text, bool active) {
        texts.push_back(text + (active ? " on" : " off"));
    };
    auto* city = grid->GetColumns()->GetItem(2);
    city->SetFilterOperand1(Variant("Lyon"));
    city->SetFilterAct(true);
    grid->ApplyFilter();
    city->SetFilterAct(false);
    grid->ApplyFilter();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Lyon"), String::npos);
    EXPECT_EQ(texts[1], " off");
    EXPECT_EQ(Customers->Filter(), "");
    EXPECT_FALSE(Customers->Filtered());
}

TEST_F(DbGridSelectionTest, OrderingIsLeftToTheApplicationWhichOrdersTheTableBothWays) {
    AddCustomers(5);
    TQzDbGrid* grid = ShownGrid();
    std::vector<TQzDbGridColumn*> ordered;
    grid->OnOrderChanged = [&](TObject*, TQzDbGridColumn* column) {
        ordered.push_back(column);
        // The column only carries the wanted direction; the sorting happens here. A descending
        // Name column yields "Name DESC", an ascending one just "Name".
        Customers->SetIndexFieldNames(column->FieldName() + (column->OrderType() == gotDescending ? " DESC" : ""));
    };
    TQzDbGridColumn* name = grid->GetColumns()->GetItem(1);
    name->SetOrderType(gotDescending);
    grid->DoOrderChanged(1);
    ASSERT_EQ(ordered, std::vector<TQzDbGridColumn*>({name}));
    EXPECT_EQ(Customers->IndexFieldNames(), "Name DESC");
    // Last and then First bring the table to the top of the new order, whichever record was
    // current before it changed.
    Customers->Last();
    Customers->First();
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 05");
    EXPECT_EQ(CellText(grid, 1, 4), "Customer 01");
    EXPECT_EQ(grid->Columns()->Items(1)->Field(), Customers->FieldByName("Name"));

    name->SetOrderType(gotAscending);
    grid->DoOrderChanged(1);
    Customers->First();
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 01");
    EXPECT_EQ(CellText(grid, 1, 4), "Customer 05");
}

TEST_F(DbGridSelectionTest, TypingInAStringColumnLocatesTheFirstRecordStartingSoInAnyCase) {
    AddCustomers(3, {"Lyon", "Paris", "Nantes"});
    TQzDbGrid* grid = ShownGrid();
    grid->GetColumns()->GetItem(2)->SetIncSearch(true);
    grid->FocusColumn(2);
    // Typing in lower case finds Paris, the city of the second record, which is shown in row 1.
    Type("pa");
    EXPECT_EQ(CurrentName(), "Customer 02");
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_EQ(grid->IncSearchText(), "Pa") << "the search text takes the record's case";
}

TEST_F(DbGridSelectionTest, ANumericSearchComparesTheShownTextAndWrapsRound) {
    AddCustomers(12);
    TQzDbGrid* grid = ShownGrid();
    grid->GetColumns()->GetItem(0)->SetIncSearch(true);
    grid->FocusColumn(0);
    // Ten steps from Id 1 lead to Id 11. The texts 1, 10, 11 and 12 all begin with "1", so the
    // current record already matches and the search stays on it.
    Customers->MoveBy(10);
    Type("1");  // the scan starts at the current record, Id 11
    EXPECT_EQ(CurrentName(), "Customer 11");
    EXPECT_TRUE(grid->IncrementalSearch(1));
    EXPECT_EQ(CurrentName(), "Customer 12");
    EXPECT_TRUE(grid->IncrementalSearch(1));  // past the end, round to Id 1
    EXPECT_EQ(CurrentName(), "Customer 01");
    // The argument 1 looks forwards and 2 backwards: from Id 1 the backward search passes the
    // start and ends on Id 12.
    EXPECT_TRUE(grid->IncrementalSearch(2));  // and back round to the end
    EXPECT_EQ(CurrentName(), "Customer 12");
}

}  // namespace

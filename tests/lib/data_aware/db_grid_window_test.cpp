// The direct-mode grid holds only the records that fit: its rows follow the
// data link's window as the data set moves, its scroll bar tells where the
// window stands, and the keys and the bar move the data set.
#include <functional>

#include "db_grid_fixture.h"
#include "platform/data/sqlite_storage.h"
#include "platform/windows/scroll_bars.h"

namespace {

using DbGridWindowTest = DbGridTest;

TEST_F(DbGridWindowTest, ANewGridReadsDirectlyWithOneDefaultColumnPerField) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    EXPECT_FALSE(grid->LoadAllRecords());
    ASSERT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(grid->Columns()->Items(1)->FieldName(), "Name");
    EXPECT_EQ(grid->ColumnsState(), 0);
    // Three records in room for more: three rows, in the table's order.
    EXPECT_EQ(ShownNames(grid), (std::vector<String>{"Customer 01", "Customer 02", "Customer 03"}));
    EXPECT_EQ(CellText(grid, 2, 1), "Paris");
}

TEST_F(DbGridWindowTest, TheRowsAreTheWindowAndFollowTheDataSet) {
    AddCustomers(40);
    TQzDbGrid* grid = ShownGrid();
    const Integer visible = grid->GetVisibleRowCount();
    ASSERT_GT(visible, 3);
    ASSERT_LT(visible, 40);
    EXPECT_EQ(grid->Root()->Count(), visible);
    EXPECT_EQ(grid->DataLink().BufferCount(), visible);
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 01");
    EXPECT_EQ(grid->FocusedRowIndex(), 0);

    Customers->Last();
    EXPECT_EQ(grid->Root()->Count(), visible);
    EXPECT_EQ(CellText(grid, 1, visible - 1), "Customer 40");
    EXPECT_EQ(CellText(grid, 1, 0), CustomerName(41 - visible));
    EXPECT_EQ(grid->FocusedRowIndex(), visible - 1);

    // A taller grid takes more records into its window.
    grid->SetHeight(280);
    TDriver::Settle();
    EXPECT_GT(grid->Root()->Count(), visible);
    EXPECT_EQ(grid->Root()->Count(), grid->GetVisibleRowCount());
}

TEST_F(DbGridWindowTest, DownAtTheLastShownRowScrollsTheWindowByOne) {
    AddCustomers(40);
    TQzDbGrid* grid = ShownGrid();
    const Integer visible = grid->GetVisibleRowCount();
    for (Integer i = 1; i < visible; ++i) Press(VK_DOWN);
    EXPECT_EQ(grid->FocusedRowIndex(), visible - 1);
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 01");
    Press(VK_DOWN);
    EXPECT_EQ(CurrentName(), CustomerName(visible + 1));
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 02");
    EXPECT_EQ(grid->FocusedRowIndex(), visible - 1);
    Press(VK_UP);
    EXPECT_EQ(CurrentName(), CustomerName(visible));
    Press(VK_NEXT);
    EXPECT_EQ(CurrentName(), CustomerName(2 * visible));
    Press(VK_END, {ssCtrl});
    EXPECT_EQ(CurrentName(), "Customer 40");
    Press(VK_HOME, {ssCtrl});
    EXPECT_EQ(CurrentName(), "Customer 01");
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 01");
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbGridWindowTest, ClickingARowMovesTheDataSetToItsRecord) {
    AddCustomers(10);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 4);
    EXPECT_EQ(CurrentName(), "Customer 05");
    EXPECT_EQ(grid->FocusedRowIndex(), 4);
}

TEST_F(DbGridWindowTest, TheScrollBarOfASequencedDataSetFollowsTheRecordNumber) {
    AddCustomers(100);
    TQzDbGrid* grid = ShownGrid();
    const Integer visible = grid->GetVisibleRowCount();
    TQzScrollBar* bar = grid->VertScrollBar();
    EXPECT_EQ(bar->Page(), visible);
    EXPECT_EQ(bar->Range(), visible + 100 - 1);
    EXPECT_EQ(bar->Position(), 0);
    Customers->MoveBy(41);
    EXPECT_EQ(bar->Position(), 41);
    // The thumb dropped at a place goes to that record.
    grid->DoScroll(sbVertical, SB_THUMBPOSITION, 70);
    EXPECT_EQ(Customers->RecNo(), 71);
    grid->DoScroll(sbVertical, SB_BOTTOM, 0);
    EXPECT_EQ(CurrentName(), "Customer 100");
    grid->DoScroll(sbVertical, SB_TOP, 0);
    EXPECT_EQ(CurrentName(), "Customer 01");
}

// The window's own bars, as the user sees them: the vertical thumb stands at
// the record reached after every kind of move, and the horizontal bar,
// scrolled to the last column, stays there while the records scroll.
TEST_F(DbGridWindowTest, TheWindowsBarsFollowEveryMoveOfTheRecords) {
    AddCustomers(100);
    TQzDbGrid* grid = ShownGrid();
    grid->SetWidth(140);
    TDriver::Settle();
    grid->FocusColumn(2);
    grid->MakeCellVisible(2, grid->FocusedRowIndex());
    TDriver::Settle();
    const auto windowBar = [grid](int kind) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        EXPECT_TRUE(GetScrollInfo(grid->Handle(), kind, &info));
        return info;
    };
    const SCROLLINFO horizontal = windowBar(SB_HORZ);
    ASSERT_GT(horizontal.nPos, 0) << "the last column needs the bar scrolled";
    struct TCase {
        const char* Move;
        std::function<void()> Run;
        Integer Position;
    };
    const Integer page = grid->GetVisibleRowCount();
    const std::vector<TCase> cases = {
        {"a page down", [&] { Press(VK_NEXT); }, page},
        {"41 records on", [&] { Customers->MoveBy(41); }, page + 41},
        {"20 records back", [&] { Customers->MoveBy(-20); }, page + 21},
        {"the 61st record", [&] { Customers->SetRecNo(61); }, 60},
        {"the last record", [&] { Customers->Last(); }, 99},
        {"a line up", [&] { Press(VK_UP); }, 98},
        {"the first record", [&] { Customers->First(); }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Move);
        c.Run();
        EXPECT_EQ(grid->VertScrollBar()->Position(), c.Position);
        EXPECT_EQ(windowBar(SB_VERT).nPos, c.Position);
        const SCROLLINFO now = windowBar(SB_HORZ);
        EXPECT_EQ(now.nPos, horizontal.nPos);
        EXPECT_EQ(now.nMax, horizontal.nMax);
        EXPECT_EQ(now.nPage, horizontal.nPage);
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbGridWindowTest, ALargeTableSizesTheBarFromItsKeysUntilTheCountIsKnown) {
    // 6,000 customers, then the 3,001st to the 4,000th deleted: keys 1 to
    // 6,000 remain as the span an estimate sees, over 5,000 records.
    Customers->Close();
    TSQLiteDatabase::Open(Folder->Path())
        ->Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
            " INSERT INTO Customers (Id, Name, City) SELECT i, printf('Customer %05d', i), 'Lyon' FROM n;"
            "DELETE FROM Customers WHERE Id BETWEEN 3001 AND 4000");
    Customers->Open();
    TQzDbGrid* grid = ShownGrid();
    const Integer visible = grid->GetVisibleRowCount();
    TQzScrollBar* bar = grid->VertScrollBar();
    EXPECT_EQ(bar->Range(), visible + 6000 - 1);
    EXPECT_EQ(bar->Position(), 0);
    Customers->MoveBy(99);
    EXPECT_EQ(bar->Position(), 99);

    // The last record counts the cursor, and the bar ends where it does.
    grid->DoScroll(sbVertical, SB_BOTTOM, 0);
    EXPECT_EQ(CurrentName(), "Customer 06000");
    EXPECT_EQ(bar->Range(), visible + 5000 - 1);
    EXPECT_EQ(bar->Position(), 4999);
    // A thumb dropped near the end of the estimate would walk past the
    // records; it counts them first.
    grid->DoScroll(sbVertical, SB_TOP, 0);
    Customers->Refresh();
    EXPECT_EQ(bar->Range(), visible + 6000 - 1);
    grid->DoScroll(sbVertical, SB_THUMBPOSITION, 5500);
    EXPECT_EQ(CurrentName(), "Customer 06000");
    grid->DoScroll(sbVertical, SB_THUMBPOSITION, 3000);
    EXPECT_EQ(CurrentName(), "Customer 04001");
    EXPECT_EQ(bar->Position(), 3000);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbGridWindowTest, WithoutSequencingTheScrollBarHasFivePlaces) {
    AddCustomers(50);
    TQzDbGrid* grid = ShownGrid();
    grid->SetSequenced(false);
    TQzScrollBar* bar = grid->VertScrollBar();
    EXPECT_EQ(bar->Range(), 5);
    EXPECT_EQ(bar->Position(), 0);
    Customers->MoveBy(20);
    EXPECT_EQ(bar->Position(), 2);
    Customers->Last();
    EXPECT_EQ(bar->Position(), 4);
    grid->DoScroll(sbVertical, SB_THUMBPOSITION, 0);
    EXPECT_EQ(CurrentName(), "Customer 01");
}

// A data set that cannot count its records gives the bar five places: the
// first at its beginning, the last at its end, the middle one between,
// however few records it holds. Closed, it leaves no range, page or place.
TEST_F(DbGridWindowTest, AnUncountedDataSetOfOneOrTwoRecordsStandsOnFivePlaces) {
    struct TCase {
        Integer Records;
        const char* Move;
        std::function<void()> Run;
        Integer Range;
        Integer Position;
    };
    const TCase cases[] = {
        {1, "opened", [] {}, 5, 0},
        {1, "past its end", [&] { Customers->Next(); }, 5, 4},
        {1, "back to its beginning", [&] { Customers->Prior(); }, 5, 0},
        {2, "opened", [] {}, 5, 0},
        {2, "on the second", [&] { Customers->Next(); }, 5, 2},
        {2, "past its end", [&] { Customers->Next(); }, 5, 4},
        {2, "on the first", [&] { Customers->First(); }, 5, 0},
        {2, "on the last", [&] { Customers->Last(); }, 5, 4},
        {2, "closed", [&] { Customers->Close(); }, 0, 0},
    };
    TQzDbGrid* grid = ShownGrid();
    grid->SetSequenced(false);
    TQzScrollBar* bar = grid->VertScrollBar();
    Integer records = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Records) + " records, " + c.Move);
        if (c.Records != records) {
            records = c.Records;
            Customers->DisableControls();
            while (!Customers->IsEmpty()) Customers->Delete();
            Customers->EnableControls();
            AddCustomers(records);
        }
        c.Run();
        TDriver::Settle();
        EXPECT_EQ(bar->Range(), c.Range);
        EXPECT_EQ(bar->Page(), 0);
        EXPECT_EQ(bar->Position(), c.Position);
        EXPECT_EQ(bar->IsScrollable(), c.Range > 0);
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DbGridWindowTest, ClosingAndOpeningTheDataSetFireTheEventsAndEmptyTheRows) {
    AddCustomers(5);
    TQzDbGrid* grid = ShownGrid();
    std::vector<String> events;
    grid->OnBeforeClose = [&](TObject*) { events.push_back("before close"); };
    grid->OnAfterClose = [&](TObject*) { events.push_back("after close " + std::to_string(grid->Root()->Count())); };
    grid->OnBeforeOpen = [&](TObject*) { events.push_back("before open"); };
    grid->OnAfterOpen = [&](TObject*) { events.push_back("after open " + std::to_string(grid->Root()->Count())); };
    grid->SelectedBookmarks()->SelectAll();
    ASSERT_EQ(grid->GetSelectedCount(), 5);
    Customers->Close();
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    EXPECT_FALSE(grid->VertScrollBar()->IsScrollable());
    Customers->Open();
    EXPECT_EQ(events, (std::vector<String>{"before close", "after close 0", "before open", "after open 5"}));
}

// Code that opens the data set inside a grid update of its own finds the
// columns and rows it brings before the update ends.
TEST_F(DbGridWindowTest, ADataSetOpenedInsideAGridUpdateBringsItsColumnsAndRowsAtOnce) {
    AddCustomers(3);
    Customers->Close();
    TQzDbGrid* grid = ShownGrid();
    ASSERT_EQ(grid->Columns()->Count(), 0);
    grid->BeginGridUpdate();
    Customers->Open();
    EXPECT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(grid->Root()->Count(), 3);
    grid->EndGridUpdate();
    EXPECT_EQ(ShownNames(grid), (std::vector<String>{"Customer 01", "Customer 02", "Customer 03"}));
}

TEST_F(DbGridWindowTest, AClosedDataSetLeavesTheScrollBarWithNothingToScroll) {
    AddCustomers(60);
    TQzDbGrid* grid = ShownGrid();
    TQzScrollBar* bar = grid->VertScrollBar();
    for (const bool sequenced : {true, false}) {
        SCOPED_TRACE(sequenced);
        grid->SetSequenced(sequenced);
        Customers->MoveBy(30);
        TDriver::Settle();
        ASSERT_GT(bar->Range(), 0);
        ASSERT_GT(bar->Position(), 0);
        Customers->Close();
        TDriver::Settle();
        EXPECT_EQ(bar->Range(), 0);
        EXPECT_EQ(bar->Page(), 0);
        EXPECT_FALSE(bar->IsScrollable());
        EXPECT_EQ(bar->Position(), 0);
        Customers->Open();
    }
}

TEST_F(DbGridWindowTest, LoadingAllRecordsWithKeyFieldsKeepsTheFocusedRecord) {
    AddCustomers(40);
    TQzDbGrid* grid = ShownGrid();
    grid->SetKeyFields("Id");
    Customers->MoveBy(25);
    TDriver::Settle();
    grid->SetLoadAllRecords(true);
    TDriver::Settle();
    EXPECT_EQ(grid->Root()->Count(), 40) << "every record is a row";
    EXPECT_EQ(CellText(grid, 1, grid->FocusedRowIndex()), "Customer 26");
    Press(VK_DOWN);
    EXPECT_EQ(CellText(grid, 1, grid->FocusedRowIndex()), "Customer 27");
}

TEST_F(DbGridWindowTest, AllRecordsAreLoadedAgainWhenTheDataSetOpens) {
    AddCustomers(12);
    TQzDbGrid* grid = ShownGrid();
    grid->SetLoadAllRecords(true);
    Customers->Close();
    TDriver::Settle();
    EXPECT_EQ(grid->Root()->Count(), 0);
    Customers->Open();
    Customers->Last();
    Customers->Delete();
    Customers->Close();
    Customers->Open();
    TDriver::Settle();
    std::vector<String> expected;
    for (Integer i = 1; i <= 11; ++i) expected.push_back(CustomerName(i));
    EXPECT_EQ(ShownNames(grid), expected);
}

TEST_F(DbGridWindowTest, CustomizedColumnsStayAndAreBoundByName) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    TQzDbGridColumn* city = grid->GetColumns()->Add();
    EXPECT_EQ(grid->ColumnsState(), 1);
    city->SetFieldName("City");
    ASSERT_EQ(grid->Columns()->Count(), 1);
    EXPECT_EQ(CellText(grid, 0, 2), "Nantes");
    Customers->Close();
    Customers->Open();
    ASSERT_EQ(grid->Columns()->Count(), 1);
    EXPECT_EQ(grid->Columns()->Items(0)->Field(), Customers->FieldByName("City"));
    grid->GetColumns()->Clear();
    EXPECT_EQ(grid->ColumnsState(), 0);
    grid->Rebuild();
    EXPECT_EQ(grid->Columns()->Count(), 3);
}

TEST_F(DbGridWindowTest, TheFooterShowsTheTotalTheApplicationSets) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    Variant total;
    grid->GetColumns()->GetItem(0)->GetTotalValue(total);
    EXPECT_EQ(total.AsInteger(), 0);
    grid->GetColumns()->GetItem(0)->SetTotalValue(Variant(1234));
    grid->GetColumns()->GetItem(0)->GetTotalValue(total);
    EXPECT_EQ(total.AsInteger(), 1234);
}

}  // namespace

// A counted data set shows the bar only when some record lies outside the
// rows, and knows when its records fill the rows exactly; an uncounted one
// cannot tell and always has its five places.
TEST_F(DbGridWindowTest, TheScrollBarShowsOnlyWhenTheRecordsDoNotFit) {
    struct TCase {
        Integer ExtraRecords;  // beyond the visible rows
        bool Sequenced;
        bool Scrollable;
    };
    const TCase cases[] = {{-3, true, false}, {-3, false, true}, {0, true, false},
                           {1, true, true},   {1, false, true},  {30, false, true}};
    TQzDbGrid* grid = ShownGrid();
    const Integer visible = grid->GetVisibleRowCount();
    ASSERT_GT(visible, 3);
    TQzScrollBar* bar = grid->VertScrollBar();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ExtraRecords) + (c.Sequenced ? " sequenced" : " not sequenced"));
        Customers->DisableControls();
        while (!Customers->IsEmpty()) Customers->Delete();
        Customers->EnableControls();
        grid->SetSequenced(c.Sequenced);
        AddCustomers(visible + c.ExtraRecords);
        TDriver::Settle();
        EXPECT_EQ(bar->IsScrollable(), c.Scrollable);
        if (c.Scrollable) continue;
        // A record added past the last row leaves one out of sight.
        Customers->Append();
        Customers->FieldByName("Name")->SetAsString("Customer added");
        Customers->Post();
        TDriver::Settle();
        EXPECT_EQ(bar->IsScrollable(), c.ExtraRecords == 0);
    }
}

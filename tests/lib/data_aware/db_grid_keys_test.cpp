// Tab and Left at the edges of a record of the direct-mode grid, and the
// grid's binding when its data source goes.
#include "db_grid_fixture.h"

namespace {

using DbGridKeysTest = DbGridTest;

TEST_F(DbGridKeysTest, LeftOnTheFirstColumnStaysInTheRecord) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    // Row 1 holds "Customer 02", with a record on either side, so a Left that wrapped to the
    // previous record would show up as "Customer 01".
    ClickCell(grid, 1, 1);
    grid->FocusColumn(0);
    Press(VK_LEFT);
    EXPECT_EQ(CurrentName(), "Customer 02");
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    EXPECT_EQ(Customers->State(), dsBrowse);
}

TEST_F(DbGridKeysTest, TabAfterAChangeOnTheLastRecordPostsItAndAppendsANewOne) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    grid->SetOptions(grid->Options() + TQzGridOptions{gopCanAppend});
    // The columns are Id, Name and City, so this is 2, the City cell, and Tab has no further
    // column in the record to go to.
    const Integer last = grid->Columns()->Count() - 1;
    ClickCell(grid, last, 2);
    Type("Rome");
    Press(VK_TAB);
    EXPECT_EQ(Customers->State(), dsInsert);
    // The three stored customers and the new row, which is not posted yet.
    EXPECT_EQ(grid->Root()->Count(), 4);
    // Customers now stands on the record being inserted, so the posted city is read through a
    // separate query.
    TQuery query(nullptr);
    query.SetDatabaseName(Folder->Path());
    query.SQL().SetText("SELECT City FROM Customers WHERE Name = 'Customer 03'");
    query.Open();
    EXPECT_EQ(query.FieldByName("City")->AsString(), "Rome") << "the changed record was posted";
}

TEST_F(DbGridKeysTest, TabOutOfAnUntouchedEditorMovesOnWithoutEditingTheRecord) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    // Nothing is typed after F2, so Tab leaves an open editor whose value is unchanged.
    ClickCell(grid, 0, 1);
    Press(VK_F2);
    ASSERT_TRUE(grid->EditorControl()) << "F2 opens the editor";
    Press(VK_TAB);
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);
    EXPECT_EQ(CurrentName(), "Customer 02");
    EXPECT_EQ(Customers->State(), dsBrowse);
}

TEST_F(DbGridKeysTest, ADataSourceThatGoesLeavesTheGridUnbound) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    // A second source over the same table can be deleted here while the fixture's Source lives on
    // until TearDown.
    auto* source = new TDataSource(Form.get());
    source->SetDataSet(Customers.get());
    grid->SetDataSource(source);
    TDriver::Settle();
    ASSERT_EQ(grid->Root()->Count(), 3);
    delete source;
    TDriver::Settle();
    EXPECT_EQ(grid->GetDataSource(), nullptr);
}

}  // namespace

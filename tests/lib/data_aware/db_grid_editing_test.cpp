// Editing through the direct-mode grid writes the table itself: each step
// is checked against what the database holds, read through a data set of
// its own.
#include "db_grid_fixture.h"

namespace {

using DbGridEditingTest = DbGridTest;

TEST_F(DbGridEditingTest, ATypedValueIsPostedWhenTheRowIsLeft) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 1);
    Type("Zed");
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(StoredNames()[1], "Customer 02");
    Press(VK_DOWN);
    EXPECT_EQ(Customers->State(), dsBrowse);
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Zed", "Customer 03"}));
    EXPECT_EQ(CellText(grid, 1, 1), "Zed");
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
}

TEST_F(DbGridEditingTest, EscapeCancelsTheEditAndTheTableKeepsItsValue) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 0);
    Type("Zed");
    // The edit takes its text back, the editor closes, then the record
    // gives up its edit.
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(Customers->State(), dsEdit);
    Press(VK_ESCAPE);
    EXPECT_EQ(Customers->State(), dsBrowse);
    EXPECT_EQ(CellText(grid, 1, 0), "Customer 01");
    EXPECT_EQ(StoredNames()[0], "Customer 01");
}

TEST_F(DbGridEditingTest, DownOnTheLastRecordAppendsAndAnUntouchedAppendIsCancelled) {
    AddCustomers(2);
    TQzDbGrid* grid = ShownGrid();
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Customers->State(), dsInsert);
    EXPECT_EQ(grid->Root()->Count(), 3);
    // Nothing typed: Up drops the new record.
    Press(VK_UP);
    EXPECT_EQ(Customers->State(), dsBrowse);
    EXPECT_EQ(grid->Root()->Count(), 2);
    EXPECT_EQ(StoredNames().size(), 2u);

    Customers->Last();
    Press(VK_DOWN);
    ASSERT_EQ(Customers->State(), dsInsert);
    grid->FocusColumn(1);
    Type("Newcomer");
    Press(VK_UP);
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Customer 02", "Newcomer"}));
}

TEST_F(DbGridEditingTest, DeletingTheFocusedRecordRemovesItFromTheTable) {
    AddCustomers(4);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 2);
    grid->Delete();
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Customer 02", "Customer 04"}));
    EXPECT_EQ(ShownNames(grid), (std::vector<String>{"Customer 01", "Customer 02", "Customer 04"}));
}

TEST_F(DbGridEditingTest, ARefusedPostIsReportedAndLeavesTheRecordBeingEdited) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 2);
    // The name index is unique.
    Type("Customer 01");
    Press(VK_UP);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(CurrentName(), "Customer 01");
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Customer 02", "Customer 03"}));
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(CellText(grid, 1, 2), "Customer 03");
}

TEST_F(DbGridEditingTest, AnOpenEditorTurnsReadOnlyWithItsColumn) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 1, 1);
    Type("Z");
    ASSERT_NE(grid->EditorControl(), nullptr);
    grid->GetColumns()->GetItem(1)->SetReadOnlyOnEdit(true);
    Type("ed");
    Press(VK_DOWN);
    EXPECT_EQ(StoredNames()[1], "Z") << "nothing typed after the change is taken";
}

// Once the record is written or given up, the editor typed into before
// counts as untouched: the next key must start a new edit of the record.
TEST_F(DbGridEditingTest, AWrittenOrCancelledRecordLeavesTheEditorUntyped) {
    AddCustomers(2);
    TQzDbGrid* grid = ShownGrid();
    bool typedInBrowse = true;
    Source->OnStateChange = [&](TObject*) {
        if (Customers->State() == dsBrowse) typedInBrowse = grid->EditorModified();
    };
    for (const bool post : {true, false}) {
        ClickCell(grid, 1, post ? 0 : 1);
        Type("Z");
        ASSERT_TRUE(grid->EditorModified());
        typedInBrowse = true;
        if (post) Customers->Post();
        else Customers->Cancel();
        EXPECT_FALSE(typedInBrowse) << (post ? "posted" : "cancelled");
    }
    Source->OnStateChange = nullptr;
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Z", "Customer 02"}));
}

// Tab from the last cell of a changed record writes it and appends one; the
// appended record given up with its editor open leaves no row behind and no
// error: the editor's cell has no record any more.
TEST_F(DbGridEditingTest, AnAppendedRecordGivenUpWithItsEditorOpenGoesQuietly) {
    AddCustomers(2);
    TQzDbGrid* grid = ShownGrid();
    ClickCell(grid, 2, 1);
    Type("Brest");
    Press(VK_TAB);
    ASSERT_EQ(Customers->State(), dsInsert);
    ASSERT_EQ(grid->Root()->Count(), 3);
    if (!grid->IsEditorOpen()) grid->ShowEditorAtFocus();
    ASSERT_TRUE(grid->IsEditorOpen());
    for (int round = 0; round < 2; ++round) {
        Customers->Cancel();
        TDriver::Settle();
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        EXPECT_EQ(grid->Root()->Count(), 2);
        EXPECT_EQ(Customers->FieldByName("City")->AsString(), "Brest");
        if (round == 0) {
            Customers->Append();
            grid->ShowEditorAtFocus();
        }
    }
    EXPECT_EQ(StoredNames(), (std::vector<String>{"Customer 01", "Customer 02"}));
}

TEST_F(DbGridEditingTest, AReadOnlyOnEditColumnTakesValuesOnlyInANewRecord) {
    AddCustomers(2);
    TQzDbGrid* grid = ShownGrid();
    auto* name = grid->GetColumns()->GetItem(1);
    name->SetReadOnlyOnEdit(true);
    EXPECT_FALSE(name->CanEdit());
    Customers->Append();
    EXPECT_TRUE(name->CanEdit());
    Customers->Cancel();
}

}  // namespace

// A grid kept in step with an SQLite table: records loaded into rows, edits
// posted into the row's own record, keys the database gives read back, the
// application taking each step, and a failed load that leaves the grid
// usable.
#include <vector>

#include "grid_fixture.h"
#include "grid_test_folder.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_key_fields.h"
#include "platform/controls/core/application.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "tests/support/driver.h"

namespace {

// Checks a grid against a real table in a folder of its own: loading, editing, appending, deleting
// and what happens when a handler or an exception steps in. The fixture creates and opens the
// table, puts a data source before it, and builds grids bound to both. Most tests add parts, let
// the grid load them, act on the grid and then read the names back from the table, so that they
// judge what was stored and not what the grid shows. Id is numbered by the database, so the first
// part added gets 1, the next 2, and so on.
class GridRecordsSyncTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Folder = std::make_unique<TGridTestFolder>("grid-sync");
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(Folder->Path());
        Table->SetTableName("Parts.db");
        Table->FieldDefs().Add("Id", ftAutoInc);
        Table->FieldDefs().Add("Name", ftString, 20);
        Table->FieldDefs().Add("Kind", ftString, 10);
        Table->FieldDefs().Add("Note", ftMemo);
        Table->IndexDefs().Add("", "Id", {ixPrimary});
        Table->CreateTable();
        Table->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Table.get());
    }
    // The order matters: the form goes first with the grids that use the source, then the source
    // that points to the table, then the table, and last the folder that holds its file.
    void TearDown() override {
        Form.reset();
        Source.reset();
        Table.reset();
        Folder.reset();
        GridTest::TearDown();
    }
    // Id is not set here; the database gives it when the record is posted.
    void AddParts(std::initializer_list<std::pair<const char*, const char*>> parts) {
        for (const auto& [name, kind] : parts) {
            Table->Append();
            Table->FieldByName("Name")->SetAsString(name);
            Table->FieldByName("Kind")->SetAsString(kind);
            Table->Post();
        }
    }
    TQzGrid* PartsGrid() {
        TQzGrid* grid = NewGrid();
        for (const char* field : {"Id", "Name", "Kind"}) {
            TQzGridColumn* column = grid->Columns()->Add();
            column->SetFieldName(field);
            column->SetCaption(field);
            // Id must be an integer column because the tests look up and compare its keys as
            // numbers.
            if (String(field) == "Id") column->SetDataType(dtyInteger);
        }
        grid->SetDataSource(Source.get());
        // The key fields let the grid find a row's record again, so they are set before the load.
        grid->SetKeyFields("Id");
        grid->Rebuild();
        grid->LoadFromDataSet(Table.get());
        return grid;
    }
    // Returns null when no column has the field. The callers use the result at once, so they may
    // only ask for fields the grid has.
    TQzGridColumn* ColumnOf(TQzGrid* grid, const char* field) {
        for (Integer i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->Items(i)->FieldName() == field) return grid->Columns()->Items(i);
        return nullptr;
    }
    // The table's names in key order, read afresh.
    std::vector<String> StoredNames() {
        std::vector<String> names;
        Table->Refresh();
        // This walks the table to its end and leaves it there, so anything about its state or
        // position has to be checked before the call.
        for (Table->First(); !Table->Eof(); Table->Next()) names.push_back(Table->FieldByName("Name")->AsString());
        return names;
    }

    std::unique_ptr<TTable> Table;
    std::unique_ptr<TDataSource> Source;

private:
    std::unique_ptr<TGridTestFolder> Folder;
};

TEST_F(GridRecordsSyncTest, LoadingMakesOneRowPerRecordAndFocusesTheKeyAgain) {
    for (int i = 0; i < 100; ++i) AddParts({{"part", "a"}});
    TQzGrid* grid = PartsGrid();
    ASSERT_EQ(grid->Root()->Count(), 100);
    // Locate takes the column's Id written as text, not the field name, and focuses the row whose
    // key is 42.
    grid->Locate(IntToStr(ColumnOf(grid, "Id")->Id()), 42, TLocateOptions{});
    std::vector<Integer> before, after;
    // The handlers are set after the first load, so they note the second one alone: rows 0 to 99,
    // each once before and once after.
    grid->BeforeLoadRecord = [&](TObject*, Integer row, bool&) { before.push_back(row); };
    grid->AfterLoadRecord = [&](TObject*, Integer row) { after.push_back(row); };
    grid->ReloadFromDataSet();
    ASSERT_EQ(before.size(), 100u);
    EXPECT_EQ(before.front(), 0);
    EXPECT_EQ(before.back(), 99);
    EXPECT_EQ(after, before);
    ASSERT_NE(grid->FocusedNode(), nullptr);
    // The reload makes the rows anew; the focus is found again through the key.
    EXPECT_EQ(grid->FocusedNode()->GetValue(ColumnOf(grid, "Id")->Id()).AsInteger(), 42);
}

TEST_F(GridRecordsSyncTest, APostedEditGoesIntoTheRowsOwnRecordWhereverTheTableStands) {
    AddParts({{"bolt", "a"}, {"nut", "a"}, {"gear", "b"}});
    TQzGrid* grid = PartsGrid();
    grid->SetFocusedRowIndex(1);
    grid->Edit();
    grid->FocusedNode()->SetValue(ColumnOf(grid, "Name")->Id(), "washer");
    // The table is moved to "gear" while the edit of "nut" is still open. The post must return to
    // the record with the row's key, or "washer" would overwrite "gear".
    Table->Last();
    grid->Post();
    EXPECT_EQ(StoredNames(), (std::vector<String>{"bolt", "washer", "gear"}));
}

TEST_F(GridRecordsSyncTest, AnAppendedRowTakesTheKeyTheDatabaseGaveAndStaysWhenFocusedAgain) {
    AddParts({{"bolt", "a"}});
    TQzGrid* grid = PartsGrid();
    grid->SetFocusedRowIndex(0);
    grid->Append();
    TQzCustomGridNode* added = grid->FocusedNode();
    added->SetValue(ColumnOf(grid, "Name")->Id(), "spring");
    grid->Post();
    const Variant key = added->GetValue(ColumnOf(grid, "Id")->Id());
    ASSERT_FALSE(VarIsNull(key));
    // "bolt" has 1, so the new record gets 2, a number the row can only have read back from the
    // table.
    EXPECT_EQ(key.AsInteger(), 2);
    // Leaving the row and coming back compares it with the table again; it must be found by its
    // new key and not removed.
    grid->First();
    grid->Next();
    EXPECT_EQ(grid->Root()->Count(), 2) << "a row whose record exists is not taken for missing";
    EXPECT_EQ(StoredNames(), (std::vector<String>{"bolt", "spring"}));
}

TEST_F(GridRecordsSyncTest, ARowWhoseKeyIsNullIsNeverDeletedAsMissing) {
    AddParts({{"bolt", "a"}});
    TQzGrid* grid = PartsGrid();
    grid->BeginGridUpdate();
    // This row never went through the table: it has a name and a null key.
    grid->Root()->AddChild()->SetValue(ColumnOf(grid, "Name")->Id(), "unsaved");
    grid->EndGridUpdate();
    grid->SetFocusedRowIndex(1);
    grid->SyncScrollDataSet();
    // A null key says nothing about a missing record, so the row stays.
    EXPECT_EQ(grid->Root()->Count(), 2);

    grid->BeginGridUpdate();
    // Now the row has a key, but one the table does not hold, so the next sync takes its record
    // for deleted.
    grid->Root()->Items(1)->SetValue(ColumnOf(grid, "Id")->Id(), 77);
    grid->EndGridUpdate();
    grid->SyncScrollDataSet();
    // The count alone does not show the removal, as a new row took the place of the old one. The
    // null Id and the insert state do.
    ASSERT_EQ(grid->Root()->Count(), 2) << "the last row was replaced by a new one";
    EXPECT_TRUE(VarIsNull(grid->Root()->Items(1)->GetValue(ColumnOf(grid, "Id")->Id())));
    EXPECT_EQ(grid->GetState(), gesInsert);
    grid->Cancel();

    // Without the right to append, no new row may fill the gap, so the same removal now shows in
    // the count.
    grid->SetOptions(TQzGridOptions(grid->Options()).Exclude(gopCanAppend));
    grid->BeginGridUpdate();
    grid->Root()->AddChild()->SetValue(ColumnOf(grid, "Id")->Id(), 78);
    grid->EndGridUpdate();
    grid->SetFocusedRowIndex(1);
    grid->SyncScrollDataSet();
    EXPECT_EQ(grid->Root()->Count(), 1) << "a key the table does not hold is gone";
}

TEST_F(GridRecordsSyncTest, AHandledStepLeavesTheTableAsItWasAndTheGridGoesOn) {
    AddParts({{"bolt", "a"}, {"nut", "a"}});
    struct TStep {
        const char* Name;
        // A pointer to the event member lets one loop set a different event for each step.
        TQzGridDataSetOperation TQzCustomGrid::*Event;
        std::function<void(TQzGrid*)> Run;
        Byte StateAfter;
        Integer RowsAfter;
    };
    const TStep steps[] = {
        {"Edit", &TQzCustomGrid::OnDataSetEdit, [](TQzGrid* g) { g->Edit(); }, gesEdit, 2},
        {"Append", &TQzCustomGrid::OnDataSetAppend, [](TQzGrid* g) { g->Append(); }, gesInsert, 3},
        {"Insert", &TQzCustomGrid::OnDataSetInsert, [](TQzGrid* g) { g->Insert(); }, gesInsert, 3},
        {"Delete", &TQzCustomGrid::OnDataSetDelete, [](TQzGrid* g) { g->Delete(); }, gesBrowse, 1},
    };
    for (const TStep& step : steps) {
        // Each step gets a new grid with a single handler on it. The grid is deleted at the end of
        // the round, before the counter its handler refers to is gone.
        TQzGrid* grid = PartsGrid();
        grid->SetFocusedRowIndex(0);
        Table->First();
        int handled = 0;
        grid->*step.Event = [&](TObject*, bool& aHandled) {
            ++handled;
            // Saying the step is handled keeps the grid from doing it on the table.
            aHandled = true;
        };
        step.Run(grid);
        EXPECT_EQ(handled, 1) << step.Name;
        // Had the grid gone on by itself, the table would be in edit or insert here. This is
        // checked before StoredNames, which moves the table.
        EXPECT_EQ(Table->State(), dsBrowse) << step.Name;
        EXPECT_EQ(grid->GetState(), step.StateAfter) << step.Name;
        // The grid still carries out its own side: three rows after an append or insert, one after
        // a delete, while the table keeps its two records.
        EXPECT_EQ(grid->Root()->Count(), step.RowsAfter) << step.Name;
        EXPECT_EQ(StoredNames(), (std::vector<String>{"bolt", "nut"})) << step.Name;
        delete grid;
    }
}

TEST_F(GridRecordsSyncTest, AHandledPostAndCancelLeaveTheTableAndEndTheEdit) {
    AddParts({{"bolt", "a"}});
    TQzGrid* grid = PartsGrid();
    grid->SetFocusedRowIndex(0);
    int posts = 0, cancels = 0;
    // Counts the call and answers "handled" in one expression: the raised count is above 0, so the
    // result is true.
    grid->OnDataSetPost = [&](TObject*, bool& aHandled) { aHandled = ++posts > 0; };
    grid->OnDataSetCancel = [&](TObject*, bool& aHandled) { aHandled = ++cancels > 0; };
    grid->Edit();
    grid->FocusedNode()->SetValue(ColumnOf(grid, "Name")->Id(), "screw");
    grid->Post();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(grid->GetState(), gesBrowse);
    // "screw" never reached the table, although the grid has left its edit.
    EXPECT_EQ(StoredNames(), (std::vector<String>{"bolt"}));
    grid->Edit();
    grid->FocusedNode()->SetValue(ColumnOf(grid, "Name")->Id(), "rivet");
    grid->Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Table->State(), dsEdit) << "the handler took the cancel";
    // Editing loaded the row from its record, which the handled post left as it was.
    EXPECT_EQ(grid->FocusedNode()->GetValue(ColumnOf(grid, "Name")->Id()).AsString(), "bolt");
}

TEST_F(GridRecordsSyncTest, DeletingAGroupRowDeletesEachOfItsRecords) {
    AddParts({{"bolt", "a"}, {"nut", "b"}, {"gear", "a"}});
    TQzGrid* grid = PartsGrid();
    ColumnOf(grid, "Kind")->SetGroupIndex(0);
    // Grouping by Kind gives two root rows: "a" with bolt and gear, and "b" with nut.
    ASSERT_EQ(grid->Root()->Count(), 2);
    grid->SetFocusedRowIndex(0);
    ASSERT_TRUE(grid->FocusedNode()->IsGroupNode());
    grid->Delete();
    // Both records of group "a" are gone, though they are not neighbours in the table; nut lies
    // between them.
    EXPECT_EQ(StoredNames(), (std::vector<String>{"nut"}));
}

// Editing starts on the row's record as it stands now: a memo editor already
// open on the row shows the record's note, and the typing goes on where the
// cursor was.
TEST_F(GridRecordsSyncTest, AMemoEditorOpenWhileItsRowIsLoadedAgainShowsTheRecordsNote) {
    AddParts({{"bolt", "a"}});
    Table->First();
    Table->Edit();
    Table->FieldByName("Note")->SetAsString("old note");
    Table->Post();
    TQzGrid* grid = PartsGrid();
    TQzGridColumn* note = grid->Columns()->Add();
    note->SetFieldName("Note");
    note->SetDataType(dtyMemo);
    note->SetInplaceType(gitMemo);
    // The Note column was added after the grid had loaded its rows, so they are loaded again to
    // fill it.
    grid->ReloadFromDataSet();
    // Stands in for a record that changed in the meantime: the note becomes "fresh note" at the
    // moment the edit begins, before the grid loads the row from it.
    grid->OnDataSetEdit = [this](TObject*, bool& aHandled) {
        Table->Edit();
        Table->FieldByName("Note")->SetAsString("fresh note");
        aHandled = true;
    };
    Form->SetName("SyncForm");
    Form->SetBounds(0, 0, 400, 200);
    grid->SetParent(Form.get());
    grid->SetBounds(0, 0, 380, 180);
    TDriver driver(*Form);
    driver.TypeInto("SyncForm/Grid1", "");
    grid->FocusCell(note->Index(), 0);
    driver.Press(VK_F2);
    auto* memo = dynamic_cast<TCustomEdit*>(Form->ActiveControl());
    ASSERT_NE(memo, nullptr) << "F2 opens the memo editor";
    // Opening the editor has not started the edit, so it still shows the note as it was loaded.
    ASSERT_EQ(memo->Text(), "old note");
    driver.Press(VK_HOME);
    // The first character typed starts the edit. The handler changes the note, the open editor
    // takes "fresh note", and the "!" lands at the start, where Home had put the cursor.
    driver.Display().TypeText("!");
    TDriver::Settle();
    EXPECT_TRUE(grid->IsEditorOpen());
    // It must be the same editor as before; a new one would have lost the cursor.
    EXPECT_EQ(Form->ActiveControl(), memo);
    EXPECT_EQ(memo->Text(), "!fresh note");
    grid->Post();
    Table->Refresh();
    EXPECT_EQ(Table->FieldByName("Note")->AsString(), "!fresh note");
}

// A row's blob cell goes to and comes from a blob field through the stream
// the data set opens on it; an Id no column has is refused.
TEST_F(GridRecordsSyncTest, ABlobCellLoadsFromAndSavesToItsField) {
    AddParts({{"bolt", "a"}});
    TQzGrid* grid = PartsGrid();
    TQzGridColumn* note = grid->Columns()->Add();
    // The column has no field name, so its text can only come through the explicit calls below.
    note->SetDataType(dtyMemo);
    TField* field = Table->FieldByName("Note");
    Table->First();
    Table->Edit();
    field->SetAsString("torque 12 Nm");
    Table->Post();
    TQzCustomGridNode* row = grid->Root()->Items(0);
    row->LoadBlobFromField(note->Id(), field);
    EXPECT_EQ(row->GetValue(note->Id()).AsString(), "torque 12 Nm");
    // This changes the cell alone; the field keeps "torque 12 Nm" until the blob is saved to it.
    row->SetValue(note->Id(), "torque 14 Nm");
    // The field can be written only while the table is in edit, and the record keeps the text only
    // once it is posted.
    Table->Edit();
    row->SaveBlobToField(note->Id(), field);
    Table->Post();
    Table->Refresh();
    EXPECT_EQ(Table->FieldByName("Note")->AsString(), "torque 14 Nm");
    EXPECT_THROW(row->LoadBlobFromField(999, field), Exception);
}

// A group row goes with every record below it, which only key fields can
// find: without them Ctrl+Del is refused in the language of the package.
TEST_F(GridRecordsSyncTest, DeletingAGroupRowWithoutKeyFieldsIsRefusedInThePackagesLanguage) {
    auto* application = new TQzCApplication(Form.get());
    application->PkgLanguage()->SystemStrings().Messages().Add(95, "Lignes avec enfants sans champs clefs");
    // This table has no index and no Id, unlike the fixture's, so there is no key to find a record
    // by.
    TTable loose(nullptr);
    loose.SetDatabaseName(Table->DatabaseName());
    loose.SetTableName("Loose.db");
    loose.FieldDefs().Add("Name", ftString, 20);
    loose.FieldDefs().Add("Kind", ftString, 10);
    loose.CreateTable();
    loose.Open();
    for (const char* name : {"bolt", "nut"}) {
        loose.Append();
        loose.FieldByName("Name")->SetAsString(name);
        loose.FieldByName("Kind")->SetAsString("a");
        loose.Post();
    }
    TDataSource source(nullptr);
    source.SetDataSet(&loose);
    Form->SetName("SyncForm");
    Form->SetBounds(0, 0, 300, 200);
    TQzGrid* grid = NewGrid();
    grid->SetParent(Form.get());
    grid->SetBounds(0, 0, 280, 180);
    // Without this option no question is asked before the delete, so nothing waits for an answer
    // in the test.
    grid->SetOptions(TQzGridOptions(grid->Options()).Exclude(gopConfirmDelete));
    for (const char* field : {"Name", "Kind"}) grid->Columns()->Add()->SetFieldName(field);
    grid->SetDataSource(&source);
    grid->Rebuild();
    grid->LoadFromDataSet(&loose);
    ASSERT_EQ(grid->KeyFields(), "");
    grid->Columns()->Items(1)->SetGroupIndex(0);
    std::vector<String> errors;
    // An exception from a key press ends up in the application's handler and not in the test, so
    // its message is collected there.
    Application->OnException = [&errors](TObject*, Exception* e) { errors.push_back(e->Message()); };
    TDriver driver(*Form);
    driver.TypeInto("SyncForm/Grid1", "");
    grid->SetFocusedRowIndex(0);
    ASSERT_TRUE(grid->FocusedNode()->IsGroupNode());
    // Control is held down around Delete and let go afterwards, so that the grid sees Ctrl+Del and
    // no later key is affected.
    driver.Display().KeyDown(VK_CONTROL);
    driver.Press(VK_DELETE);
    driver.Display().KeyUp(VK_CONTROL);
    // The handler refers to the local list, so it is taken off before that list goes out of scope.
    Application->OnException = nullptr;
    // The package's message is shown with the grid's name in brackets before it and a full stop
    // after it.
    EXPECT_EQ(errors, (std::vector<String>{"(Grid1) Lignes avec enfants sans champs clefs."}));
    EXPECT_EQ(grid->Root()->Items(0)->Count(), 2) << "the rows stay with their records";
    EXPECT_EQ(loose.RecordCount(), 2);
}

TEST_F(GridRecordsSyncTest, AFailedLoadEndsTheUpdateAndTheSilence) {
    AddParts({{"bolt", "a"}, {"nut", "a"}});
    TQzGrid* grid = PartsGrid();
    // Row 0 loads and row 1 throws, so the load breaks off halfway, with the update open and the
    // events silenced.
    grid->BeforeLoadRecord = [](TObject*, Integer row, bool&) {
        if (row == 1) throw Exception("refused");
    };
    EXPECT_THROW(grid->ReloadFromDataSet(), Exception);
    // Everything the load had switched off must be back even though it ended with an exception:
    // the update count, the scroll events and the table's controls.
    EXPECT_EQ(grid->GridUpdateCount(), 0);
    EXPECT_FALSE(grid->ScrollEventsDisabled());
    EXPECT_FALSE(Table->ControlsDisabled());
    grid->BeforeLoadRecord = nullptr;
    // With the handler gone a full load works again and gives both rows, with nothing left over
    // from the broken one.
    grid->ReloadFromDataSet();
    EXPECT_EQ(grid->Root()->Count(), 2);
}

}  // namespace

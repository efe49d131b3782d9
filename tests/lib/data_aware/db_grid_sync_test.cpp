// A grid holding a table's records in memory keeps the table on the focused
// row: a data edit beside it shows the record the user moved to, rows whose
// records went elsewhere go when they are reached, and the columns find their
// fields whenever the data set is loaded or changes. Typing into a row edits
// its record, read again first.
#include "lib/data_aware/db_edit.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_key_fields.h"
#include "lib/grid/memory_grid.h"
#include "platform/classes/string_list.h"
#include "tests/lib/data_aware/db_grid_fixture.h"

namespace {

// Checks a grid that keeps its rows in memory against the table they were loaded from, with a
// second control editing the same records. LoadedGrid builds both controls on one data source; the
// tests then move, type or delete on one side and compare the row, the edit and the stored data. A
// row finds its record through key fields, so the row and the table's current record can part and
// have to be brought together again. Changes made by a separate query reach the table with
// Refresh, while the grid's rows keep their old values until the user gets to them.
class DbGridSyncTest : public DbGridTest {
protected:
    // An in-memory grid "Grid1" of the customers (no KeyFields) with a data
    // edit "NameEdit" of the same data source beside it; the grid has the focus.
    TQzGrid* LoadedGrid() {
        auto* grid = new TQzGrid(Form.get());
        grid->SetName("Grid1");
        grid->SetParent(Form.get());
        grid->SetBounds(10, 10, 300, 200);
        // The columns get their field names before the load, which fills each column from the
        // field it names. The order matters to the helpers: column 1 is the name and column 2 the
        // city.
        for (const char* field : {"Id", "Name", "City"}) {
            TQzGridColumn* column = grid->Columns()->Add();
            column->SetCaption(field);
            column->SetFieldName(field);
        }
        grid->SetDataSource(Source.get());
        grid->LoadFromDataSet(Customers.get());
        Edit = new TQzDbEdit(Form.get());
        Edit->SetName("NameEdit");
        Edit->SetParent(Form.get());
        Edit->SetBounds(320, 10, 150, 21);
        Edit->SetDataSource(Source.get());
        Edit->SetDataField("Name");
        // The driver is created once both controls are on the form. Typing an empty text
        // afterwards changes nothing and serves to give the grid the focus.
        Driver = std::make_unique<TDriver>(*Form);
        Driver->TypeInto("Form1/Grid1", "");
        return grid;
    }
    // Clicks the middle of the Name cell, worked out from the grid's own geometry, and waits until
    // the effects have settled. The control is found by its path, so the grid needs a name and has
    // to sit directly on Form1.
    void ClickRow(TQzCustomGrid* grid, Integer row) {
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(1);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        Driver->Click("Form1/" + grid->Name(), TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        TDriver::Settle();
    }
    // Reads the value held in the grid's row, not the one in the table, so a test can see the two
    // differ. Column 1 has to be the name. An empty new row gives "<null>", which no customer is
    // called.
    static String RowName(TQzCustomGrid* grid, Integer row) {
        Variant value;
        grid->Columns()->Items(1)->GetValue(grid->NodeAtRowIndex(row), value);
        return VarIsNull(value) ? String("<null>") : value.AsString();
    }
    // Deletes through a query of its own, without a word to the grid or to Customers. The callers
    // refresh the table afterwards; the grid's row is still there until the user reaches it.
    void DeleteElsewhere(Integer id) {
        TQuery query(nullptr);
        query.SetDatabaseName(Folder->Path());
        query.SQL().SetText("DELETE FROM Customers WHERE Id = " + std::to_string(id));
        query.ExecSQL();
    }

    // Null until LoadedGrid has run, and replaced by each further call of it.
    TQzDbEdit* Edit = nullptr;
};

TEST_F(DbGridSyncTest, TheEditBesideTheGridShowsTheRecordOfTheRowTheUserMovesTo) {
    AddCustomers(5);
    TQzGrid* grid = LoadedGrid();
    // LoadedGrid sets no key, so this one was taken over from the table during the load. The moves
    // below need it to find a row's record.
    ASSERT_EQ(grid->KeyFieldsObject().Count(), 1) << "the table's primary key is the grid's key";

    ClickRow(grid, 3);
    EXPECT_EQ(CurrentName(), "Customer 04");
    EXPECT_EQ(Edit->Text(), "Customer 04");

    Press(VK_UP);
    EXPECT_EQ(Edit->Text(), "Customer 03");
    Press(VK_END, {ssCtrl});
    EXPECT_EQ(Edit->Text(), "Customer 05");
}

TEST_F(DbGridSyncTest, AGridLeftOutOfStepDoesNotMoveTheTable) {
    AddCustomers(4);
    TQzGrid* grid = LoadedGrid();
    // Without this option the focus moves alone: the click lands on row 2, Customer 03, while the
    // table and the edit stay on Customer 01.
    grid->SetOptionsEx(TQzGridOptionsEx(grid->OptionsEx()).Exclude(gopSyncScrollDataSet));
    Customers->First();
    TDriver::Settle();
    ClickRow(grid, 2);
    EXPECT_EQ(Edit->Text(), "Customer 01");
}

TEST_F(DbGridSyncTest, TypingIntoARowEditsItsRecordAndShowsWhatOthersWroteThere) {
    AddCustomers(3);
    TQzGrid* grid = LoadedGrid();
    ClickRow(grid, 1);
    TQuery query(nullptr);
    query.SetDatabaseName(Folder->Path());
    query.SQL().SetText("UPDATE Customers SET City = 'Brest' WHERE Id = 2");
    query.ExecSQL();
    // The refresh brings Brest into the table, but the row in memory still has the old city.
    // Typing into the Name cell must read the whole row again, which the City column then shows.
    Customers->Refresh();
    Type("X");
    ASSERT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(Customers->FieldByName("Id")->AsInteger(), 2);
    Variant city;
    grid->Columns()->Items(2)->GetValue(grid->NodeAtRowIndex(1), city);
    EXPECT_EQ(VarToStr(city), "Brest") << "the row was read again when its edit began";
    Press(VK_ESCAPE);
    // One Escape takes back the typing and leaves the editor open, so a second one follows.
    Press(VK_ESCAPE);
}

TEST_F(DbGridSyncTest, ARowWhoseRecordWasDeletedElsewhereGoesWhenTheUserReachesIt) {
    AddCustomers(4);
    TQzGrid* grid = LoadedGrid();
    ClickRow(grid, 0);
    DeleteElsewhere(2);
    Customers->Refresh();
    // The move reaches row 1, whose record is gone. The row is removed, Customer 03 slides from
    // index 2 to 1, and the focus stays at 1.
    Press(VK_DOWN);
    ASSERT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(RowName(grid, 1), "Customer 03") << "the next row takes the place of the gone one";
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_EQ(Edit->Text(), "Customer 03");

    // The last row, with appending allowed, makes way for a new row.
    DeleteElsewhere(4);
    Customers->Refresh();
    Press(VK_END, {ssCtrl});
    // The rows were 01, 03 and 04. The last one goes and an empty one is added, so the count is 3
    // again and only the null name and the insert state reveal the change.
    ASSERT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(RowName(grid, 2), "<null>");
    EXPECT_EQ(grid->GetState(), gesInsert);
}

TEST_F(DbGridSyncTest, TheApplicationCanKeepARowItsTableNoLongerHolds) {
    AddCustomers(3);
    TQzGrid* grid = LoadedGrid();
    int asked = 0;
    // The handler does the search itself with the key names and values it is given. Leaving
    // delNoFound false keeps the row even though no record was found for it.
    grid->OnDataSetScroll = [&](TObject*, const String& names, const Variant& values, bool& found, bool& delNoFound) {
        ++asked;
        found = Customers->Locate(names, values, {});
        delNoFound = false;
    };
    ClickRow(grid, 0);
    DeleteElsewhere(2);
    Customers->Refresh();
    // The click on row 0 may have asked as well, so counting starts again here and covers the
    // single move down.
    asked = 0;
    Press(VK_DOWN);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid->Root()->Count(), 3);
    EXPECT_EQ(RowName(grid, 1), "Customer 02");
}

TEST_F(DbGridSyncTest, ColumnsNamedBeforeTheTableOpenedTakeItsFieldsAndFollowANewSource) {
    AddCustomers(2);
    Customers->Close();
    auto* grid = new TQzGrid(Form.get());
    grid->SetName("Grid1");
    TQzGridColumn* name = grid->Columns()->Add();
    name->SetFieldName("Name");
    grid->SetDataSource(Source.get());
    // A closed table offers no field to the column yet; the name alone is kept until the load.
    EXPECT_EQ(name->Field(), nullptr);
    Customers->Open();
    // The handler belongs to this one field object, so the text "shown" proves that the column
    // reads through the field and not through a copy of its value.
    Customers->FieldByName("Name")->OnGetText = [](TField*, String& text, bool) { text = "shown"; };
    grid->LoadFromDataSet(Customers.get());
    ASSERT_EQ(name->Field(), Customers->FieldByName("Name"));
    String text;
    EXPECT_TRUE(name->FieldGetText(text, true));
    EXPECT_EQ(text, "shown");

    // A second table on the same file has field objects of its own. Comparing pointers therefore
    // tells which data set the column is bound to, although the names are equal.
    TTable other(nullptr);
    other.SetDatabaseName(Folder->Path());
    other.SetTableName("Customers.db");
    other.Open();
    TDataSource otherSource(nullptr);
    otherSource.SetDataSet(&other);
    grid->SetDataSource(&otherSource);
    EXPECT_EQ(name->Field(), other.FieldByName("Name"));
    grid->SetDataSource(nullptr);
    EXPECT_EQ(name->Field(), nullptr) << "no field of a data set the grid no longer has";

    TStringList names;
    grid->SetDataSource(Source.get());
    grid->ListFieldNames(names);
    // The list comes from the data set and not from the columns: the grid has just the Name
    // column, yet three names are returned.
    EXPECT_EQ(names.CommaText(), "Id,Name,City");
}

TEST_F(DbGridSyncTest, ATableThatCannotBeChangedLeavesItsGridReadOnly) {
    AddCustomers(2);
    Customers->Close();
    // The table is closed first, because this setting can be changed only while it is not open.
    Customers->SetReadOnly(true);
    Customers->Open();
    TQzGrid* grid = LoadedGrid();
    EXPECT_FALSE(grid->GetCanEdit());
    grid->FocusCell(1, 0);
    // The typing must be swallowed: the row keeps its name and the grid does not enter an edit.
    Type("x");
    EXPECT_EQ(RowName(grid, 0), "Customer 01");
    EXPECT_EQ(grid->GetState(), gesBrowse);
}

// Two people of one name in a table ordered by name: the order names no
// single record, so the grid keys its rows by the primary key when it has
// its column, and otherwise never edits a record in their place.
TEST_F(DbGridSyncTest, TypingIntoTheSecondOfTwoEqualNamesEditsThatPersonOnly) {
    struct TCase {
        std::vector<const char*> Columns;
        const char* Keys;
        std::vector<String> StoredCities;  // by Id
    };
    // With an Id column the key is Id, and Brest replaces Paris in the second Smith's record.
    // Without it there is no key, so the typed city is stored nowhere and Paris stays.
    const TCase cases[] = {
        {{"Id", "Name", "City"}, "Id", {"Lyon", "Brest", "Nantes"}},
        {{"Name", "City"}, "", {"Lyon", "Paris", "Nantes"}},
    };
    TTable people(nullptr);
    people.SetDatabaseName(Folder->Path());
    people.SetTableName("People.db");
    people.FieldDefs().Add("Id", ftAutoInc);
    people.FieldDefs().Add("Name", ftString, 30);
    people.FieldDefs().Add("City", ftString, 20);
    people.IndexDefs().Add("", "Id", {ixPrimary});
    // This index is not unique, so two Smiths can stand side by side in it and its field cannot
    // identify either of them.
    people.IndexDefs().Add("IdxName", "Name", {});
    people.CreateTable();
    people.SetIndexName("IdxName");
    TDataSource source(nullptr);
    source.SetDataSet(&people);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        // Each case starts from an emptied table with the same three people, so a city stored by
        // the first case cannot show up in the second.
        people.Close();
        people.EmptyTable();
        people.Open();
        for (const auto& [name, city] : {std::pair{"Smith", "Lyon"}, {"Smith", "Paris"}, {"Adams", "Nantes"}}) {
            people.Append();
            people.FieldByName("Name")->SetAsString(name);
            people.FieldByName("City")->SetAsString(city);
            people.Post();
        }
        auto* grid = new TQzGrid(Form.get());
        grid->SetName("Grid1");
        grid->SetParent(Form.get());
        grid->SetBounds(10, 10, 300, 200);
        for (const char* field : c.Columns) grid->Columns()->Add()->SetFieldName(field);
        grid->SetDataSource(&source);
        grid->LoadFromDataSet(&people);
        Driver = std::make_unique<TDriver>(*Form);
        Driver->TypeInto("Form1/Grid1", "");
        String keys;
        Variant ignored;
        grid->KeyFieldsObject().GetKeyValues(keys, ignored);
        EXPECT_EQ(keys, c.Keys);

        // Adams, then the two Smiths: the second of them lives in Paris.
        const Integer city = static_cast<Integer>(c.Columns.size()) - 1;
        Variant shown;
        grid->Columns()->Items(city)->GetValue(grid->NodeAtRowIndex(2), shown);
        ASSERT_EQ(VarToStr(shown), "Paris");
        grid->FocusCell(city, 2);
        Type("Brest");
        // Return ends the typing in the cell, and moving up leaves the row, which is when its
        // record would be written.
        Press(VK_RETURN);
        Press(VK_UP);
        TDriver::Settle();
        grid->Columns()->Items(city)->GetValue(grid->NodeAtRowIndex(1), shown);
        EXPECT_EQ(VarToStr(shown), "Lyon") << "the first Smith's row keeps its city";

        TQuery query(nullptr);
        query.SetDatabaseName(Folder->Path());
        // The order by Id is the order of entry, Smith, Smith, Adams, and differs from the order
        // by name in the grid.
        query.SQL().SetText("SELECT City FROM People ORDER BY Id");
        query.Open();
        std::vector<String> stored;
        for (; !query.Eof(); query.Next()) stored.push_back(query.FieldByName("City")->AsString());
        EXPECT_EQ(stored, c.StoredCities);
        Driver.reset();
        // The grid is deleted in each pass, since the next pass creates another Grid1 on the same
        // form and the grid must not outlive the local data source.
        delete grid;
    }
}

// A table closed under the grid, or not opened yet, has no record for any
// row: moving between the rows raises nothing and still tells the
// application of each move.
TEST_F(DbGridSyncTest, MovingBetweenTheRowsOfAClosedTableRaisesNothing) {
    struct TCase {
        const char* Name;
        bool LoadedFirst;
    };
    const TCase cases[] = {{"closed after loading", true}, {"never opened", false}};
    AddCustomers(3);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The pass before left the table closed, so it is opened again. In the second case it is
        // closed before the grid exists, so that grid never sees it open.
        Customers->Open();
        if (!c.LoadedFirst) Customers->Close();
        auto* grid = new TQzGrid(Form.get());
        grid->SetName("Grid1");
        grid->SetParent(Form.get());
        grid->SetBounds(10, 10, 300, 200);
        for (const char* field : {"Id", "Name"}) grid->Columns()->Add()->SetFieldName(field);
        grid->SetDataSource(Source.get());
        // The key is set by hand, because a grid that is never loaded cannot take it from the
        // table.
        grid->SetKeyFields("Id");
        if (c.LoadedFirst) {
            grid->LoadFromDataSet(Customers.get());
            Customers->Close();
        } else {
            // With the table closed there is no field to supply the type, so the column is told
            // that it holds integers. The rows are then built by hand with the values a load would
            // give.
            grid->Columns()->Items(0)->SetDataType(dtyInteger);
            grid->BeginGridUpdate();
            for (Integer i = 1; i <= 3; ++i) {
                TQzGridNode* node = grid->Root()->AddChild();
                // Values are stored under the column's Id and not under its position.
                node->SetValue(grid->Columns()->Items(0)->Id(), i);
                node->SetValue(grid->Columns()->Items(1)->Id(), CustomerName(i));
            }
            grid->EndGridUpdate();
        }
        ASSERT_EQ(grid->KeyFieldsObject().Count(), 1);
        Driver = std::make_unique<TDriver>(*Form);
        Driver->TypeInto("Form1/Grid1", "");
        std::vector<Integer> rowChanges;
        Integer scrolls = 0;
        // The handlers are attached after the grid got the focus, so they record the three moves
        // alone: from row 0 to 1, to 2, and by the click back to 0.
        grid->OnRowChanged = [&](TObject*) { rowChanges.push_back(grid->FocusedRowIndex()); };
        grid->AfterScroll = [&](TObject*) { ++scrolls; };
        Press(VK_DOWN);
        Press(VK_DOWN);
        ClickRow(grid, 0);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors.front());
        EXPECT_EQ(rowChanges, (std::vector<Integer>{1, 2, 0}));
        EXPECT_EQ(scrolls, 3);
        Errors.clear();
        Driver.reset();
        delete grid;
    }
}

TEST_F(DbGridSyncTest, TheDataAwareGridKeepsItsRowWhenItStartsHoldingEveryRecord) {
    AddCustomers(6);
    TQzDbGrid* grid = ShownGrid();
    grid->SetKeyFields("Id");
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(CurrentName(), "Customer 03");
    // The switch fills the grid with every record while the third is current. The focus has to be
    // on that customer's row afterwards, found by the key set above.
    grid->SetLoadAllRecords(true);
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors.front());
    ASSERT_NE(grid->FocusedNode(), nullptr);
    EXPECT_EQ(CellText(grid, 1, grid->FocusedRowIndex()), "Customer 03");
    Press(VK_DOWN);
    EXPECT_EQ(CurrentName(), "Customer 04") << "the table follows the rows held in memory";
}

// Whatever another control does with the data set while a row is being
// edited, the row goes into its own record when it is written, and the row
// goes on showing that record.
TEST_F(DbGridSyncTest, AnEditedRowIsWrittenIntoItsOwnRecordOnly) {
    struct TCase {
        const char* Name;
        // Runs between the typing and the moment the row is written, standing in for another
        // control on the same table.
        std::function<void()> Elsewhere;
        std::vector<String> Stored;
    };
    const std::vector<TCase> cases = {
        {"moved", [this] { Customers->Next(); }, {"Customer 01/Brest", "Customer 02/Paris", "Customer 03/Nantes"}},
        {"moved and edited",
         [this] {
             Customers->Next();
             Customers->Edit();
             Customers->FieldByName("Name")->SetAsString("Typed beside");
         },
         {"Customer 01/Brest", "Typed beside/Paris", "Customer 03/Nantes"}},
        {"appended",
         [this] {
             Customers->Append();
             Customers->FieldByName("Name")->SetAsString("New one");
         },
         {"Customer 01/Brest", "Customer 02/Paris", "Customer 03/Nantes", "New one/"}},
    };
    bool first = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before changed stored records, so each further case begins with a new set-up
        // and three fresh customers.
        if (!first) StartAfresh();
        first = false;
        AddCustomers(3);
        TQzGrid* grid = LoadedGrid();
        const TQzGridColumnGeometry& city = grid->ColumnGeometry(2);
        const TQzGridNodeGeometry& row = grid->RowGeometry(0);
        Driver->Click("Form1/Grid1", TPoint{(city.Left + city.Right) / 2, (row.Top + row.Bottom) / 2});
        TDriver::Settle();
        Type("Brest");
        // Return finishes the cell, but the row is still to be written. That leaves the gap in
        // which the table is moved away from the row's record.
        Press(VK_RETURN);
        c.Elsewhere();
        TDriver::Settle();
        // Leaving the row writes it. Brest must go to Customer 01 although the table stands
        // elsewhere, and the other control's unfinished edit or new record must be stored as well,
        // not lost.
        Press(VK_DOWN);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredRows(), c.Stored);
        EXPECT_EQ(RowName(grid, 0), "Customer 01");
        EXPECT_EQ(grid->GetState(), gesBrowse);
    }
}

// A name the application refuses never reaches the table: the grid's own
// Post writes the row as it was before the refused value.
TEST_F(DbGridSyncTest, ARefusedValueIsNeverStoredByTheGridsPost) {
    AddCustomers(3);
    TQzGrid* grid = LoadedGrid();
    grid->OnInpValidate = [grid](TObject*) {
        // The handler can look at the row because the typed value is already in it when the check
        // runs. Throwing makes the grid put the old name back.
        if (RowName(grid, 0) == "Bad") throw Exception("Not this name");
    };
    ClickRow(grid, 0);
    Type("Bad");
    Press(VK_TAB);
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front(), "Not this name");
    EXPECT_EQ(RowName(grid, 0), "Customer 01");
    EXPECT_TRUE(grid->IsEditorOpen());
    Errors.clear();
    // The editor is still open after the refusal. Posting now must store the name the row holds,
    // Customer 01, and not the refused text.
    grid->Post();
    TDriver::Settle();
    EXPECT_EQ(StoredNames()[0], "Customer 01");
}

// Typing into a cell marks its column for the row's post; when the editor
// takes the typing back, the row holds its record's old name, which must not
// go over the name another control wrote into the record meanwhile.
TEST_F(DbGridSyncTest, ANameTakenBackInTheGridLeavesTheNameWrittenBeside) {
    struct TCase {
        const char* Name;
        const char* Typed;
        // Tab commits first: the handler refuses the name, the editor stays.
        bool Commit;
    };
    const TCase cases[] = {
        {"typed and taken back", "Rome", false},
        {"refused and taken back", "Bad", true},
    };
    bool first = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) StartAfresh();
        first = false;
        AddCustomers(3);
        TQzGrid* grid = LoadedGrid();
        grid->OnInpValidate = [grid](TObject*) {
            if (RowName(grid, 0) == "Bad") throw Exception("Not this name");
        };
        ClickRow(grid, 0);
        Type(c.Typed);
        if (c.Commit) Press(VK_TAB);
        Press(VK_ESCAPE);
        // These checks make sure the case is the intended one: the typing is gone, but the editor
        // is open and the table is still editing record 1.
        ASSERT_TRUE(grid->IsEditorOpen());
        ASSERT_EQ(Customers->State(), dsEdit);
        ASSERT_EQ(Customers->FieldByName("Id")->AsInteger(), 1);
        Customers->FieldByName("Name")->SetAsString("Typed beside");
        // The other control's name is posted into the very record the grid was editing, which ends
        // that edit behind the grid's back.
        Customers->Post();
        TDriver::Settle();
        // In the refused case the list holds the expected refusal; it is emptied so that the check
        // below sees errors from leaving the row alone.
        Errors.clear();
        Press(VK_DOWN);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredNames()[0], "Typed beside");
        EXPECT_EQ(RowName(grid, 0), "Typed beside");
        EXPECT_EQ(grid->GetState(), gesBrowse);
    }
}

// A record another control deletes takes its row with it: the grid shows the
// record the table moved to, and what is typed there goes into that record.
TEST_F(DbGridSyncTest, ARecordDeletedThroughTheTableTakesItsRowAlong) {
    struct TCase {
        const char* Name;
        bool DataAware;
        const char* TypedBefore;
    };
    const TCase cases[] = {
        {"in-memory grid", false, ""},
        {"data-aware grid holding every record", true, ""},
        {"in-memory grid, the row being typed into", false, "Metz"},
    };
    bool first = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) StartAfresh();
        first = false;
        AddCustomers(4);
        TQzCustomGrid* grid = nullptr;
        if (c.DataAware) {
            TQzDbGrid* dbGrid = ShownGrid();
            dbGrid->SetKeyFields("Id");
            // The key is set before the grid starts holding every record, so its rows can be
            // matched to records from the beginning.
            dbGrid->SetLoadAllRecords(true);
            grid = dbGrid;
        } else {
            grid = LoadedGrid();
        }
        ASSERT_EQ(grid->Root()->Count(), 4);
        grid->FocusCell(2, 1);
        TDriver::Settle();
        // An empty text stands for no typing. In the last case Metz is still unposted when the
        // record is deleted, and it must not reach Customer 03.
        if (*c.TypedBefore) Type(c.TypedBefore);
        ASSERT_EQ(CurrentName(), "Customer 02");

        // The table moves on to Customer 03 by itself. The grid has to drop row 1 and keep the
        // focus at index 1, where that customer now stands.
        Customers->Delete();
        TDriver::Settle();
        ASSERT_EQ(CurrentName(), "Customer 03");
        ASSERT_EQ(grid->Root()->Count(), 3);
        EXPECT_EQ(RowName(grid, 0), "Customer 01");
        EXPECT_EQ(RowName(grid, 1), "Customer 03") << "the deleted record's row is gone";
        EXPECT_EQ(grid->FocusedRowIndex(), 1);
        EXPECT_EQ(grid->GetState(), gesBrowse);

        // The focus is still in the City column, so Brest goes into Customer 03's city, and moving
        // down writes it.
        Type("Brest");
        Press(VK_DOWN);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredRows(), (std::vector<String>{"Customer 01/Lyon", "Customer 03/Brest", "Customer 04/Lyon"}));
        EXPECT_EQ(RowName(grid, 2), "Customer 04");
    }
}

}  // namespace

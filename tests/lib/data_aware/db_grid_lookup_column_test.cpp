// A lookup column's InpLookup settings reach the lookup combo box that edits
// its cells: the list drops down as many rows as the column asks, as far
// below the cell as it asks, and refreshed as it asks; every one of the
// five settings is the editor's. A city picked in it is the one its row and
// its record keep, in every grid that edits through it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data_controls_fixture.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/data/fields.h"
#include "support/driver.h"

namespace {

class DbGridLookupColumnTest : public DataControlsTest {
protected:
    // The customers with their codes, their cities' keys and the city's
    // name through a lookup field, not open yet.
    TTable* CustomersWithCityNames() {
        Form = NewForm();
        Form->SetName("Invoice");
        Cities = OpenTable(Form, "Cities");
        auto* data = new TTable(Form);
        data->SetDatabaseName(TestAlias);
        data->SetTableName("customers");
        for (const char* name : {"Code", "City"}) {
            TField* field = new TIntegerField(Form);
            field->SetFieldName(name);
            field->SetDataSet(data);
        }
        TField* cityName = new TStringField(Form);
        cityName->SetFieldKind(fkLookup);
        cityName->SetLookupDataSet(Cities);
        cityName->SetKeyFields("City");
        cityName->SetLookupKeyFields("Code");
        cityName->SetLookupResultField("Name");
        cityName->SetFieldName("CityName");
        cityName->SetDataSet(data);
        return data;
    }
    // The data-aware grid "Invoice/Grid1" over the customers, its third
    // column the city's name through a lookup field.
    TQzDbGrid* CustomersGrid() { return GridOver(CustomersWithCityNames()); }
    // The in-memory grid "Invoice/Grid1" loaded from the customers and kept
    // in step with them, its columns those of the data-aware grid.
    TQzGrid* CustomersMemoryGrid() {
        TTable* data = CustomersWithCityNames();
        data->Open();
        auto* grid = new TQzGrid(Form);
        grid->SetName("Grid1");
        grid->SetParent(Form);
        grid->SetBounds(10, 20, 360, 150);
        // Named once the table is bound, the columns take their fields'
        // kinds: the city's name is edited by a lookup.
        grid->SetDataSource(SourceOf(Form, data));
        for (const char* field : {"Code", "City", "CityName"}) grid->Columns()->Add()->SetFieldName(field);
        grid->LoadFromDataSet(data);
        Settle();
        return grid;
    }
    // The data-aware grid "Invoice/Grid1" over the customers, its last
    // column the name of the customer of the same country and state through
    // a lookup field of two keys.
    TQzDbGrid* NeighboursGrid() {
        Form = NewForm();
        Form->SetName("Invoice");
        TTable* others = OpenTable(Form, "customers");
        auto* data = new TTable(Form);
        data->SetDatabaseName(TestAlias);
        data->SetTableName("customers");
        for (const char* name : {"Code", "Country", "State"}) {
            TField* field = new TIntegerField(Form);
            field->SetFieldName(name);
            field->SetDataSet(data);
        }
        TField* neighbour = new TStringField(Form);
        neighbour->SetFieldKind(fkLookup);
        neighbour->SetLookupDataSet(others);
        neighbour->SetKeyFields("Country;State");
        neighbour->SetLookupKeyFields("Country;State");
        neighbour->SetLookupResultField("Name");
        neighbour->SetFieldName("Neighbour");
        neighbour->SetDataSet(data);
        return GridOver(data);
    }
    // The data-aware grid "Invoice/Grid1" over `data`, opened.
    TQzDbGrid* GridOver(TTable* data) {
        data->Open();
        auto* grid = new TQzDbGrid(Form);
        grid->SetName("Grid1");
        grid->SetParent(Form);
        grid->SetBounds(10, 20, 360, 150);
        grid->SetDataSource(SourceOf(Form, data));
        Settle();
        return grid;
    }
    // Opens the lookup of a row's cell of the column with F2.
    TQzDbLookupComboBox* OpenLookupEditor(TQzCustomGrid* grid, Integer col, Integer row = 0) {
        ClickCell(grid, col, row);
        Press(VK_F2);
        return dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl());
    }
    void ClickCell(TQzCustomGrid* grid, Integer col, Integer row) {
        TDriver ui(*Form);
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(col);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        ui.Click("Invoice/Grid1", TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        Settle();
    }
    // The city key a row's cell shows.
    static String CityOfRow(TQzCustomGrid* grid, Integer row) {
        Variant city;
        grid->Columns()->Items(1)->GetValue(grid->NodeAtRowIndex(row), city);
        return VarToStr(city);
    }
    String StoredCity(Integer customer) {
        return VarToStr(Scalar("SELECT \"City\" FROM \"customers\" WHERE \"Code\" = " + std::to_string(customer)));
    }

    // The grids a lookup column edits in: the data-aware grid in both of
    // its modes and an in-memory grid kept in step with the table.
    struct TGridCase {
        const char* Name;
        std::function<TQzCustomGrid*()> Make;
        bool HoldsEveryRecord;
    };
    std::vector<TGridCase> Grids() {
        return {
            {"data-aware, direct", [this] { return CustomersGrid(); }, false},
            {"data-aware, every record",
             [this] {
                 TQzDbGrid* grid = CustomersGrid();
                 grid->SetLoadAllRecords(true);
                 Settle();
                 return grid;
             },
             true},
            {"in-memory, in step", [this] { return CustomersMemoryGrid(); }, true},
        };
    }
    // Each case starts on a form of its own, with Bolt, the second
    // customer, in Paris (3).
    void StartAfresh() {
        Exec(R"(UPDATE "customers" SET "City" = 3 WHERE "Code" = 2)");
        Errors.clear();
        if (!Form) return;
        std::erase(Forms, Form);
        delete Form;
        Form = nullptr;
    }
    // The user picks Avila (4), the city after Paris in the list, in Bolt's row.
    void PickAvilaForBolt(TQzCustomGrid* grid) {
        ASSERT_NE(OpenLookupEditor(grid, 2, 1), nullptr);
        ASSERT_EQ(CityOfRow(grid, 1), "3");
        PressWith(VK_MENU, VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
    }

    TForm* Form = nullptr;
    TTable* Cities = nullptr;
};

TEST_F(DbGridLookupColumnTest, TheListDropsDownAsTheColumnsInpLookupAsks) {
    TQzDbGrid* grid = CustomersGrid();
    ASSERT_EQ(grid->Columns()->Count(), 3);
    TQzGridInpLookup* settings = grid->Columns()->Items(2)->InpLookup();
    settings->SetDropDownCount(2);
    settings->SetExtSpacing(6);
    settings->SetOptions(TQzDbLookupOptions{looRefresh});
    TQzDbLookupComboBox* editor = OpenLookupEditor(grid, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->DropDownCount(), 2);
    EXPECT_EQ(editor->DownList()->ExtSpacing(), 6);
    EXPECT_EQ(editor->Options(), TQzDbLookupOptions{looRefresh});
    EXPECT_FALSE(editor->ReadOnly());

    PressWith(VK_MENU, VK_DOWN);
    auto* list = dynamic_cast<TxDbGrid*>(editor->DropDownWindow());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRowCount(), 2);
    const TPoint editorBottom = grid->ClientToScreen(TPoint{editor->Left(), editor->Top() + editor->Height()});
    EXPECT_EQ(list->Top(), editorBottom.Y + 6);
    Press(VK_ESCAPE);
}

TEST_F(DbGridLookupColumnTest, EachOfTheFiveInpLookupSettingsIsTheEditors) {
    TQzDbGrid* grid = NeighboursGrid();
    ASSERT_EQ(grid->Columns()->Count(), 4);
    TQzGridInpLookup* settings = grid->Columns()->Items(3)->InpLookup();
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        std::function<bool(TQzDbLookupComboBox&)> Reached;
    };
    const TCase cases[] = {
        {"DataFixed", [&] { settings->SetDataFixed(1); }, [](TQzDbLookupComboBox& e) { return e.DataFixed() == 1; }},
        {"DropDownCount", [&] { settings->SetDropDownCount(3); },
         [](TQzDbLookupComboBox& e) { return e.DropDownCount() == 3; }},
        {"ExtLayout", [&] { settings->SetExtLayout(eclTopRight); },
         [](TQzDbLookupComboBox& e) { return e.DownList()->ExtLayout() == eclTopRight; }},
        {"ExtSpacing", [&] { settings->SetExtSpacing(5); },
         [](TQzDbLookupComboBox& e) { return e.DownList()->ExtSpacing() == 5; }},
        {"Options", [&] { settings->SetOptions(TQzDbLookupOptions{looAutoHeight}); },
         [](TQzDbLookupComboBox& e) { return e.Options() == TQzDbLookupOptions{looAutoHeight}; }},
    };
    for (const TCase& c : cases) c.Set();
    TQzDbLookupComboBox* editor = OpenLookupEditor(grid, 3);
    ASSERT_NE(editor, nullptr);
    for (const TCase& c : cases) EXPECT_TRUE(c.Reached(*editor)) << c.Name;
    Press(VK_ESCAPE);
}

// A form's lookup combo box lent to the lookup column names its keys by the
// grid's column Ids, as lookup columns do: bound to the column's lookup field,
// it takes that field's keys and keeps the columns its list shows.
TEST_F(DbGridLookupColumnTest, ALentLookupKeyedByColumnIdsEditsTheLookupField) {
    TQzDbGrid* grid = CustomersGrid();
    auto* lent = new TQzDbLookupComboBox(Form);
    lent->SetName("LookupCities");
    lent->SetParent(Form);
    for (const char* field : {"Code", "Name"}) {
        TQzDbLookupComboBoxListDisplayField* shown = lent->ListDisplayFields()->Add();
        shown->SetFieldName(field);
        shown->SetDisplay(String(field) == "Name");
    }
    lent->SetListSource(SourceOf(Form, Cities));
    lent->SetListKeyFields("Code");
    lent->SetDataFields(std::to_string(grid->Columns()->Items(1)->Id()));
    grid->Columns()->Items(2)->SetInplaceEdit(lent);

    TQzDbLookupComboBox* editor = OpenLookupEditor(grid, 2);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    ASSERT_EQ(editor, lent);
    EXPECT_EQ(editor->Text(), "Madrid");
    EXPECT_EQ(editor->ListDisplayFields()->Count(), 2) << "the list keeps its code beside the name";
    // The next city of the list, chosen from it.
    PressWith(VK_MENU, VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(grid->GetDataSet()->FieldByName("City")->AsInteger(), 2);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The application's validation of a lookup column reads its row with the
// chosen city's key in it already.
TEST_F(DbGridLookupColumnTest, OnInpValidateReadsTheRowWithTheChosenKeyInIt) {
    TQzDbGrid* grid = CustomersGrid();
    auto cityOfFirstRow = [grid] {
        Variant city;
        grid->Columns()->Items(1)->GetValue(grid->NodeAtRowIndex(0), city);
        return VarToStr(city);
    };
    std::vector<String> validated;
    grid->OnInpValidate = [&](TObject*) { validated.push_back(cityOfFirstRow()); };
    const String before = cityOfFirstRow();
    ASSERT_NE(OpenLookupEditor(grid, 2), nullptr);
    PressWith(VK_MENU, VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    Press(VK_TAB);
    const String after = cityOfFirstRow();
    EXPECT_NE(after, before) << "another city was chosen";
    EXPECT_EQ(validated, std::vector<String>{after});
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// A city picked from the list stays Bolt's whichever key takes the editor's
// choice and leaves the row, and whichever grid holds it: the row shows it
// and the table stores it.
TEST_F(DbGridLookupColumnTest, APickedCityIsStoredWhicheverKeyLeavesTheRow) {
    struct TCase {
        const char* Name;
        std::function<void(TQzCustomGrid*)> Commit;
    };
    const TCase commits[] = {
        {"Tab", [this](TQzCustomGrid*) { Press(VK_TAB); }},
        {"Enter", [this](TQzCustomGrid*) { Press(VK_RETURN); }},
        {"Down", [this](TQzCustomGrid*) { Press(VK_DOWN); }},
        {"Up", [this](TQzCustomGrid*) { Press(VK_UP); }},
        {"a click on another row", [this](TQzCustomGrid* grid) { ClickCell(grid, 0, 0); }},
    };
    for (const TGridCase& kind : Grids()) {
        for (const TCase& c : commits) {
            SCOPED_TRACE(String(kind.Name) + ", " + c.Name);
            StartAfresh();
            TQzCustomGrid* grid = kind.Make();
            PickAvilaForBolt(grid);
            EXPECT_EQ(CityOfRow(grid, 1), "4") << "the row shows the pick at once";
            c.Commit(grid);
            // Whatever row the key left the focus on, the user goes on to
            // another one.
            if (grid->FocusedRowIndex() == 1) ClickCell(grid, 0, 0);
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
            EXPECT_EQ(grid->GetDataSet()->State(), dsBrowse);
            EXPECT_EQ(StoredCity(2), "4");
            EXPECT_EQ(CityOfRow(grid, 1), "4");
            Variant name;
            grid->Columns()->Items(2)->GetValue(grid->NodeAtRowIndex(1), name);
            EXPECT_EQ(VarToStr(name), "Avila");
        }
    }
}

// Another control moves the data set off Bolt after his row was focused, or
// after the lookup in his row opened, which closes: the city picked in his
// row is his, never the record the data set moved to.
TEST_F(DbGridLookupColumnTest, ACityPickedInAHeldRowGoesIntoItsRecordAfterTheDataSetMoved) {
    const bool whileOpen[] = {false, true};
    for (const TGridCase& kind : Grids()) {
        if (!kind.HoldsEveryRecord) continue;
        for (const bool open : whileOpen) {
            SCOPED_TRACE(String(kind.Name) + (open ? ", lookup open" : ", row focused"));
            StartAfresh();
            TQzCustomGrid* grid = kind.Make();
            TDataSet* data = grid->GetDataSet();
            const String thirdsCity = StoredCity(3);
            ClickCell(grid, 2, 1);
            if (open) Press(VK_F2);
            data->Next();
            Settle();
            ASSERT_EQ(data->FieldByName("Code")->AsInteger(), 3);
            // The lookup shows the current record's city: left by Bolt's
            // record, it closes rather than show the third customer's.
            EXPECT_FALSE(grid->IsEditorOpen());
            Press(VK_F2);
            auto* editor = dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl());
            ASSERT_NE(editor, nullptr);
            // Opened after the move, the lookup shows Bolt's city.
            EXPECT_EQ(editor->Text(), "Paris");
            PressWith(VK_MENU, VK_DOWN);
            Press(VK_DOWN);
            Press(VK_RETURN);
            Press(VK_UP);
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
            EXPECT_EQ(StoredCity(3), thirdsCity);
            EXPECT_NE(StoredCity(2), "3") << "a city other than Paris was picked";
            EXPECT_EQ(StoredCity(2), CityOfRow(grid, 1));
        }
    }
}

// Another control moves the data set off Bolt's record after Avila was
// picked in his row: the lookup, which would show another customer's city,
// closes, and leaving the row stores Avila for Bolt and nothing elsewhere.
TEST_F(DbGridLookupColumnTest, APickStaysWithItsRowWhenAnotherControlMovesTheDataSet) {
    const std::pair<const char*, void (TDataSet::*)()> moves[] = {
        {"First", &TDataSet::First}, {"Next", &TDataSet::Next}, {"Last", &TDataSet::Last}};
    for (const TGridCase& kind : Grids()) {
        if (!kind.HoldsEveryRecord) continue;
        for (const auto& [name, move] : moves) {
            SCOPED_TRACE(String(kind.Name) + ", " + name);
            StartAfresh();
            TQzCustomGrid* grid = kind.Make();
            const String firstCity = StoredCity(1);
            const String thirdsCity = StoredCity(3);
            PickAvilaForBolt(grid);
            (grid->GetDataSet()->*move)();
            Settle();
            EXPECT_FALSE(grid->IsEditorOpen()) << "the lookup would show another customer's city";
            EXPECT_EQ(CityOfRow(grid, 1), "4");
            Press(VK_UP);
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
            EXPECT_EQ(StoredCity(2), "4");
            EXPECT_EQ(StoredCity(1), firstCity);
            EXPECT_EQ(StoredCity(3), thirdsCity);
        }
    }
}

// Another control's Cancel gives Bolt's record Paris back after Avila was
// picked in his row: the lookup shows Paris, and Paris picked again is what
// his row keeps and stores, though the pick wrote nothing into the record.
TEST_F(DbGridLookupColumnTest, TheCityPickedAfterAnotherControlsCancelIsTheOneStored) {
    for (const TGridCase& kind : Grids()) {
        if (!kind.HoldsEveryRecord) continue;
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        PickAvilaForBolt(grid);
        ASSERT_EQ(CityOfRow(grid, 1), "4");
        grid->GetDataSet()->Cancel();
        Settle();
        auto* lookup = dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl());
        if (!lookup) lookup = OpenLookupEditor(grid, 2, 1);
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(lookup->Text(), "Paris");
        PressWith(VK_MENU, VK_DOWN);
        Press(VK_RETURN);
        EXPECT_EQ(lookup->Text(), "Paris");
        Press(VK_UP);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredCity(2), "3");
        EXPECT_EQ(CityOfRow(grid, 1), "3");
    }
}

// Another control ends the record the grid's new row began: a city picked
// in that row goes into a new record with the row's code, as the row's other
// values do, and no customer there was changes city.
TEST_F(DbGridLookupColumnTest, ACityPickedInANewHeldRowGoesIntoANewRecordAfterTheInsertEnded) {
    auto cities = [this] {
        String all;
        for (Integer code = 1; code <= 20; ++code) all += StoredCity(code) + ";";
        return all;
    };
    for (const TGridCase& kind : Grids()) {
        if (!kind.HoldsEveryRecord) continue;
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        TDataSet* data = grid->GetDataSet();
        const String before = cities();
        ClickCell(grid, 0, 0);
        grid->Append();
        Settle();
        const Integer added = grid->FocusedRowIndex();
        data->Cancel();
        Settle();
        Type("99");
        Press(VK_TAB);
        Press(VK_TAB);
        ASSERT_EQ(grid->FocusedColumnIndex(), 2);
        // Tab took the open editor along.
        if (!dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl())) Press(VK_F2);
        ASSERT_NE(dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl()), nullptr);
        PressWith(VK_MENU, VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
        const String picked = CityOfRow(grid, added);
        EXPECT_FALSE(picked.empty());
        Press(VK_UP);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(cities(), before) << "no customer there was changes city";
        EXPECT_EQ(StoredCity(99), picked);
        Exec(R"(DELETE FROM "customers" WHERE "Code" = 99)");
    }
}

// The lookup of Bolt's city was the grid's first editor: the city key of the
// first row, opened next, is edited in a plain edit that shows the key and
// stores what is typed over it.
TEST_F(DbGridLookupColumnTest, APlainCellOpenedAfterALookupIsEditedInAPlainEdit) {
    for (const TGridCase& kind : Grids()) {
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        ASSERT_NE(OpenLookupEditor(grid, 2, 1), nullptr);
        ClickCell(grid, 1, 0);
        Press(VK_F2);
        auto* editor = dynamic_cast<TQzCustomEdit*>(Form->ActiveControl());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(dynamic_cast<TQzDbLookupComboBox*>(editor), nullptr) << editor->ClassName();
        EXPECT_EQ(editor->Text(), CityOfRow(grid, 0));
        editor->SelectAll();
        Type("2");
        ClickCell(grid, 0, 1);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredCity(1), "2");
        EXPECT_EQ(StoredCity(2), "3");
    }
}

// The application's validation reads the picked city in Bolt's row and in
// his record; when it refuses the city, both have Paris back, and leaving
// the row stores Paris.
TEST_F(DbGridLookupColumnTest, ARefusedPickGivesTheRowAndItsRecordTheOldCityBack) {
    for (const TGridCase& kind : Grids()) {
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        TDataSet* data = grid->GetDataSet();
        std::vector<String> validated;
        grid->OnInpValidate = [&](TObject*) {
            validated.push_back(CityOfRow(grid, 1) + "/" + data->FieldByName("City")->AsString());
            if (CityOfRow(grid, 1) == "4") throw Exception("Not this city");
        };
        PickAvilaForBolt(grid);
        ASSERT_FALSE(validated.empty());
        EXPECT_EQ(validated.front(), "4/4") << "the row and its record hold the pick when it is validated";
        EXPECT_EQ(Errors, std::vector<String>{"Not this city"});
        EXPECT_EQ(CityOfRow(grid, 1), "3");
        EXPECT_EQ(data->FieldByName("City")->AsString(), "3");
        Variant name;
        grid->Columns()->Items(2)->GetValue(grid->NodeAtRowIndex(1), name);
        EXPECT_EQ(VarToStr(name), "Paris");
        ClickCell(grid, 0, 0);
        EXPECT_EQ(data->State(), dsBrowse);
        EXPECT_EQ(StoredCity(2), "3");
        EXPECT_EQ(CityOfRow(grid, 1), "3");
        EXPECT_EQ(Errors.size(), 1u);
    }
}

// Two cities bear one name: the second Paris picked for Bolt is the one
// stored, not the first of that name.
TEST_F(DbGridLookupColumnTest, TheSecondOfTwoCitiesOfOneNameIsStoredAsPicked) {
    Exec(R"(INSERT INTO "Cities" ("Code", "Name") VALUES (5, 'Paris'))");
    for (const TGridCase& kind : Grids()) {
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        ASSERT_NE(OpenLookupEditor(grid, 2, 1), nullptr);
        // Madrid, Barcelona, Paris, Avila, Paris: two down from the first.
        PressWith(VK_MENU, VK_DOWN);
        Press(VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
        EXPECT_EQ(CityOfRow(grid, 1), "5");
        ClickCell(grid, 0, 0);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredCity(2), "5");
        EXPECT_EQ(CityOfRow(grid, 1), "5");
    }
}

// A form's lookup lent to a column of its own, keyed by the Id of the city
// column, in a grid bound to the table that holds every record: it opens on
// the row's city, leaves it as it was when nothing is picked, and a city
// picked in it is stored.
TEST_F(DbGridLookupColumnTest, ALookupKeyedByAColumnIdStartsFromItsRowsCityAndKeepsIt) {
    for (const TGridCase& kind : Grids()) {
        // Only a grid holding its records keeps keys in cells of its own.
        if (!kind.HoldsEveryRecord) continue;
        SCOPED_TRACE(kind.Name);
        StartAfresh();
        TQzCustomGrid* grid = kind.Make();
        auto* lent = new TQzDbLookupComboBox(Form);
        lent->SetName("LookupCities");
        lent->SetParent(Form);
        lent->ListDisplayFields()->Add()->SetFieldName("Name");
        lent->SetListSource(SourceOf(Form, Cities));
        lent->SetListKeyFields("Code");
        lent->SetDataFields(std::to_string(grid->Columns()->Items(1)->Id()));
        TQzCustomGridColumn* town = grid->Columns()->Add();
        town->SetDataType(dtyString);
        town->SetInplaceEdit(lent);
        Settle();
        ASSERT_EQ(town->Index(), 3);

        ASSERT_EQ(OpenLookupEditor(grid, 3, 1), lent);
        EXPECT_EQ(lent->Text(), "Paris");
        Press(VK_TAB);
        ClickCell(grid, 0, 0);
        EXPECT_EQ(CityOfRow(grid, 1), "3") << "an untouched lookup leaves the key as it was";
        EXPECT_EQ(StoredCity(2), "3");

        ASSERT_EQ(OpenLookupEditor(grid, 3, 1), lent);
        PressWith(VK_MENU, VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
        Press(VK_TAB);
        if (grid->FocusedRowIndex() == 1) ClickCell(grid, 0, 0);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(StoredCity(2), "4");
        EXPECT_EQ(CityOfRow(grid, 1), "4");
        Variant name;
        town->GetValue(grid->NodeAtRowIndex(1), name);
        EXPECT_EQ(VarToStr(name), "Avila");
    }
}

}  // namespace

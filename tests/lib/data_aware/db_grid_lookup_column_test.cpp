// A lookup column's InpLookup settings reach the lookup combo box that edits
// its cells: the list drops down as many rows as the column asks, as far
// below the cell as it asks, and refreshed as it asks; every one of the
// five settings is the editor's.
#include <gtest/gtest.h>

#include <functional>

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
    // The data-aware grid "Invoice/Grid1" over the customers, its third
    // column the city's name through a lookup field.
    TQzDbGrid* CustomersGrid() {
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
        return GridOver(data);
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
    // Opens the lookup of the first row's cell of the column with F2.
    TQzDbLookupComboBox* OpenLookupEditor(TQzDbGrid* grid, Integer col) {
        TDriver ui(*Form);
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(col);
        const TQzGridNodeGeometry& row = grid->RowGeometry(0);
        ui.Click("Invoice/Grid1", TPoint{(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
        Press(VK_F2);
        return dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl());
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

}  // namespace

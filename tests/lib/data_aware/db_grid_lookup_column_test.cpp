// A lookup column's InpLookup settings reach the lookup combo box that edits
// its cells: the list drops down as many rows as the column asks, as far
// below the cell as it asks, and refreshed as it asks.
#include <gtest/gtest.h>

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
        data->Open();
        auto* grid = new TQzDbGrid(Form);
        grid->SetName("Grid1");
        grid->SetParent(Form);
        grid->SetBounds(10, 20, 360, 150);
        grid->SetDataSource(SourceOf(Form, data));
        Settle();
        return grid;
    }
    // Opens the lookup of the first row's city with F2.
    TQzDbLookupComboBox* OpenCityEditor(TQzDbGrid* grid) {
        TDriver ui(*Form);
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(2);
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
    TQzDbLookupComboBox* editor = OpenCityEditor(grid);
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

    TQzDbLookupComboBox* editor = OpenCityEditor(grid);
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

}  // namespace

// The table forms and the search form of GridTour's master data, opened in
// the windows lists of the running program: a code searched moves the form
// below to it, a title click orders the table by its index, a double click
// hands the current code down.
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_edit.h"
#include "lib/entry/edit.h"
#include "module_forms_fixture.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/cities_record.h"
#include "programs/gridtour/forms/cities_table.h"
#include "programs/gridtour/forms/customer_record.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/search_form.h"

namespace {

using GridTourTableForms = GridTourModuleForms;

Integer CodeOf(TTable* table) { return table->FieldByName("Code")->AsInteger(); }

TEST_F(GridTourTableForms, ASearchedCityCodeMovesTheCityFormToIt) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    ASSERT_EQ(Hosted(), &cities);
    cities.MasterTable()->FindKey({Variant(4)});

    Driver->Click("FrCities1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    ASSERT_EQ(Hosted(), &search);
    EXPECT_EQ(search.EdCode()->ILabel()->Caption(), UserLabel(72));
    EXPECT_EQ(search.EdCode()->Value().AsInteger(), 4) << "the code the form below stands on";

    Driver->TypeInto("FrSearch1/EdCode", "11");
    Driver->Click("FrSearch1/BtOk");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 11);
    EXPECT_EQ(cities.MasterTable()->FieldByName("Name")->AsString(), "Bavaria");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GridTourTableForms, ASearchWithoutACodeIsRefusedAndCancelLeavesTheRecord) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    cities.MasterTable()->FindKey({Variant(2)});
    Driver->Click("FrCities1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    search.EdCode()->SetValue(Null());
    Driver->Click("FrSearch1/BtOk");
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(UserMessage(0)), String::npos) << Messages[0];
    EXPECT_EQ(Hosted(), &search) << "the search form stays";

    Driver->TypeInto("FrSearch1/EdCode", "9");
    Driver->Click("FrSearch1/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 2) << "a cancelled search moves nothing";
}

TEST_F(GridTourTableForms, TheTableFormStartsOnTheOfferedCodeAndADoubleClickHandsItsCodeDown) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    cities.MasterTable()->FindKey({Variant(3)});
    Driver->Click("FrCities1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrCities1T>("FrCities1T");
    ASSERT_EQ(Hosted(), &table);
    EXPECT_TRUE(table.MasterTable()->ReadOnly());
    EXPECT_EQ(CodeOf(table.MasterTable()), 3);

    table.MasterTable()->FindKey({Variant(7)});
    TDriver::Settle();
    TGtDbGrid* grid = table.Grid();
    const TQzGridNodeGeometry& row = grid->RowGeometry(grid->GetFocusedNode()->RowIndex());
    const TQzGridColumnGeometry& column = grid->ColumnGeometry(0);
    Driver->DoubleClick("FrCities1T/dbGrid", {(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 7);
}

TEST_F(GridTourTableForms, ASearchedCustomerIsShownInTheCustomerForm) {
    ChooseMenu("miExample1");
    auto& customers = Driver->Find<TFrCustomer1>("FrCustomer1");
    ASSERT_EQ(Hosted(), &customers);
    Driver->Click("FrCustomer1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    EXPECT_EQ(search.EdCode()->ILabel()->Caption(), UserLabel(50));
    Driver->TypeInto("FrSearch1/EdCode", "6");
    Driver->Click("FrSearch1/BtOk");
    TDriver::Settle();
    ASSERT_EQ(Hosted(), &customers);
    EXPECT_EQ(CodeOf(customers.MasterTable()), 6);
    EXPECT_EQ(customers.EdName()->Text(), "Isar Tauchshop");
}

TEST_F(GridTourTableForms, ATitleClickOrdersTheTableByTheIndexOfItsColumn) {
    ChooseMenu("miCities");
    Driver->Click("FrCities1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrCities1T>("FrCities1T");
    TQzDbGridColumn* name = table.Grid()->GetColumns()->ColumnById(0);
    TQzDbGridColumn* code = table.Grid()->GetColumns()->ColumnById(1);
    struct TOrderCase {
        TQzDbGridColumn* Column;
        TQzGridOrderType Order;
        const char* Index;
        const char* First;
    };
    for (const TOrderCase& c :
         {TOrderCase{name, gotDescending, "idxNameDesc", "Rome"},
          TOrderCase{name, gotAscending, "idxName", "Barcelona"},
          TOrderCase{code, gotDescending, "idxCodeDesc", "Lazio"}, TOrderCase{code, gotAscending, "", "Madrid"}}) {
        c.Column->SetOrderType(c.Order);
        table.OrderChanged(c.Column);
        EXPECT_EQ(table.MasterTable()->IndexName(), c.Index);
        table.MasterTable()->First();
        EXPECT_EQ(table.MasterTable()->FieldByName("Name")->AsString(), c.First) << c.Index;
    }
}

TEST_F(GridTourTableForms, EveryModuleOfTheMenuOpensItsForm) {
    const std::pair<const char*, const char*> modules[] = {
        {"miExample1", "TFrCustomer1"},   {"miExample2", "TFrCustomer2"}, {"miCities", "TFrCities1"},
        {"miCountries", "TFrCountries1"}, {"miPayments", "TFrPayments1"}, {"miInvoicing", "TFrInvoicing1"},
        {"miProducts", "TFrProducts1"},   {"miExGrid1", "TFrExGrid1"},    {"miExTree1", "TFrExTree1"},
    };
    for (const auto& [item, formClass] : modules) {
        ChooseMenu(item);
        ASSERT_NE(Hosted(), nullptr) << item;
        EXPECT_EQ(Hosted()->ClassName(), formClass) << item;
    }
    EXPECT_TRUE(Messages.empty());
}

}  // namespace

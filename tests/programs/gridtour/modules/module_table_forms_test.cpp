// The table forms and the search form of GridTour's master data, opened in
// the windows lists of the running program: a code searched moves the form
// below to it, a title click orders the table by its index, a double click
// hands the current code down.
#include <algorithm>
#include <set>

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
#include "programs/gridtour/forms/payments_table.h"
#include "programs/gridtour/forms/record_form.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/forms/search_form.h"

namespace {

using GridTourTableForms = GridTourModuleForms;

// The code of the record the table stands on, by which these tests tell where a form is.
Integer CodeOf(TTable* table) { return table->FieldByName("Code")->AsInteger(); }

TEST_F(GridTourTableForms, ASearchedCityCodeMovesTheCityFormToIt) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    ASSERT_EQ(Hosted(), &cities);
    // Starting on 4 gives the search form a code to offer that differs from the 11 searched for,
    // so both the offer and the move can be seen.
    cities.MasterTable()->FindKey({Variant(4)});

    Driver->Click("FrCities1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    ASSERT_EQ(Hosted(), &search);
    // The label names what is searched and depends on the form below: label 72 over the cities,
    // label 50 over the customers.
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
    // Null is set directly, which is an edit with no code at all and not one holding zero.
    search.EdCode()->SetValue(Null());
    Driver->Click("FrSearch1/BtOk");
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(UserMessage(0)), String::npos) << Messages[0];
    EXPECT_EQ(Hosted(), &search) << "the search form stays";

    // A code is typed before cancelling, so the test shows that Cancel discards it: the form below
    // stays on 2 and does not go to 9.
    Driver->TypeInto("FrSearch1/EdCode", "9");
    Driver->Click("FrSearch1/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 2) << "a cancelled search moves nothing";
}

// The code is typed at once, over the one offered, and Enter confirms it.
TEST_F(GridTourTableForms, TheSearchFormTakesTheTypingInItsEditOverTheCodeOffered) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    cities.MasterTable()->FindKey({Variant(4)});
    Driver->Click("FrCities1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    ASSERT_EQ(Hosted(), &search);
    // The edit must have the focus without a click, since TypeText names no control and Enter is
    // pressed the same way.
    EXPECT_EQ(Screen->ActiveControl(), search.EdCode());
    // The offered 4 must be replaced by the first key. If it were kept, the code would become 411
    // or 114 and the form below would not reach 11.
    Driver->Display().TypeText("11");
    Driver->Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 11);
}

// A code that no record has is not stood in for by its nearest: the user is
// told in his language, the search stays for another try, and Cancel leaves
// the form below where it was.
TEST_F(GridTourTableForms, ACodeNoRecordHasIsToldAndTheFormBelowStays) {
    // One run per form: the menu entry that opens it, its name as the start of the control paths,
    // and the code it stands on before the search.
    struct TCase {
        const char* Menu;
        const char* Form;
        Integer StartCode;
    };
    for (const TCase& c : {TCase{"miCities", "FrCities1", 4}, TCase{"miExample1", "FrCustomer1", 2}}) {
        SCOPED_TRACE(c.Form);
        // The first run leaves its message behind; without this the second would count two.
        Messages.clear();
        ChooseMenu(c.Menu);
        // The common base type lets the same steps serve the city form and the customer form.
        auto& record = Driver->Find<TGtRecordForm>(c.Form);
        ASSERT_EQ(Hosted(), &record);
        record.MasterTable()->FindKey({Variant(c.StartCode)});
        Driver->Click(String(c.Form) + "/SBSearch");
        TDriver::Settle();
        auto& search = Driver->Find<TFrSearch1>("FrSearch1");
        Driver->TypeInto("FrSearch1/EdCode", "999");
        Driver->Click("FrSearch1/BtOk");
        TDriver::Settle();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(UserMessage(9)), String::npos) << Messages[0];
        EXPECT_EQ(Hosted(), &search) << "the search stays for another try";
        // Checked while the search is still open and again after Cancel, so neither the failed try
        // nor the closing may move the record.
        EXPECT_EQ(CodeOf(record.MasterTable()), c.StartCode);
        Driver->Click("FrSearch1/BtCancel");
        TDriver::Settle();
        EXPECT_EQ(Hosted(), &record);
        EXPECT_EQ(CodeOf(record.MasterTable()), c.StartCode);
        // Closes the record form, so the next run does not open its own on top of it.
        Driver->Click(String(c.Form) + "/SBClose");
        TDriver::Settle();
    }
}

TEST_F(GridTourTableForms, TheTableFormStartsOnTheOfferedCodeAndADoubleClickHandsItsCodeDown) {
    ChooseMenu("miCities");
    auto& cities = Driver->Find<TFrCities1>("FrCities1");
    cities.MasterTable()->FindKey({Variant(3)});
    Driver->Click("FrCities1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrCities1T>("FrCities1T");
    ASSERT_EQ(Hosted(), &table);
    // The table form is for choosing only; changes belong to the record form below it.
    EXPECT_TRUE(table.MasterTable()->ReadOnly());
    EXPECT_EQ(CodeOf(table.MasterTable()), 3);

    // The table moves from 3 to 7 without the mouse, and Settle lets the grid follow before its
    // focused node is asked for. The code handed down is then clearly the current one, not the one
    // the form opened on.
    table.MasterTable()->FindKey({Variant(7)});
    TDriver::Settle();
    TGtDbGrid* grid = table.Grid();
    // The double click goes to the middle of the focused row's cell in column 0: a column from 10
    // to 110 and a row from 40 to 60 give the point 60, 50.
    const TQzGridNodeGeometry& row = grid->RowGeometry(grid->GetFocusedNode()->RowIndex());
    const TQzGridColumnGeometry& column = grid->ColumnGeometry(0);
    Driver->DoubleClick("FrCities1T/dbGrid", {(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &cities);
    EXPECT_EQ(CodeOf(cities.MasterTable()), 7);
}

// The colours of `picture` inside `rect`, a few pixels in from its edges.
std::set<uint32_t> ColoursIn(TBitmap& picture, TRect rect) {
    // A set keeps each colour once, so its size tells how varied the drawing is. The margin of
    // three pixels keeps cell borders out: rows 20 to 40 are read from 23 to 36. A rectangle six
    // pixels high or less gives an empty set, and parts outside the picture are skipped.
    std::set<uint32_t> colours;
    for (int y = std::max(rect.Top + 3, 0); y < std::min<int>(rect.Bottom - 3, picture.Height()); ++y)
        for (int x = std::max(rect.Left + 3, 0); x < std::min<int>(rect.Right - 3, picture.Width()); ++x)
            colours.insert(picture.ScanLine(y)[x] & 0xFFFFFF);
    return colours;
}

TEST_F(GridTourTableForms, ThePaymentTypesTableDrawsThePicturesThroughTheGridsOwnEvent) {
    ChooseMenu("miPayments");
    Driver->Find<TGtRecordForm>("FrPayments1").TableClick();
    TDriver::Settle();
    auto& table = Driver->Find<TFrPayments1T>("FrPayments1T");
    ASSERT_EQ(Hosted(), &table);
    TQzDbGrid& grid = *table.Grid();
    // The handler has to be attached to the grid's event; the colours below then show what is
    // drawn with it in place.
    EXPECT_TRUE(static_cast<bool>(grid.OnDrawCell)) << "the form answers the grid's published OnDrawCell";
    const auto picture = Driver->Capture("FrPayments1T/QzDbGrid1");
    // Must exist before its cell rectangles are asked for; both columns are measured in this same
    // row.
    TQzCustomGridNode* row = grid.NodeAtRowIndex(1);
    ASSERT_NE(row, nullptr);
    // A blank cell would give little more than its background colour, so more than three colours
    // mean that a picture was drawn.
    const std::set<uint32_t> image = ColoursIn(*picture, grid.GetColumns()->ColumnById(2)->GetInnerRect(row));
    EXPECT_GT(image.size(), 3u) << "the cheque's picture is drawn";
    // Text shows itself by a dark pixel: the lowest colour byte is 0 in black and 255 in a white
    // background, and anything below 0x60 counts as dark.
    const std::set<uint32_t> name = ColoursIn(*picture, grid.GetColumns()->ColumnById(0)->GetInnerRect(row));
    EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](uint32_t c) { return (c & 0xFF) < 0x60; }))
        << "the other columns draw their text as the grid does";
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
    // The edit is checked besides the table, because the user has to see the customer found and
    // not just have the table moved there.
    EXPECT_EQ(customers.EdName()->Text(), "Isar Tauchshop");
}

TEST_F(GridTourTableForms, ATitleClickOrdersTheTableByTheIndexOfItsColumn) {
    ChooseMenu("miCities");
    Driver->Click("FrCities1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrCities1T>("FrCities1T");
    TQzDbGridColumn* name = table.Grid()->GetColumns()->ColumnById(0);
    TQzDbGridColumn* code = table.Grid()->GetColumns()->ColumnById(1);
    // An order set on a column, the index it must select and the name that then comes first.
    struct TOrderCase {
        TQzDbGridColumn* Column;
        TQzGridOrderType Order;
        const char* Index;
        const char* First;
    };
    // The order by ascending code has no index name because it is the table's primary one; Madrid,
    // code 1, leads it. The other three orders each have an index of their own.
    for (const TOrderCase& c :
         {TOrderCase{name, gotDescending, "idxNameDesc", "Rome"},
          TOrderCase{name, gotAscending, "idxName", "Barcelona"},
          TOrderCase{code, gotDescending, "idxCodeDesc", "Lazio"}, TOrderCase{code, gotAscending, "", "Madrid"}}) {
        // Does by hand what a title click leads to. The order type is set first, since
        // OrderChanged is given only the column and has to find the new order there.
        c.Column->SetOrderType(c.Order);
        table.OrderChanged(c.Column);
        EXPECT_EQ(table.MasterTable()->IndexName(), c.Index);
        // Goes to the head of the new order, so that the name read does not depend on the record
        // that was current before.
        table.MasterTable()->First();
        EXPECT_EQ(table.MasterTable()->FieldByName("Name")->AsString(), c.First) << c.Index;
    }
}

TEST_F(GridTourTableForms, EveryModuleOfTheMenuOpensItsForm) {
    // Class names are compared exactly, because FrCustomer2 can also be found as a TFrCustomer1
    // and a cast would not tell the two apart.
    const std::pair<const char*, const char*> modules[] = {
        {"miExample1", "TFrCustomer1"},   {"miExample2", "TFrCustomer2"}, {"miCities", "TFrCities1"},
        {"miCountries", "TFrCountries1"}, {"miPayments", "TFrPayments1"}, {"miInvoicing", "TFrInvoicing1"},
        {"miProducts", "TFrProducts1"},   {"miExGrid1", "TFrExGrid1"},    {"miExTree1", "TFrExTree1"},
    };
    for (const auto& [item, formClass] : modules) {
        ChooseMenu(item);
        // Stops the test before the next line would call ClassName on a null form; the entry's
        // name tells which module failed.
        ASSERT_NE(Hosted(), nullptr) << item;
        EXPECT_EQ(Hosted()->ClassName(), formClass) << item;
    }
    // Asked once at the end, so a message from opening any of the modules fails the test.
    EXPECT_TRUE(Messages.empty());
}

}  // namespace

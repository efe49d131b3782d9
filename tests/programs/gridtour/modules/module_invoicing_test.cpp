// The invoice form in the running program: an invoice added with lines
// whose customer and products are chosen in the table forms opened over it,
// posted with "Update record", and found in the database as one unit with
// its totals and statistics; its totals named and its lines' bars and
// product list as the form gives them.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "lib/controls/label.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/grid/grid_column.h"
#include "lib/panels/page_control.h"
#include "module_forms_fixture.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/datetime.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/forms/customer_table.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/invoicing_record.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/products_table.h"

namespace {

class GridTourInvoiceForm : public GridTourModuleForms {
protected:
    void SetUp() override {
        GridTourModuleForms::SetUp();
        ChooseMenu("miInvoicing");
        Form = &Driver->Find<TFrInvoicing1>("FrInvoicing1");
        ASSERT_EQ(Hosted(), Form);
    }
    void AddLine(Integer product, double qty) {
        TTable* lines = Form->Module()->TaInvoicingL();
        lines->Append();
        Form->ProductButton(edbRelation);
        TDriver::Settle();
        ChooseInTable("FrProducts1T", product);
        EXPECT_EQ(Hosted(), Form);
        EXPECT_EQ(lines->State(), dsInsert) << "the line is still being entered";
        EXPECT_EQ(lines->FieldByName("Product")->AsInteger(), product);
        lines->FieldByName("Qty")->SetAsFloat(qty);
        lines->Post();
    }

    TFrInvoicing1* Form = nullptr;
};

TEST_F(GridTourInvoiceForm, AnInvoiceAddedWithLinesIsStoredWithItsTotalsAndStatistics) {
    const String invoicesBefore = Stored("Select Count(*) from Invoicing.db");
    TTable* invoices = Form->Module()->TaInvoicing();
    invoices->Append();
    const Integer code = invoices->FieldByName("Code")->AsInteger();
    invoices->FieldByName("DateI")->SetAsDateTime(EncodeDate(2025, 3, 14));
    invoices->FieldByName("Payment")->SetAsInteger(2);
    invoices->FieldByName("Tax")->SetAsFloat(10);
    invoices->FieldByName("Freight")->SetAsFloat(5);

    Form->CustomerButton(edbRelation);
    TDriver::Settle();
    ChooseInTable("FrCustomer1T", 4);
    EXPECT_EQ(Hosted(), Form);
    EXPECT_EQ(invoices->FieldByName("Customer")->AsInteger(), 4);
    EXPECT_EQ(invoices->FieldByName("CustName")->AsString(), "Lyon Plongee");

    AddLine(3, 2);   // Fins: 54.00 less 5 %
    AddLine(10, 4);  // Logbook: 9.95 less 15 %
    EXPECT_EQ(Stored("Select Count(*) from Invoicing.db"), invoicesBefore) << "nothing is stored before the post";

    Driver->Click("FrInvoicing1/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(invoices->State(), dsBrowse);
    EXPECT_EQ(Hosted(), Form) << "the first click posts, it does not close";

    const String where = " where Code = " + std::to_string(code);
    EXPECT_EQ(Stored("Select Customer from Invoicing.db" + where), "4");
    EXPECT_EQ(
        StoredRows("Select Product, Qty, SellPrice, Discount, ExtPrice from InvoicingL.db" + where + " order by Line"),
        "3:2:54:5:102.6 10:4:9.95:15:33.83");
    // 136.43 plus 10 % tax and 5 of freight; the total is rounded.
    EXPECT_EQ(StoredRows("Select SubTotal, TaxImport, Total from Invoicing.db" + where), "136.43:13.643:155.07");
    EXPECT_EQ(Stored("Select \"3\" from CustomersI.db where Year = 2025 and Code = 4"),
              Stored("Select Sum(Total) from Invoicing.db where Customer = 4 and Extract(year from DateI) = 2025"
                     " and Extract(month from DateI) = 3"))
        << "the customer's statistics for March take the new total";
}

TEST_F(GridTourInvoiceForm, ACancelledProductChoiceLeavesTheLineAsItWas) {
    TTable* lines = Form->Module()->TaInvoicingL();
    ASSERT_FALSE(lines->IsEmpty());
    const Integer product = lines->FieldByName("Product")->AsInteger();
    Form->ProductButton(edbRelation);
    TDriver::Settle();
    ASSERT_EQ(Hosted(), &Driver->Find<TFrProducts1T>("FrProducts1T"));
    Driver->Click("FrProducts1T/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), Form);
    EXPECT_EQ(lines->State(), dsBrowse);
    EXPECT_EQ(lines->FieldByName("Product")->AsInteger(), product);
}

TEST_F(GridTourInvoiceForm, ANegativeQuantityShowsInTheNegativeColour) {
    Driver->Find<TQzPageControl>("FrInvoicing1/PageControl").SetValue(String("1"));
    TDriver::Settle();
    TGtDbGrid* grid = Form->GridLines();
    ASSERT_TRUE(grid->Visible());
    TTable* lines = Form->Module()->TaInvoicingL();
    lines->Edit();
    lines->FieldByName("Qty")->SetAsFloat(-1);
    lines->Post();
    TQzDbGridColumn* qty = grid->GetColumns()->ColumnById(0);
    TQzDbGridColumn* name = grid->GetColumns()->ColumnById(7);
    Integer qtyColor = -1, nameColor = -1, bg = -1, font = -1;
    auto* focused = static_cast<TQzDbGridNode*>(grid->GetFocusedNode());
    grid->OnCellAttributes(grid, grid->SetsGroup(), focused, qty, qtyColor, bg, font);
    grid->OnCellAttributes(grid, grid->SetsGroup(), focused, name, nameColor, bg, font);
    EXPECT_EQ(qtyColor, 0) << "sc17";
    EXPECT_EQ(nameColor, -1) << "other columns keep their colour";
}

// The pixel of the cell farthest from its background, its most common colour:
// the ink of the text drawn in it.
TColor InkOf(TBitmap& picture, const TRect& cell) {
    std::map<TColor, int> counts;
    for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left + 1; x < cell.Right - 1; ++x) ++counts[picture.Canvas()->Pixels(x, y)];
    const TColor background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const auto distance = [background](TColor color) {
        const auto channel = [](TColor c, int shift) { return (static_cast<int>(c) >> shift) & 0xFF; };
        int sum = 0;
        for (int shift : {0, 8, 16}) sum += std::abs(channel(color, shift) - channel(background, shift));
        return sum;
    };
    TColor ink = background;
    for (const auto& [color, count] : counts)
        if (distance(color) > distance(ink)) ink = color;
    return ink;
}

TEST_F(GridTourInvoiceForm, ANegativeQuantityIsDrawnInRedAndAPositiveOneIsNot) {
    Driver->Find<TQzPageControl>("FrInvoicing1/PageControl").SetValue(String("1"));
    TDriver::Settle();
    TGtDbGrid* grid = Form->GridLines();
    TTable* lines = Form->Module()->TaInvoicingL();
    // A second line, so that the first is drawn away from the focused one.
    AddLine(10, 4);
    ASSERT_GE(lines->RecordCount(), 2);
    // The first line's quantity, while the second line holds the focus.
    const auto firstQtyInk = [&] {
        lines->First();
        lines->Next();
        TDriver::Settle();
        const TRect focused = grid->GetColumns()->ColumnById(0)->GetCellRect(grid->GetFocusedNode());
        const Integer height = focused.Bottom - focused.Top;
        const TRect first{focused.Left, focused.Top - grid->FocusedRowIndex() * height, focused.Right,
                          focused.Bottom - grid->FocusedRowIndex() * height};
        return InkOf(*Driver->Capture("FrInvoicing1/GridLines"), first);
    };
    const auto setFirstQty = [&](double qty) {
        lines->First();
        lines->Edit();
        lines->FieldByName("Qty")->SetAsFloat(qty);
        lines->Post();
    };
    setFirstQty(3);
    const TColor positive = firstQtyInk();
    setFirstQty(-3);
    const TColor negative = firstQtyInk();
    EXPECT_NE(negative, positive);
    const auto red = [](TColor c) { return GetRValue(static_cast<COLORREF>(c)); };
    const auto green = [](TColor c) { return GetGValue(static_cast<COLORREF>(c)); };
    const auto blue = [](TColor c) { return GetBValue(static_cast<COLORREF>(c)); };
    EXPECT_GT(red(negative), 2 * std::max(green(negative), blue(negative))) << std::hex << negative;
    EXPECT_LE(red(positive), 2 * std::max(green(positive), blue(positive))) << std::hex << positive;
}

TEST_F(GridTourInvoiceForm, ADoubleClickOnALineOfTheInvoiceTableChoosesItsInvoice) {
    Driver->Click("FrInvoicing1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrInvoicing1T>("FrInvoicing1T");
    ASSERT_EQ(Hosted(), &table);
    ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(5), {}));
    TDriver::Settle();
    auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1T/DbGridLines");
    const TQzGridNodeGeometry& row = lines.RowGeometry(0);
    const TQzGridColumnGeometry& column = lines.ColumnGeometry(0);
    Driver->DoubleClick("FrInvoicing1T/DbGridLines", {(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
    TDriver::Settle();
    ASSERT_EQ(Hosted(), Form);
    EXPECT_EQ(Form->Module()->TaInvoicing()->FieldByName("Code")->AsInteger(), 5) << "the invoice, not the line";
}

TEST_F(GridTourInvoiceForm, TheTotalsAreNamedAndShowTheirCents) {
    struct TCase {
        const char* Field;
        const char* Caption;
    };
    for (const TCase& total :
         {TCase{"SubTotal", "Subtotal"}, TCase{"Total", "Total"}, TCase{"TaxImport", "Tax amount"}}) {
        const String form = "FrInvoicing1/";
        EXPECT_EQ(VarToStr(Driver->Find<TQzLabel>(form + "LaCaption" + total.Field).Value()), total.Caption);
        const auto& figure = Driver->Find<TQzDbLabel>(form + "La" + total.Field);
        const double stored = Form->MasterTable()->FieldByName(total.Field)->AsFloat();
        String shown = figure.Caption();
        shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
        EXPECT_NEAR(std::stod(shown), stored, 0.0051) << total.Field << ": " << figure.Caption();
        EXPECT_EQ(shown.size() - shown.rfind('.'), 3u) << "both cents of " << total.Field << ": " << figure.Caption();
    }
}

// A line's price and amount show their cents, as the invoice's totals do.
TEST_F(GridTourInvoiceForm, TheLinesPricesAndAmountsShowTheirCents) {
    auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1/GridLines");
    for (Integer id : {3, 2}) {
        TQzDbGridColumn* column = lines.GetColumns()->ColumnById(id);
        ASSERT_NE(column, nullptr) << id;
        EXPECT_EQ(column->MaskValueText(Variant(64.9)), "64.90") << column->FieldName();
        EXPECT_EQ(column->MaskValueText(Variant(399.0)), "399.00") << column->FieldName();
    }
}

// The invoice table's money shows its cents too, and its lines name the
// product's code apart from its name.
TEST_F(GridTourInvoiceForm, TheInvoiceTablesAmountsShowTheirCentsAndItsLinesTitlesDiffer) {
    Driver->Click("FrInvoicing1/SBTable");
    TDriver::Settle();
    auto& invoices = Driver->Find<TGtDbGrid>("FrInvoicing1T/DbGridInvoicing");
    auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1T/DbGridLines");
    struct TCase {
        TGtDbGrid* Grid;
        Integer Id;
    };
    for (const TCase& amount : {TCase{&invoices, 1}, TCase{&invoices, 7}, TCase{&invoices, 8}, TCase{&invoices, 5},
                                TCase{&lines, 8}, TCase{&lines, 2}}) {
        TQzDbGridColumn* column = amount.Grid->GetColumns()->ColumnById(amount.Id);
        ASSERT_NE(column, nullptr) << amount.Id;
        EXPECT_EQ(column->MaskValueText(Variant(64.9)), "64.90") << column->FieldName();
    }
    std::set<String> titles;
    for (Integer i = 0; i < lines.GetColumns()->Count(); ++i)
        EXPECT_TRUE(titles.insert(lines.GetColumns()->GetItem(i)->Caption()).second)
            << "twice: " << lines.GetColumns()->GetItem(i)->Caption();
}

// Each column of the lines says what it holds: the product's code and its
// name are not both called "Product".
TEST_F(GridTourInvoiceForm, TheLinesColumnsHaveTitlesOfTheirOwn) {
    const auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1/GridLines");
    std::set<String> titles;
    for (Integer i = 0; i < lines.GetColumns()->Count(); ++i) {
        const String title = lines.GetColumns()->GetItem(i)->Caption();
        EXPECT_TRUE(titles.insert(title).second) << "twice: " << title;
    }
    EXPECT_EQ(lines.GetColumns()->ColumnById(6)->Caption(), UserLabel(68)) << "the product's code";
}

TEST_F(GridTourInvoiceForm, TheLinesHaveABarToMoveAndABarToChangeAndAListOfProducts) {
    const auto& moves = Driver->Find<TQzDbNavigator>("FrInvoicing1/NavigatorLines1");
    const auto& changes = Driver->Find<TQzDbNavigator>("FrInvoicing1/NavigatorLines2");
    EXPECT_EQ(moves.ElementsShow(),
              (TQzDbNavigatorElementsShow{dnbState, dnbFirst, dnbPrior, dnbNext, dnbLast, dnbRefresh}));
    EXPECT_EQ(changes.ElementsShow(),
              (TQzDbNavigatorElementsShow{dnbInsert, dnbDelete, dnbEdit, dnbPost, dnbCancel, dnbRefresh}));
    for (const TQzDbNavigator* bar : {&moves, &changes})
        EXPECT_LT(bar->Height(), 2 * bar->ElementsSize()) << bar->Name() << ": one row";

    TQzDbGridColumn* names = Form->GridLines()->GetColumns()->ColumnById(7);
    auto* list = dynamic_cast<TQzDbLookupComboBox*>(names->InplaceEdit());
    ASSERT_NE(list, nullptr) << "the product's name is chosen from a list";
    String fields;
    for (Integer i = 0; i < list->ListDisplayFields()->Count(); ++i)
        fields += list->ListDisplayFields()->Items(i)->FieldName() + " ";
    EXPECT_EQ(fields, "Code Name SellPrice Discount ");
    EXPECT_EQ(list->DataFields(), "6") << "the chosen code goes to the product column";
}

}  // namespace

// The table forms as a user meets them, in the main window or taken out into
// a window of their own: their grids take the room the window gives, Escape
// closes them, and the products show their prices and pictures as the
// product's own form does.
#include <algorithm>
#include <set>

#include "lib/application/windows_lists.h"
#include "lib/data_aware/db_grid.h"
#include "lib/grid/grid_node.h"
#include "lib/panels/scroll_box.h"
#include "module_forms_fixture.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/keys.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/dock_form.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/record_form.h"
#include "programs/gridtour/forms/table_form.h"

namespace {

class GridTourTableWindows : public GridTourModuleForms {
protected:
    // The table form `tableForm` opened over the record form of `item`.
    TGtTableForm& OpenTable(const char* item, const char* recordForm, const char* tableForm) {
        ChooseMenu(item);
        Driver->Find<TGtRecordForm>(recordForm).TableClick();
        TDriver::Settle();
        auto& table = Driver->Find<TGtTableForm>(tableForm);
        EXPECT_EQ(Hosted(), &table);
        return table;
    }
    // The list shown taken out into a dock form of its own.
    TFrDockForm* UnDock() {
        Driver->Click("FrDemoMain/SBUnDockActiveList");
        TDriver::Settle();
        const auto docks = DockFormsOnScreen();
        return docks.size() == 1 ? docks[0] : nullptr;
    }
};

// The window a table form is shown in, grown by `grow` and shrunk back.
struct TTableWindow {
    const char* Name;
    bool Undocked;
};
constexpr TTableWindow TableWindows[] = {{"in the main window", false}, {"in a window of its own", true}};

TEST_F(GridTourTableWindows, TheTablesGridGrowsAndShrinksWithItsWindow) {
    for (const TTableWindow& window : TableWindows) {
        SCOPED_TRACE(window.Name);
        OpenTable("miProducts", "FrProducts1", "FrProducts1T");
        TWinControl* frame = Main;
        const TControl* area = Main->ScrollBox();
        if (window.Undocked) {
            TFrDockForm* dock = UnDock();
            ASSERT_NE(dock, nullptr);
            frame = dock;
            area = dock->ScrollBoxDock();
        }
        const TControl& grid = Driver->FindControl("FrProducts1T/QzDbGrid1");
        const Integer builtWidth = grid.Width(), builtHeight = grid.Height();
        const Integer areaWidth = area->ClientWidth(), areaHeight = area->ClientHeight();
        frame->SetBounds(frame->Left(), frame->Top(), frame->Width() + 500, frame->Height() + 200);
        TDriver::Settle();
        ASSERT_GT(area->ClientWidth(), areaWidth + 400);
        EXPECT_EQ(grid.Width() - builtWidth, area->ClientWidth() - areaWidth);
        EXPECT_EQ(grid.Height() - builtHeight, area->ClientHeight() - areaHeight);
        frame->SetBounds(frame->Left(), frame->Top(), frame->Width() - 500, frame->Height() - 200);
        TDriver::Settle();
        EXPECT_EQ(grid.Width(), builtWidth);
        EXPECT_EQ(grid.Height(), builtHeight);
        for (TFrDockForm* dock : DockFormsOnScreen()) dock->Close();
        ASSERT_TRUE(Main->ScrollBox()->WindowsLists()->CloseAll());
        TDriver::Settle();
    }
}

// The invoices keep their height and widen; the lines below them take the
// height gained as well.
TEST_F(GridTourTableWindows, TheInvoicesWidenAndTheirLinesTakeTheHeightGained) {
    OpenTable("miInvoicing", "FrInvoicing1", "FrInvoicing1T");
    TFrDockForm* dock = UnDock();
    ASSERT_NE(dock, nullptr);
    const TControl& invoices = Driver->FindControl("FrInvoicing1T/DbGridInvoicing");
    const TControl& lines = Driver->FindControl("FrInvoicing1T/DbGridLines");
    const TRect invoicesBuilt = invoices.BoundsRect(), linesBuilt = lines.BoundsRect();
    dock->SetBounds(dock->Left(), dock->Top(), dock->Width() + 300, dock->Height() + 150);
    TDriver::Settle();
    EXPECT_EQ(invoices.Height(), invoicesBuilt.Height());
    EXPECT_EQ(invoices.Width(), invoicesBuilt.Width() + 300);
    EXPECT_EQ(lines.Top(), linesBuilt.Top);
    EXPECT_EQ(lines.Width(), linesBuilt.Width() + 300);
    EXPECT_EQ(lines.Height(), linesBuilt.Height() + 150);
}

// Escape is the table's Cancel: the table closes without handing a code
// down, whether it is shown in the main window or in its own.
TEST_F(GridTourTableWindows, EscapeClosesTheTableWithoutChoosing) {
    for (const TTableWindow& window : TableWindows) {
        SCOPED_TRACE(window.Name);
        TGtTableForm& table = OpenTable("miProducts", "FrProducts1", "FrProducts1T");
        auto& products = Driver->Find<TGtRecordForm>("FrProducts1");
        ASSERT_TRUE(products.MasterTable()->Locate("Code", Variant(2), {}));
        ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(6), {}));
        TQzScrollBox* area = Main->ScrollBox();
        if (window.Undocked) {
            TFrDockForm* dock = UnDock();
            ASSERT_NE(dock, nullptr);
            area = dock->ScrollBoxDock();
        }
        table.Grid()->SetFocus();
        TDriver::Settle();
        Driver->Press(VK_ESCAPE);
        TDriver::Settle();
        EXPECT_EQ(area->HostedForm(), &products) << "the table closed, the form below it shown";
        EXPECT_EQ(products.MasterTable()->FieldByName("Code")->AsInteger(), 2) << "nothing chosen";
        EXPECT_TRUE(Messages.empty());
        for (TFrDockForm* dock : DockFormsOnScreen()) dock->Close();
        ASSERT_TRUE(Main->ScrollBox()->WindowsLists()->CloseAll());
        TDriver::Settle();
    }
}

// The colours of `picture` inside `rect` that are no shade of grey: a
// word's letters, smoothed, are all grey; a picture is not.
std::set<uint32_t> TintsIn(TBitmap& picture, TRect rect) {
    std::set<uint32_t> tints;
    for (int y = std::max(rect.Top, 0); y < std::min<int>(rect.Bottom, picture.Height()); ++y)
        for (int x = std::max(rect.Left, 0); x < std::min<int>(rect.Right, picture.Width()); ++x) {
            const uint32_t colour = picture.ScanLine(y)[x] & 0xFFFFFF;
            const int red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
            if (std::max({red, green, blue}) - std::min({red, green, blue}) > 24) tints.insert(colour);
        }
    return tints;
}

TEST_F(GridTourTableWindows, TheProductsShowTheirPricesWithCentsAndTheirPictures) {
    TGtTableForm& table = OpenTable("miProducts", "FrProducts1", "FrProducts1T");
    TGtDbGrid& grid = *table.Grid();
    ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(1), {}));
    TDriver::Settle();
    TQzCustomGridNode* row = grid.GetFocusedNode();
    ASSERT_NE(row, nullptr);
    struct TCase {
        Integer Column;
        const char* Shown;
    };
    for (const TCase& c : {TCase{3, "39.90"}, TCase{4, "0.00"}}) {
        TQzDbGridColumn* column = grid.GetColumns()->ColumnById(c.Column);
        Variant value;
        column->GetValue(row, value);
        EXPECT_EQ(column->MaskValueText(value), c.Shown) << "column " << c.Column;
    }
    ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(5), {}));
    TDriver::Settle();
    Variant discount;
    grid.GetColumns()->ColumnById(4)->GetValue(grid.GetFocusedNode(), discount);
    EXPECT_EQ(grid.GetColumns()->ColumnById(4)->MaskValueText(discount), "7.50");

    ASSERT_FALSE(table.MasterTable()->FieldByName("Picture")->IsNull()) << "the sample product has a picture";
    const auto picture = Driver->Capture("FrProducts1T/QzDbGrid1");
    TQzCustomGridNode* other = grid.NodeAtRowIndex(grid.GetFocusedNode()->RowIndex() + 1);
    ASSERT_NE(other, nullptr);
    const std::set<uint32_t> drawn = TintsIn(*picture, grid.GetColumns()->ColumnById(2)->GetInnerRect(other));
    EXPECT_GT(drawn.size(), 3u) << "a picture, not a word";
}

}  // namespace

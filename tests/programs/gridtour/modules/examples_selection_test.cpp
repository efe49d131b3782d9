// The multi-selection example: rows selected with the mouse, the whole
// selection inverted, made whole and cleared, shown on its own in an
// in-memory grid, and the example kept open while rows are selected.
#include <algorithm>
#include <memory>
#include <string>

#include "examples_fixture.h"
#include "lib/application/application_services.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/application/application.h"
#include "lib/data_aware/bookmark_list.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid5.h"
#include "programs/gridtour/forms/gt_db_grid.h"

namespace {

// Opens the multi-selection example for each test and reads the selection from two sides: the
// bookmarks kept by the example's grid, and the view that shows the selected invoices in a grid of
// its own. Example points to the hosted form and is valid while that form stays open.
class GridTourSelection : public GridTourExamples {
protected:
    void SetUp() override {
        GridTourExamples::SetUp();
        ChooseMenu("miExDbGrid5");
        Example = &Driver->Find<TFrExDbGrid5>("FrExDbGrid5");
        ASSERT_EQ(Hosted(), Example);
    }
    TTable* Invoices() const { return Example->Module()->TaInvoicing1(); }
    Integer Selected() const { return Example->Grid()->SelectedBookmarks()->Count(); }
    // The row `row` (from the top) clicked with Ctrl held; answers its invoice.
    Integer CtrlClickRow(Integer row) {
        TGtDbGrid* grid = Example->Grid();
        // The focused row's cell supplies the row height, and stepping back by the focused index
        // gives the top of row 0. With index 2 and a cell from 60 to 80, the height is 20 and row
        // 0 starts at 20, so row 3 is clicked at y = 90. This needs rows of equal height and a
        // target row in view.
        const TRect cell = grid->GetColumns()->ColumnById(6)->GetCellRect(grid->GetFocusedNode());
        const Integer height = cell.Bottom - cell.Top;
        const Integer top = cell.Top - grid->FocusedRowIndex() * height;
        Driver->Display().KeyDown(VK_CONTROL);
        Driver->Click("FrExDbGrid5/DbGrid", {cell.Left + 10, top + row * height + height / 2});
        // Released before the loop settles, so that later clicks are plain ones.
        Driver->Display().KeyUp(VK_CONTROL);
        TDriver::Settle();
        // The click also moves the table to the clicked row, so the current record is the invoice
        // wanted.
        return Invoices()->FieldByName("Code")->AsInteger();
    }
    // A copy, because the grid's own list changes with the next click.
    std::vector<String> Bookmarks() const {
        std::vector<String> kept;
        const TQzBookmarkList& list = *Example->Grid()->SelectedBookmarks();
        for (Integer i = 0; i < list.Count(); ++i) kept.push_back(list.Items(i));
        return kept;
    }
    // The invoice numbers and status text of the selection view, made as
    // the example's "View Selection" makes it.
    std::pair<std::vector<Integer>, String> ViewSelection() {
        TCustomForm* made = nullptr;
        // The form is created but not run modally, so its contents can be read here directly.
        // `view` then owns it and frees it on return.
        CreateModalForm(Example, made, TFrExDbGrid51::StaticClass(), ceoNone);
        std::unique_ptr<TCustomForm> view(made);
        // Filled with plain copies, since the form they come from is gone once the function
        // returns.
        std::pair<std::vector<Integer>, String> seen;
        TQzGridNode* root = static_cast<TFrExDbGrid51&>(*view).Grid()->Root();
        for (Integer i = 0; i < root->Count(); ++i) seen.first.push_back(root->Items(i)->GetValue(0).AsInteger());
        seen.second =
            static_cast<TQzStatusBar*>(view->FindComponent("QzStatusBar1"))->Panels()->Items(0)->Value().AsString();
        return seen;
    }

    TFrExDbGrid5* Example = nullptr;
};

TEST_F(GridTourSelection, TheRowsClickedWithCtrlAreShownOnTheirOwnAsThePictureShows) {
    const Integer first = CtrlClickRow(1);
    const Integer second = CtrlClickRow(3);
    ASSERT_EQ(Selected(), 2);
    // Read before the view is made, to show that filling the view leaves the example's table on
    // its record.
    const Integer current = Invoices()->FieldByName("Code")->AsInteger();
    const auto [codes, status] = ViewSelection();
    // The comparison includes the order: the row clicked first comes first.
    EXPECT_EQ(codes, (std::vector<Integer>{first, second}));
    EXPECT_EQ(status, "2 Record/s");
    EXPECT_EQ(Invoices()->FieldByName("Code")->AsInteger(), current) << "the example stays on its invoice";
    ExpectPicture("FrExDbGrid5", "gridtour_db_grid_multiselection");
}

TEST_F(GridTourSelection, AnEmptySelectionShowsAnEmptyGrid) {
    const auto [codes, status] = ViewSelection();
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(status, "0 Record/s");
}

TEST_F(GridTourSelection, InvertingTwiceRestoresTheSelectionAndAllAndClearWork) {
    // Counted in the database, so the test holds for any number of sample invoices.
    const Integer all = std::stoi(Stored("Select Count(*) from Invoicing.db"));
    CtrlClickRow(0);
    CtrlClickRow(2);
    const std::vector<String> chosen = Bookmarks();
    Driver->Click("FrExDbGrid5/SBInvesSel");
    // Two rows were selected, so inverting must leave all the others: 8 of 10, for instance.
    EXPECT_EQ(Selected(), all - 2);
    Driver->Click("FrExDbGrid5/SBInvesSel");
    // Compares the bookmarks themselves and their order; an equal count could hide different rows.
    EXPECT_EQ(Bookmarks(), chosen);
    Driver->Click("FrExDbGrid5/SBSelectAll");
    EXPECT_EQ(Selected(), all);
    Driver->Click("FrExDbGrid5/SBSelectDel");
    EXPECT_EQ(Selected(), 0);
}

TEST_F(GridTourSelection, ItStaysOpenWhileRowsAreSelected) {
    CtrlClickRow(1);
    Example->CForm()->CloseForm(mrCancel);
    TDriver::Settle();
    ASSERT_EQ(Hosted(), Example);
    // Fatal, because the next line calls back() on the list.
    ASSERT_FALSE(Messages.empty());
    EXPECT_NE(Messages.back().find(UserMessage(7)), String::npos) << Messages.back();
    // With the selection cleared, the same close request must now go through.
    Driver->Click("FrExDbGrid5/SBSelectDel");
    Example->CForm()->CloseForm(mrCancel);
    TDriver::Settle();
    // Example points to the closed form from here on, so it is not used again.
    EXPECT_EQ(dynamic_cast<TFrExDbGrid5*>(Hosted()), nullptr);
}

TEST_F(GridTourSelection, TheSelectionWindowIsNamedClosesFromItsButtonAndShowsTheCents) {
    const Integer invoice = CtrlClickRow(1);
    String title;
    String total;
    bool closedByButton = false;
    const bool shown =
        WhileShown<TFrExDbGrid51>([&] { Driver->Click("FrExDbGrid5/SBViewSel"); },
                                  [&](TFrExDbGrid51& view) {
                                      if (auto* label = dynamic_cast<TQzLabel*>(view.FindComponent("LaTitle")))
                                          title = VarToStr(label->Value());
                                      // One row was selected, so the window's first row is that
                                      // invoice.
                                      TQzGridNode* row = view.Grid()->Root()->Items(0);
                                      view.Grid()->Columns()->ColumnById(4)->GetDisplayText(row, total);
                                      if (view.FindComponent("SBClose")) Driver->Click("FrExDbGrid51/SBClose");
                                      // Recorded before the fallback below, which would otherwise
                                      // hide that the button did nothing.
                                      closedByButton = view.ModalResult() != mrNone;
                                      // Ends the window even if its button is missing or has no
                                      // effect, so the test fails below instead of waiting for
                                      // ever.
                                      if (!closedByButton) view.SetModalResult(mrCancel);
                                      // The click was handled here, inside the window's
                                      // loop: a message lets the loop see the result.
                                      PostMessage(view.Handle(), WM_NULL, 0, 0);
                                  });
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, "Selection of Invoices");
    EXPECT_TRUE(closedByButton);
    const String stored = Stored("Select Total from Invoicing.db where Code = " + std::to_string(invoice));
    // std::stod stops at a comma: "1,234.50" would read as 1 without this, and reads as 1234.5
    // with it.
    total.erase(std::remove(total.begin(), total.end(), ','), total.end());
    // Rounding to two decimals moves a value by up to 0.005, and the extra 0.0001 allows for
    // floating-point error. A total shown without its cents, such as 12 for 12.34, fails.
    EXPECT_NEAR(std::stod(total), std::stod(stored), 0.0051) << "the total with its cents";
}

TEST_F(GridTourSelection, TheSelectionWindowSpeaksTheLanguageChosen) {
    // Switched while the example is already open; the selection window is made afterwards and must
    // come up in the new language.
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    CtrlClickRow(1);
    String caption, title, band, dateTitle;
    const bool shown =
        WhileShown<TFrExDbGrid51>([&] { Driver->Click("FrExDbGrid5/SBViewSel"); },
                                  [&](TFrExDbGrid51& view) {
                                      caption = view.Caption();
                                      if (auto* label = dynamic_cast<TQzLabel*>(view.FindComponent("LaTitle")))
                                          title = VarToStr(label->Value());
                                      band = view.Grid()->Bands()->Items(0)->ShownCaption();
                                      dateTitle = view.Grid()->Columns()->ColumnById(1)->Caption();
                                      // No button is used here: the result is set directly, and
                                      // the message posted next lets the window's loop notice it.
                                      view.SetModalResult(mrCancel);
                                      PostMessage(view.Handle(), WM_NULL, 0, 0);
                                  });
    ASSERT_TRUE(shown);
    // The accented letters are written as escapes, so the expected text does not depend on the
    // encoding of the source file.
    EXPECT_EQ(caption, "Selecci\u00f3n de facturas");
    EXPECT_EQ(title, caption);
    EXPECT_EQ(band, "An\u00e1lisis de ventas");
    EXPECT_EQ(dateTitle, "Fecha de factura");
}

}  // namespace

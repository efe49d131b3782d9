// The statistics examples: a year chosen filters the rows and their footer
// totals, a row's "Details" drops down the invoices or lines behind it, a
// regeneration rebuilds the figures from the invoices, and negative
// figures stand out.
#include <cmath>
#include <memory>

#include "examples_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_settings.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_node.h"
#include "programs/gridtour/forms/demo_main.h"
#include "lib/lists/combo_box.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/forms/ex_db_grid_stats.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/tool_customer.h"

namespace {

// Drives the running program through its menu, opens a statistics example, and compares what its
// grid and drop-down windows show with SQL run on the stored tables. A test opens the example,
// often chooses a year, and may move the table's cursor, because ClickDetails acts on the focused
// row. WhileShown gets one callback that opens the window and one that inspects it; the second
// also has to close it. Settle follows a change before the grid is read again. Tests that damage
// or set stored figures do so before they open the example.
class GridTourStatistics : public GridTourExamples {
protected:
    // Goes through the menu and then looks the form up by name, so T must be the class of that
    // form or a base of it, such as TGtStatsExample. The hosted form is checked with EXPECT
    // because a function returning a reference cannot use the ASSERT macros.
    template <class T>
    T& Open(const String& item, const String& name) {
        ChooseMenu(item);
        auto& example = Driver->Find<T>(name);
        EXPECT_EQ(Hosted(), &example);
        return example;
    }
    // Sets the combo box's value directly and settles before returning, so that callers can read
    // the rows and the footer at once. The year is passed as text, for example "2024".
    static void ChooseYear(TGtStatsExample& example, const String& year) {
        // What choosing it in the drop-down list does.
        example.CBYear()->SetValue(Variant(year));
        TDriver::Settle();
    }
    // Takes the column's id, not its position. Ids 1 to 12 are the months, 15 is their sum and 16
    // their average.
    static double Footer(TGtStatsExample& example, Integer id) {
        return example.Grid()->GetColumns()->ColumnById(id)->TotalValue().AsDouble();
    }
    // An empty answer counts as 0, since std::stod throws on empty text.
    static double StoredNumber(const String& sql) {
        const String text = Stored(sql);
        return text.empty() ? 0.0 : std::stod(text);
    }
    // The "Details" button of the current row clicked where it shows.
    void ClickDetails(TGtStatsExample& example, const String& path) {
        // Column 17 holds the button in each of the three example grids these tests click.
        TQzDbGridColumn* details = example.Grid()->GetColumns()->ColumnById(17);
        // The rectangle is that of the focused row, so a test that wants another row moves the
        // table there and settles first. A button spanning 100 to 120 across and 40 to 60 down is
        // clicked at (110, 50).
        const TRect button = details->GetButtonRect(example.Grid()->GetFocusedNode());
        ASSERT_FALSE(IsRectEmpty(button));
        Driver->Click(path, {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    }
    // The drill-down rows' values of `field`, as integers.
    static std::vector<Integer> Column(TTable* table, const String& field) {
        // Walks the table from its first row and leaves the cursor at the end, so a caller that
        // needs a current row afterwards has to move to one.
        std::vector<Integer> values;
        for (table->First(); !table->Eof(); table->Next()) values.push_back(table->FieldByName(field)->AsInteger());
        return values;
    }
};

TEST_F(GridTourStatistics, AChosenYearFiltersTheRowsAndTheirFootersInThePicture) {
    auto& example = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ASSERT_EQ(example.CBYear()->Items()->Count(), 3) << "one item per year of the sample";
    // Two years in turn show that the second choice replaces the first filter instead of narrowing
    // it.
    for (const char* year : {"2024", "2023"}) {
        ChooseYear(example, year);
        TTable* rows = example.StatsTable();
        Integer count = 0;
        // This loop proves that no row of another year slips in; the count compared below proves
        // that none of the chosen year is left out.
        for (rows->First(); !rows->Eof(); rows->Next(), ++count) EXPECT_EQ(rows->FieldByName("Year")->AsString(), year);
        const String where = String(" from CustomersI.db where Year = ") + year;
        EXPECT_EQ(String(std::to_string(count)), Stored("Select Count(*)" + where));
        for (Integer month : {1, 6, 12}) {
            // The month columns are named by bare numbers, so the SQL has to quote them: month 6
            // gives Sum("6"). Unquoted, it would add up the constant 6 for each row.
            const String column = "\"" + std::to_string(month) + "\"";
            EXPECT_NEAR(Footer(example, month), StoredNumber("Select Sum(" + column + ")" + where), 1e-6) << month;
        }
        // The yearly total and the average are checked against the month footers, not the
        // database, which ties the footer cells to one another: months adding up to 1200 need 1200
        // in column 15 and 100 in column 16.
        double months = 0;
        for (Integer month = 1; month <= 12; ++month) months += Footer(example, month);
        EXPECT_NEAR(Footer(example, 15), months, 1e-6);
        EXPECT_NEAR(Footer(example, 16), months / 12, 1e-6);
    }
    // Taken after the loop, so the picture holds the year 2023.
    ExpectPicture("FrExDbGrid2", "gridtour_db_grid_customers_invoicing");
}

TEST_F(GridTourStatistics, ACustomersDetailsListThatCustomersInvoicesOfTheYearAndEscapeClosesThem) {
    auto& example = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ChooseYear(example, "2024");
    TTable* rows = example.StatsTable();
    // The cursor goes to the last row, so the window has to follow the focused row and not simply
    // the first one.
    rows->Last();
    TDriver::Settle();
    // Code and name are read before the window opens, so the expected values do not depend on
    // anything the drill-down does to the tables.
    const Integer customer = rows->FieldByName("Code")->AsInteger();
    const String customerName = rows->FieldByName("CustName")->AsString();
    std::vector<Integer> invoices;
    String title;
    // The findings are copied into locals because the window is gone when they are compared. The
    // result tells whether the window came up at all; without it the list and the title would just
    // be empty.
    const bool shown =
        WhileShown<TFrToolCustomer1>([&] { ClickDetails(example, "FrExDbGrid2/DbGrid"); },
                                     [&](TFrToolCustomer1& tool) {
                                         TTable* list = tool.DrillTable();
                                         for (list->First(); !list->Eof(); list->Next()) {
                                             EXPECT_EQ(list->FieldByName("Customer")->AsInteger(), customer);
                                             invoices.push_back(list->FieldByName("Code")->AsInteger());
                                         }
                                         title = Driver->FindControl("FrToolCustomer1/QzLabel1").Caption();
                                         Driver->Press(VK_ESCAPE);
                                     });
    ASSERT_TRUE(shown);
    EXPECT_EQ(TopPaletteForm(), nullptr) << "Escape closed the window";
    EXPECT_EQ(Hosted(), &example) << "Escape closed only the window dropped down";
    EXPECT_EQ(title, customerName);
    // The loop above checked the customer of each invoice but not its date. The count covers the
    // year: an invoice of another year listed in addition would make it too high.
    EXPECT_EQ(String(std::to_string(invoices.size())),
              Stored("Select Count(*) from Invoicing.db where Customer = " + std::to_string(customer) +
                     " and Extract(year from DateI) = 2024"));
    // Without this, an empty list would agree with a stored count of 0 and the test would prove
    // nothing.
    EXPECT_FALSE(invoices.empty());
}

TEST_F(GridTourStatistics, AYearsDetailsListEveryInvoiceOfThatYear) {
    auto& example = Open<TFrExDbGrid4>("miExDbGrid4", "FrExDbGrid4");
    TTable* rows = example.StatsTable();
    // This example is opened without choosing a year: its rows are years, and the focused one
    // decides which invoices are listed.
    ASSERT_TRUE(rows->Locate("Year", Variant(2025), {}));
    TDriver::Settle();
    std::vector<Integer> invoices;
    ASSERT_TRUE(WhileShown<TFrToolCustomer3>([&] { ClickDetails(example, "FrExDbGrid4/DbGrid"); },
                                             [&](TFrToolCustomer3& tool) {
                                                 invoices = Column(tool.DrillTable(), "Code");
                                                 tool.CForm()->CloseForm(mrOk);
                                             }));
    EXPECT_EQ(String(std::to_string(invoices.size())),
              Stored("Select Count(*) from Invoicing.db where Extract(year from DateI) = 2025"));
    EXPECT_EQ(String(std::to_string(invoices.front())),
              Stored("Select Min(Code) from Invoicing.db where Extract(year from DateI) = 2025"));
}

TEST_F(GridTourStatistics, AProductsDetailsListItsLinesOfTheYear) {
    auto& example = Open<TFrExDbGrid3>("miExDbGrid3", "FrExDbGrid3");
    ChooseYear(example, "2023");
    // No row is chosen here; the product is the one the table stands on after the filter. It has
    // to be read before the click, as the expected value for the list.
    const Integer product = example.StatsTable()->FieldByName("Code")->AsInteger();
    std::vector<Integer> products;
    ASSERT_TRUE(WhileShown<TFrToolCustomer2>([&] { ClickDetails(example, "FrExDbGrid3/DbGrid"); },
                                             [&](TFrToolCustomer2& tool) {
                                                 products = Column(tool.DrillTable(), "Product");
                                                 tool.CForm()->CloseForm(mrOk);
                                             }));
    // Compares the list with one of the same length filled with the product's code, so three lines
    // of product 7 must read {7, 7, 7}. An empty list would pass here, which is why the count is
    // compared as well.
    EXPECT_EQ(products, std::vector<Integer>(products.size(), product));
    EXPECT_EQ(String(std::to_string(products.size())),
              Stored("Select Count(*) from InvoicingL.db where Product = " + std::to_string(product) +
                     " and Extract(year from DateI) = 2023"));
}

// The money a drill-down lists shows its cents, as the figures it explains do.
TEST_F(GridTourStatistics, ADrillDownsAmountsShowTheirCents) {
    // Formats two fixed amounts through each column's mask, so the result does not depend on what
    // the window lists. 256.5 would lose its last zero without a two-decimal mask, and 399.0 would
    // lose both decimals.
    const auto expectCents = [](TGtToolWindow& tool, std::initializer_list<Integer> amounts) {
        for (Integer id : amounts) {
            TQzDbGridColumn* column = tool.Grid()->GetColumns()->ColumnById(id);
            ASSERT_NE(column, nullptr) << tool.Name() << " " << id;
            EXPECT_EQ(column->MaskValueText(Variant(256.5)), "256.50") << tool.Name() << " " << id;
            EXPECT_EQ(column->MaskValueText(Variant(399.0)), "399.00") << tool.Name() << " " << id;
        }
        tool.CForm()->CloseForm(mrOk);
    };
    auto& customers = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ChooseYear(customers, "2023");
    EXPECT_TRUE(WhileShown<TFrToolCustomer1>([&] { ClickDetails(customers, "FrExDbGrid2/DbGrid"); },
                                             [&](TFrToolCustomer1& tool) {
                                                 // Column ids belong to one window's grid, so each of
                                                 // the three windows gets its own list of money
                                                 // columns.
                                                 expectCents(tool, {14, 5});
                                             }));
    // The previous example is not closed first: Open expects the newly chosen one to take its
    // place as the hosted form.
    auto& products = Open<TFrExDbGrid3>("miExDbGrid3", "FrExDbGrid3");
    ChooseYear(products, "2023");
    EXPECT_TRUE(WhileShown<TFrToolCustomer2>([&] { ClickDetails(products, "FrExDbGrid3/DbGrid"); },
                                             [&](TFrToolCustomer2& tool) {
                                                 expectCents(tool, {2, 3});
                                             }));
    auto& years = Open<TFrExDbGrid4>("miExDbGrid4", "FrExDbGrid4");
    EXPECT_TRUE(WhileShown<TFrToolCustomer3>([&] { ClickDetails(years, "FrExDbGrid4/DbGrid"); },
                                             [&](TFrToolCustomer3& tool) {
                                                 expectCents(tool, {1, 3});
                                             }));
}

// German names the subtotal in one long word, Spanish the sell price in
// three: each title shows whole.
TEST_F(GridTourStatistics, ADrillDownsTitlesShowWholeInEachLanguage) {
    // Works on the common base TGtToolWindow, so the same check serves the three drill-downs. It
    // also closes the window, as the second callback of WhileShown must.
    const auto expectWholeTitles = [](TGtToolWindow& tool) {
        TQzDbGrid& grid = *tool.Grid();
        TQzMeasureCanvas measure;
        // A text's width depends on its font, so the measuring canvas takes over the one the
        // headers are drawn with.
        measure.Canvas().Font()->Assign(grid.HeaderCfg()->SetFont()->GetFont());
        for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = grid.Columns()->Items(i);
            // ColumnGeometry is asked by position, the same index as Items, and not by column id.
            const TQzGridColumnGeometry& shown = grid.ColumnGeometry(i);
            // The room for a title is the column's width less the margin on both sides: a column
            // from 200 to 300 with a margin of 6 leaves 88 pixels for the caption.
            EXPECT_GE(shown.Right - shown.Left - 2 * column->TitleMarginX(),
                      measure.Canvas().TextWidth(column->Caption()))
                << tool.Name() << ": " << column->Caption();
        }
        tool.CForm()->CloseForm(mrOk);
    };
    for (const char* language : {"German", "Spanish"}) {
        SCOPED_TRACE(language);
        // The language is switched before the examples and their drill-downs are opened, so the
        // titles measured are those the user gets in that language.
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        auto& customers = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
        ChooseYear(customers, "2023");
        EXPECT_TRUE(
            WhileShown<TFrToolCustomer1>([&] { ClickDetails(customers, "FrExDbGrid2/DbGrid"); }, expectWholeTitles));
        auto& products = Open<TFrExDbGrid3>("miExDbGrid3", "FrExDbGrid3");
        ChooseYear(products, "2023");
        EXPECT_TRUE(
            WhileShown<TFrToolCustomer2>([&] { ClickDetails(products, "FrExDbGrid3/DbGrid"); }, expectWholeTitles));
        auto& years = Open<TFrExDbGrid4>("miExDbGrid4", "FrExDbGrid4");
        EXPECT_TRUE(
            WhileShown<TFrToolCustomer3>([&] { ClickDetails(years, "FrExDbGrid4/DbGrid"); }, expectWholeTitles));
    }
}

// A drill-down shows all it holds: its controls lie inside the window as it
// drops down, without its frame.
TEST_F(GridTourStatistics, ADrillDownsControlsLieInsideItsWindow) {
    // Menu item and form name of one example; the form name also begins the path of its grid.
    struct TCase {
        const char* Item;
        const char* Name;
    };
    for (const TCase& c : {TCase{"miExDbGrid2", "FrExDbGrid2"}, TCase{"miExDbGrid3", "FrExDbGrid3"},
                           TCase{"miExDbGrid4", "FrExDbGrid4"}}) {
        auto& example = Open<TGtStatsExample>(c.Item, c.Name);
        EXPECT_TRUE(WhileShown<TGtToolWindow>([&] { ClickDetails(example, String(c.Name) + "/DbGrid"); },
                                              [&](TGtToolWindow& tool) {
                                                  // Looks at the window's direct children. Their
                                                  // positions count from the client area's corner, so
                                                  // comparing with the client size leaves the frame
                                                  // out: a control at 10 with a width of 200 needs a
                                                  // client width of at least 210.
                                                  for (Integer i = 0; i < tool.ControlCount(); ++i) {
                                                      const TControl* control = tool.Controls(i);
                                                      // A hidden control takes no room on screen, so its
                                                      // place does not matter.
                                                      if (!control->Visible()) continue;
                                                      EXPECT_LE(control->Left() + control->Width(), tool.ClientWidth())
                                                          << tool.Name() << "/" << control->Name();
                                                      EXPECT_LE(control->Top() + control->Height(), tool.ClientHeight())
                                                          << tool.Name() << "/" << control->Name();
                                                  }
                                                  tool.CForm()->CloseForm(mrOk);
                                              }));
    }
}

// Every title of a drill-down is said in the language chosen: none of them
// reads in Italian as it does in English.
TEST_F(GridTourStatistics, ADrillDownsTitlesSpeakTheLanguageChosen) {
    // Returns the captions in column order, copied while the window is open. If the window does
    // not show, the failure is recorded here and the list comes back empty.
    const auto titles = [&](TGtStatsExample& example, const String& path) {
        std::vector<String> captions;
        EXPECT_TRUE(WhileShown<TGtToolWindow>([&] { ClickDetails(example, path); },
                                              [&](TGtToolWindow& tool) {
                                                  TQzDbGridColumns* columns = tool.Grid()->GetColumns();
                                                  for (Integer i = 0; i < columns->Count(); ++i)
                                                      captions.push_back(columns->GetItem(i)->Caption());
                                                  tool.CForm()->CloseForm(mrOk);
                                              }));
        return captions;
    };
    struct TCase {
        const char* Item;
        const char* Name;
    };
    for (const TCase& c : {TCase{"miExDbGrid2", "FrExDbGrid2"}, TCase{"miExDbGrid3", "FrExDbGrid3"},
                           TCase{"miExDbGrid4", "FrExDbGrid4"}}) {
        std::vector<String> english;
        // English has to come first: its captions are the ones that the Italian pass is compared
        // with.
        for (const char* language : {"English", "Italian"}) {
            Main->CApplication->PkgSetup()->SetLanguageFileName(language);
            TDriver::Settle();
            auto& example = Open<TGtStatsExample>(c.Item, c.Name);
            const std::vector<String> shown = titles(example, String(c.Name) + "/DbGrid");
            // An empty list marks the first pass, which only stores its captions. The second pass
            // falls through to the comparison.
            if (english.empty()) {
                english = shown;
                continue;
            }
            // The loop below indexes both lists with one counter, so a different length has to end
            // the test before it reads past the shorter list.
            ASSERT_EQ(shown.size(), english.size()) << c.Name;
            for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i], english[i]) << c.Name;
        }
        // Each case sets English by itself at its start, so this mainly leaves English in force
        // after the last one.
        Main->CApplication->PkgSetup()->SetLanguageFileName("English");
        TDriver::Settle();
    }
}

TEST_F(GridTourStatistics, TheResizeSwitchOfADrillDownIsKept) {
    auto& example = Open<TFrExDbGrid4>("miExDbGrid4", "FrExDbGrid4");
    ASSERT_TRUE(WhileShown<TFrToolCustomer3>([&] { ClickDetails(example, "FrExDbGrid4/DbGrid"); },
                                             [&](TFrToolCustomer3& tool) {
                                                 // Holds only while no other value has been kept for
                                                 // this window, so the switch must not have been
                                                 // clicked earlier on the same settings.
                                                 EXPECT_TRUE(tool.CForm()->PaletteResize()) << "by default";
                                                 tool.ResizeClick();
                                                 EXPECT_FALSE(tool.CForm()->PaletteResize());
                                                 EXPECT_FALSE(
                                                     Driver->FindControl("FrToolCustomer3/ShResize1").Visible());
                                                 tool.CForm()->CloseForm(mrOk);
                                             }));
    // The default passed is true, the opposite of what is expected: an entry that was never
    // written would read as true and fail. The key uses the class name with its T, unlike the
    // control paths.
    EXPECT_FALSE(Main->CApplication->PkgVars()->ReadBool("General/TFrToolCustomer3/Resize", true));
}

TEST_F(GridTourStatistics, RegenerationRebuildsTheFiguresFromTheInvoices) {
    // Puts the same impossible March figure into each customer's row of 2024 before the form
    // opens, so the grid loads the damage.
    Execute("Update CustomersI.db set \"3\" = 999999 where Year = 2024");
    auto& example = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ChooseYear(example, "2024");
    // The statistics add up the invoices' totals, as the invoicing keeps them.
    const double invoiced = StoredNumber("Select Sum(Total) from Invoicing.db where Extract(year from DateI) = 2024");
    // Shows that the damage reached the footer, without which the comparison after the click would
    // prove little. With 50000 invoiced, the total has to be above 1049998.
    EXPECT_GT(Footer(example, 15), invoiced + 999999 - 1) << "the damaged figures show";
    Driver->Click("FrExDbGrid2/SBRegenerate");
    TDriver::Settle();
    // The figures below come from this table, so it is checked first that the regeneration left it
    // open.
    EXPECT_TRUE(example.StatsTable()->Active()) << "the example's table is open again";
    EXPECT_NEAR(Footer(example, 15), invoiced, 1e-4);
    // Asks the stored table without naming a year, so the marker must be gone from the database
    // and not just from the grid.
    EXPECT_EQ(Stored("Select Count(*) from CustomersI.db where \"3\" = 999999"), "0");
}

TEST_F(GridTourStatistics, NegativeFiguresTakeTheFirstColourSetAndOthersTheSecond) {
    // Changes the customer with the lowest code of 2023; the test expects that customer on the
    // first row, where it moves next.
    Execute(
        "Update CustomersI.db set \"2\" = -15 where Year = 2023 and Code = "
        "(Select Min(Code) from CustomersI.db where Year = 2023)");
    auto& example = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ChooseYear(example, "2023");
    example.StatsTable()->First();
    TDriver::Settle();
    TQzDbGrid* grid = example.Grid();
    // The three values start at -1 and are passed by reference, so a -1 that comes back means that
    // nothing was chosen for this cell. The background is not part of the answer.
    const auto colourOf = [grid](Integer id) {
        Integer colour = -1, background = -1, font = -1;
        grid->DoCellAttributes(grid->GetFocusedNode(), grid->GetColumns()->ColumnById(id), colour, background, font);
        return std::pair{colour, font};
    };
    EXPECT_EQ(colourOf(2), (std::pair{0, -1}));
    // The row's total must stay at 0 or above for this, so the other months have to outweigh the
    // -15.
    EXPECT_EQ(colourOf(15).first, 1);
    EXPECT_EQ(colourOf(14), (std::pair{-1, 0})) << "the customer's name in the example's font";
}

TEST_F(GridTourStatistics, EachRowIsColouredByItsOwnFigures) {
    // The lowest code gets a negative and the highest a positive February figure, so the two ends
    // of the list have known and opposite signs.
    Execute(
        "Update CustomersI.db set \"2\" = -15 where Year = 2023 and Code = "
        "(Select Min(Code) from CustomersI.db where Year = 2023)");
    Execute(
        "Update CustomersI.db set \"2\" = 15 where Year = 2023 and Code = "
        "(Select Max(Code) from CustomersI.db where Year = 2023)");
    auto& example = Open<TFrExDbGrid2>("miExDbGrid2", "FrExDbGrid2");
    ChooseYear(example, "2023");
    TTable* rows = example.StatsTable();
    rows->First();
    TDriver::Settle();
    TQzDbGrid* grid = example.Grid();
    // The colour each painted row takes while the selection stays on one of them.
    const auto colourOfRow = [grid](Integer row) {
        Integer colour = -1, background = -1, font = -1;
        grid->DoCellAttributes(grid->Root()->Items(row), grid->GetColumns()->ColumnById(2), colour, background, font);
        return colour;
    };
    const Integer last = grid->Root()->Count() - 1;
    // With a single row, first and last would be the same cell and the two expectations below
    // would contradict each other.
    ASSERT_GT(last, 0);
    // The selection is put on both ends in turn. Colouring by the current record instead of the
    // painted row would give both rows the same colour, and one expectation would fail.
    for (const bool onFirst : {true, false}) {
        if (onFirst) rows->First();
        else rows->Last();
        TDriver::Settle();
        EXPECT_EQ(colourOfRow(0), 0) << "the negative figure, selected on the first row: " << onFirst;
        EXPECT_EQ(colourOfRow(last), 1) << "the positive figure, selected on the first row: " << onFirst;
    }
}

TEST_F(GridTourStatistics, TheFooterTotalsStayOnScreenWhenTheColumnsAreFittedAndFreedAgain) {
    Open<TFrExDbGrid4>("miExDbGrid4", "FrExDbGrid4");
    const std::unique_ptr<TBitmap> before = Driver->Capture("FrExDbGrid4/DbGrid");
    // The button toggles, so two clicks lead back to the state the first picture was taken in,
    // whichever that was.
    for (int click = 0; click < 2; ++click) {
        Driver->Click("FrExDbGrid4/SBAdjustGrid");
        TDriver::Settle();
    }
    const std::unique_ptr<TBitmap> after = Driver->Capture("FrExDbGrid4/DbGrid");
    // The pixel loop uses the first picture's size for both pictures, so a difference in size has
    // to stop the test here.
    ASSERT_EQ(after->Width(), before->Width());
    ASSERT_EQ(after->Height(), before->Height());
    Integer differing = 0;
    // Each comparison adds 1 for a differing pixel and 0 otherwise, so a single changed pixel is
    // enough to fail.
    for (int y = 0; y < before->Height(); ++y)
        for (int x = 0; x < before->Width(); ++x) differing += before->ScanLine(y)[x] != after->ScanLine(y)[x];
    EXPECT_EQ(differing, 0) << "the grid looks as it did, its footer totals shown";
}

// Fitted into the grid's width, every figure and its footer total still
// shows whole: the grid scrolls sideways rather than cut them to "2,...".
TEST_F(GridTourStatistics, FittedFiguresAndTheirTotalsShowWhole) {
    struct TCase {
        const char* Item;
        const char* Name;
    };
    for (const TCase& c : {TCase{"miExDbGrid2", "FrExDbGrid2"}, TCase{"miExDbGrid4", "FrExDbGrid4"}}) {
        SCOPED_TRACE(c.Name);
        auto& example = Open<TGtStatsExample>(c.Item, c.Name);
        // A click toggles the fitting, and the grid may already open fitted from a kept layout, so
        // the button is pressed only when needed.
        if (!example.Grid()->AdjustGrid()) Driver->Click(String(c.Name) + "/SBAdjustGrid");
        TDriver::Settle();
        TGtDbGrid& grid = *example.Grid();
        ASSERT_TRUE(grid.AdjustGrid());
        TQzMeasureCanvas measure;
        measure.Canvas().Font()->Assign(grid.RowsCfg()->SetFont()->GetFont());
        for (Integer id = 1; id <= 16; ++id) {
            // These two columns are left out of the check; in the customers' grid, 14 holds the
            // name and not a figure.
            if (id == 13 || id == 14) continue;
            TQzDbGridColumn* column = grid.GetColumns()->ColumnById(id);
            ASSERT_NE(column, nullptr) << id;
            // The geometry is asked by position, so the column's id has to be turned into its
            // index first.
            const TQzGridColumnGeometry& shown = grid.ColumnGeometry(column->Index());
            // The total is measured as the mask writes it, decimals included, since that text is
            // what has to fit.
            const String total = column->MaskValueText(column->TotalValue());
            EXPECT_GE(shown.Right - shown.Left - 2 * column->TitleMarginX(), measure.Canvas().TextWidth(total))
                << column->Caption() << ": " << total;
        }
        example.CForm()->CloseForm(mrCancel);
        TDriver::Settle();
    }
}

TEST_F(GridTourStatistics, TheFitButtonShowsWhetherTheReopenedGridIsFitted) {
    const struct {
        const char* Item;
        const char* Name;
    } examples[] = {{"miExDbGrid2", "FrExDbGrid2"}, {"miExDbGrid4", "FrExDbGrid4"}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.Name);
        const String form = e.Name;
        // Both states are stored and reopened. The second pass starts from the layout the first
        // one kept as fitted, so a form that came up the same way each time would fail one of the
        // two.
        for (const bool fitted : {true, false}) {
            auto& example = Open<TGtStatsExample>(e.Item, form);
            if (example.Grid()->AdjustGrid() != fitted) Driver->Click(form + "/SBAdjustGrid");
            ASSERT_EQ(example.Grid()->AdjustGrid(), fitted);
            example.CForm()->CloseForm(mrCancel);
            TDriver::Settle();
            // Makes sure that the first form has closed; otherwise Open might find the same form
            // again, and nothing would have been reloaded.
            ASSERT_EQ(Hosted(), nullptr);

            auto& again = Open<TGtStatsExample>(e.Item, form);
            EXPECT_EQ(again.Grid()->AdjustGrid(), fitted) << "the grid's layout keeps it";
            // The button is compared with the grid's state, since a layout restored without its
            // button would make the next click look reversed.
            EXPECT_EQ(Driver->Find<TQzSpeedButton>(form + "/SBAdjustGrid").Down(), again.Grid()->AdjustGrid())
                << "reopened after the grid was fitted: " << fitted;
            again.CForm()->CloseForm(mrCancel);
            TDriver::Settle();
        }
    }
}

}  // namespace

// The invoice form in the running program: an invoice added with lines
// whose customer and products are chosen in the table forms opened over it,
// posted with "Update record", and found in the database as one unit with
// its totals and statistics; its totals named and its lines' bars and
// product list as the form gives them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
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
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/datetime.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/forms/customer_table.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/invoicing_record.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/products_table.h"

namespace {

// Works the invoice form by clicks, typing and direct changes to its tables, then compares the
// tables' states, the boxes shown and the stored rows. Two tables act together, the invoice and
// its lines: BtOk stores a new invoice with its lines, and BtCancel gives both up. The click
// helpers turn a column id, a row index or a bar button into a point and settle after the click.
// Messages gathers the boxes shown, so loops that expect one clear it before each case. Form is
// looked up anew for each test and is meant for use only while that form is open.
class GridTourInvoiceForm : public GridTourModuleForms {
protected:
    // The base class has to be set up first, because the menu and the driver are used right after
    // it. A failed ASSERT here keeps the test's body from running, so the tests can use Form
    // without checking it.
    void SetUp() override {
        GridTourModuleForms::SetUp();
        ChooseMenu("miInvoicing");
        Form = &Driver->Find<TFrInvoicing1>("FrInvoicing1");
        ASSERT_EQ(Hosted(), Form);
    }
    // Enters a line as a user would: it appends one, opens the product table over the form, takes
    // the product with that code and posts the line with its quantity. The invoice itself is not
    // posted.
    void AddLine(Integer product, double qty) {
        TTable* lines = Form->Module()->TaInvoicingL();
        lines->Append();
        // The button works on the current line, so the new line has to be appended before it is
        // pressed.
        Form->ProductButton(edbRelation);
        TDriver::Settle();
        ChooseInTable("FrProducts1T", product);
        EXPECT_EQ(Hosted(), Form);
        EXPECT_EQ(lines->State(), dsInsert) << "the line is still being entered";
        EXPECT_EQ(lines->FieldByName("Product")->AsInteger(), product);
        // Price and discount are not set here; they come with the chosen product.
        lines->FieldByName("Qty")->SetAsFloat(qty);
        lines->Post();
    }

    // Brings the page with the lines' grid to the front, which has to happen before the tests
    // click or type in that grid.
    void ShowLines() {
        Driver->Find<TQzPageControl>("FrInvoicing1/PageControl").SetValue(String("1"));
        TDriver::Settle();
    }
    // A click in the middle of the cell of column `id` in `row` of the lines.
    void ClickLineCell(Integer id, Integer row) {
        // The id is turned into a position, which the geometry needs, while the row is already an
        // index counted from 0. A column from 100 to 160 and a row from 40 to 60 give a click at
        // (130, 50).
        TGtDbGrid* grid = Form->GridLines();
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(grid->GetColumns()->ColumnById(id)->Index());
        const TQzGridNodeGeometry& place = grid->RowGeometry(row);
        Driver->Click("FrInvoicing1/GridLines", {(column.Left + column.Right) / 2, (place.Top + place.Bottom) / 2});
        TDriver::Settle();
    }
    // A click on `button` of the bar that changes the lines, or of the
    // invoice's bar `barName`.
    void ClickLinesButton(TQzDbNavigatorButton button, const String& barName = "NavigatorLines2") {
        // The button's bounds are used as coordinates within the bar, so the bar is the control
        // clicked and the middle of the button is the point.
        auto& bar = Driver->Find<TQzDbNavigator>("FrInvoicing1/" + barName);
        const TRect element = bar.GetElement(button)->BoundsRect();
        Driver->Click("FrInvoicing1/" + barName,
                      {(element.Left + element.Right) / 2, (element.Top + element.Bottom) / 2});
        TDriver::Settle();
    }
    void PressKey(Word key) {
        Driver->Press(key);
        TDriver::Settle();
    }
    // The keys go to the display and not to a named control, so the text lands wherever the focus
    // is. Tests use this to prove that the right cell has it.
    void TypeKeys(const String& text) {
        Driver->Display().TypeText(text);
        TDriver::Settle();
    }
    // Looks for the message's text anywhere within a box, so a box that says more around it still
    // counts. It tells nothing about how many boxes there were.
    bool Told(Integer userMessage) const {
        return std::any_of(Messages.begin(), Messages.end(),
                           [&](const String& text) { return text.find(UserMessage(userMessage)) != String::npos; });
    }
    // The code of the first invoice with at least `count` lines.
    static Integer InvoiceWithLines(Integer count) {
        // Lets a test ask for the number of lines it needs instead of relying on a fixed code. If
        // the answer were empty, std::stoi would throw.
        return std::stoi(Stored("Select Code from InvoicingL.db group by Code having Count(*) >= " +
                                std::to_string(count) + " order by Code"));
    }

    // Points to a form that the program owns; SetUp fills it in.
    TFrInvoicing1* Form = nullptr;
};

// Rounds a half away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double RoundedCents(double value) { return std::round(value * 100) / 100; }

// Each stored line's amount is what its quantity, price and discount give,
// and the invoice's subtotal and total follow its lines.
void ExpectStoredInvoiceFollowsItsLines(Integer code, const String& how) {
    const String where = " where Code = " + std::to_string(code);
    // Reads with queries of its own instead of the form's tables, so it sees what was stored and
    // not what the form still holds. They have no owner and are freed by the unique_ptr.
    std::unique_ptr<TQuery> lines(
        MakeGridTourQuery(nullptr, "QuLines", "Select Qty, SellPrice, Discount, ExtPrice from InvoicingL.db" + where));
    lines->Open();
    double sum = 0;
    for (; !lines->Eof(); lines->Next()) {
        // The fields come in the order of the Select: quantity, price, discount in percent,
        // amount. Four at 9.95 less 15 % are 39.80 less 5.97, so 33.83 has to be stored.
        const double gross = lines->Fields(0)->AsFloat() * lines->Fields(1)->AsFloat();
        const double amount = lines->Fields(3)->AsFloat();
        EXPECT_NEAR(amount, RoundedCents(gross - gross * lines->Fields(2)->AsFloat() / 100), 0.0001) << how;
        // Adds up the stored, already rounded amounts, because the subtotal is the sum of what the
        // lines show.
        sum += amount;
    }
    std::unique_ptr<TQuery> invoice(
        MakeGridTourQuery(nullptr, "QuInvoice", "Select SubTotal, Tax, Freight, Total from Invoicing.db" + where));
    invoice->Open();
    // Without a row there would be no fields to read, so the check ends here.
    ASSERT_FALSE(invoice->Eof()) << how;
    EXPECT_NEAR(invoice->Fields(0)->AsFloat(), sum, 0.0001) << how;
    const double tax = invoice->Fields(1)->AsFloat(), freight = invoice->Fields(2)->AsFloat();
    // Rounding comes once, at the end: 136.43 with 10 % tax and 5 of freight is 155.073, stored as
    // 155.07.
    EXPECT_NEAR(invoice->Fields(3)->AsFloat(), RoundedCents(sum + sum * tax / 100 + freight), 0.0001) << how;
}

// A line's amount is worked out, never taken as typed or written: the cell
// takes no typing, and a post works it out again.
TEST_F(GridTourInvoiceForm, ALinesAmountFollowsItsQuantityPriceAndDiscount) {
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    // Read before anything is changed, so that the stored invoice can be found again after the
    // post.
    const Integer code = invoices->FieldByName("Code")->AsInteger();
    ShowLines();
    struct TCase {
        const char* How;
        std::function<void()> Overwrite;
    };
    // Both ways try to make the amount 3, once past the grid through the field and once through
    // the cell of column 2, left with Tab.
    const TCase cases[] = {
        {"written into the field",
         [&] {
             lines->Edit();
             lines->FieldByName("ExtPrice")->SetAsFloat(3);
             lines->Post();
         }},
        {"typed into the cell",
         [&] {
             ClickLineCell(2, 0);
             TypeKeys("3");
             PressKey(VK_TAB);
         }},
    };
    for (const TCase& overwrite : cases) {
        lines->First();
        overwrite.Overwrite();
        // Typing into the cell may change nothing and leave the invoice in browse state. The
        // button is then left alone, since it is here only to post a change.
        if (invoices->State() != dsBrowse) Driver->Click("FrInvoicing1/BtOk");
        TDriver::Settle();
        // The streamed text is evaluated only when the check fails, so front() is read only when
        // there is a box.
        EXPECT_TRUE(Messages.empty()) << overwrite.How << ": " << Messages.front();
        ExpectStoredInvoiceFollowsItsLines(code, overwrite.How);
    }
}

// The bar's new line comes after the others, and what is typed first is its
// product's code, whichever cell was used before.
TEST_F(GridTourInvoiceForm, ANewLineComesLastWithItsProductCodeTypedFirst) {
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    // At least two lines are needed so that coming last differs clearly from coming right after
    // the first line.
    ASSERT_TRUE(invoices->Locate("Code", Variant(InvoiceWithLines(2)), {}));
    ShowLines();
    const Integer count = lines->RecordCount();
    // Uses a cell of another column first. The insert then has to move the focus to the product
    // code by itself, or the "8" typed below would land in this column.
    ClickLineCell(3, 0);
    ClickLinesButton(dnbInsert);
    ASSERT_EQ(lines->State(), dsInsert);
    // Row indices start at 0, so with 2 lines the new one has index 2, the old count.
    EXPECT_EQ(Form->GridLines()->FocusedRowIndex(), count) << "below the " << count << " lines";
    TypeKeys("8");
    PressKey(VK_TAB);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(lines->FieldByName("Product")->AsInteger(), 8);
    // The test never sets a price, so this one has to come from the product that was typed.
    EXPECT_DOUBLE_EQ(lines->FieldByName("SellPrice")->AsFloat(), 64.9) << "the Torch's price";
    lines->Cancel();
}

// "Cancel changes", or the invoice bar's Cancel, on a new invoice gives up
// its unfinished line with it: nothing is stored and nothing is said but the
// question.
TEST_F(GridTourInvoiceForm, CancellingANewInvoiceDropsItsUnfinishedLineWithIt) {
    // Both counts are taken once, before the first case, and must hold after each of them.
    const String invoicesBefore = Stored("Select Count(*) from Invoicing.db");
    const String linesBefore = Stored("Select Count(*) from InvoicingL.db");
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    struct TCase {
        const char* How;
        std::function<void()> Cancel;
    };
    // Each entry is one way to give up the invoice; the steps that lead there are the same for
    // both.
    const TCase cases[] = {
        {"Cancel changes", [&] { Driver->Click("FrInvoicing1/BtCancel"); }},
        {"the invoice bar's Cancel", [&] { ClickLinesButton(dnbCancel, "Navigator"); }},
    };
    for (const TCase& cancel : cases) {
        Messages.clear();
        invoices->Append();
        invoices->FieldByName("Customer")->SetAsInteger(4);
        invoices->FieldByName("Payment")->SetAsInteger(2);
        ShowLines();
        ClickLinesButton(dnbInsert);
        ASSERT_EQ(lines->State(), dsInsert) << cancel.How;
        // The insert has put the focus on the new line, so its index is taken from the grid.
        // Column 0 is the quantity.
        ClickLineCell(0, Form->GridLines()->FocusedRowIndex());
        TypeKeys("2");
        PressKey(VK_TAB);
        // Proves that a half-filled line is really pending. Its missing product would be refused
        // if the cancel tried to post it first.
        ASSERT_EQ(lines->FieldByName("Qty")->AsFloat(), 2) << cancel.How << ": a line without product";

        cancel.Cancel();
        TDriver::Settle();
        EXPECT_FALSE(Told(1)) << cancel.How << ": the line is given up, not posted";
        // One box, the question, is allowed. back() is evaluated only on failure, when there are
        // at least two.
        EXPECT_LE(Messages.size(), 1u) << cancel.How << ": " << Messages.back() << " besides the question";
        EXPECT_EQ(invoices->State(), dsBrowse) << cancel.How;
        EXPECT_EQ(lines->State(), dsBrowse) << cancel.How;
        EXPECT_EQ(Stored("Select Count(*) from Invoicing.db"), invoicesBefore) << cancel.How;
        EXPECT_EQ(Stored("Select Count(*) from InvoicingL.db"), linesBefore) << cancel.How;
        // An invoice still being entered would spoil the next case, which appends one of its own,
        // so the test ends here.
        if (invoices->State() != dsBrowse) return;
    }
}

// Adding, giving up and deleting lines the way a clerk does shows no box but
// the questions asked: no internal name, no list index.
TEST_F(GridTourInvoiceForm, LinesAreAddedGivenUpAndDeletedWithoutAnErrorBox) {
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    struct TCase {
        const char* What;
        std::function<void()> Steps;
    };
    // The cases run one after another on the same form. Each ends by cancelling the invoice, which
    // the next one relies on.
    const TCase cases[] = {
        {"the first line of a new invoice, tabbed through its product's name",
         [&] {
             invoices->Append();
             invoices->FieldByName("Customer")->SetAsInteger(4);
             ShowLines();
             ClickLinesButton(dnbInsert);
             TypeKeys("8");
             PressKey(VK_TAB);
             // The first Tab leaves the product's code, this one leaves its name, which is edited
             // with a list of its own.
             PressKey(VK_TAB);
             EXPECT_EQ(lines->FieldByName("Product")->AsInteger(), 8);
             Driver->Click("FrInvoicing1/BtCancel");
         }},
        {"a line appended from the last cell, given up twice",
         [&] {
             ShowLines();
             lines->Last();
             // The index is noted before any line is appended. It stays right for the second round
             // only if the cancel really removed the appended line.
             const Integer last = Form->GridLines()->FocusedRowIndex();
             // A second round brings out anything that the first cancel left behind in the grid.
             for (int round = 0; round < 2; ++round) {
                 ClickLineCell(1, last);
                 TypeKeys("2");
                 PressKey(VK_TAB);
                 // The second Tab runs past the row's last cell, and that is what appends the line
                 // expected below.
                 PressKey(VK_TAB);
                 ASSERT_EQ(lines->State(), dsInsert) << "appended";
                 ClickLinesButton(dnbCancel);
                 EXPECT_EQ(lines->State(), dsBrowse);
             }
             Driver->Click("FrInvoicing1/BtCancel");
         }},
        {"a line deleted",
         [&] {
             ShowLines();
             lines->First();
             ClickLinesButton(dnbDelete);
             Driver->Click("FrInvoicing1/BtCancel");
         }},
    };
    for (const TCase& steps : cases) {
        Messages.clear();
        steps.Steps();
        TDriver::Settle();
        // A question is told from an error by its question mark; a box without one fails the case.
        for (const String& text : Messages) EXPECT_TRUE(text.find("?") != String::npos) << steps.What << ": " << text;
        EXPECT_EQ(invoices->State(), dsBrowse) << steps.What;
    }
}

// A line's change that is not posted yet, even one still in its cell's
// editor, keeps the form open with the question of unsaved changes.
TEST_F(GridTourInvoiceForm, AnUnpostedLineKeepsTheFormFromClosing) {
    TTable* lines = Form->Module()->TaInvoicingL();
    struct TCase {
        const char* What;
        std::function<void()> Change;
    };
    // The two cases stop at different stages: the code is still in the open editor, because no Tab
    // follows it, while the quantity has reached the record but the line is not posted.
    const TCase cases[] = {
        {"a product code typed into a new line",
         [&] {
             ClickLinesButton(dnbInsert);
             TypeKeys("8");
         }},
        {"a quantity changed in a line",
         [&] {
             ClickLineCell(0, 0);
             TypeKeys("7");
             PressKey(VK_TAB);
         }},
    };
    for (const TCase& change : cases) {
        ShowLines();
        lines->First();
        Messages.clear();
        change.Change();
        Driver->Click("FrInvoicing1/SBClose");
        TDriver::Settle();
        EXPECT_EQ(Hosted(), Form) << change.What;
        // If the form did close, Form and lines may no longer be used, so the test leaves before
        // it touches them.
        if (Hosted() != Form) return;
        EXPECT_TRUE(Told(0)) << change.What;
        // The editor is closed before the cancel, so that text still in a cell does not carry over
        // into the next case.
        Form->GridLines()->CloseEditorIfOpen();
        Driver->Click("FrInvoicing1/BtCancel");
        TDriver::Settle();
    }
}

TEST_F(GridTourInvoiceForm, AnInvoiceAddedWithLinesIsStoredWithItsTotalsAndStatistics) {
    const String invoicesBefore = Stored("Select Count(*) from Invoicing.db");
    TTable* invoices = Form->Module()->TaInvoicing();
    invoices->Append();
    // A new invoice has its code as soon as it is appended. It is kept here to find the stored
    // rows after the post.
    const Integer code = invoices->FieldByName("Code")->AsInteger();
    // The date decides which statistics are checked at the end: the year 2025 and column "3",
    // March.
    invoices->FieldByName("DateI")->SetAsDateTime(EncodeDate(2025, 3, 14));
    invoices->FieldByName("Payment")->SetAsInteger(2);
    invoices->FieldByName("Tax")->SetAsFloat(10);
    invoices->FieldByName("Freight")->SetAsFloat(5);

    // The customer is taken through the table form opened over this one. The name checked below
    // was not set by the test, so it has to follow from the chosen code.
    Form->CustomerButton(edbRelation);
    TDriver::Settle();
    ChooseInTable("FrCustomer1T", 4);
    EXPECT_EQ(Hosted(), Form);
    EXPECT_EQ(invoices->FieldByName("Customer")->AsInteger(), 4);
    EXPECT_EQ(invoices->FieldByName("CustName")->AsString(), "Lyon Plongee");

    // 2 at 54.00 are 108.00, less 5 % 102.60; 4 at 9.95 are 39.80, less 15 % 33.83. Together they
    // give the subtotal of 136.43 expected below.
    AddLine(3, 2);   // Fins: 54.00 less 5 %
    AddLine(10, 4);  // Logbook: 9.95 less 15 %
    EXPECT_EQ(Stored("Select Count(*) from Invoicing.db"), invoicesBefore) << "nothing is stored before the post";

    Driver->Click("FrInvoicing1/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(invoices->State(), dsBrowse);
    EXPECT_EQ(Hosted(), Form) << "the first click posts, it does not close";

    const String where = " where Code = " + std::to_string(code);
    // From here on the database is asked, by the code noted at the start, and no longer the form.
    EXPECT_EQ(Stored("Select Customer from Invoicing.db" + where), "4");
    EXPECT_EQ(
        StoredRows("Select Product, Qty, SellPrice, Discount, ExtPrice from InvoicingL.db" + where + " order by Line"),
        "3:2:54:5:102.6 10:4:9.95:15:33.83");
    // 136.43 plus 10 % tax and 5 of freight; the total is rounded.
    EXPECT_EQ(StoredRows("Select SubTotal, TaxImport, Total from Invoicing.db" + where), "136.43:13.643:155.07");
    // The figure is compared with the sum over the customer's March invoices instead of a fixed
    // number, so other invoices of that month may exist.
    EXPECT_EQ(Stored("Select \"3\" from CustomersI.db where Year = 2025 and Code = 4"),
              Stored("Select Sum(Total) from Invoicing.db where Customer = 4 and Extract(year from DateI) = 2025"
                     " and Extract(month from DateI) = 3"))
        << "the customer's statistics for March take the new total";
}

// A new line with its product typed is given up with Escape, once the cell
// is closed: the invoice's lines are as before.
TEST_F(GridTourInvoiceForm, EscapeGivesUpANewLine) {
    TTable* lines = Form->Module()->TaInvoicingL();
    ShowLines();
    const Integer count = lines->RecordCount();
    ClickLinesButton(dnbInsert);
    ASSERT_EQ(lines->State(), dsInsert);
    TypeKeys("8");
    PressKey(VK_TAB);
    ASSERT_EQ(lines->FieldByName("Product")->AsInteger(), 8);
    // The Tab moved on to another cell, so the first Escape is for that cell and the second one
    // for the line.
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(lines->State(), dsBrowse);
    EXPECT_EQ(lines->RecordCount(), count);
}

// A line a clerk would call wrong is refused with its message when the
// invoice is stored, and nothing of the invoice is written.
TEST_F(GridTourInvoiceForm, AWrongLineIsRefusedAndNothingIsStored) {
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    const Integer code = invoices->FieldByName("Code")->AsInteger();
    const String where = " where Code = " + std::to_string(code);
    // The stored lines and total are recorded before the first case. Each refusal is compared with
    // them, so a partial write would show.
    const String linesBefore = StoredRows("Select Line, Product, Qty, Discount from InvoicingL.db" + where);
    const String totalBefore = Stored("Select Total from Invoicing.db" + where);
    struct TCase {
        const char* What;
        Variant Product, Qty, Discount;
        Integer Message;
    };
    // Each case breaks one rule and names the message it must bring. The empty Variant stands for
    // a quantity never entered, and 150 and -5 miss the range of a discount at either end.
    const TCase cases[] = {
        {"a product code no product has", Variant(56), Variant(1.0), Variant(0.0), 10},
        {"no quantity", Variant(1), Variant(), Variant(0.0), 11},
        {"a discount of 150", Variant(7), Variant(1.0), Variant(150.0), 12},
        {"a discount below 0", Variant(7), Variant(1.0), Variant(-5.0), 12},
    };
    ShowLines();
    for (const TCase& line : cases) {
        Messages.clear();
        lines->Append();
        // The values go straight into the fields, and the line is not posted here: the refusal has
        // to come when BtOk stores the invoice.
        lines->FieldByName("Product")->SetValue(line.Product);
        lines->FieldByName("Qty")->SetValue(line.Qty);
        lines->FieldByName("Discount")->SetValue(line.Discount);
        Driver->Click("FrInvoicing1/BtOk");
        TDriver::Settle();
        EXPECT_TRUE(Told(line.Message)) << line.What << ": " << (Messages.empty() ? "no box" : Messages.front());
        // The right message alone is not enough; a second box after it would fail here.
        EXPECT_EQ(Messages.size(), 1u) << line.What;
        EXPECT_EQ(lines->State(), dsInsert) << line.What << ": the line stays for correction";
        EXPECT_EQ(StoredRows("Select Line, Product, Qty, Discount from InvoicingL.db" + where), linesBefore)
            << line.What;
        EXPECT_EQ(Stored("Select Total from Invoicing.db" + where), totalBefore) << line.What;
        // Line and invoice are both given up, the line first as the part that belongs to the
        // other, so that the next case starts from the unchanged invoice.
        lines->Cancel();
        invoices->Cancel();
    }
}

// A price given with more decimals than amounts have is rounded as the
// amounts are, half up, and the amount is worked out from that price.
TEST_F(GridTourInvoiceForm, APriceIsRoundedAsTheAmountsAre) {
    TTable* invoices = Form->Module()->TaInvoicing();
    TTable* lines = Form->Module()->TaInvoicingL();
    const Integer code = invoices->FieldByName("Code")->AsInteger();
    lines->Append();
    // The product is set before the price because choosing it brings its own price, which would
    // replace the 12.345.
    lines->FieldByName("Product")->SetAsInteger(9);
    lines->FieldByName("Qty")->SetAsFloat(3);
    lines->FieldByName("Discount")->SetAsFloat(0);
    lines->FieldByName("SellPrice")->SetAsFloat(12.345);
    // Read before the post: the rounding happens when the field is set.
    EXPECT_DOUBLE_EQ(lines->FieldByName("SellPrice")->AsFloat(), 12.35);
    lines->Post();
    Driver->Click("FrInvoicing1/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    // The new line is the invoice's last.
    const String stored = StoredRows(
        "Select SellPrice, ExtPrice from InvoicingL.db where Code = " + std::to_string(code) + " order by Line");
    // The rows are joined by blanks, so the text after the last blank is the last line. With a
    // single row rfind gives npos, and npos + 1 wraps to 0, which takes the whole text. The amount
    // shows which price was used: 3 x 12.35 is 37.05, while 3 x 12.345 would round to 37.04.
    EXPECT_EQ(stored.substr(stored.rfind(' ') + 1), "12.35:37.05") << stored;
}

TEST_F(GridTourInvoiceForm, ACancelledProductChoiceLeavesTheLineAsItWas) {
    TTable* lines = Form->Module()->TaInvoicingL();
    ASSERT_FALSE(lines->IsEmpty());
    const Integer product = lines->FieldByName("Product")->AsInteger();
    Form->ProductButton(edbRelation);
    TDriver::Settle();
    // Makes sure that the product table is really in front, so that the click below cancels that
    // choice.
    ASSERT_EQ(Hosted(), &Driver->Find<TFrProducts1T>("FrProducts1T"));
    Driver->Click("FrProducts1T/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), Form);
    // Opening the table must not leave the line in edit state when nothing was chosen.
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
    // The colours start at -1, and a value still -1 afterwards means that the handler left it
    // alone. Background and font are shared by both calls, as they are not checked.
    Integer qtyColor = -1, nameColor = -1, bg = -1, font = -1;
    auto* focused = static_cast<TQzDbGridNode*>(grid->GetFocusedNode());
    // The handler is called directly for the focused row, which is the line just changed, so no
    // painting is needed.
    grid->OnCellAttributes(grid, grid->SetsGroup(), focused, qty, qtyColor, bg, font);
    grid->OnCellAttributes(grid, grid->SetsGroup(), focused, name, nameColor, bg, font);
    EXPECT_EQ(qtyColor, 0) << "sc17";
    EXPECT_EQ(nameColor, -1) << "other columns keep their colour";
}

// The pixel of the cell farthest from its background, its most common colour:
// the ink of the text drawn in it.
TColor InkOf(TBitmap& picture, const TRect& cell) {
    // Counts how often each colour occurs in the cell. One pixel is left out on each side to keep
    // lines drawn along the edges out of the count.
    std::map<TColor, int> counts;
    for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left + 1; x < cell.Right - 1; ++x) ++counts[picture.Canvas()->Pixels(x, y)];
    const TColor background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // Adds up the differences of the three colour bytes. From white, pure red is 0 + 255 + 255 =
    // 510 away and black 765; the blended pixels at a letter's edge lie nearer to the background
    // and so lose.
    const auto distance = [background](TColor color) {
        const auto channel = [](TColor c, int shift) { return (static_cast<int>(c) >> shift) & 0xFF; };
        int sum = 0;
        for (int shift : {0, 8, 16}) sum += std::abs(channel(color, shift) - channel(background, shift));
        return sum;
    };
    // Starting from the background means that a cell with nothing drawn in it returns the
    // background itself.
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
    // The first line can be away from the focus only if there is a second one to hold it.
    ASSERT_GE(lines->RecordCount(), 2);
    // The first line's quantity, while the second line holds the focus.
    const auto firstQtyInk = [&] {
        // First and then Next puts the focus on the second line, wherever the cursor stood before.
        lines->First();
        lines->Next();
        TDriver::Settle();
        const TRect focused = grid->GetColumns()->ColumnById(0)->GetCellRect(grid->GetFocusedNode());
        const Integer height = focused.Bottom - focused.Top;
        // The first row's cell is found by moving the focused one up by its index times the row
        // height: index 1, height 20 and top 60 give 40. This counts on rows of equal height.
        const TRect first{focused.Left, focused.Top - grid->FocusedRowIndex() * height, focused.Right,
                          focused.Bottom - grid->FocusedRowIndex() * height};
        return InkOf(*Driver->Capture("FrInvoicing1/GridLines"), first);
    };
    // Leaves the cursor on the first line; firstQtyInk moves it away again before it takes the
    // picture.
    const auto setFirstQty = [&](double qty) {
        lines->First();
        lines->Edit();
        lines->FieldByName("Qty")->SetAsFloat(qty);
        lines->Post();
    };
    // The same digit with and without a minus, so the colours compared come from the sign and not
    // from another figure.
    setFirstQty(3);
    const TColor positive = firstQtyInk();
    setFirstQty(-3);
    const TColor negative = firstQtyInk();
    EXPECT_NE(negative, positive);
    const auto red = [](TColor c) { return GetRValue(static_cast<COLORREF>(c)); };
    const auto green = [](TColor c) { return GetGValue(static_cast<COLORREF>(c)); };
    const auto blue = [](TColor c) { return GetBValue(static_cast<COLORREF>(c)); };
    // Red has to be more than twice the stronger of the other two. Pure red passes with 255
    // against 0, while black and greys fail, and the line below demands exactly that of the
    // positive figure.
    EXPECT_GT(red(negative), 2 * std::max(green(negative), blue(negative))) << std::hex << negative;
    EXPECT_LE(red(positive), 2 * std::max(green(positive), blue(positive))) << std::hex << positive;
}

TEST_F(GridTourInvoiceForm, ADoubleClickOnALineOfTheInvoiceTableChoosesItsInvoice) {
    Driver->Click("FrInvoicing1/SBTable");
    TDriver::Settle();
    auto& table = Driver->Find<TFrInvoicing1T>("FrInvoicing1T");
    ASSERT_EQ(Hosted(), &table);
    // Moves the table to another invoice, whose lines then fill the lower grid that is clicked.
    ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(5), {}));
    TDriver::Settle();
    auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1T/DbGridLines");
    // Row 0 and column 0 are positions in the grid, so the click falls into the first cell of the
    // first line.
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
    // The field's name also builds the names of its two labels: "LaCaption" and "La" followed by
    // it.
    for (const TCase& total :
         {TCase{"SubTotal", "Subtotal"}, TCase{"Total", "Total"}, TCase{"TaxImport", "Tax amount"}}) {
        const String form = "FrInvoicing1/";
        EXPECT_EQ(VarToStr(Driver->Find<TQzLabel>(form + "LaCaption" + total.Field).Value()), total.Caption);
        const auto& figure = Driver->Find<TQzDbLabel>(form + "La" + total.Field);
        const double stored = Form->MasterTable()->FieldByName(total.Field)->AsFloat();
        String shown = figure.Caption();
        // Thousands separators have to go first, since std::stod stops at a comma and would read
        // "1,234.56" as 1.
        shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
        // The label shows two decimals, so it may differ from the stored value by up to half a
        // cent: 13.643 shows as 13.64. The last digit of the tolerance leaves room for floating
        // point.
        EXPECT_NEAR(std::stod(shown), stored, 0.0051) << total.Field << ": " << figure.Caption();
        // Counts the point and what follows it: "155.07" has 6 characters with the point at 3,
        // which gives 3. "155.1" would give 2.
        EXPECT_EQ(shown.size() - shown.rfind('.'), 3u) << "both cents of " << total.Field << ": " << figure.Caption();
    }
}

// A line's price and amount show their cents, as the invoice's totals do.
TEST_F(GridTourInvoiceForm, TheLinesPricesAndAmountsShowTheirCents) {
    auto& lines = Driver->Find<TGtDbGrid>("FrInvoicing1/GridLines");
    // Column 3 is the price and column 2 the amount. Fixed values are put through their masks, so
    // the stored lines play no part.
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
    // An id counts only within its own grid, so each case carries the grid along with it; id 8
    // occurs in both and names a different column in each.
    for (const TCase& amount : {TCase{&invoices, 1}, TCase{&invoices, 7}, TCase{&invoices, 8}, TCase{&invoices, 5},
                                TCase{&lines, 8}, TCase{&lines, 2}}) {
        TQzDbGridColumn* column = amount.Grid->GetColumns()->ColumnById(amount.Id);
        ASSERT_NE(column, nullptr) << amount.Id;
        EXPECT_EQ(column->MaskValueText(Variant(64.9)), "64.90") << column->FieldName();
    }
    std::set<String> titles;
    // insert reports false for a title already in the set, so the second of two equal titles fails
    // and is named.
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
    // The expected title is taken from the program's label texts instead of being written out
    // here.
    EXPECT_EQ(lines.GetColumns()->ColumnById(6)->Caption(), UserLabel(68)) << "the product's code";
}

TEST_F(GridTourInvoiceForm, TheLinesHaveABarToMoveAndABarToChangeAndAListOfProducts) {
    const auto& moves = Driver->Find<TQzDbNavigator>("FrInvoicing1/NavigatorLines1");
    const auto& changes = Driver->Find<TQzDbNavigator>("FrInvoicing1/NavigatorLines2");
    // The whole sets are compared, so a button too many fails just as a missing one does.
    EXPECT_EQ(moves.ElementsShow(),
              (TQzDbNavigatorElementsShow{dnbState, dnbFirst, dnbPrior, dnbNext, dnbLast, dnbRefresh}));
    EXPECT_EQ(changes.ElementsShow(),
              (TQzDbNavigatorElementsShow{dnbInsert, dnbDelete, dnbEdit, dnbPost, dnbCancel, dnbRefresh}));
    // A bar whose buttons wrapped would be at least two buttons high: with buttons of 24 the
    // height has to stay below 48.
    for (const TQzDbNavigator* bar : {&moves, &changes})
        EXPECT_LT(bar->Height(), 2 * bar->ElementsSize()) << bar->Name() << ": one row";

    TQzDbGridColumn* names = Form->GridLines()->GetColumns()->ColumnById(7);
    // The cast gives null when the column's editor is of another kind, and the check below stops
    // the test before the list is used.
    auto* list = dynamic_cast<TQzDbLookupComboBox*>(names->InplaceEdit());
    ASSERT_NE(list, nullptr) << "the product's name is chosen from a list";
    // A blank follows each name, the last one too, which is why the expected text ends with one.
    // The order of the fields counts as well.
    String fields;
    for (Integer i = 0; i < list->ListDisplayFields()->Count(); ++i)
        fields += list->ListDisplayFields()->Items(i)->FieldName() + " ";
    EXPECT_EQ(fields, "Code Name SellPrice Discount ");
    // The 6 is the id of the column with the product's code, so choosing a name fills in the code.
    EXPECT_EQ(list->DataFields(), "6") << "the chosen code goes to the product column";
}

}  // namespace

// GridTour's invoices as a clerk keeps them: the program started as built,
// john logged in, the invoice form driven with real mouse and keys, and what
// was stored read back from the form once it has read the invoice again.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

// The number a text shows, read as a user reads it: group separators are
// left out; -1 for a text without digits.
double InvoiceFigure(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    return digits.empty() ? -1 : std::strtod(digits.c_str(), nullptr);
}

double InCents(double value) { return std::round(value * 100) / 100; }

const char InvoiceForm[] = "FrInvoicing1";
const char LinesGrid[] = "FrInvoicing1/GridLines";

class GridTourInvoicingJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        LogInAsJohnWithClicks(*Program);
        OpenInvoicing();
    }

    void OpenInvoicing() {
        OpenFromMenu(*Program, "miForm", "miInvoicing", InvoiceForm);
        FIdleCancel = Program->Control("FrInvoicing1/BtCancel").Text;
    }

    void CloseInvoicing() {
        Program->Click("FrDemoMain/SBCloseListActive");
        Program->WaitForNoForm(InvoiceForm);
    }

    // The invoice is being changed: its Cancel button says so.
    bool Editing() { return Program->Control("FrInvoicing1/BtCancel").Text != FIdleCancel; }

    void ShowPage(size_t index) {
        const std::vector<TJourneyTab> tabs = Program->Tabs("FrInvoicing1/PageControl");
        ASSERT_GT(tabs.size(), index);
        // A click that only closes what the control before it dropped down
        // is given again.
        Program->WaitFor("page " + std::to_string(index) + " of the invoice", [&] {
            if (Program->Tabs("FrInvoicing1/PageControl")[index].Active) return true;
            Program->ClickAt(tabs[index].Rect.CentreX(), tabs[index].Rect.CentreY());
            return false;
        });
    }

    // Element `index` of the bar that changes the lines: six equal buttons
    // in one row, the new line's first.
    void ClickLinesBar(int index) {
        const TJourneyRect bar = Program->Control("FrInvoicing1/NavigatorLines2").Rect;
        Program->ClickAt(bar.Left + bar.Width * (2 * index + 1) / 12, bar.CentreY());
    }

    // A new invoice, asked for with the keys that insert a record.
    std::string NewInvoice() {
        const std::string shown = Program->Control("FrInvoicing1/EdCode").Text;
        Program->Click("FrInvoicing1/EdDate");
        Program->Key("ctrl+Insert");
        Program->WaitFor("a new invoice",
                         [&] { return Editing() && Program->Control("FrInvoicing1/EdCode").Text != shown; });
        return Program->Control("FrInvoicing1/EdCode").Text;
    }

    // A new invoice needs its customer before its lines: one found by its
    // name as typed, in the list that drops down.
    void ChooseCustomer() {
        Program->Click("FrInvoicing1/EdCustomer");
        Program->Type("Lyon");
        Program->WaitFor("the customer found as typed",
                         [&] { return Program->Control("FrInvoicing1/EdCustomer").Text.rfind("Lyon", 0) == 0; });
        // The list the typing dropped down takes the found customer.
        Program->Key("Return");
        Program->Step("customer");
    }

    // The cells of the lines' column `field`, top to bottom.
    std::vector<TJourneyCell> LineCells(const std::string& field) {
        std::vector<TJourneyCell> cells;
        for (const TJourneyCell& cell : Program->Cells(LinesGrid))
            if (cell.Field == field) cells.push_back(cell);
        return cells;
    }
    double LineFigure(const std::string& field, size_t row) {
        const std::vector<TJourneyCell> cells = LineCells(field);
        return row < cells.size() ? InvoiceFigure(cells[row].Text) : -1;
    }

    // A line typed in as a clerk does: its product's code first, then its
    // quantity, price and discount, each over what the cell held; the
    // discount is still in its cell.
    void TypeLine(const std::string& product, const std::string& qty, const std::string& price,
                  const std::string& discount) {
        Program->Type(product);
        for (const std::string& value : {qty, price, discount}) {
            Program->Key(value == qty ? "Tab Tab" : "Tab");
            Program->Key("ctrl+a");
            Program->Type(value);
        }
    }

    void UpdateRecord() {
        Program->Click("FrInvoicing1/BtOk");
        Program->WaitFor("the invoice stored", [&] { return !Editing(); });
    }

    std::string FIdleCancel;
};

// Decimal quantities, a price and a discount give amounts worked out to the
// cent, which the stored invoice adds up.
TEST_F(GridTourInvoicingJourney, AnInvoiceOfDecimalLinesIsStoredWithItsAmountsAndTotals) {
    const std::string code = NewInvoice();
    ChooseCustomer();
    ShowPage(1);
    ClickLinesBar(0);
    Program->WaitFor("the first line", [&] { return Program->Grid(LinesGrid).Rows == 1; });
    TypeLine("8", "2.5", "12.75", "7.5");
    Program->Step("first_line_typed");
    ClickLinesBar(0);
    Program->WaitFor("the second line", [&] { return Program->Grid(LinesGrid).Rows == 2; });
    TypeLine("9", "1.25", "12.75", "7.5");
    Program->Step("lines_typed");
    UpdateRecord();
    Program->Step("stored");

    ASSERT_EQ(Program->Control("FrInvoicing1/EdCode").Text, code);
    // 2.5 x 12.75 less 7.5 % is 29.484375, 1.25 x 12.75 less 7.5 % is 14.7421875.
    EXPECT_NEAR(LineFigure("ExtPrice", 0), 29.48, 0.001);
    EXPECT_NEAR(LineFigure("ExtPrice", 1), 14.74, 0.001);
    EXPECT_NEAR(LineFigure("Qty", 0), 2.5, 0.001);
    EXPECT_NEAR(LineFigure("Qty", 1), 1.25, 0.001);
    ShowPage(2);
    Program->Step("totals");
    EXPECT_NEAR(InvoiceFigure(Program->Control("FrInvoicing1/LaSubTotal").Text), 44.22, 0.001);
    EXPECT_NEAR(InvoiceFigure(Program->Control("FrInvoicing1/LaTotal").Text), 44.22, 0.001);
}

// The amount of a line takes no typing: the stored line and total stay what
// quantity, price and discount give, also after the form read them again.
TEST_F(GridTourInvoicingJourney, AnAmountTypedOverIsNotTaken) {
    ShowPage(1);
    const std::string code = Program->Control("FrInvoicing1/EdCode").Text;
    const double qty = LineFigure("Qty", 0), price = LineFigure("SellPrice", 0), discount = LineFigure("Discount", 0);
    const double gross = qty * price;
    const double amount = InCents(gross - gross * discount / 100);
    ASSERT_NEAR(LineFigure("ExtPrice", 0), amount, 0.001);
    const double total = InvoiceFigure(Program->Control("FrInvoicing1/LaTotal").Text);

    const TJourneyCell cell = LineCells("ExtPrice").front();
    Program->ClickAt(cell.Rect.CentreX(), cell.Rect.CentreY());
    Program->Type("3");
    Program->Key("Tab");
    Program->Step("amount_typed");
    if (Editing()) UpdateRecord();
    EXPECT_NEAR(LineFigure("ExtPrice", 0), amount, 0.001);

    CloseInvoicing();
    OpenInvoicing();
    ShowPage(1);
    Program->Step("read_again");
    ASSERT_EQ(Program->Control("FrInvoicing1/EdCode").Text, code);
    EXPECT_NEAR(LineFigure("ExtPrice", 0), amount, 0.001);
    EXPECT_NEAR(InvoiceFigure(Program->Control("FrInvoicing1/LaTotal").Text), total, 0.001);
}

// "Cancel changes" on a new invoice with a line that has no product yet asks
// once and drops both: no error box, and the invoice is nowhere to be found.
TEST_F(GridTourInvoicingJourney, ANewInvoiceWithAnUnfinishedLineIsCancelledWhole) {
    const std::string before = Program->Control("FrInvoicing1/EdCode").Text;
    ShowPage(1);
    const int linesBefore = Program->Grid(LinesGrid).Rows;
    const std::string code = NewInvoice();
    ShowPage(0);
    ChooseCustomer();
    ShowPage(1);
    ClickLinesBar(0);
    Program->WaitFor("a line", [&] { return Program->Grid(LinesGrid).Rows == 1; });
    const TJourneyCell qty = LineCells("Qty").front();
    Program->ClickAt(qty.Rect.CentreX(), qty.Rect.CentreY());
    Program->Type("2");
    Program->Key("Tab");
    Program->Step("unfinished_line");

    Program->SetBoxesAllowed(true);
    Program->Click("FrInvoicing1/BtCancel");
    Program->WaitFor("the question before the cancel", [&] { return Program->ErrorBox().has_value(); });
    Program->Step("cancel_asked");
    Program->Key("Return");
    Program->WaitFor("the question to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    Program->WaitFor("the invoice given up", [&] { return !Editing(); });
    Program->Step("cancelled");
    EXPECT_EQ(Program->Control("FrInvoicing1/EdCode").Text, before);
    EXPECT_EQ(Program->Grid(LinesGrid).Rows, linesBefore);

    // The list of invoices, at its end, where a new one would be.
    Program->Click("FrInvoicing1/SBTable");
    Program->WaitForForm("FrInvoicing1T");
    Program->Click("FrInvoicing1T/DbGridInvoicing");
    Program->Key("ctrl+End");
    Program->Step("invoice_list_end");
    std::string last;
    for (const TJourneyCell& cell : Program->Cells("FrInvoicing1T/DbGridInvoicing"))
        if (cell.Field == "Code") {
            EXPECT_NE(cell.Text, code) << "the cancelled invoice was stored";
            last = cell.Text;
        }
    EXPECT_EQ(std::atoi(last.c_str()) + 1, std::atoi(code.c_str())) << "the list reaches the last stored invoice";
}

// A discount of 150 typed into a line: "Update record" says the discount
// lies between 0 and 100, and the database holds nothing of the invoice.
TEST_F(GridTourInvoicingJourney, ADiscountOf150IsRefusedAndNothingIsStored) {
    const std::string code = NewInvoice();
    ChooseCustomer();
    ShowPage(1);
    ClickLinesBar(0);
    Program->WaitFor("the first line", [&] { return Program->Grid(LinesGrid).Rows == 1; });
    TypeLine("7", "1", "99.50", "150");
    Program->Step("discount_typed");
    Program->SetBoxesAllowed(true);
    Program->Click("FrInvoicing1/BtOk");
    std::string told;
    Program->WaitFor("the refusal of the discount", [&] {
        told = Program->ErrorBox().value_or("");
        return !told.empty();
    });
    Program->Step("discount_refused");
    EXPECT_NE(told.find("The discount lies between 0 and 100"), std::string::npos) << told;
    Program->Key("Return");
    Program->WaitFor("the box to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    EXPECT_TRUE(Editing()) << "the invoice stays for correction";
    EXPECT_EQ(StoredRows(*Program, "Select count(*) from Invoicing where Code = " + code), "0");
    EXPECT_EQ(StoredRows(*Program, "Select count(*) from InvoicingL where Code = " + code + " or Discount > 100"), "0");
}

// A product picked by its name in the list of a line's name cell, then Tab:
// the line shows the picked product's code and name, and the database holds
// them once the invoice is stored.
TEST_F(GridTourInvoicingJourney, AProductPickedByItsNameInALineIsStored) {
    ShowPage(1);
    const std::string code = Program->Control("FrInvoicing1/EdCode").Text;
    const std::string before = LineCells("Product").front().Text;
    const TJourneyCell name = LineCells("ProductName").front();
    Program->ClickAt(name.Rect.CentreX(), name.Rect.CentreY());
    Program->WaitFor("the name cell focused", [&] { return LineCells("ProductName").front().Focused; });
    // A click on the cell focused before opens its editor by itself, a
    // moment later; F2 opens it otherwise.
    Program->Step("name_cell");
    if (!Program->Control("FrInvoicing1/LookupProducts").Visible) Program->Key("F2");
    Program->WaitFor("the product lookup open",
                     [&] { return Program->Control("FrInvoicing1/LookupProducts").Visible; });
    Program->Key("alt+Down");
    Program->Key("Down");
    Program->Key("Return");
    Program->Key("Tab");
    Program->Step("product_picked");
    const std::string picked = LineCells("Product").front().Text;
    EXPECT_NE(picked, before);
    if (Editing()) UpdateRecord();
    Program->Step("product_stored");
    EXPECT_EQ(StoredRows(*Program, "Select Product from InvoicingL where Code = " + code + " order by Line limit 1"),
              picked);
    EXPECT_EQ(LineCells("ProductName").front().Text,
              StoredRows(*Program, "Select Name from Products where Code = " + picked));
}

// Another customer picked from the invoice's customer list, then Tab: the
// stored invoice belongs to the customer the list showed.
TEST_F(GridTourInvoicingJourney, ACustomerPickedFromTheListIsStoredWithTheInvoice) {
    const std::string code = Program->Control("FrInvoicing1/EdCode").Text;
    const std::string before = Program->Control("FrInvoicing1/EdCustomer").Text;
    Program->Click("FrInvoicing1/EdCustomer");
    Program->WaitFor("the customer focused", [&] { return Program->Control("FrInvoicing1/EdCustomer").Focused; });
    Program->Key("alt+Down");
    Program->Key("Down");
    Program->Key("Return");
    Program->WaitFor("another customer picked",
                     [&] { return Program->Control("FrInvoicing1/EdCustomer").Text != before; });
    Program->Key("Tab");
    Program->Step("customer_picked");
    const std::string picked = Program->Control("FrInvoicing1/EdCustomer").Text;
    if (Editing()) UpdateRecord();
    Program->Step("customer_stored");
    EXPECT_EQ(StoredRows(*Program,
                         "Select c.Name from Invoicing i join customers c on c.Code = i.Customer "
                         "where i.Code = " +
                             code),
              picked);
    EXPECT_EQ(Program->Control("FrInvoicing1/EdCustomer").Text, picked);
}

}  // namespace

// The lookup combo box examples: a country chosen through a lookup's side
// button is stored and shown by every lookup on it, a customer chosen for an
// invoice reaches the database, and the toggle buttons switch one lookup's
// drop-down list only.
#include "examples_fixture.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_down_list.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/ex_db_lookup.h"

namespace {

using GridTourLookups = GridTourExamples;

// Calls the lookup's button event directly instead of clicking, so the event must have a handler.
// The settling afterwards gives the form it opens time to show.
void PressSideButton(TDriver& driver, const String& path, TQzEditButton button) {
    auto& lookup = driver.Find<TQzDbLookupComboBox>(path);
    lookup.OnButtons(&lookup, button);
    TDriver::Settle();
}

TEST_F(GridTourLookups, ACountryChosenThroughARelationButtonIsStoredAndShownByBothLookupsInThePicture) {
    ChooseMenu("miExDbLookup1");
    auto& example = Driver->Find<TFrExDbLookup1>("FrExDbLookup1");
    ASSERT_EQ(Hosted(), &example);
    TTable* customers = example.MasterTable();
    ASSERT_TRUE(customers->Locate("Code", Variant(1), {}));
    // Lets the lookups follow the move to customer 1 before their text is read.
    TDriver::Settle();
    EXPECT_EQ(Driver->Find<TQzDbLookupComboBox>("FrExDbLookup1/EdCountry").Text(), "Spain");
    PressSideButton(*Driver, "FrExDbLookup1/EdCountry1", edbRelation);
    ASSERT_NE(Hosted(), &example) << "the countries' table opened over the example";
    // Row 4 is the country whose name both lookups must show below.
    ChooseInTable("FrCountries1T", 4);
    ASSERT_EQ(Hosted(), &example);
    // Choosing puts the customer into edit state without saving. The value is in the record
    // already, but reaches the database with the OK button further down.
    EXPECT_EQ(customers->State(), dsEdit);
    EXPECT_EQ(customers->FieldByName("Country")->AsInteger(), 4);
    // Both lookups sit on the same field, so the one whose button was not pressed must follow too.
    for (const char* lookup : {"FrExDbLookup1/EdCountry", "FrExDbLookup1/EdCountry1"})
        EXPECT_EQ(Driver->Find<TQzDbLookupComboBox>(lookup).Text(), "Italy") << lookup;
    Driver->Click("FrExDbLookup1/BtOk");
    TDriver::Settle();
    // The streamed text is evaluated just when the check fails, that is when there is a message,
    // so front() is not called on an empty list.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(Stored("Select Country from customers.db where Code = 1"), "4");
    ExpectPicture("FrExDbLookup1", "gridtour_db_lookup_cities_countries");
}

TEST_F(GridTourLookups, ACustomerChosenForAnInvoiceReachesTheDatabase) {
    ChooseMenu("miExDbLookup2");
    auto& example = Driver->Find<TFrExDbLookup2>("FrExDbLookup2");
    ASSERT_EQ(Hosted(), &example);
    TTable* invoices = example.MasterTable();
    // Kept as a number, so the database can be asked about this invoice after the form has saved
    // it.
    const Integer invoice = invoices->FieldByName("Code")->AsInteger();
    // Picks a customer from 1 to 9 that differs from the present one: 3 gives 4, and 9 gives 1.
    // ChooseInTable fails if that code is not in the table.
    const Integer other = invoices->FieldByName("Customer")->AsInteger() % 9 + 1;
    PressSideButton(*Driver, "FrExDbLookup2/EdCustomer1", edbRelation);
    ChooseInTable("FrCustomer1T", other);
    ASSERT_EQ(Hosted(), &example);
    EXPECT_EQ(invoices->State(), dsEdit);
    Driver->Click("FrExDbLookup2/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    // The number is checked in the invoice, and then the name of that number against what the
    // other lookup, EdCustomer, shows.
    EXPECT_EQ(Stored("Select Customer from Invoicing.db where Code = " + std::to_string(invoice)),
              String(std::to_string(other)));
    EXPECT_EQ(Stored("Select Name from customers.db where Code = " + std::to_string(other)),
              Driver->Find<TQzDbLookupComboBox>("FrExDbLookup2/EdCustomer").Text());
}

// The first column of the captured control, short of its drop-down button,
// that holds a pixel of dark text; -1 for none.
int FirstTextColumn(TBitmap& picture) {
    // Keeps the drop-down button's own dark glyph from being taken for text. In a picture 150 wide
    // the columns 2 to 125 are searched.
    constexpr int ButtonRoom = 24;
    // Columns form the outer loop, so the first hit is the leftmost one. The margins of 2 and 3
    // pixels leave out the control's edge.
    for (int x = 2; x < picture.Width() - ButtonRoom; ++x)
        for (int y = 3; y < picture.Height() - 3; ++y) {
            // A pixel counts as dark when all three of its colour bytes are below 0x60: 0x202020
            // does, 0x0000FF does not.
            const uint32_t pixel = picture.ScanLine(y)[x];
            if ((pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60) return x;
        }
    return -1;
}

TEST_F(GridTourLookups, ALookupsTextStandsAtItsLeftWhateverTheTypeOfItsKey) {
    ChooseMenu("miExDbLookup2");
    auto& example = Driver->Find<TFrExDbLookup2>("FrExDbLookup2");
    ASSERT_EQ(Hosted(), &example);
    auto& lookup = Driver->Find<TQzDbLookupComboBox>("FrExDbLookup2/EdCustomer");
    // The case matters just for a numeric key, where the text might be aligned as a number; with
    // another type the test would prove nothing.
    ASSERT_EQ(lookup.DataType(), dtyInteger) << "a customer's number selects the name shown";
    ASSERT_FALSE(lookup.Text().empty());
    const auto picture = Driver->Capture("FrExDbLookup2/EdCustomer");
    const int first = FirstTextColumn(*picture);
    // Separates "no text found", which is -1, from a position; otherwise -1 would pass the
    // comparison below.
    ASSERT_GE(first, 0) << "the name is drawn";
    EXPECT_LT(first, 12) << lookup.Text() << " starts at " << first << " of " << picture->Width();
}

TEST_F(GridTourLookups, TheToggleButtonsFollowAndSwitchOnlyTheirOwnListInThePicture) {
    ChooseMenu("miExDbLookup2");
    auto& first = Driver->Find<TQzDbLookupComboBox>("FrExDbLookup2/EdCustomer");
    auto& second = Driver->Find<TQzDbLookupComboBox>("FrExDbLookup2/EdCustomer1");
    // The suffix ties buttons to their lookup: "" gives "SBHeaders" for the first, "1" gives
    // "SBHeaders1" for the second.
    for (const auto& [suffix, lookup] : {std::pair<String, TQzDbLookupComboBox*>{"", &first}, {"1", &second}}) {
        const TQzDbLookupComboBoxDownList& list = *lookup->DownList();
        EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrExDbLookup2/SBHeaders" + suffix).Down(), list.HeaderCfg()->Visible());
        EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrExDbLookup2/SBIndicator" + suffix).Down(),
                  list.Indicator()->Visible());
        EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrExDbLookup2/SBRowVer" + suffix).Down(), list.RowsCfg()->VertLines());
    }
    // Both states are noted before the click, so the test does not depend on how the lists are set
    // up at the start.
    const bool header = first.DownList()->HeaderCfg()->Visible();
    const bool otherHeader = second.DownList()->HeaderCfg()->Visible();
    Driver->Click("FrExDbLookup2/SBHeaders");
    EXPECT_EQ(first.DownList()->HeaderCfg()->Visible(), !header);
    EXPECT_EQ(second.DownList()->HeaderCfg()->Visible(), otherHeader);
    // Compares list and button with each other, whichever way the click turned them.
    Driver->Click("FrExDbLookup2/SBRowHor1");
    EXPECT_EQ(second.DownList()->RowsCfg()->HorzLines(),
              Driver->Find<TQzSpeedButton>("FrExDbLookup2/SBRowHor1").Down());
    ExpectPicture("FrExDbLookup2", "gridtour_db_lookup_invoice_customer");
}

}  // namespace

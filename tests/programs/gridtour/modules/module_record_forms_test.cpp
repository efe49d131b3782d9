// The record forms of the master data in the running program: a customer's
// city, state and country chosen in the forms their side buttons open over
// the customer form, and the change stored with "Update record", which
// refuses a record without its required values; prices with their decimals.
#include <cstdio>

#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_label.h"
#include "module_forms_fixture.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/cities_record.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/customer_record.h"
#include "programs/gridtour/forms/invoicing_record.h"
#include "programs/gridtour/forms/products_record.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// Adds to the shared fixture the step most of these tests begin with: a customer form opened from
// the menu and standing on a known record.
class GridTourRecordForms : public GridTourModuleForms {
protected:
    // The customer form of the menu entry `item` on customer `code`.
    TFrCustomer1& CustomerForm(const String& item, const String& formName, Integer code) {
        ChooseMenu(item);
        auto& form = Driver->Find<TFrCustomer1>(formName);
        // These checks are EXPECT because ASSERT needs a function returning void. A wrong form or
        // an absent code is therefore reported here, but the calling test still runs on.
        EXPECT_EQ(Hosted(), &form);
        EXPECT_TRUE(form.MasterTable()->FindKey({Variant(code)}));
        return form;
    }
};

TEST_F(GridTourRecordForms, ACityChosenInTheCitiesTableIsStoredInTheCustomer) {
    TFrCustomer1& customer = CustomerForm("miExample1", "FrCustomer1", 1);
    // The side button's handler is called directly with the field it serves. With edbRelation it
    // opens the table form, with edbMaint the record form, as the next test shows.
    customer.CodeButton("City", edbRelation);
    TDriver::Settle();
    EXPECT_EQ(Driver->Find<TGtModuleForm>("FrCities1T").MasterTable()->FieldByName("Code")->AsInteger(), 1)
        << "the table starts on the customer's city";
    // Picks the record with code 4 and returns to the customer form. Up to here the choice lives
    // only in the record being edited, hence dsEdit; the database gets it with BtOk.
    ChooseInTable("FrCities1T", 4);
    ASSERT_EQ(Hosted(), &customer);
    EXPECT_EQ(customer.MasterTable()->State(), dsEdit);
    EXPECT_EQ(customer.MasterTable()->FieldByName("City")->AsInteger(), 4);
    // The name is looked up from the code, so it must follow City at once, before anything is
    // posted.
    EXPECT_EQ(customer.MasterTable()->FieldByName("TaCityName")->AsString(), "Lyon");

    Driver->Click("FrCustomer1/BtOk");
    TDriver::Settle();
    // The streamed text is evaluated only when the check fails, and then there is a message, so
    // front() is not called on an empty list.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(Driver->Find<TQzDbLabel>("FrCustomer1/LaTaCityName").Value().AsString(), "Lyon");
    // Read by a query of its own, so it proves that the change was posted and not merely shown by
    // the form.
    EXPECT_EQ(Stored("Select City from customers.db where Code = 1"), "4");
    EXPECT_EQ(Hosted(), &customer) << "the first click posts, it does not close";
}

TEST_F(GridTourRecordForms, TheStatesRecordFormOpensOnTheCurrentStateAndHandsBackItsCode) {
    TFrCustomer1& customer = CustomerForm("miExample2", "FrCustomer2", 2);
    customer.CodeButton("State", edbMaint);
    TDriver::Settle();
    // States are maintained in the same form as cities. Catalonia is code 10, the state that
    // customer 2 has stored.
    auto& states = Driver->Find<TFrCities1>("FrCities1");
    ASSERT_EQ(Hosted(), &states);
    EXPECT_EQ(states.MasterTable()->FieldByName("Name")->AsString(), "Catalonia");
    // Moving to another record before BtOk makes the result telling: the customer must receive 12,
    // not the 10 the form opened on.
    ASSERT_TRUE(states.MasterTable()->FindKey({Variant(12)}));
    Driver->Click("FrCities1/BtOk");
    TDriver::Settle();
    ASSERT_EQ(Hosted(), &customer);
    EXPECT_EQ(customer.MasterTable()->FieldByName("State")->AsInteger(), 12);
    EXPECT_EQ(customer.MasterTable()->FieldByName("TaStateName")->AsString(), "Lombardy");

    // The new state was only in the edited record, so cancelling drops it and the query still
    // finds 10.
    Driver->Click("FrCustomer2/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Stored("Select State from customers.db where Code = 2"), "10") << "cancelled, nothing is stored";
}

TEST_F(GridTourRecordForms, UpdateRecordRefusesAnInvoiceWithoutCustomer) {
    ChooseMenu("miInvoicing");
    auto& invoicing = Driver->Find<TFrInvoicing1>("FrInvoicing1");
    const String invoices = Stored("Select Count(*) from Invoicing.db");
    invoicing.MasterTable()->Append();
    TDriver::Settle();
    // The refusal means something only if the new record really starts without a customer; a
    // default value would let it be posted.
    ASSERT_TRUE(invoicing.MasterTable()->FieldByName("Customer")->IsNull());
    Driver->Click("FrInvoicing1/BtOk");
    TDriver::Settle();
    // Three signs together make the refusal: the user gets a message, the record stays open in
    // dsInsert for correction, and the number of stored invoices is unchanged.
    EXPECT_FALSE(Messages.empty()) << "the customer is asked for";
    EXPECT_EQ(invoicing.MasterTable()->State(), dsInsert);
    EXPECT_EQ(Stored("Select Count(*) from Invoicing.db"), invoices);
}

TEST_F(GridTourRecordForms, PricesShowTheirDecimals) {
    ChooseMenu("miProducts");
    auto& products = Driver->Find<TFrProducts1>("FrProducts1");
    ASSERT_TRUE(products.MasterTable()->FindKey({Variant(1)}));
    TDriver::Settle();
    // Both amounts keep their trailing zeros: a price reads in cents.
    EXPECT_EQ(Driver->Find<TQzDbEdit>("FrProducts1/EdSellPrice").Text(), "39.90");
    EXPECT_EQ(Driver->Find<TQzDbEdit>("FrProducts1/EdDiscount").Text(), "0.00");

    ChooseMenu("miInvoicing");
    auto& invoicing = Driver->Find<TFrInvoicing1>("FrInvoicing1");
    TDriver::Settle();
    // The expected text is made from the field's own value, so the test does not depend on the
    // sample's amounts: 12.5 has to read "12.50". The edits are found by name, "Ed" followed by
    // the field's name.
    for (const char* field : {"Tax", "Freight"}) {
        char cents[32];
        std::snprintf(cents, sizeof cents, "%.2f", invoicing.MasterTable()->FieldByName(field)->AsFloat());
        EXPECT_EQ(Driver->Find<TQzDbEdit>(String("FrInvoicing1/Ed") + field).Text(), cents) << field;
    }
}

TEST_F(GridTourRecordForms, TheCustomersTableNamesEachCustomersCityStateAndCountry) {
    TFrCustomer1& customer = CustomerForm("miExample1", "FrCustomer1", 1);
    customer.TableClick();
    TDriver::Settle();
    // Found through the base form type, since only its MasterTable is needed. The three names are
    // looked up from the codes in the customer's record, here customer 1.
    auto& table = Driver->Find<TGtModuleForm>("FrCustomer1T");
    ASSERT_EQ(Hosted(), &table);
    EXPECT_EQ(table.MasterTable()->FieldByName("TaCityName")->AsString(), "Madrid");
    EXPECT_EQ(table.MasterTable()->FieldByName("TaStateName")->AsString(), "Madrid");
    EXPECT_EQ(table.MasterTable()->FieldByName("TaCountryName")->AsString(), "Spain");
}

TEST_F(GridTourRecordForms, ASellPriceShowsItsCentsAndCtrlAThenTypingReplacesIt) {
    ChooseMenu("miProducts");
    auto& products = Driver->Find<TGtModuleForm>("FrProducts1");
    ASSERT_TRUE(products.MasterTable()->FindKey({Variant(1)}));
    TDriver::Settle();
    EXPECT_EQ(Driver->Find<TQzDbEdit>("FrProducts1/EdSellPrice").Text(), "39.90");
    Driver->Click("FrProducts1/EdSellPrice");
    // End leaves the caret behind the text with nothing selected, so the replacing must come from
    // Ctrl+A. Without it the typing would be added to the old price, giving "39.9041.5".
    Driver->Press(VK_END);
    // Ctrl is held down around the A and released before the typing; otherwise the digits would
    // arrive as Ctrl combinations.
    Driver->Display().KeyDown(VK_CONTROL);
    Driver->Press('A');
    Driver->Display().KeyUp(VK_CONTROL);
    Driver->Display().TypeText("41.5");
    TDriver::Settle();
    Driver->Click("FrProducts1/BtOk");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    // The query gives the bare number, without the trailing zero that the edit would show.
    EXPECT_EQ(Stored("Select SellPrice from products.db where Code = 1"), "41.5");
}

// Closing the program asks the forms about their changes: text typed into a
// record form, not yet handed to its field, is such a change as well.
TEST_F(GridTourRecordForms, ClosingTheProgramKeepsTextTypedButNotYetInItsField) {
    TFrCustomer1& customer = CustomerForm("miExample1", "FrCustomer1", 1);
    // Taken before the typing, because the last check compares the field with this text plus what
    // was typed.
    const String address = customer.MasterTable()->FieldByName("Address")->AsString();
    Driver->Click("FrCustomer1/EdAddress");
    Driver->Press(VK_END);
    Driver->Display().TypeText("xyz");
    TDriver::Settle();
    // SendMessage returns only after the window has handled WM_CLOSE. The focus has not left the
    // edit by then, so the text has had no ordinary occasion to reach its field.
    SendMessage(Main->Handle(), WM_CLOSE, 0, 0);
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u) << "the close is refused";
    EXPECT_NE(Messages.front().find(UserMessage(0)), String::npos) << Messages.front();
    EXPECT_EQ(Hosted(), &customer);
    EXPECT_TRUE(IsWindowVisible(Main->Handle()));
    // The refused close has also handed the typed text to the field, so the user finds it in the
    // record and can still store it.
    EXPECT_EQ(customer.MasterTable()->FieldByName("Address")->AsString(), address + "xyz");
}

}  // namespace

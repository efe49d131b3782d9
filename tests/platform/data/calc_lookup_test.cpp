/*
 * Checks where calculated and lookup fields get their values: when a record is fetched, while it
 * is edited, and when the lookup field itself is written. One fixture serves the whole set. It
 * links in-memory orders to in-memory customers, with a total worked out in an OnCalcFields
 * handler and a customer name found through the order's key. Tests that read values open customers
 * before orders, so the lookup has rows to search once the first order is fetched. Expected
 * figures all follow from the rows the fixture adds.
 */
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"

namespace {
// Orders with a customer code; customers with the code and a name.
struct TOrdersAndCustomers {
    TOrdersAndCustomers() {
        customers.SetName("Customers");
        customers.AddColumn("CODE", ftInteger);
        customers.AddColumn("NAME", ftString, 20);
        customers.AddRow({10, "Acme"});
        customers.AddRow({20, "Bolt"});
        orders.SetName("Orders");
        orders.AddColumn("NO", ftInteger);
        orders.AddColumn("CUSTOMER", ftInteger);
        orders.AddColumn("QTY", ftInteger);
        orders.AddColumn("PRICE", ftFloat);
        orders.AddRow({1, 10, 2, 2.5});
        orders.AddRow({2, 20, 3, 1.0});
        // The null customer gives the lookup tests an order that has no key to search with.
        orders.AddRow({3, Null(), 1, 4.0});
        for (const char* name : {"NO", "CUSTOMER", "QTY", "PRICE"}) {
            // Fields are made by hand, one per stored column, because the total and the customer
            // name have no column and must stand beside them in the same dataset.
            TField* field = nullptr;
            if (String(name) == "PRICE") field = new TFloatField(&owner);
            else field = new TIntegerField(&owner);
            field->SetFieldName(name);
            field->SetDataSet(&orders);
        }
        total = new TFloatField(&owner);
        total->SetFieldName("TOTAL");
        total->SetFieldKind(fkCalculated);
        total->SetDataSet(&orders);
        customerName = new TStringField(&owner);
        customerName->SetFieldName("CUSTNAME");
        customerName->SetFieldKind(fkLookup);
        // The lookup takes CUSTOMER from the current order, finds the customer whose CODE equals
        // it and shows that record's NAME: order 1 holds 10, so it shows "Acme".
        customerName->SetLookupDataSet(&customers);
        customerName->SetKeyFields("CUSTOMER");
        customerName->SetLookupKeyFields("CODE");
        customerName->SetLookupResultField("NAME");
        customerName->SetDataSet(&orders);
        // The handler captures this, so the fixture must stay where it was built; a copy's handler
        // would still write to the first fixture's total. For order 1 it gives 2 * 2.5 = 5.
        orders.OnCalcFields = [this](TDataSet* d) {
            ++calculations;
            EXPECT_EQ(d->State(), dsCalcFields);
            total->SetAsFloat(d->FieldByName("QTY")->AsInteger() * d->FieldByName("PRICE")->AsFloat());
        };
    }
    ~TOrdersAndCustomers() {
        // Closing here, orders first, happens while the fields and the handler's captured fixture
        // still exist.
        orders.Close();
        customers.Close();
    }
    // Declared ahead of the datasets and therefore destroyed after them, so the fields it owns
    // outlive the datasets they are attached to.
    TComponent owner{nullptr};
    TMemoryDataSet customers, orders;
    TField* total;
    TField* customerName;
    int calculations = 0;
};
}  // namespace

TEST(CalculatedFields, ComputedForEveryRecordFetched) {
    TOrdersAndCustomers t;
    t.customers.Open();
    t.orders.Open();
    EXPECT_DOUBLE_EQ(t.total->AsFloat(), 5.0);
    t.orders.Next();
    EXPECT_DOUBLE_EQ(t.total->AsFloat(), 3.0);
    // Field number 0 marks a field with no column in the stored record.
    EXPECT_EQ(t.total->FieldNo(), 0);
    EXPECT_FALSE(t.total->CanModify());
    // Rows in Stored count from 0, so this is order 2; working out its total left the quantity
    // alone.
    EXPECT_EQ(t.orders.Stored(1, "QTY").AsInteger(), 3);
}

// A label showing a lookup or calculated field follows the key or the
// figure it comes from as it is typed, not only once the record is posted.
TEST(CalculatedFields, ControlsShowingThemFollowAnEdit) {
    TOrdersAndCustomers t;
    t.customers.Open();
    t.orders.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&t.orders);
    TFieldDataLink nameLink, totalLink;
    String name, total;
    nameLink.OnDataChange = [&](TObject*) { name = t.customerName->DisplayText(); };
    totalLink.OnDataChange = [&](TObject*) { total = t.total->DisplayText(); };
    nameLink.SetFieldName("CUSTNAME");
    totalLink.SetFieldName("TOTAL");
    // Handlers and field names are set before the source is attached, so attaching alone must
    // deliver the first record's values, as the "Acme" check below requires.
    nameLink.SetDataSource(&source);
    totalLink.SetDataSource(&source);
    ASSERT_EQ(name, "Acme");
    t.orders.Edit();
    t.orders.FieldByName("CUSTOMER")->SetAsInteger(20);
    EXPECT_EQ(name, "Bolt");
    t.orders.FieldByName("QTY")->SetAsInteger(4);
    // Only the quantity matters to the total here: 4 * 2.5 = 10, while the new customer leaves the
    // price at 2.5.
    EXPECT_EQ(total, "10");
}

TEST(CalculatedFields, AutoCalcFieldsRecalculateWhileEditing) {
    TOrdersAndCustomers t;
    t.customers.Open();
    t.orders.Open();
    t.orders.Edit();
    t.orders.FieldByName("QTY")->SetAsInteger(4);
    EXPECT_DOUBLE_EQ(t.total->AsFloat(), 10.0);
    t.orders.Cancel();
    // Cancel has put the quantity back to 2, so the total starts again from 5. With automatic
    // calculation off, typing 8 leaves it there, and it becomes 8 * 2.5 = 20 only after the post.
    t.orders.SetAutoCalcFields(false);
    t.orders.Edit();
    t.orders.FieldByName("QTY")->SetAsInteger(8);
    EXPECT_DOUBLE_EQ(t.total->AsFloat(), 5.0);
    t.orders.Post();
    EXPECT_DOUBLE_EQ(t.total->AsFloat(), 20.0);
}

TEST(LookupFields, ShowTheValueOfTheMatchingRecord) {
    TOrdersAndCustomers t;
    t.customers.Open();
    t.orders.Open();
    EXPECT_EQ(t.customerName->AsString(), "Acme");
    EXPECT_TRUE(t.customerName->Lookup());
    t.orders.Next();
    EXPECT_EQ(t.customerName->AsString(), "Bolt");
    t.orders.Next();
    EXPECT_TRUE(t.customerName->IsNull());  // no key, no value
    // The lookup dataset did not move.
    EXPECT_EQ(t.customers.FieldByName("CODE")->AsInteger(), 10);
}

TEST(LookupFields, WritingOneSetsItsKey) {
    TOrdersAndCustomers t;
    t.customers.Open();
    t.orders.Open();
    EXPECT_TRUE(t.customerName->CanModify());
    t.orders.Edit();
    // Writing the name works backwards: "Bolt" is found among the customers and its code, 20, goes
    // into CUSTOMER. Orders has no column for the name, so the key is what the post stores.
    t.customerName->SetAsString("Bolt");
    EXPECT_EQ(t.orders.FieldByName("CUSTOMER")->AsInteger(), 20);
    EXPECT_EQ(t.customerName->AsString(), "Bolt");
    t.orders.Post();
    EXPECT_EQ(t.orders.Stored(0, "CUSTOMER").AsInteger(), 20);
}

TEST(LookupFields, IncompleteInformationFailsTheOpen) {
    TOrdersAndCustomers t;
    // The setter accepts an empty result field; the open is what must reject it, with the
    // dataset's name at the front of the message.
    t.customerName->SetLookupResultField("");
    try {
        t.orders.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Orders: Lookup information for field 'CUSTNAME' is incomplete");
    }
    // A field may not look itself up in the dataset it belongs to.
    EXPECT_THROW(t.customerName->SetLookupDataSet(&t.orders), EDatabaseError);
}

TEST(LookupFields, FreedLookupDataSetIsForgotten) {
    TOrdersAndCustomers t;
    auto* other = new TMemoryDataSet(nullptr);
    t.customerName->SetLookupDataSet(other);
    // The field does not own its lookup dataset, so it must drop the pointer when that dataset is
    // freed elsewhere.
    delete other;
    EXPECT_EQ(t.customerName->LookupDataSet(), nullptr);
}

// The data of the grid and tree examples on a small invoicing sample: the
// customers with their places, what a customer bought in a year and each
// product's share of it, the years to choose from, the record card, and the
// trees of products and customers with their sums; a customer without notes
// has none in either grid.
#include <gtest/gtest.h>

#include <memory>

#include "gridtour_fixture.h"
#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/core/form.h"
#include "platform/data/fields.h"
#include "platform/rtl/streams.h"
#include "programs/gridtour/data/grid_example_module.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/tree_example_module.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/grid_switches.h"

namespace {

// Runs the example data modules against a small invoicing sample and reads back what they put into
// grids, trees and a combo box. The fixture fills the sample and creates a form before the test
// body runs; a test then adjusts rows with SQL, builds a control on that form with its column ids,
// and calls the module's fill or build method. Cells are read back by column id through the
// helpers, which fold missing values into zero or an empty string. Expected numbers depend on the
// sample and on the SQL at the head of the test, so a change to the sample rows reaches most
// assertions here.
class GridExampleModules : public GridTourDatabase {
protected:
    // The base set-up must come first, since the sample rows go into the database it prepares. The
    // form comes last and is ready before a test calls NewGrid, which uses it as owner and parent.
    void SetUp() override {
        GridTourDatabase::SetUp();
        FillSmallSample();
        Form.reset(CreateNewForm<TForm>(nullptr));
    }
    // The form owns the new grid, so a test keeps only a plain pointer and must not delete it. The
    // first value of a column is the id that GetValue takes, not its position: a list may start
    // with id 4 and the code is still read with id 0.
    template <class G>
    G* NewGrid(std::initializer_list<TGtExampleColumn> columns) {
        auto* grid = new G(Form.get());
        grid->SetParent(Form.get());
        grid->SetBounds(0, 0, 400, 300);
        AddExampleColumns(grid, columns);
        return grid;
    }
    // Null and empty cells both read as 0, so an expected 0 can't tell a missing sum from a real
    // one.
    static double Number(TQzCustomGridNode* node, Integer id) {
        const Variant value = node->GetValue(id);
        return VarIsNull(value) || VarIsEmpty(value) ? 0.0 : value.AsDouble();
    }
    // The blob is copied into a fresh stream, so any size above zero means this cell itself holds
    // data; the bytes are not compared.
    static bool HasBlob(TQzCustomGridNode* node, Integer id) {
        TMemoryStream stream;
        node->SaveBlobToStream(id, &stream);
        return stream.Size() > 0;
    }
    // Null becomes an empty string here. Tests that need a true null ask GetValue and VarIsNull
    // directly instead.
    static String Text(TQzCustomGridNode* node, Integer id) {
        const Variant value = node->GetValue(id);
        return VarIsNull(value) || VarIsEmpty(value) ? String() : value.AsString();
    }
    // A picture of a few bytes for the blob columns.
    static constexpr const char* PictureBlob = "X'89504E470D0A1A0A'";

    // Holds the controls made by the tests. A module is a local of the test body and is therefore
    // destroyed before this form and its grids.
    std::unique_ptr<TForm> Form;
};

TEST_F(GridExampleModules, TheProductsOfACustomersYearShowTheirShareOfItsAmount) {
    // Only product 2 gets a picture, so the rows below show both a filled and an empty blob cell.
    // PictureBlob is already an SQL literal and is joined in without further quotes.
    Exec(std::string("UPDATE \"Products\" SET \"Picture\" = ") + PictureBlob + " WHERE \"Code\" = 2");
    TFrExGridDM module(nullptr);
    TQzGrid* grid = NewGrid<TQzGrid>({{4, "Image", dtyBinary, 40},
                                      {0, "Code", dtyInteger, 40},
                                      {1, "Product", dtyString, 80},
                                      {2, "Quantity", dtyDouble, 50},
                                      {3, "Total", dtyDouble, 50},
                                      {5, "Share", dtyInteger, 50}});
    // Alameda's 2024: the mask for 10 and the fins for 20 of 30.
    module.FillCustomerProducts(grid, 1, 2024);
    ASSERT_EQ(grid->Root()->Count(), 2);
    struct TRowCase {
        Integer Code;
        const char* Name;
        double Quantity, Amount;
        Integer Share;
        bool Picture;
    };
    // The year's total is 10 + 20 = 30: 10 of 30 is 33.3 and gives 33, 20 of 30 is 66.7 and gives
    // 66. The shares add up to 99, not 100, because both are cut.
    const TRowCase rows[] = {{1, "Mask", 1, 10, 33, false}, {2, "Fins", 1, 20, 66, true}};
    for (Integer i = 0; i < 2; ++i) {
        TQzGridNode* node = grid->Root()->Items(i);
        const TRowCase& row = rows[i];
        EXPECT_EQ(node->GetValue(0).AsInteger(), row.Code);
        EXPECT_EQ(Text(node, 1), row.Name);
        EXPECT_DOUBLE_EQ(Number(node, 2), row.Quantity);
        EXPECT_DOUBLE_EQ(Number(node, 3), row.Amount);
        EXPECT_EQ(node->GetValue(5).AsInteger(), row.Share) << "truncated, never rounded up";
        EXPECT_EQ(HasBlob(node, 4), row.Picture) << row.Name;
    }
    // The same grid still holds the two rows of 2024, so a count of 0 also proves that filling
    // clears what was there.
    module.FillCustomerProducts(grid, 1, 2025);
    EXPECT_EQ(grid->Root()->Count(), 0) << "a year without invoices empties the grid";
    EXPECT_EQ(module.FirstCustomerCode(), 1);
}

TEST_F(GridExampleModules, AShareOfANothingTotalIsZero) {
    struct TShareCase {
        double Amount, Total;
        Integer Share;
    };
    // The sign survives, as -5 of 10 gives -50. A total of 0 gives a share of 0 whatever the
    // amount, where a plain division would have no usable result.
    for (const TShareCase& c : {TShareCase{10, 30, 33}, TShareCase{20, 30, 66}, TShareCase{30, 30, 100},
                                TShareCase{-5, 10, -50}, TShareCase{0, 0, 0}, TShareCase{5, 0, 0}})
        EXPECT_EQ(AmountShare(c.Amount, c.Total), c.Share) << c.Amount << " of " << c.Total;
}

TEST_F(GridExampleModules, TheYearsOfACustomerAreListedOrTheListIsDisabled) {
    // Gives customer 1 a second year with a gap after the first, so the list must hold the years
    // invoiced, 2024 and 2026, and not the range between them.
    Exec("INSERT INTO \"Invoicing\" VALUES (3, '2026-01-05', 1, 1, 5.0, 0.0, 0.0, 0.0, 5.0)");
    TFrExGridDM module(nullptr);
    auto* years = new TQzComboBox(Form.get());
    years->SetParent(Form.get());
    // One combo box serves three customers in turn: with years, without, and with years again. The
    // order matters, because the last call has to undo the disabled state and the empty value left
    // by the second.
    module.FillCustomerYears(years, 1);
    ASSERT_EQ(years->Items()->Count(), 2);
    EXPECT_EQ(years->Items()->Items(0)->Value(), "2024");
    EXPECT_EQ(years->Items()->Items(1)->Value(), "2026");
    EXPECT_EQ(years->Value().AsString(), "2024");
    EXPECT_TRUE(years->Enabled());
    module.FillCustomerYears(years, 3);
    EXPECT_EQ(years->Items()->Count(), 0) << "Seine was never invoiced";
    // Either form of "no value" is accepted; what matters is that 2024 from the previous fill is
    // gone.
    EXPECT_TRUE(VarIsNull(years->Value()) || VarIsEmpty(years->Value()));
    EXPECT_FALSE(years->Enabled());
    module.FillCustomerYears(years, 2);
    EXPECT_TRUE(years->Enabled()) << "a customer with invoices enables the list again";
    EXPECT_EQ(years->Value().AsString(), "2025");
}

TEST_F(GridExampleModules, CustomersAreListedWithTheirPlacesUnlessAPlaceIsUnknown) {
    // City 99 has no row to match, while state and country use codes the sample knows, so the city
    // alone keeps this customer out.
    Exec(
        "INSERT INTO \"customers\" (\"Code\", \"Name\", \"City\", \"State\", \"Country\", \"Active\") VALUES "
        "(4, 'Nowhere', 99, 1, 1, 0)");
    // Customer 2 alone gets a picture, notes and the inactive state, which makes its row
    // distinguishable from the others in those columns.
    Exec(std::string("UPDATE \"customers\" SET \"Picture\" = ") + PictureBlob +
         ", \"Memo\" = 'Pays on time', \"Active\" = 0 WHERE \"Code\" = 2");
    TFrExGridDM module(nullptr);
    TQzGrid* grid = NewGrid<TQzGrid>({{0, "Code", dtyInteger, 40},
                                      {1, "Name", dtyString, 80},
                                      {2, "Zip", dtyString, 40},
                                      {3, "Address", dtyString, 80},
                                      {4, "City", dtyString, 60},
                                      {5, "State", dtyString, 60},
                                      {6, "Country", dtyString, 60},
                                      {7, "Active", dtyString, 40},
                                      {8, "Vat", dtyString, 40},
                                      {9, "Web", dtyString, 40},
                                      {10, "Mail", dtyString, 40},
                                      {11, "Notes", dtyMemo, 60},
                                      {12, "Image", dtyBinary, 40}});
    // Must run before FillCustomers, which reads the notes; it leaves customer 2 as the only one
    // with any.
    Exec("UPDATE \"customers\" SET \"Memo\" = NULL WHERE \"Code\" <> 2");
    module.FillCustomers(grid);
    ASSERT_EQ(grid->Root()->Count(), 3) << "the customer of an unknown city is left out";
    for (Integer i = 0; i < 3; ++i)
        if (grid->Root()->Items(i)->GetValue(0).AsInteger() != 2) {
            // Read as a raw value, because Text would turn a null and an empty note into the same
            // string.
            EXPECT_TRUE(VarIsNull(grid->Root()->Items(i)->GetValue(11))) << "a customer without notes";
        }
    TQzGridNode* barna = nullptr;
    // The row is looked up by its code, so the test does not depend on the order in which
    // customers are listed.
    for (Integer i = 0; i < 3; ++i)
        if (grid->Root()->Items(i)->GetValue(0).AsInteger() == 2) barna = grid->Root()->Items(i);
    ASSERT_NE(barna, nullptr);
    EXPECT_EQ(Text(barna, 1), "Barna");
    EXPECT_EQ(Text(barna, 4), "Barcelona");
    EXPECT_EQ(Text(barna, 5), "Catalonia");
    EXPECT_EQ(Text(barna, 6), "Spain");
    EXPECT_EQ(Text(barna, 7), "0") << "the check box's unchecked value";
    EXPECT_EQ(Text(barna, 11), "Pays on time");
    // Counting over all rows, together with the check on Barna's own cell, shows that the picture
    // did not spill into a neighbouring row.
    Integer pictures = 0;
    for (Integer i = 0; i < 3; ++i) pictures += HasBlob(grid->Root()->Items(i), 12) ? 1 : 0;
    EXPECT_TRUE(HasBlob(barna, 12));
    EXPECT_EQ(pictures, 1) << "a customer without a picture has an empty cell";
}

TEST_F(GridExampleModules, TheRecordCardShowsTheFaxOnlyWhenThereIsOne) {
    // The three updates cover an empty fax, a real one and a null one. Empty and null must look
    // the same on the card: the phone alone, without the "FAX:" part.
    Exec("UPDATE \"customers\" SET \"Phone\" = '555', \"Fax\" = '', \"Memo\" = NULL WHERE \"Code\" = 1");
    Exec("UPDATE \"customers\" SET \"Phone\" = '556', \"Fax\" = '777', \"Vat\" = 'B1' WHERE \"Code\" = 2");
    Exec("UPDATE \"customers\" SET \"Phone\" = '557', \"Fax\" = NULL, \"Memo\" = 'Slow' WHERE \"Code\" = 3");
    TFrCustomer1DM module(nullptr);
    TQzGrid* grid = NewGrid<TQzGrid>({{0, "Field", dtyString, 80}, {1, "Value", dtyString, 200}});
    // The place tables are opened ahead of the customers because the card shows names of cities
    // and countries where the customer's record holds codes.
    for (TTable* places : {module.TaCities1(), module.TaCities2(), module.TaCountries()}) places->Open();
    module.TaCustomers()->Open();
    struct TCardCase {
        Integer Code;
        const char* Phone;
        const char* Name;
    };
    for (const TCardCase& c :
         {TCardCase{1, "555", "Alameda"}, TCardCase{2, "556 FAX: 777", "Barna"}, TCardCase{3, "557", "Seine"}}) {
        // FillRecordCard takes no customer code: it works from the record the table stands on, so
        // the key search has to succeed first.
        ASSERT_TRUE(module.TaCustomers()->FindKey({Variant(c.Code)}));
        module.FillRecordCard(grid);
        // The grid is reused for three customers, so a steady 11 rows means a card replaces the
        // previous one and is not added below it.
        ASSERT_EQ(grid->Root()->Count(), 11);
        // Five zeros before the code make six digits only while the code has one digit, as 1 to 3
        // do here.
        EXPECT_EQ(Text(grid->Root()->Items(0), 1), "00000" + std::to_string(c.Code)) << "six digits";
        EXPECT_EQ(Text(grid->Root()->Items(1), 1), c.Name);
        EXPECT_EQ(Text(grid->Root()->Items(8), 1), c.Phone);
        if (c.Code == 1) {
            EXPECT_TRUE(VarIsNull(grid->Root()->Items(10)->GetValue(1))) << "no notes";
        }
    }
    // After the loop the grid still holds the card of customer 3, and the checks from here on are
    // about that one. The expected names are read from the database by code.
    const String city = Scalar("SELECT \"Name\" FROM \"Cities\" WHERE \"Code\" = 4");
    const String country = Scalar("SELECT \"Name\" FROM \"Countries\" WHERE \"Code\" = 2");
    // Without this guard an empty name would match an empty cell, since Text also returns an empty
    // string for null.
    ASSERT_FALSE(city.empty());
    EXPECT_EQ(Text(grid->Root()->Items(5), 1), city) << "the city's name, not its code";
    EXPECT_EQ(Text(grid->Root()->Items(7), 1), country);
    EXPECT_EQ(Text(grid->Root()->Items(9), 1), "1") << "the check box's checked value";
    EXPECT_EQ(Text(grid->Root()->Items(10), 1), "Slow");
}

TEST_F(GridExampleModules, TheProductCustomerTreeSumsQuantitiesAndAmountsUpIt) {
    Exec(std::string("UPDATE \"Products\" SET \"Picture\" = ") + PictureBlob + " WHERE \"Code\" = 2");
    // A second line of the fins on Alameda's invoice.
    Exec("INSERT INTO \"InvoicingL\" VALUES (1, 2, '2024-03-10', 2, 20.0, 3, 0, 60.0)");
    TFrExTreeDM module(nullptr);
    // The ids need not follow the column order: the picture has id 1 but stands last.
    TQzTree* tree = NewGrid<TQzTree>({{0, "Name", dtyString, 100},
                                      {3, "Units", dtyDouble, 50},
                                      {4, "Total", dtyDouble, 50},
                                      {1, "Image", dtyBinary, 40}});
    module.BuildProductCustomerTree(tree);
    ASSERT_EQ(tree->Root()->Count(), 2);
    TQzTreeNode* mask = tree->Root()->GetItem(0);
    TQzTreeNode* fins = tree->Root()->GetItem(1);
    EXPECT_EQ(Text(mask, 0), "Mask");
    EXPECT_FALSE(HasBlob(mask, 1));
    EXPECT_TRUE(HasBlob(fins, 1)) << "the product's picture";
    ASSERT_EQ(fins->Count(), 2) << "one node per customer, not per line";
    struct TSumCase {
        TQzTreeNode* Node;
        const char* Name;
        double Units, Total;
    };
    // Alameda's fins are 1 + 3 = 4 units and 20 + 60 = 80. With Barna's 2 units and 36 the
    // product's node reaches 6 and 116, so a parent must equal the sum of its customers.
    for (const TSumCase& c :
         {TSumCase{mask, "Mask", 1, 10}, TSumCase{fins, "Fins", 6, 116}, TSumCase{fins->GetItem(0), "Alameda", 4, 80},
          TSumCase{fins->GetItem(1), "Barna", 2, 36}}) {
        EXPECT_EQ(Text(c.Node, 0), c.Name);
        EXPECT_DOUBLE_EQ(Number(c.Node, 3), c.Units) << c.Name;
        EXPECT_DOUBLE_EQ(Number(c.Node, 4), c.Total) << c.Name;
    }
    EXPECT_EQ(fins->GetItem(0)->Count(), 0) << "customers are the last level";
}

TEST_F(GridExampleModules, TwoLinesOfOneInvoiceAndProductAreTwoLinesOfTheTree) {
    // Adds a second line for the same invoice and product, for 60 beside the sample's 20, which a
    // tree grouped by invoice would merge into one node.
    Exec("INSERT INTO \"InvoicingL\" VALUES (1, 2, '2024-03-10', 2, 20.0, 3, 0, 60.0)");
    TFrExTreeDM module(nullptr);
    TQzTree* tree = NewGrid<TQzTree>({{0, "Name", dtyString, 100},
                                      {1, "Invoice", dtyInteger, 50},
                                      {2, "Date", dtyDateTime, 50},
                                      {3, "Payment", dtyInteger, 50},
                                      {4, "Total", dtyDouble, 50}});
    module.BuildProductTree(tree);
    // The path goes from product to customer: the second product is the fins, and its first
    // customer is Alameda.
    TQzTreeNode* alameda = tree->Root()->GetItem(1)->GetItem(0);
    ASSERT_EQ(alameda->Count(), 2);
    EXPECT_EQ(alameda->GetItem(0)->GetValue(1).AsInteger(), 1);
    EXPECT_EQ(alameda->GetItem(1)->GetValue(1).AsInteger(), 1);
    // The customer's node carries the sum of its two lines, 20 + 60.
    EXPECT_DOUBLE_EQ(Number(alameda, 4), 80);
}

TEST_F(GridExampleModules, WithoutInvoiceLinesBothTreesStayEmpty) {
    // Products, customers and invoices stay in place, so empty trees show that nodes come from
    // invoice lines and not from the product list.
    Exec("DELETE FROM \"InvoicingL\"");
    TFrExTreeDM module(nullptr);
    TQzTree* lines = NewGrid<TQzTree>({{0, "Name", dtyString, 100},
                                       {1, "Invoice", dtyInteger, 50},
                                       {2, "Date", dtyDateTime, 50},
                                       {3, "Payment", dtyInteger, 50},
                                       {4, "Total", dtyDouble, 50}});
    // Id 1 is the picture in this tree but the invoice number in the other, so the two builders
    // need grids with their own columns.
    TQzTree* products = NewGrid<TQzTree>({{0, "Name", dtyString, 100},
                                          {3, "Units", dtyDouble, 50},
                                          {4, "Total", dtyDouble, 50},
                                          {1, "Image", dtyBinary, 40}});
    module.BuildProductTree(lines);
    module.BuildProductCustomerTree(products);
    EXPECT_EQ(lines->Root()->Count(), 0);
    EXPECT_EQ(products->Root()->Count(), 0);
}

}  // namespace

// The grid examples 2 to 4 and the second tree example opened from the main
// form's menu on the sample database: the customers with their switches kept
// between runs, a customer's products of a year with their shares, the
// record card that follows the navigator and the chooser, and the tree of
// products and customers; each drawn in the two schemes for a person to
// look at.
#include <cmath>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "lib/lists/combo_box.h"
#include "module_forms_fixture.h"
#include "platform/data/query.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_grid2.h"
#include "programs/gridtour/forms/ex_grid3.h"
#include "programs/gridtour/forms/ex_grid4.h"
#include "programs/gridtour/forms/ex_tree1.h"
#include "programs/gridtour/forms/ex_tree2.h"

namespace {

// Opens the grid and tree examples from the main form's menu and compares what they show with
// queries run directly on the sample database. Open brings an example up and hands back its form,
// Cell and Number read node values with blanks made harmless, and Run changes stored rows where a
// case needs data the sample lacks. The tests on saved switches restart the program and log in
// again between two openings. The picture tests check the contents before they save the form, so
// that a picture is not taken of wrong data unnoticed.
class GridTourGridExamples : public GridTourModuleForms {
protected:
    // Being found by name is not enough: the form must also be the one hosted now, or later clicks
    // would go to an example that is not on show.
    template <class F>
    F& Open(const String& item, const String& formName) {
        ChooseMenu(item);
        auto& form = Driver->Find<F>(formName);
        EXPECT_EQ(Hosted(), &form) << item;
        return form;
    }
    // The form `formName` saved in both schemes as `picture`_colorful and _gray.
    void SaveInBothSchemes(const String& formName, const String& picture) {
        for (const auto& [display, scheme] : {std::pair{"Display1", "_colorful"}, std::pair{"Display2", "_gray"}}) {
            Main->CApplication->PkgSetup()->SetDisplayFileName(display);
            // Lets the form take over the new scheme before it is drawn to the file. The second
            // scheme, Display2, stays set after the loop.
            TDriver::Settle();
            Driver->SavePng(formName, PictureFile(picture + scheme + ".png"));
        }
    }
    // The query is made without an owner, so the pointer here is what frees it.
    static void Run(const String& sql) {
        std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuChange", sql));
        query->ExecSQL();
    }
    // Null and empty values both become an empty string, so a blank cell compares equal to "".
    static String Cell(TQzCustomGridNode* node, Integer id) {
        const Variant value = node->GetValue(id);
        return VarIsNull(value) || VarIsEmpty(value) ? String() : value.AsString();
    }
    // Blank cells count as 0, which lets the sums over a product's customers run through every
    // node.
    static double Number(TQzCustomGridNode* node, Integer id) {
        const Variant value = node->GetValue(id);
        return VarIsNull(value) || VarIsEmpty(value) ? 0.0 : value.AsDouble();
    }
};

TEST_F(GridTourGridExamples, EachExampleOpensFromItsMenuEntry) {
    const std::pair<const char*, const char*> examples[] = {{"miExGrid2", "TFrExGrid2"},
                                                            {"miExGrid3", "TFrExGrid3"},
                                                            {"miExGrid4", "TFrExGrid4"},
                                                            {"miExTree2", "TFrExTree2"}};
    for (const auto& [item, formClass] : examples) {
        ChooseMenu(item);
        // Must stop the test here, because the next line reads the class name through the pointer.
        ASSERT_NE(Hosted(), nullptr) << item;
        EXPECT_EQ(Hosted()->ClassName(), formClass) << item;
    }
    // The first message is read only when the check fails, which is just when there is one.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_F(GridTourGridExamples, TheCustomersExampleKeepsItsSwitchesForTheNextStart) {
    auto& example = Open<TFrExGrid2>("miExGrid2", "FrExGrid2");
    // Cities is joined twice, once for the city and once for the state, so a customer missing any
    // of the three places would not be counted.
    EXPECT_EQ(String(std::to_string(example.Grid()->Root()->Count())),
              Stored("Select Count(*) from Customers.db a, Cities.db b, Cities.db c, Countries.db d "
                     "where b.Code = a.City and c.Code = a.State and d.Code = a.Country"));
    EXPECT_TRUE(example.Grid()->BandsCfg()->Visible());
    Driver->Click("FrExGrid2/SBBands");
    EXPECT_FALSE(Driver->Find<TQzSpeedButton>("FrExGrid2/SBBands").Down());
    EXPECT_FALSE(example.Grid()->BandsCfg()->Visible());
    // The default passed is true, so false can only come from a value that the click stored.
    EXPECT_FALSE(Main->CApplication->PkgVars()->ReadBool("General/GridExample2/Bands", true));

    Restart();
    LogIn(SampleUserCode, SampleUserPassword);
    // The form and its button are looked up anew, since the ones found before belong to the
    // program that was closed.
    auto& again = Open<TFrExGrid2>("miExGrid2", "FrExGrid2");
    EXPECT_FALSE(Driver->Find<TQzSpeedButton>("FrExGrid2/SBBands").Down());
    EXPECT_FALSE(again.Grid()->BandsCfg()->Visible());
    EXPECT_TRUE(again.Grid()->HeaderCfg()->Visible()) << "only the switch clicked changed";
}

TEST_F(GridTourGridExamples, TheSecondTreeWritesItsSwitchesButOpensAsDesigned) {
    auto& example = Open<TFrExTree2>("miExTree2", "FrExTree2");
    Driver->Click("FrExTree2/SBHeaders");
    EXPECT_FALSE(example.Tree()->HeaderCfg()->Visible());
    // The stored value is false, yet the tree opened after the restart shows its headers: this
    // example writes its switches but does not apply them when it opens.
    EXPECT_FALSE(Main->CApplication->PkgVars()->ReadBool("General/TreeExample2/Headers", true));
    Restart();
    LogIn(SampleUserCode, SampleUserPassword);
    auto& again = Open<TFrExTree2>("miExTree2", "FrExTree2");
    EXPECT_TRUE(Driver->Find<TQzSpeedButton>("FrExTree2/SBHeaders").Down());
    EXPECT_TRUE(again.Tree()->HeaderCfg()->Visible());
}

// Colour index 0 of both trees is "sc17", the colour of negative amounts:
// a product's or a customer's name in it would read as a loss.
TEST_F(GridTourGridExamples, TheTreesNamesAreNotInTheColourOfNegativeAmounts) {
    // Calls the tree's attribute handler directly for the name column of a product and of its
    // first customer, so no drawing is needed to learn the colour.
    const auto nameColors = [](TQzTree& tree) {
        TQzTreeNode* product = tree.Root()->GetItem(0);
        TQzTreeNode* customer = product->GetItem(0);
        auto* name = static_cast<TQzTreeColumn*>(tree.Columns()->ColumnById(0));
        std::vector<Integer> colors;
        for (TQzTreeNode* node : {product, customer}) {
            // -1 means that no colour was given. A handler that leaves it alone passes too, since
            // only index 0 is ruled out.
            Integer color = -1, background = -1, font = -1;
            tree.OnCellAttributes(&tree, tree.SetsGroup(), node, name, color, background, font);
            colors.push_back(color);
        }
        return colors;
    };
    for (Integer color : nameColors(*Open<TFrExTree1>("miExTree1", "FrExTree1").Tree())) EXPECT_NE(color, 0);
    for (Integer color : nameColors(*Open<TFrExTree2>("miExTree2", "FrExTree2").Tree())) EXPECT_NE(color, 0);
}

TEST_F(GridTourGridExamples, PictureOfTheCustomers) {
    auto& example = Open<TFrExGrid2>("miExGrid2", "FrExGrid2");
    ASSERT_GT(example.Grid()->Root()->Count(), 0);
    SaveInBothSchemes("FrExGrid2", "gridtour_grid_customers");
}

TEST_F(GridTourGridExamples, PictureOfACustomersProductsWithTheirShares) {
    auto& example = Open<TFrExGrid3>("miExGrid3", "FrExGrid3");
    auto& customer = Driver->Find<TQzDbLookupComboBox>("FrExGrid3/LCBCustomer");
    auto& year = Driver->Find<TQzComboBox>("FrExGrid3/CBYear");
    // The chooser must start on the customer with the lowest code.
    EXPECT_EQ(customer.Value().AsString(), Stored("Select Min(Code) from Customers.db"));
    ASSERT_TRUE(year.Enabled());
    // The grid has one row for each different product, however many invoice lines sold it that
    // year, hence the Distinct.
    const String sold =
        "Select Count(Distinct a.Product) from InvoicingL.db a, Invoicing.db b where b.Code = a.Code "
        "and b.Customer = " +
        customer.Value().AsString() + " and Extract(Year from b.DateI) = " + year.Value().AsString();
    EXPECT_EQ(String(std::to_string(example.Grid()->Root()->Count())), Stored(sold));
    Integer shares = 0;
    for (Integer i = 0; i < example.Grid()->Root()->Count(); ++i)
        shares += example.Grid()->Root()->Items(i)->GetValue(5).AsInteger();
    EXPECT_LE(shares, 100);
    // Each share is cut to a whole number and so loses less than 1. Three products with a third
    // each give 33 + 33 + 33 = 99, which is above 100 - 3 = 97.
    EXPECT_GT(shares, 100 - example.Grid()->Root()->Count()) << "truncating loses under 1 per product";
    SaveInBothSchemes("FrExGrid3", "gridtour_grid_products_of_a_year");

    // A customer never invoiced: no years, no rows.
    Run("Insert into Customers.db (Code, Name, City, State, Country, Active) values (900, 'Newcomer', 1, 1, 1, true)");
    // Setting the value and then validating it takes the place of a person's choice in the box;
    // the year list and the grid are checked only after both.
    customer.SetValue(Variant(900));
    customer.Validate();
    EXPECT_FALSE(year.Enabled());
    EXPECT_EQ(example.Grid()->Root()->Count(), 0);
}

TEST_F(GridTourGridExamples, PictureOfTheRecordCardFollowingTheNavigatorAndTheChooser) {
    // Done before the form opens. Customer 2 now has a fax for the joined phone text, while
    // customer 1 serves as the case without one.
    Run("Update Customers.db set Fax = '+34 915 550 199' where Code = 2");
    auto& example = Open<TFrExGrid4>("miExGrid4", "FrExGrid4");
    TQzGrid* card = example.Grid();
    auto& customer = Driver->Find<TQzDbLookupComboBox>("FrExGrid4/LCBCustomer");
    // The card is a record turned on its side: each row is one field, with its label in column 0
    // and its value in column 1.
    ASSERT_EQ(card->Root()->Count(), 11);
    EXPECT_EQ(Cell(card->Root()->Items(0), 0), UserLabel(68));
    EXPECT_EQ(Cell(card->Root()->Items(8), 0), UserLabel(51));
    EXPECT_EQ(Cell(card->Root()->Items(1), 1), Stored("Select Name from Customers.db where Code = 1"));
    EXPECT_EQ(Cell(card->Root()->Items(8), 1), Stored("Select Phone from Customers.db where Code = 1"))
        << "no fax, no FAX part";
    EXPECT_EQ(customer.Value().AsInteger(), 1);

    auto& navigator = Driver->Find<TQzDbNavigator>("FrExGrid4/QzDbNavigator1");
    const char* const elementNames[] = {"State",  "First",  "Prior", "Next", "Last",   "Insert",
                                        "Append", "Delete", "Edit",  "Post", "Cancel", "Refresh"};
    // The navigator's elements are named here so that a click can find one by its path. The names
    // follow the elements' order, so "Next" goes to element 3, and there must be no more than
    // twelve elements.
    for (int i = 0; i < navigator.ElementCount(); ++i) navigator.GetElement(i)->SetName(elementNames[i]);
    // A row is focused first, so that the -1 expected after the click shows a real change.
    card->SetFocusedRowIndex(3);
    Driver->Click("FrExGrid4/QzDbNavigator1/Next");
    TDriver::Settle();
    EXPECT_EQ(customer.Value().AsInteger(), 2) << "the chooser follows the navigator";
    // Phone and fax share row 8: the fax follows the phone after " FAX: ", and the whole part is
    // left out when there is no fax.
    EXPECT_EQ(Cell(card->Root()->Items(8), 1),
              Stored("Select Phone from Customers.db where Code = 2") + " FAX: +34 915 550 199");
    EXPECT_EQ(card->FocusedRowIndex(), -1) << "a navigator click leaves no row focused";

    // Now the other way round: the chooser moves and the card must follow.
    customer.SetValue(Variant(4));
    customer.Validate();
    EXPECT_EQ(Cell(card->Root()->Items(1), 1), Stored("Select Name from Customers.db where Code = 4"));

    // The notes row is taller and edits as a memo; the active row is a check box.
    EXPECT_EQ(card->Root()->Items(10)->Height(), 50);
    // The type is carried from one case to the next. Row 3 comes last on purpose of the check: it
    // must turn gitMemo back into gitEdit, not merely leave the starting value.
    TQzGridInplaceType type = gitEdit;
    TComponent* editor = nullptr;
    for (const auto& [row, expected] : {std::pair{9, gitCheckBox}, std::pair{10, gitMemo}, std::pair{3, gitEdit}}) {
        card->DoInplaceType(card->Root()->Items(row), card->Columns()->ColumnById(1), type, editor);
        EXPECT_EQ(type, expected) << row;
    }
    SaveInBothSchemes("FrExGrid4", "gridtour_grid_record_card");
}

TEST_F(GridTourGridExamples, PictureOfTheProductTreeWithQuantitiesAndPictures) {
    auto& example = Open<TFrExTree2>("miExTree2", "FrExTree2");
    TQzTreeNode* root = example.Tree()->Root();
    ASSERT_EQ(String(std::to_string(root->Count())), Stored("Select Count(Distinct Product) from InvoicingL.db"));
    double units = 0;
    double sales = 0;
    for (Integer p = 0; p < root->Count(); ++p) {
        TQzTreeNode* product = root->GetItem(p);
        double customerUnits = 0;
        double customerSales = 0;
        for (Integer c = 0; c < product->Count(); ++c) {
            // Columns 3 and 4 hold the units and the sales, on customers and products alike.
            customerUnits += Number(product->GetItem(c), 3);
            customerSales += Number(product->GetItem(c), 4);
        }
        // The amounts are floating-point sums that may be added in a different order, so they are
        // compared with a small tolerance.
        EXPECT_NEAR(Number(product, 3), customerUnits, 1e-6) << Cell(product, 0);
        EXPECT_NEAR(Number(product, 4), customerSales, 1e-6) << Cell(product, 0);
        units += Number(product, 3);
        sales += Number(product, 4);
    }
    // Products that agree with their own customers could still lack sales lines altogether; only
    // the totals of the whole table show that.
    EXPECT_NEAR(units, std::stod(Stored("Select Sum(Qty) from InvoicingL.db")), 1e-6);
    EXPECT_NEAR(sales, std::stod(Stored("Select Sum(ExtPrice) from InvoicingL.db")), 1e-4);
    // Opens the first product so that its customers are in the picture too.
    root->GetItem(0)->SetExpanded(true);
    SaveInBothSchemes("FrExTree2", "gridtour_tree_products_customers");
}

}  // namespace

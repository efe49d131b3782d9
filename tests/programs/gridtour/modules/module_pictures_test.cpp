// The grid and tree examples on the invoicing database: the invoice lines
// grouped by customer, and the tree of products, customers and invoice
// lines with the amounts summed up it; both compared with reviewed pictures
// in the two schemes and two languages.
#include <cmath>

#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "module_forms_fixture.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_tree1.h"

namespace {

using GridTourModulePictures = GridTourModuleForms;

// A node without an amount counts as zero, so a null or empty value never reaches AsDouble and
// can't disturb a sum.
double AmountOf(TQzCustomGridNode* node, Integer column) {
    const Variant value = node->GetValue(column);
    return VarIsNull(value) || VarIsEmpty(value) ? 0.0 : value.AsDouble();
}

TEST_F(GridTourModulePictures, PictureOfTheInvoiceLinesGroupedByCustomer) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    ASSERT_EQ(Hosted(), &example);
    TQzGrid* grid = example.Grid();
    // Counted before grouping, while the root's children are still the lines themselves; after
    // SetGroupIndex the same call counts groups.
    const Integer lines = grid->Root()->Count();
    EXPECT_EQ(String(std::to_string(lines)), Stored("Select Count(*) from InvoicingL.db")) << "one row per line";
    grid->Columns()->ColumnById(2)->SetGroupIndex(0);
    ASSERT_EQ(
        String(std::to_string(grid->Root()->Count())),
        Stored("Select Count(Distinct Customer) from Invoicing.db where Code in (Select Code from InvoicingL.db)"))
        << "one group per customer with lines";
    // Grouping may neither lose nor repeat a line, so the group sizes must add up to the count
    // taken above.
    Integer grouped = 0;
    for (Integer i = 0; i < grid->Root()->Count(); ++i) grouped += grid->Root()->Items(i)->Count();
    EXPECT_EQ(grouped, lines);
    grid->Root()->Items(0)->SetExpanded(true);
    grid->SetFocusedRowIndex(1);
    ExpectInEachLook("FrExGrid1", "gridtour_grid_grouped");
}

TEST_F(GridTourModulePictures, PictureOfTheProductTreeWhoseAmountsAddUp) {
    ChooseMenu("miExTree1");
    auto& example = Driver->Find<TFrExTree1>("FrExTree1");
    ASSERT_EQ(Hosted(), &example);
    TQzTreeNode* root = example.Tree()->Root();
    // An empty tree would pass the loops below without comparing anything, and GetItem(0) further
    // down needs a first product.
    ASSERT_GT(root->Count(), 0);
    // The sums are rebuilt from the bottom: lines of 10 and 5 require a customer showing 15, and
    // with a second customer of 20 the product must show 35.
    double all = 0;
    for (Integer p = 0; p < root->Count(); ++p) {
        TQzTreeNode* product = root->GetItem(p);
        double customers = 0;
        for (Integer c = 0; c < product->Count(); ++c) {
            TQzTreeNode* customer = product->GetItem(c);
            double linesTotal = 0;
            for (Integer l = 0; l < customer->Count(); ++l) linesTotal += AmountOf(customer->GetItem(l), 4);
            EXPECT_NEAR(AmountOf(customer, 4), linesTotal, 1e-6);
            customers += AmountOf(customer, 4);
        }
        EXPECT_NEAR(AmountOf(product, 4), customers, 1e-6);
        all += AmountOf(product, 4);
    }
    // The levels can agree with each other and still miss lines, so the grand total is also held
    // against the database. The tolerance is wider here because more additions round.
    EXPECT_NEAR(all, std::stod(Stored("Select Sum(ExtPrice) from InvoicingL.db")), 1e-4);
    // Both levels are opened so that the pictures show a product, a customer and its lines.
    root->GetItem(0)->SetExpanded(true);
    root->GetItem(0)->GetItem(0)->SetExpanded(true);
    ExpectInEachLook("FrExTree1", "gridtour_tree");
}

}  // namespace

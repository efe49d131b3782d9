// The grid and tree examples as a person sees them, in both schemes: the
// invoice lines grouped by customer with their summaries, and the tree of
// products, customers and invoice lines.
#include "lib/application/application.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "lib/drawing/picture_compare.h"
#include "module_forms_fixture.h"
#include "platform/graphics/bitmap.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_tree1.h"

namespace {

// The tests here bring one example into a fixed state, then switch the scheme around it, so the
// pictures of a test differ by scheme alone.
class GridTourModulePictures : public GridTourModuleForms {
protected:
    // The scheme of the display package `display` ("Display1", "Display2").
    void UseScheme(const String& display) {
        Main->CApplication->PkgSetup()->SetDisplayFileName(display);
        TDriver::Settle();
    }
};

// The display package to load, and the ending of the reference picture that belongs to it.
constexpr const char* ModulePictureSchemes[][2] = {{"Display1", "colorful"}, {"Display2", "gray"}};

TEST_F(GridTourModulePictures, PictureOfTheInvoiceLinesGroupedByCustomer) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    ASSERT_EQ(Hosted(), &example);
    TQzGrid* grid = example.Grid();
    // Guards the Items(0) below, which needs at least one row.
    ASSERT_GT(grid->Root()->Count(), 0);
    // Grouping comes before expanding: it rebuilds what stands under the root, so Items(0) is then
    // the first group.
    grid->Columns()->ColumnById(2)->SetGroupIndex(0);
    grid->Root()->Items(0)->SetExpanded(true);
    // The focus is set explicitly so that the highlight falls on the same row in both pictures.
    grid->SetFocusedRowIndex(1);
    for (const auto& [display, scheme] : ModulePictureSchemes) {
        UseScheme(display);
        std::unique_ptr<TBitmap> picture = Driver->Capture("FrExGrid1");
        // A mismatch in the first scheme does not stop the second from being compared.
        EXPECT_TRUE(MatchesReferencePicture(*picture, String("gridtour_grid_grouped_") + scheme));
    }
}

TEST_F(GridTourModulePictures, PictureOfTheProductTree) {
    ChooseMenu("miExTree1");
    auto& example = Driver->Find<TFrExTree1>("FrExTree1");
    ASSERT_EQ(Hosted(), &example);
    TQzTree* tree = example.Tree();
    ASSERT_GT(tree->Root()->Count(), 0);
    tree->Root()->Items(0)->SetExpanded(true);
    // Opened from the parent down, so that the first product branch shows two levels beneath its
    // top node.
    tree->Root()->Items(0)->Items(0)->SetExpanded(true);
    tree->SetFocusedRowIndex(2);
    for (const auto& [display, scheme] : ModulePictureSchemes) {
        UseScheme(display);
        std::unique_ptr<TBitmap> picture = Driver->Capture("FrExTree1");
        EXPECT_TRUE(MatchesReferencePicture(*picture, String("gridtour_tree_") + scheme));
    }
}

}  // namespace

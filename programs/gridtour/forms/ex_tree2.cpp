#include "programs/gridtour/forms/ex_tree2.h"

#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/tree.h"
#include "programs/gridtour/data/tree_example_module.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/grid_image_pickers.h"
#include "programs/gridtour/forms/grid_switches.h"

QZ_DEFINE_CLASS(TFrExTree2)

namespace {

constexpr Integer Tree2AmountId = 4;

// Products stand out from their customers, neither in the colour of
// negative amounts ("sc17"), and the amounts of the two levels lie on
// different backgrounds.
void ExTree2CellSets(TQzTreeNode* node, TQzTreeColumn* column, Integer& color, Integer& background, Integer& font) {
    const bool product = node->Level() == 1;
    if (column->Id() == 0) {
        if (product) font = 0;
        color = product ? 1 : 2;
    } else if (column->Id() == Tree2AmountId) {
        background = product ? 0 : 1;
    }
}

}  // namespace

TFrExTree2::TFrExTree2(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExTree2", 179, "Example 2 TQzTree");

    FSetsGroup = NewExampleSetsGroup(this, {"sc17", "sc18", "sc44", "sc01"}, {"sf08", "sf14"}, {"sb01", "sb57"});
    FTree = new TQzTree(this);
    PlaceExampleGrid(this, FTree, "QzTree");
    FTree->SetOptions(ExampleTreeOptions());
    FTree->SetSetsGroup(FSetsGroup);
    AddExampleColumns(FTree, {{0, "Product / Customer", dtyString, 170},
                              {3, "Units sold", dtyDouble, 70},
                              {Tree2AmountId, "Total sales", dtyDouble, 80, true},
                              {1, "Image", dtyBinary, 60}});
    // The picture shows in every row, not only in its open editor.
    TQzCustomGridColumn* picture = FTree->Columns()->ColumnById(1);
    picture->SetInplaceType(gitImage);
    picture->InpImage()->SetAutoDisplay(true);
    FTree->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzTreeNode* node, TQzTreeColumn* column, Integer& color,
                                 Integer& background,
                                 Integer& font) { ExTree2CellSets(node, column, color, background, font); };
}

void TFrExTree2::DoCreate() {
    // Written when they change, but never read back: the example always
    // opens as it was designed.
    AddGridSwitches(this, FTree, "General/TreeExample2/", TreeExampleSwitches(), false, 10, 34);
    AddGridImagePickers(this, FTree, false, 250, 34);
    FModule = new TFrExTreeDM(this);
    FModule->BuildProductCustomerTree(FTree);
    TGtForm::DoCreate();
}

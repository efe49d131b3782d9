/*
 * Builds an example form around a tree grid in two stages. The constructor makes the sets group,
 * the tree and its columns, and hooks the cell colouring; DoCreate then adds the tools, creates
 * the data module and has it fill the payment list and the tree. The cell handler hands back
 * indices into the sets group, so the order of the names given there and the numbers used in the
 * handler must change together.
 */
#include "programs/gridtour/forms/ex_tree1.h"

#include "lib/controls/speed_button.h"
#include "lib/grid/tree.h"
#include "lib/lists/combo_box.h"
#include "programs/gridtour/data/tree_example_module.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/fill_memo.h"
#include "programs/gridtour/forms/grid_image_pickers.h"
#include "programs/gridtour/forms/grid_switches.h"

QZ_DEFINE_CLASS(TFrExTree1)

namespace {

constexpr Integer TreeAmountId = 4;

// Colours, fonts and backgrounds of a cell by column and level: products
// and customers stand out, and a negative customer amount shows as such;
// no name wears the colour of negative amounts ("sc17").
void ExTree1CellSets(TQzTreeNode* node, TQzTreeColumn* column, Integer& color, Integer& background, Integer& font) {
    const Integer level = node->Level();
    // The third level gets a font and nothing else, so colour and background keep what the caller
    // passed in.
    if (level == 3) {
        font = 1;
        return;
    }
    if (column->Id() == 0) color = level == 1 ? 3 : 2;
    if (column->Id() != TreeAmountId) return;
    if (level == 1) {
        background = 0;
        color = 3;
        return;
    }
    const Variant amount = node->GetValue(TreeAmountId);
    font = 0;
    // The null test comes first so that AsDouble is reached only with a value: -5 gives colour 0,
    // "sc17", while 0 or a null gives 1, "sc18".
    color = !VarIsNull(amount) && amount.AsDouble() < 0 ? 0 : 1;
}

}  // namespace

TFrExTree1::TFrExTree1(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExTree1", 178, "Example 1 TQzTree");

    FSetsGroup = NewExampleSetsGroup(this, {"sc17", "sc18", "sc44", "sc01"}, {"sf08", "sf14"}, {"sb06"});

    FTree = new TQzTree(this);
    PlaceExampleGrid(this, FTree, "QzTree");
    FTree->SetOptions(ExampleTreeOptions());
    FTree->SetSetsGroup(FSetsGroup);
    FCBPayments = new TQzComboBox(this);
    FCBPayments->SetName("CBPayments");
    FCBPayments->SetParent(this);
    FCBPayments->SetVisible(false);
    AddExampleColumns(FTree, {{0, "Product / Customer", dtyString, 170},
                              {1, "Invoice", dtyInteger, 55},
                              {2, "Date", dtyDateTime, 75},
                              {3, "Payment", dtyInteger, 70},
                              {4, "Total", dtyDouble, 70, true}});
    FTree->Columns()->ColumnById(3)->SetInplaceEdit(FCBPayments);
    FTree->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzTreeNode* node, TQzTreeColumn* column, Integer& color,
                                 Integer& background,
                                 Integer& font) { ExTree1CellSets(node, column, color, background, font); };
}

void TFrExTree1::DoCreate() {
    AddGridSwitches(this, FTree, "General/TreeExample1/", TreeExampleSwitches(), true, 10, 34);
    AddGridImagePickers(this, FTree, false, 250, 34);
    // The two pickers from 250 are 24 wide with a gap of 2 after each, so they take 250 to 300 and
    // this button starts at 302.
    NewGtButton(this, "QzSpeedButton2", "Text", -1, {302, 34, 338, 58})->OnClick = [this](TObject*) {
        OpenFilledMemo(*this, [this](TStrings& lines) { ExportTreeLines(*FTree, lines); });
    };
    FModule = new TFrExTreeDM(this);
    FModule->FillPaymentItems(FCBPayments);
    FModule->BuildProductTree(FTree);
    TGtForm::DoCreate();
}

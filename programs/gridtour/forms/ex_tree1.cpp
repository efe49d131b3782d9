#include "programs/gridtour/forms/ex_tree1.h"

#include "lib/foundation/references/set_references.h"
#include "lib/grid/tree.h"
#include "lib/groups/sets_group.h"
#include "lib/lists/combo_box.h"
#include "programs/gridtour/data/tree_example_module.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/module_form.h"

QZ_DEFINE_CLASS(TFrExTree1)

namespace {

constexpr Integer ExTree1Width = 480;
constexpr Integer ExTree1Height = 336;
constexpr Integer TreeAmountId = 4;

// The sets group's sets, by index: colours, fonts and backgrounds.
const char* const ExTree1Colors[] = {"sc17", "sc18", "sc44", "sc01"};
const char* const ExTree1Fonts[] = {"sf08", "sf14"};

// Colours, fonts and backgrounds of a cell by column and level: products
// and customers stand out, and a negative customer amount shows as such.
void ExTree1CellSets(TQzTreeNode* node, TQzTreeColumn* column, Integer& color, Integer& background, Integer& font) {
    const Integer level = node->Level();
    if (level == 3) {
        font = 1;
        return;
    }
    if (column->Id() == 0) color = level == 1 ? 0 : 2;
    if (column->Id() != TreeAmountId) return;
    if (level == 1) {
        background = 0;
        color = 3;
        return;
    }
    const Variant amount = node->GetValue(TreeAmountId);
    font = 0;
    color = !VarIsNull(amount) && amount.AsDouble() < 0 ? 0 : 1;
}

}  // namespace

TFrExTree1::TFrExTree1(TComponent* owner) : TGtForm(owner) {
    SetName("FrExTree1");
    SetCaption(ModuleLabelText(178, "Example 1 TQzTree"));
    SetBounds(0, 0, ExTree1Width, ExTree1Height);
    NewGtLabel(this, "LaTitle", Caption(), {10, 6, 400, 28});

    FSetsGroup = new TQzSetsGroup(this);
    FSetsGroup->SetName("QzSetsGroup1");
    for (const char* color : ExTree1Colors) FSetsGroup->SetsColor()->Add()->SetColor()->SetName(color);
    for (const char* font : ExTree1Fonts) FSetsGroup->SetsFont()->Add()->SetFont()->SetName(font);
    FSetsGroup->SetsBackGround()->Add()->SetBackGround()->SetName("sb06");

    FTree = new TQzTree(this);
    FTree->SetName("QzTree");
    FTree->SetParent(this);
    FTree->SetBounds(10, 64, ExTree1Width - 20, ExTree1Height - 74);
    FTree->SetOptions({gopEditing, gopCancelOnExit, gopCanAppend, gopCanInsert, gopCanDelete, gopConfirmDelete,
                       gopTracking, gopTrackHints, gopEditOnlyF2, gopArrowExpand});
    FTree->SetSetsGroup(FSetsGroup);
    FCBPayments = new TQzComboBox(this);
    FCBPayments->SetName("CBPayments");
    FCBPayments->SetParent(this);
    FCBPayments->SetVisible(false);
    AddExampleColumns(FTree, {{0, "Product / Customer", dtyString, 170},
                              {1, "Invoice", dtyInteger, 55},
                              {2, "Date", dtyDateTime, 75},
                              {3, "Payment", dtyInteger, 70},
                              {4, "Total", dtyDouble, 70}});
    FTree->Columns()->ColumnById(3)->SetInplaceEdit(FCBPayments);
    FTree->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzTreeNode* node, TQzTreeColumn* column, Integer& color,
                                 Integer& background,
                                 Integer& font) { ExTree1CellSets(node, column, color, background, font); };
}

void TFrExTree1::DoCreate() {
    AddGridSwitches(this, FTree, "General/TreeExample1/",
                    {{gswHeaders, true},
                     {gswBands, true},
                     {gswIndicator, false},
                     {gswAdjustGrid, true},
                     {gswRowHor, false},
                     {gswRowVer, false},
                     {gswHeaderHor, true},
                     {gswHeaderVer, true},
                     {gswTreeLines, true}},
                    true, 10, 34);
    FModule = new TFrExTreeDM(this);
    FModule->FillPaymentItems(FCBPayments);
    FModule->BuildProductTree(FTree);
    TGtForm::DoCreate();
}

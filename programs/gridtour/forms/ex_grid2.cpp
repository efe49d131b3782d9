/*
 * Customers are shown in an in-memory grid whose columns use a check box, a memo and an image as
 * in-place types. The constructor sets up the columns and their look, and DoCreate adds the
 * switches and tools, creates the data module and lets it fill the rows. The column Ids are the
 * contract between the two steps: they name the cells the module writes.
 */
#include "programs/gridtour/forms/ex_grid2.h"

#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/memory_grid.h"
#include "programs/gridtour/data/grid_example_module.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/grid_image_pickers.h"
#include "programs/gridtour/forms/grid_switches.h"

QZ_DEFINE_CLASS(TFrExGrid2)

namespace {

// Named because it is used twice, for the column's definition and for its check box; the two must
// agree.
constexpr Integer ExGrid2ActiveId = 7;
constexpr Integer ExGrid2PictureMinWidth = 60;

}  // namespace

TFrExGrid2::TFrExGrid2(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExGrid2", 32, "Example 2 TQzGrid");
    CForm()->SetRegisterOptions(reoAllNoPos);

    // The sets group has to exist before the grid is given it, and the font index set in
    // OnCellAttributes refers to its list of fonts.
    FSetsGroup = NewExampleSetsGroup(this, {"sc17", "sc18"}, {"sf08"}, {});
    FGrid = new TQzGrid(this);
    PlaceExampleGrid(this, FGrid, "QzGrid");
    FGrid->SetSetsGroup(FSetsGroup);
    // In the order they stand; the Ids are the cells FillCustomers fills.
    AddExampleColumns(FGrid, {{0, "Code", dtyInteger, 45},
                              {1, "Name", dtyString, 130},
                              {2, "Zip", dtyString, 50},
                              {3, "Address", dtyString, 120},
                              {4, "City", dtyString, 80},
                              {5, "State", dtyString, 80},
                              {6, "Country", dtyString, 80},
                              {ExGrid2ActiveId, "Active", dtyString, 45},
                              {8, "Vat", dtyString, 70},
                              {9, "Web", dtyString, 100},
                              {10, "Mail", dtyString, 100},
                              {11, "Notes", dtyMemo, 120},
                              {12, "Image", dtyBinary, 60}});
    FitNoNarrower(FGrid);
    TQzCustomGridColumn* active = FGrid->Columns()->ColumnById(ExGrid2ActiveId);
    // The column holds text, as its dtyString type says, although it appears as a check box.
    active->SetInplaceType(gitCheckBox);
    FGrid->Columns()->ColumnById(11)->SetInplaceType(gitMemo);
    // The picture shows in every row, not only in its open editor.
    TQzCustomGridColumn* picture = FGrid->Columns()->ColumnById(12);
    picture->SetInplaceType(gitImage);
    picture->InpImage()->SetAutoDisplay(true);
    // A row without a picture says so in words the grid never squeezes.
    picture->SetMinWidth(ExGrid2PictureMinWidth);
    // The handler runs per cell and changes only the font index: the "Code" column, Id 0, takes
    // font 0, the group's single font "sf08". Other columns keep the indexes they came in with.
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzGridNode*, TQzGridColumn* column, Integer&, Integer&,
                                 Integer& font) {
        if (column->Id() == 0) font = 0;
    };
}

void TFrExGrid2::DoCreate() {
    AddGridSwitches(this, FGrid, "General/GridExample2/", GridExampleSwitches(false), true, 10, 34);
    AddGridImagePickers(this, FGrid, true, 278, 34);
    AddRowColorButton(this, this, {356, 34, 380, 58});
    // The rows are filled before the base class's DoCreate runs, so the grid already has its
    // customers by then.
    FModule = new TFrExGridDM(this);
    FModule->FillCustomers(FGrid);
    TGtForm::DoCreate();
}

TQzCustomGrid* TFrExGrid2::RowColorGrid() const { return FGrid; }

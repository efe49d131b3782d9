/*
 * Holds the building blocks of the example forms: the frame with its title, a grid placed below
 * the tools, the sets group and a customer chooser. The bounds are computed from one design size,
 * and the same size goes to StretchWithForm, which measures from it the gaps to keep. Changing
 * ExampleWidth or ExampleHeight therefore moves grid and gaps together.
 */
#include "programs/gridtour/forms/example_form.h"

#include <algorithm>

#include "lib/application/form_companion.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/groups/sets_group.h"
#include "programs/gridtour/forms/form_stretch.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/module_form.h"

namespace {

// Below the title and the row of tools.
constexpr Integer ExampleGridTop = 64;

}  // namespace

void SetUpExampleForm(TGtForm* form, const String& name, Integer captionLabel, const String& caption) {
    form->SetName(name);
    form->SetCaption(caption);
    // A negative label number leaves the form with the plain caption set above; the title label is
    // handed the number either way.
    if (captionLabel >= 0) form->CForm()->CaptionId()->SetLabel("User", captionLabel);
    form->SetBounds(0, 0, ExampleWidth, ExampleHeight);
    NewGtLabel(form, "LaTitle", caption, {10, 6, 400, 28}, captionLabel);
}

void PlaceExampleGrid(TGtForm* form, TQzCustomGrid* grid, const String& name) {
    grid->SetName(name);
    grid->SetParent(form);
    // Left, top, width and height: 10, 64, 460 and 262, which ends at 470 by 326 and leaves 10
    // pixels right and below. The stretching reads these bounds, so it has to follow them.
    grid->SetBounds(10, ExampleGridTop, ExampleWidth - 20, ExampleHeight - ExampleGridTop - 10);
    StretchWithForm(grid, ExampleWidth, ExampleHeight);
}

void FitNoNarrower(TQzCustomGrid* grid) {
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = grid->Columns()->Items(i);
        // A larger minimum already set stays: width 70 with minimum 90 keeps 90, with minimum 20
        // it becomes 70.
        column->SetMinWidth(std::max(column->MinWidth(), column->Width()));
    }
}

TGtDbGrid* NewExampleDbGrid(TGtForm* form) {
    // These are edges, not a size: the grid runs from 10, 64 to 470, 328.
    auto* grid = PlaceOn<TGtDbGrid>(form, form, "DbGrid", {10, ExampleGridTop, ExampleWidth - 10, ExampleHeight - 8});
    StretchWithForm(grid, ExampleWidth, ExampleHeight);
    return grid;
}

TQzSetsGroup* NewExampleSetsGroup(TComponent* owner, std::initializer_list<const char*> colors,
                                  std::initializer_list<const char*> fonts,
                                  std::initializer_list<const char*> backgrounds) {
    auto* group = NewNamed<TQzSetsGroup>(owner, "QzSetsGroup1");
    // Cells refer to a set by its position, so the order of the names is the numbering: the first
    // is 0.
    for (const char* color : colors) group->SetsColor()->Add()->SetColor()->SetName(color);
    for (const char* font : fonts) group->SetsFont()->Add()->SetFont()->SetName(font);
    for (const char* background : backgrounds) group->SetsBackGround()->Add()->SetBackGround()->SetName(background);
    return group;
}

TQzGridOptions ExampleTreeOptions() {
    return {gopEditing,       gopCancelOnExit, gopCanAppend,  gopCanInsert,  gopCanDelete,
            gopConfirmDelete, gopTracking,     gopTrackHints, gopEditOnlyF2, gopArrowExpand};
}

TQzDbLookupComboBox* NewCustomerChooser(TGtForm* form, TDataSource* customers, TRect bounds) {
    auto* chooser = PlaceOn<TQzDbLookupComboBox>(form, form, "LCBCustomer", bounds);
    SetGtEditCaption(chooser, "Customers");
    chooser->ListDisplayFields()->Add()->SetFieldName("Code");
    TQzDbLookupComboBoxListDisplayField* name = chooser->ListDisplayFields()->Add();
    name->SetFieldName("Name");
    name->SetDisplay(true);
    chooser->SetListSource(customers);
    chooser->SetListKeyFields("Code");
    chooser->SetDataType(dtyInteger);
    return chooser;
}

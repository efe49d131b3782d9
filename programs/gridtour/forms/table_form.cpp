#include "programs/gridtour/forms/table_form.h"

#include <algorithm>
#include <utility>

#include "lib/data_aware/db_buttons.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/data/data_source.h"
#include "platform/rtl/text.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/form_stretch.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TGtTableForm)

std::vector<TGtHeaderOrder> CodeAndNameOrders() {
    return {{"Code", "", "idxCodeDesc"}, {"Name", "idxName", "idxNameDesc"}};
}

TGtTableForm::TGtTableForm(TComponent* owner, const TGtModuleLook& look, const String& gridName,
                           const std::vector<TGtGridColumn>& columns, std::vector<TGtHeaderOrder> orders)
    : TGtModuleForm(owner, look), FBuiltWidth(look.Width), FBuiltHeight(look.Height), FOrders(std::move(orders)) {
    FGrid = NewTableGrid(gridName, MasterSource(), columns, {10, ToolsBottom, look.Width - 10, look.Height - 8});
    // Only the columns the table has an index for order it.
    for (Integer i = 0; i < FGrid->GetColumns()->Count(); ++i) {
        TQzDbGridColumn* column = FGrid->GetColumns()->GetItem(i);
        column->SetOrder(std::any_of(FOrders.begin(), FOrders.end(), [column](const TGtHeaderOrder& order) {
            return SameText(column->FieldName(), order.Field);
        }));
    }
    FGrid->OnOrderChanged = [this](TObject*, TQzDbGridColumn* column) { OrderChanged(column); };
    // The table is only read: OK and Cancel only close, whatever a form
    // below this one is editing, and say so in the "System" labels of OK and
    // Cancel.
    for (const auto& [button, label] : {std::pair{FBtOk, 3}, std::pair{FBtCancel, 4}}) {
        button->SetDbAction(dbaNone);
        button->SetEnabled(true);
        button->CaptionId()->SetLabel("System", label);
    }
    // Escape closes the table as Cancel does, in the main window as in a
    // window of its own; an open cell editor keeps Escape for itself.
    FBtCancel->SetCancel(true);
}

void TGtTableForm::DoCreate() {
    // Once every constructor has placed its grids.
    StretchGrids();
    TGtModuleForm::DoCreate();
}

void TGtTableForm::StretchGrids() { StretchWithForm(FGrid, FBuiltWidth, FBuiltHeight); }

TGtDbGrid* TGtTableForm::NewTableGrid(const String& name, TDataSource* source,
                                      const std::vector<TGtGridColumn>& columns, TRect bounds) {
    auto* grid = new TGtDbGrid(this);
    grid->SetName(name);
    grid->SetParent(this);
    grid->SetBoundsRect(bounds);
    grid->SetOptions({gopEditing, gopAlwaysShowSelection, gopCancelOnExit, gopCanAppend, gopCanInsert, gopCanDelete,
                      gopConfirmDelete, gopRowSelect, gopTracking});
    for (const TGtGridColumn& column : columns) grid->AddColumn(column.Id, column.Field, column.Band);
    grid->SetDataSource(source);
    grid->OnDblClick = [this](TObject*) { GridDblClick(); };
    return grid;
}

TWinControl* TGtTableForm::CloseFocus() const { return FGrid; }

void TGtTableForm::OpenReadOnly() {
    TTable* master = MasterTable();
    master->Close();
    master->SetReadOnly(true);
    master->Open();
}

void TGtTableForm::OrderChanged(TQzDbGridColumn* column) {
    if (!column) return;
    for (const TGtHeaderOrder& order : FOrders) {
        if (!SameText(column->FieldName(), order.Field)) continue;
        MasterTable()->SetIndexName(column->OrderType() == gotDescending ? order.Descending : order.Ascending);
        return;
    }
}

void TGtTableForm::GridDblClick() {
    CForm()->SetReturnValue(MasterTable()->FieldByName("Code")->AsVariant());
    CForm()->CloseForm(mrOk);
}

/*
 * Lists the payment types in a read-only grid where one column shows a picture instead of its
 * stored number. The constructor gives the base form the columns and routes the grid's cell
 * drawing to DrawCell, and MakeModule supplies the table.
 */
#include "programs/gridtour/forms/payments_table.h"

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/data/data_source.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS(TFrPayments1T)

namespace {

// The column's id, which ties the definition in the constructor to the test in DrawCell.
constexpr Integer PaymentPictureColumn = 2;

}  // namespace

TFrPayments1T::TFrPayments1T(TComponent* owner)
    : TGtTableForm(owner, {"FrPayments1T", "Payment Type Table", -1, 80, "DSPayments", 480, 336}, "QzDbGrid1",
                   {{1, "Code"}, {0, "Name"}, {PaymentPictureColumn, "Picture"}}, CodeAndNameOrders()) {
    Grid()->OnDrawCell = [this](TObject*, TCanvas* canvas, Integer col, Integer row, const TRect& rect,
                                TQzGridDrawState state) { DrawCell(*canvas, col, row, rect, state); };
}

TTable* TFrPayments1T::MasterTable() const { return FModule->TaPayments(); }

void TFrPayments1T::MakeModule() {
    FModule = new TFrPayments1DM(this);
    MasterSource()->SetDataSet(FModule->TaPayments());
    OpenReadOnly();
}

void TFrPayments1T::DrawCell(TCanvas& canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) {
    TQzDbGridColumn* column = Grid()->GetColumns()->GetItem(col);
    // The column is recognised by its id and not by its position, so the picture stays with its
    // column if the order changes.
    if (column->Id() != PaymentPictureColumn) {
        Grid()->DefaultDrawCell(canvas, col, state, rect, row);
        return;
    }
    // Nothing else paints this cell, so the selection colour is filled in here. It comes before
    // the test for a missing picture, so that a selected row without one is still highlighted
    // across this column.
    if (state.Contains(gdsSelected)) FillBackGround(canvas, rect, Grid()->Text()->SetBGSelected());
    Variant value;
    column->GetValue(Grid()->NodeAtRowIndex(row), value);
    // A payment type without a picture shows none.
    if (VarIsNull(value) || VarIsEmpty(value)) return;
    TQzMemoryImage image("ImPayments", true, value.AsInteger());
    TRect drawn;
    DrawMemoryImage(canvas, rect, &image, drawn, false, 0, 0, false, true, istAll, false);
}

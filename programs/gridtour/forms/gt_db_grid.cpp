/*
 * Extends the data-aware grid so that its columns take their settings from the fields when the
 * data set opens, without losing what the form set on them before. The constructor hooks the
 * binding to OnAfterOpen, so columns, cents marks and the no-narrower wish have to be in place by
 * then. The binding saves the form's choices, initialises a column from its field and puts the
 * choices back. A free function leaves empty pictures undrawn.
 */
#include "programs/gridtour/forms/gt_db_grid.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

#include "lib/foundation/values/text_utils.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "platform/data/fields.h"
#include "programs/gridtour/forms/caption_labels.h"

QZ_DEFINE_CLASS(TGtDbGrid)

namespace {

// The captions of the fields whose names say nothing to a user.
struct TFieldCaption {
    const char* Field;
    const char* Caption;
};

constexpr TFieldCaption FieldCaptions[] = {
    {"TaCityName", "City"},       {"TaStateName", "State"},
    {"TaCountryName", "Country"}, {"CustName", "Customer"},
    {"CustomerName", "Customer"}, {"ProdName", "Product"},
    {"ProductName", "Product"},   {"DateI", "Date"},
    {"SellPrice", "Sell price"},  {"ExtPrice", "Amount"},
    {"SubTotal", "Subtotal"},     {"TaxImport", "Tax amount"},
    {"Qty", "Quantity"},          {"Common_Name", "Common name"},
    {"Length_In", "Length (in)"},
};

// The table is searched first and without regard to case, so qty gives Quantity; other fields get
// their display label in proper case.
String FieldCaption(const TField& field) {
    for (const TFieldCaption& named : FieldCaptions)
        if (SameText(field.FieldName(), named.Field)) return named.Caption;
    return ProperCase(field.DisplayLabel());
}

}  // namespace

TGtDbGrid::TGtDbGrid(TComponent* owner) : TQzDbGrid(owner) {
    OnAfterOpen = [this](TObject*) { BindColumnsToFields(); };
}

void TGtDbGrid::BindColumnsToFields() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !dataSet->Active()) return;
    BeginGridUpdate();
    // Scope exits run in reverse order: the bands get their widths first, then the update ends,
    // also when a column throws on the way.
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    TQzDbGridColumns* columns = GetColumns();
    // Each band as wide as the columns it heads.
    std::vector<Integer> bandWidths(static_cast<size_t>(Bands()->Count()), 0);
    TScopeExit fitBands([this, &bandWidths] {
        for (Integer i = 0; i < Bands()->Count(); ++i)
            if (bandWidths[static_cast<size_t>(i)] > 0) Bands()->Items(i)->SetWidth(bandWidths[static_cast<size_t>(i)]);
    });
    for (Integer i = 0; i < columns->Count(); ++i) {
        TQzDbGridColumn* column = columns->GetItem(i);
        TField* field = column->FieldName().empty() ? nullptr : dataSet->FindField(column->FieldName());
        // Counted before the field is looked at, so a visible column without a field widens its
        // band too. Columns of 80 and 120 in band 0 make it 200 wide.
        if (column->BandIndex() >= 0 && column->BandIndex() < Bands()->Count() && column->Visible())
            bandWidths[static_cast<size_t>(column->BandIndex())] += column->Width();
        if (!field) continue;
        // InitFromField may overwrite these five, so they are read first and put back after it.
        const String caption = column->StoredCaption();
        const Integer width = column->Width();
        const bool readOnly = column->ReadOnly();
        const TQzGridInplaceType kind = column->InplaceType();
        TComponent* editor = column->InplaceEdit();
        column->InitFromField();
        SetGtColumnCaption(column, caption.empty() ? FieldCaption(*field) : caption);
        column->SetWidth(width);
        // A figure the form works out stays out of typing's reach.
        if (readOnly) column->SetReadOnly(true);
        // With a minimum of 10 and a width of 120 the minimum becomes 120; a larger minimum stays.
        if (FFitNoNarrower) column->SetMinWidth(std::max(column->MinWidth(), width));
        // A plain edit counts as no choice, so the kind taken from the field stands.
        if (kind != gitEdit) column->SetInplaceType(kind);
        // A new kind lets go of the editor the form lent the column.
        if (editor && column->InplaceEdit() != editor) column->SetInplaceEdit(editor);
        if (column->DataType() == dtyDouble) {
            if (FCentsColumns.contains(column->Id())) ShowGtCents(column);
            column->Mask()->SetDecimals(Decimals);
            // A column made before its field was known counted its cells:
            // its amounts add up.
            column->SetSummaryType(gstSum);
            column->MaskSummary()->SetDecimals(Decimals);
        }
        // The grid reads a truth field's value as it is, not as 1 or 0:
        // its boxes compare with the texts of the field's two values.
        if (field->DataType() == ftBoolean) {
            column->InpCheckBox()->SetValueChecked(VarToStr(Variant(true)));
            column->InpCheckBox()->SetValueUnChecked(VarToStr(Variant(false)));
        }
    }
}

TQzDbGridColumn* TGtDbGrid::AddColumn(Integer id, const String& field, Integer bandIndex) {
    TQzDbGridColumn* column = GetColumns()->Add();
    column->SetFieldName(field);
    column->SetId(id);
    column->SetBandIndex(bandIndex);
    return column;
}

// Takes the grid's OnDrawCell event, so a second call on the same grid replaces the first. The
// handler returns without drawing for an empty picture and hands the other cells to the default
// drawing.
void LeaveEmptyPicturesBlank(TQzDbGrid& grid, Integer columnId, const String& field) {
    grid.OnDrawCell = [&grid, columnId, field](TObject*, TCanvas* canvas, Integer col, Integer row, const TRect& rect,
                                               TQzGridDrawState state) {
        const TQzDbGridColumn* picture = grid.GetColumns()->ColumnById(columnId);
        if (picture && picture->Index() == col && grid.GetDataSet()->FieldByName(field)->IsNull()) return;
        grid.DefaultDrawCell(*canvas, col, state, rect, row);
    };
}

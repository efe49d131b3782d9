// The fields the grid keeps in its row store beside the columns' own (label,
// sequence, node text, node image), and the caption of a group row.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "platform/rtl/format.h"

// Gives each node its own values in the row store and builds the caption of a group row. The
// store's fields read and write whichever record FRowData stands on, so the accessors make the
// node's record current before they touch a field. Group rows and nodes without a record have no
// place there: reading gives an empty string or null, and writing does nothing. A group caption is
// put together on demand from the grouped column, the first data row beneath the node and the
// column summaries.
void TQzCustomGrid::CreateNodeFields() {
    TQzMemoryFields& fields = FRowData->Fields();
    if (!FLabelField) {
        FLabelField = fields.AddObject();
        FLabelField->SetOwnsObject(true);
    }
    if (!FSequenceField) FSequenceField = fields.Add(dtyInteger);
    if (!FNodeTextField) FNodeTextField = fields.Add(dtyString);
    if (!FNodeImageField) FNodeImageField = fields.AddObject();
}

String TQzCustomGrid::GetNodeText(TQzCustomGridNode* node) {
    if (!FNodeTextField || node->IsGroupNode() || !node->Record()) return String();
    FRowData->SetCurrentRecord(node->Record());
    return FNodeTextField->AsString();
}

void TQzCustomGrid::SetNodeText(TQzCustomGridNode* node, const String& text) {
    if (!FNodeTextField || node->IsGroupNode() || !node->Record()) return;
    FRowData->SetCurrentRecord(node->Record());
    FNodeTextField->SetAsString(text);
    // During a grid update the row is not invalidated here, so a batch of changes does not ask for
    // a repaint per node.
    if (FGridUpdateCount == 0) InvalidateRow(node);
}

TObject* TQzCustomGrid::GetNodeImage(TQzCustomGridNode* node) {
    if (!FNodeImageField || node->IsGroupNode() || !node->Record()) return nullptr;
    FRowData->SetCurrentRecord(node->Record());
    return FNodeImageField->AsObject();
}

void TQzCustomGrid::SetNodeImage(TQzCustomGridNode* node, TObject* image) {
    if (!FNodeImageField || node->IsGroupNode() || !node->Record()) return;
    FRowData->SetCurrentRecord(node->Record());
    FNodeImageField->SetAsObject(image);
    if (FGridUpdateCount == 0) InvalidateRow(node);
}

namespace {

TQzCustomGridColumn* GroupedColumnAt(const TQzCustomGridColumns& columns, Integer level) {
    for (Integer i = 0; i < columns.Count(); ++i)
        if (columns.Items(i)->GroupIndex() == level) return columns.Items(i);
    return nullptr;
}

// The first data row below a group row.
TQzCustomGridNode* FirstDataRowBelow(TQzCustomGridNode* node) {
    // Follows first children only; an empty group on the way ends the descent with null.
    TQzCustomGridNode* child = node->Count() > 0 ? node->Items(0) : nullptr;
    while (child && child->IsGroupNode()) child = child->Count() > 0 ? child->Items(0) : nullptr;
    return child;
}

String SummaryCaption(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    Variant value;
    column->GetSummaryValue(node, value);
    switch (column->SummaryType()) {
        case gstAvg:
            // The value fetched above is not used for an average: SummaryAverage supplies it.
            return "(AVG=" +
                   column->GetGrid()->ColumnValueText(column, column->GetGrid()->SummaryAverage(column, node)) + ")";
        case gstSum: return "(SUM=" + column->GetGrid()->ColumnValueText(column, value) + ")";
        case gstMax: return "(MAX=" + column->GetGrid()->ColumnValueText(column, value) + ")";
        case gstMin: return "(MIN=" + column->GetGrid()->ColumnValueText(column, value) + ")";
        // Counts bypass ColumnValueText, which could turn a number into check box or combo box
        // text; a count of 3 reads (COUNT=3).
        case gstCount: return "(COUNT=" + VarToStrInvariant(value) + ")";
        case gstCheckCount: return "(CCOUNT=" + VarToStrInvariant(value) + ")";
    }
    return String();
}

}  // namespace

String TQzCustomGrid::ColumnValueText(TQzCustomGridColumn* column, const Variant& value) {
    if (column->InplaceType() == gitCheckBox) return column->CheckValueText(value);
    if (column->InplaceType() == gitComboBox) return column->ComboValueText(value);
    return column->MaskValueText(value);
}

void TQzCustomGrid::GetGroupText(TQzCustomGridNode* node, String& text) {
    // Group rows start at level 1 while GroupIndex starts at 0, so a level 2 row belongs to the
    // column with GroupIndex 1.
    TQzCustomGridColumn* grouped = GroupedColumnAt(*FColumns, node->Level() - 1);
    if (!grouped) return;
    // The caption is appended, so whatever the caller already has in text stays in front of it.
    text += grouped->Caption() + ": ";
    if (TQzCustomGridNode* row = FirstDataRowBelow(node)) {
        Variant value;
        grouped->GetValue(row, value);
        // A value that does not format leaves its place empty.
        try {
            text += ColumnValueText(grouped, value);
        } catch (const Exception&) {}
        text += " ";
    }
    if (!GroupingShowSummarys()) return;
    String summaries;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (column->GroupIndex() < 0 || !column->GroupSummary() || !column->TextSummary()) continue;
        // The separator goes before each summary but the first, as in "(COUNT=3), (CCOUNT=1)".
        summaries += (summaries.empty() ? "" : ", ") + SummaryCaption(column, node);
    }
    text += summaries;
}

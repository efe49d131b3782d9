// A column's data type, its fields in the grid's stores, and the cell values
// read and written through them.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_operands.h"
#include "lib/lists/combo_box.h"
#include "lib/record_store/memory_data.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// Keeps a column's data type, editor type, store fields and filter operands in step, and moves
// cell values in and out of the grid's stores. A type change runs through ApplyInplaceType, which
// recreates or retypes the fields when the editor demands another type. Rows and summaries lie in
// two separate stores, each with one current record, and a field reads whatever record its store
// points at. Every access to a field's value therefore sets the record first, through PointAt for
// rows. SetValue also carries a change on to the editor, summaries, dependent lookups and
// calculated fields.
bool IsBlobInplaceType(TQzGridInplaceType type) { return type == gitImage || type == gitMemo || type == gitRichEdit; }

// The data type an editor can work with: a memo editor turns a string column into dtyMemo, and a
// plain edit turns a binary column into dtyString but leaves an integer one alone. Lookup, button
// and progress bar accept the current type whatever it is.
TQzDataType InplaceDataType(TQzGridInplaceType type, TQzDataType current) {
    switch (type) {
        case gitEdit:
        case gitComboBox:
        case gitCheckBox: return IsBlobDataType(current) ? dtyString : current;
        case gitImage:
        case gitRichEdit: return dtyBinary;
        case gitMemo: return dtyMemo;
        case gitPkgImage: return dtyInteger;
        case gitLookup:
        case gitButton:
        case gitProgressBar: break;
    }
    return current;
}

bool CountsOnly(TQzGridSummaryType type) { return type == gstCount || type == gstCheckCount; }

}  // namespace

// ---- type ----

void TQzCustomGridColumn::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    FDataType = value;
    // While the model is updating only the bare type is stored; editor, mask and fields stay
    // untouched.
    if (ModelUpdating()) return;
    // A blob type needs a blob editor and the other types need a plain one, so the editor is
    // replaced only when the two disagree. Going from integer to double keeps a combo box.
    if (IsBlobDataType(value) != IsBlobInplaceType(FInplaceType)) {
        UnlinkInplaceEdit();
        FInplaceType = value == dtyBinary ? gitImage : value == dtyMemo ? gitMemo : gitEdit;
    }
    // The editor has the last word: dtyString set on a gitPkgImage column ends as dtyInteger.
    ApplyInplaceType();
    NotifyChanged();
}

void TQzCustomGridColumn::SetInplaceType(TQzGridInplaceType value) {
    if (value == FInplaceType) return;
    FInplaceType = value;
    if (ModelUpdating()) return;
    UnlinkInplaceEdit();
    ApplyInplaceType();
    NotifyChanged();
}

void TQzCustomGridColumn::ApplyInplaceType() {
    const TQzDataType effective = InplaceDataType(FInplaceType, FDataType);
    // The rest depends on FDataType, which must be set before the mask, the fields, the operands
    // and the summary are brought in line with it.
    if (effective == FDataType) return;
    FDataType = effective;
    // A mask that does not suit the new type is dropped without a word.
    try {
        ApplyMask(FMask->Text(), FMask->Size(), FMask->DateYear(), FMask->Decimals());
    } catch (const Exception&) {}
    CreateValueFields();
    RetypeFilterOperands();
    CreateSummaryField();
}

void TQzCustomGridColumn::SetSummaryType(TQzGridSummaryType value) {
    if (value == FSummaryType) return;
    FSummaryType = value;
    // May overrule the type just stored: gstAvg on a string column becomes gstCount.
    CreateSummaryField();
    GetGrid()->RaiseSummariesDirty();
    NotifyChanged();
}

void TQzCustomGridColumn::SetGroupSummary(bool value) {
    if (value == FGroupSummary) return;
    FGroupSummary = value;
    CreateSummaryField();
    GetGrid()->RaiseSummariesDirty();
    NotifyChanged();
}

void TQzCustomGridColumn::SetTotalSummary(bool value) {
    if (value == FTotalSummary) return;
    FTotalSummary = value;
    CreateSummaryField();
    GetGrid()->RaiseSummariesDirty();
    NotifyChanged();
}

// ---- fields ----

bool TQzCustomGridColumn::NeedsOrderField() const {
    // These columns order by the texts they show, not by their values.
    if (FInplaceType == gitComboBox) {
        const auto* combo = As<TQzCustomComboBox>(FInplaceEdit);
        return combo && !combo->ShowValues();
    }
    return FInplaceType == gitCheckBox;
}

// Columns without an order field of their own order by their values.
TQzMemoryField* TQzCustomGridColumn::OrderField() const { return FOrderField ? FOrderField.get() : FValueField.get(); }

void TQzCustomGridColumn::CreateValueFields() {
    TQzGridData& rows = GetGrid()->RowData();
    // An existing field is retyped in place, so FValueField keeps pointing at the same object.
    if (FValueField) FValueField->SetDataType(FDataType);
    else FValueField.reset(rows.Fields().Add(FDataType));
    if (NeedsOrderField()) {
        if (!FOrderField) FOrderField.reset(rows.Fields().Add(dtyInteger));
    } else {
        FOrderField.reset();
    }
}

void TQzCustomGridColumn::CreateSummaryField() {
    // Strings and blobs can only be counted. A check box column may keep gstCount or
    // gstCheckCount, and any other summary falls back to gstCount.
    if (FDataType == dtyString || IsBlob()) FSummaryType = gstCount;
    else if (FInplaceType == gitCheckBox && !CountsOnly(FSummaryType)) FSummaryType = gstCount;
    if (!FGroupSummary && !FTotalSummary) {
        FSummaryField.reset();
        return;
    }
    // A count is an integer whatever the column holds; the other summaries take the column's own
    // type.
    const TQzDataType type = CountsOnly(FSummaryType) ? dtyInteger : FDataType;
    if (FSummaryField) FSummaryField->SetDataType(type);
    else FSummaryField.reset(GetGrid()->SummaryData().Fields().Add(type));
}

void TQzCustomGridColumn::RetypeFilterOperands() {
    // Has to be read before the lines below switch the filter off, or the final test could not
    // tell that it had been on.
    const bool wasActive = IsFilterActive();
    if (IsBlob()) {
        FFilterAct = false;
        FOrderAct = false;
    }
    // Null stays Null in every type: most columns filter on nothing, and
    // every rebuild comes here.
    if (!VarIsNull(FFilterOperand1) || !VarIsNull(FFilterOperand2)) {
        const std::optional<Variant> operand1 = ConvertOperand(FFilterOperand1, FDataType);
        const std::optional<Variant> operand2 = ConvertOperand(FFilterOperand2, FDataType);
        // A condition left with a Null operand would hide every row and say
        // nothing of why: the column stops filtering instead.
        if ((!operand1 && NeedsOperand(FFilterOperator1)) || (!operand2 && NeedsOperand(FFilterOperator2)))
            FFilterAct = false;
        // An operand that does not convert is cleared, even where its operator needs none.
        FFilterOperand1 = operand1.value_or(Null());
        FFilterOperand2 = operand2.value_or(Null());
    }
    // The first call has no earlier type to compare with and does not count as a change.
    const bool retyped = FOperandType && *FOperandType != FDataType;
    FOperandType = FDataType;
    if (wasActive && (retyped || !IsFilterActive())) GetGrid()->RaiseFilterRetyped();
}

// ---- values ----

void TQzCustomGridColumn::PointAt(TQzCustomGridNode* node) const {
    // A group row's record lies in the summary store: read as a row, it
    // would be taken for a record of another layout.
    if (!FValueField) throw EInvalidOperation("The column has no value field");
    if (node->IsGroupNode() || !node->Record()) throw EInvalidOperation("A group row holds no cell values");
    // Moves the record shared by all columns of the row store, so it must directly precede the
    // field access: a call in between that reads another node would leave the field on the wrong
    // row.
    GetGrid()->RowData().SetCurrentRecord(node->Record());
}

void TQzCustomGridColumn::GetValue(TQzCustomGridNode* node, Variant& value) {
    TQzCustomGrid* grid = GetGrid();
    // The handler is asked first, for group rows too. When it declines, the stored value is read
    // as for any other column.
    if (FVirtualValue) {
        value = Null();
        if (grid->DoGetValue(Index(), node->Index(), value)) return;
    }
    // Must come before the group test, as a labelled group node would otherwise yield Null instead
    // of its caption.
    if (FId == 0 && node->GetLabel()) {
        value = node->GetLabelCaption();
        return;
    }
    if (node->IsGroupNode()) {
        value = Null();
        return;
    }
    PointAt(node);
    value = FValueField->Value();
}

void TQzCustomGridColumn::SetValue(TQzCustomGridNode* node, const Variant& value) {
    TQzCustomGrid* grid = GetGrid();
    if (!grid->LoadingRecords() && grid->IsEditing()) FModified = true;
    grid->RaiseSummariesDirty();
    Variant given = value;
    // A handler that accepts the value replaces the store entirely; one that declines may have
    // changed the value given to it, and that is what gets stored.
    if (!FVirtualValue || !grid->DoSetValue(Index(), node->Index(), given)) {
        PointAt(node);
        FValueField->SetValue(given);
    }
    if (node->IsFocusedRow() && IsFocusedColumn()) grid->SyncEditorValue();
    if (FOrderField) {
        // Pointed at again, since the handler and the editor have run in between and a value taken
        // by the handler never set the record at all.
        PointAt(node);
        FOrderField->SetAsLargeInt(0);
    }
    // Inside an open grid update nothing is recalculated or repainted here; the dirty mark set
    // above remains.
    if (grid->GridUpdateCount() == 0) {
        if (grid->GroupSummaryVisible() || FTotalSummary) {
            grid->CalcSummaries();
            grid->InvalidateSummaries();
        }
        grid->InvalidateCell(node, this);
    }
    // The lookup columns write their texts through SetValue too, so a change travels on to columns
    // keyed on them. FRefreshingLookups ends the chain when it returns to a column already on it.
    if (grid->LoadAllRecords()) RefreshDependentLookups(node);
    grid->CalcFieldsGuarded(node);
}

void TQzCustomGridColumn::Clear(TQzCustomGridNode* node) {
    TQzCustomGrid* grid = GetGrid();
    PointAt(node);
    // Goes straight to the stored field, past the virtual value handler, the focused editor and
    // the dependent lookups that SetValue serves.
    FValueField->Clear();
    if (!IsBlob() && FOrderField) FOrderField->SetAsLargeInt(0);
    if (grid->GridUpdateCount() == 0) {
        if (!IsBlob() && (grid->GroupSummaryVisible() || FTotalSummary)) {
            grid->CalcSummaries();
            grid->InvalidateSummaries();
        }
        grid->InvalidateCell(node, this);
    }
}

bool TQzCustomGridColumn::IsNull(TQzCustomGridNode* node) {
    // Answered here because PointAt throws for group rows. The answer concerns the stored value,
    // not a virtual one.
    if (node->IsGroupNode()) return true;
    PointAt(node);
    return FValueField->IsNull();
}

TStream* TQzCustomGridColumn::GetBlobStream(TQzCustomGridNode* node) {
    PointAt(node);
    return FValueField->GetBlobStream();
}

TStream* TQzCustomGridColumn::CreateBlobStream(TQzCustomGridNode* node) {
    TQzCustomGrid* grid = GetGrid();
    PointAt(node);
    TStream* stream = FValueField->CreateBlobStream();
    // The cell is invalidated and marked modified when the stream is created, before the caller
    // has written to it.
    if (grid->GridUpdateCount() == 0) grid->InvalidateCell(node, this);
    if (!grid->LoadingRecords() && grid->IsEditing()) FModified = true;
    return stream;
}

void TQzCustomGridColumn::GetSummaryValue(TQzCustomGridNode* node, Variant& value) {
    // No summary field, no record or a Null summary all give 0, so callers get no Null from here.
    if (!FSummaryField || !node->Record()) {
        value = 0;
        return;
    }
    GetGrid()->SummaryData().SetCurrentRecord(node->Record());
    value = FSummaryField->IsNull() ? Variant(0) : FSummaryField->Value();
}

void TQzCustomGridColumn::GetTotalValue(Variant& value) {
    TQzCustomGrid* grid = GetGrid();
    if (grid->Options().Contains(gopNoCalcSummaries)) {
        value = FTotalValue;
        return;
    }
    // Without a total summary the caller's value stays as it was.
    if (!FTotalSummary) return;
    TQzCustomGridNode* root = grid->Root();
    Variant total = Null();
    // The total over all rows lies in the root node's summary record.
    if (FSummaryField && root->Record()) {
        grid->SummaryData().SetCurrentRecord(root->Record());
        total = FSummaryField->Value();
    }
    // Has to follow the same rule as CreateSummaryField, so that a missing total is zeroed in the
    // type the field would have.
    const TQzDataType type = CountsOnly(FSummaryType) ? dtyInteger : FDataType;
    Variant zeroed;
    NullToZero(zeroed, total, type);
    total = zeroed;
    if (FSummaryType != gstAvg) {
        value = total;
        return;
    }
    // An average is not taken from the field but worked out by the grid for the root node.
    value = grid->SummaryAverage(this, root);
}

// ---- form-stream values ----

void TQzCustomGridColumn::ReadCellValue(TReader& reader, TQzCustomGridNode* node) {
    PointAt(node);
    // Reads into the field directly, without the notifications and recalculation of SetValue.
    FValueField->ReadValue(reader);
}

void TQzCustomGridColumn::WriteCellValue(TWriter& writer, TQzCustomGridNode* node) {
    PointAt(node);
    FValueField->WriteValue(writer);
}

// A column's ordering and filter settings, and its filter operands in the
// form file.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/string_value.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_operands.h"
#include "lib/grid/grid_settings.h"
#include "lib/record_store/memory_field.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

// Stands for Null in both directions: WriteOperand falls back to it and ReadOperand matches it
// without regard to case.
const char* const NullOperandText = "{NULL}";

}  // namespace

// ---- ordering ----

void TQzCustomGridColumn::OrderChanged() {
    TQzCustomGrid* grid = GetGrid();
    // The focus is recorded before the regroup is raised, and the grid's own order notification
    // comes last, after the column has reported its change.
    grid->RememberFocus();
    grid->RaiseRegroup();
    grid->RaiseMakeVisible();
    NotifyChanged();
    grid->DoOrderChanged(Index());
}

void TQzCustomGridColumn::SetOrderAct(bool value) {
    TQzCustomGrid* grid = GetGrid();
    // During a model update the flag is stored as given, without the checks below and without
    // touching the other columns.
    if (ModelUpdating()) {
        FOrderAct = value;
        return;
    }
    if (grid->Order()->OnlyIfVisible && !grid->Order()->Visible()) return;
    if (!FOrder || IsBlob() || GroupIndex() >= 0 || value == FOrderAct) return;
    TQzCustomGridColumns* columns = Columns();
    // At most one column is active for ordering, so all flags are cleared first, this column's
    // included. Setting false therefore leaves no column active.
    for (Integer i = 0; i < columns->Count(); ++i) columns->Items(i)->FOrderAct = false;
    FOrderAct = value;
    if (TQzMemoryField* field = OrderField()) field->SetAscending(FOrderType == gotAscending);
    if (IsShown()) grid->InvalidateTitle(this);
    OrderChanged();
}

// The type is stored even for a column that is not ordering anything, ready for when it becomes
// active. Only an active or grouped column passes the direction to its order field and causes a
// regroup.
void TQzCustomGridColumn::SetOrderType(TQzGridOrderType value) {
    if (value == FOrderType) return;
    FOrderType = value;
    if (ModelUpdating()) return;
    if (!FOrderAct && GroupIndex() < 0) return;
    if (TQzMemoryField* field = OrderField()) field->SetAscending(value == gotAscending);
    if (GroupIndex() < 0 && IsShown() && CanOrder()) GetGrid()->InvalidateTitle(this);
    OrderChanged();
}

// ---- filter ----

bool TQzCustomGridColumn::FilterSettingStores() const {
    // True when a filter setter should merely store its value. Otherwise the setters go through
    // ChangeFilter, which checks the operands and rebuilds the rows.
    return ModelUpdating() || GetGrid()->FilterLocked() || IsBlob();
}

void TQzCustomGridColumn::SetFilter(bool value) {
    if (value == FFilter) return;
    FFilter = value;
    // Any change of this switch also turns an active filter off. While the grid's filter is
    // locked, the flag is cleared but the rows are not rebuilt here.
    if (!ModelUpdating() && FFilterAct) {
        FFilterAct = false;
        // The rows this column's filter held back come back.
        if (!GetGrid()->FilterLocked()) GetGrid()->ApplyFilter();
    }
    NotifyChanged();
}

void TQzCustomGridColumn::SetFilterAct(bool value) {
    if (ModelUpdating() || GetGrid()->FilterLocked()) {
        FFilterAct = value;
        return;
    }
    // Blob columns are tested apart from FilterSettingStores because here the value is dropped,
    // not stored: outside updates and locks a blob column's filter cannot be switched this way.
    if (IsBlob()) return;
    ChangeFilter(FFilterOperator, FFilterOperator1, FFilterOperand1, FFilterOperator2, FFilterOperand2, value);
}

// This setter and the four after it replace one part of the filter and pass the other parts as
// they stand. Each call may rebuild the rows, so setting several parts one by one can filter
// several times unless the filter is locked.
void TQzCustomGridColumn::SetFilterOperator(TQzGridFilterOperatorEx value) {
    if (FilterSettingStores()) FFilterOperator = value;
    else ChangeFilter(value, FFilterOperator1, FFilterOperand1, FFilterOperator2, FFilterOperand2, FFilterAct);
}

void TQzCustomGridColumn::SetFilterOperator1(TQzGridFilterOperator value) {
    if (FilterSettingStores()) FFilterOperator1 = value;
    else ChangeFilter(FFilterOperator, value, FFilterOperand1, FFilterOperator2, FFilterOperand2, FFilterAct);
}

void TQzCustomGridColumn::SetFilterOperator2(TQzGridFilterOperator value) {
    if (FilterSettingStores()) FFilterOperator2 = value;
    else ChangeFilter(FFilterOperator, FFilterOperator1, FFilterOperand1, value, FFilterOperand2, FFilterAct);
}

void TQzCustomGridColumn::SetFilterOperand1(const Variant& value) {
    if (FilterSettingStores()) FFilterOperand1 = value;
    else ChangeFilter(FFilterOperator, FFilterOperator1, value, FFilterOperator2, FFilterOperand2, FFilterAct);
}

void TQzCustomGridColumn::SetFilterOperand2(const Variant& value) {
    if (FilterSettingStores()) FFilterOperand2 = value;
    else ChangeFilter(FFilterOperator, FFilterOperator1, FFilterOperand1, FFilterOperator2, value, FFilterAct);
}

void TQzCustomGridColumn::ChangeFilter(TQzGridFilterOperatorEx op, TQzGridFilterOperator op1, const Variant& operand1,
                                       TQzGridFilterOperator op2, const Variant& operand2, bool act) {
    if (op == FFilterOperator && op1 == FFilterOperator1 && op2 == FFilterOperator2 && act == FFilterAct &&
        VariantsEqual(operand1, FFilterOperand1) && VariantsEqual(operand2, FFilterOperand2))
        return;
    TQzCustomGrid* grid = GetGrid();
    // Comes before any member is changed, so an exception raised here leaves the filter as it was
    // and needs no rollback.
    grid->CheckBrowseMode();
    const TQzGridFilterOperatorEx oldOp = FFilterOperator;
    const TQzGridFilterOperator oldOp1 = FFilterOperator1, oldOp2 = FFilterOperator2;
    // Real copies are needed: the setters pass the members themselves by reference, so the
    // parameters cannot serve as the old values once the assignments begin.
    const Variant oldOperand1 = FFilterOperand1, oldOperand2 = FFilterOperand2;
    const bool oldAct = FFilterAct;
    try {
        FFilterOperator = op;
        FFilterOperator1 = op1;
        // An operand the column's type cannot read is refused here: the
        // rebuild would otherwise filter with Null and show no row at all.
        FFilterOperand1 = OperandOfType(operand1, FDataType);
        FFilterOperator2 = op2;
        FFilterOperand2 = OperandOfType(operand2, FDataType);
        FFilterAct = act;
        // Inside the try block, so a failure of the rebuild rolls back the settings just as a
        // refused operand does.
        grid->ApplyFilter();
    } catch (...) {
        // The filter in force before stays in force, and the caller learns
        // why the new one was refused.
        FFilterOperator = oldOp;
        FFilterOperator1 = oldOp1;
        FFilterOperand1 = oldOperand1;
        FFilterOperator2 = oldOp2;
        FFilterOperand2 = oldOperand2;
        FFilterAct = oldAct;
        try {
            grid->ApplyFilter();
        } catch (...) {
            // Not even the filter before can be applied: the grid shows
            // every row rather than fail at each rebuild from now on.
            TQzCustomGridColumns* columns = grid->Columns();
            // The filter is switched off in every column, not just this one, since the failure may
            // come from any of them. Operators and operands are kept.
            for (Integer i = 0; i < columns->Count(); ++i) columns->Items(i)->FFilterAct = false;
            grid->ApplyFilter();
        }
        // The inner handler has finished by now, so this passes on the first exception, the one
        // about the new filter, and not the one from the attempt to restore the old.
        throw;
    }
}

// ---- form file ----

void TQzCustomGridColumn::ReadOperand(TReader& reader, Variant& operand) {
    const String text = reader.ReadString();
    if (SameText(text, NullOperandText)) {
        operand = Null();
        return;
    }
    // The text is converted by the data type the column has at this moment, so the type must be
    // set before the operand is read. Text that does not convert leaves the operand unchanged.
    if (std::optional<Variant> converted = ConvertOperand(text, FDataType)) operand = *converted;
}

void TQzCustomGridColumn::WriteOperand(TWriter& writer, const Variant& operand) const {
    String text = NullOperandText;
    // The marker is the starting value, so a Null operand and one that has no string form are both
    // written as "{NULL}".
    if (!VarIsNull(operand))
        if (std::optional<Variant> converted = ConvertOperand(operand, dtyString); converted && !VarIsNull(*converted))
            text = converted->AsString();
    WriteStringValue(writer, text);
}

void TQzCustomGridColumn::DefineProperties(TFiler& filer) {
    TQzCollectionItem::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TQzCustomGridColumn*>(filer.Ancestor());
    // With an ancestor, an operand is written when it differs from the inherited one, so a Null
    // that overrides an inherited 5 is written too. Without an ancestor only operands other than
    // Null are written.
    auto stores = [ancestor](const Variant& operand, const Variant TQzCustomGridColumn::*member) {
        return ancestor ? !VariantsEqual(operand, ancestor->*member) : !VarIsNull(operand);
    };
    filer.DefineProperty(
        "xFilterOperand1", [this](TReader& reader) { ReadOperand(reader, FFilterOperand1); },
        [this](TWriter& writer) { WriteOperand(writer, FFilterOperand1); },
        stores(FFilterOperand1, &TQzCustomGridColumn::FFilterOperand1));
    filer.DefineProperty(
        "xFilterOperand2", [this](TReader& reader) { ReadOperand(reader, FFilterOperand2); },
        [this](TWriter& writer) { WriteOperand(writer, FFilterOperand2); },
        stores(FFilterOperand2, &TQzCustomGridColumn::FFilterOperand2));
}

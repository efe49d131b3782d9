// The texts of a column's cells.
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_operands.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

const char* const NullCheckText = "{NULL}";

enum TCheckTextState { ctsChecked, ctsUnChecked, ctsGrayed };

// The "System" label of a check-box state.
String CheckStateLabel(TCheckTextState state) {
    const Integer id = state == ctsChecked ? 27 : state == ctsUnChecked ? 28 : 29;
    return GetPkgLabelCaption("System", id);
}

}  // namespace

String TQzCustomGridColumn::CheckValueText(const Variant& value) {
    // A Null cell is drawn in the grayed state: its text says the same.
    const String text = VarIsNull(value) ? String(NullCheckText) : VarToStrInvariant(value);
    TCheckTextState state = ctsUnChecked;
    if (SameText(text, FInpCheckBox->ValueChecked())) state = ctsChecked;
    else if (SameText(text, FInpCheckBox->ValueUnChecked())) state = ctsUnChecked;
    else if (FInpCheckBox->AllowGrayed() && SameText(text, FInpCheckBox->ValueGrayed())) state = ctsGrayed;
    return CheckStateLabel(state);
}

void TQzCustomGridColumn::ToggleCheckValue(TQzCustomGridNode* node) {
    TQzCustomGrid* grid = GetGrid();
    grid->StartEditing(this);
    Variant old;
    GetValue(node, old);
    const String current = VarIsNull(old) ? String(NullCheckText) : VarToStrInvariant(old);
    const TQzGridInpCheckBox& box = *FInpCheckBox;
    const String& grayedOrChecked = box.AllowGrayed() ? box.ValueGrayed() : box.ValueChecked();
    String next;
    if (SameText(current, box.ValueChecked())) next = box.ValueUnChecked();
    else if (SameText(current, box.ValueUnChecked())) next = grayedOrChecked;
    else if (SameText(current, box.ValueGrayed())) next = box.ValueChecked();
    else next = grayedOrChecked;
    try {
        Variant value = Null();
        if (!SameText(next, NullCheckText)) {
            std::optional<Variant> converted = ConvertOperand(next, FDataType);
            if (!converted) throw EConvertError("'" + next + "' is not a valid value");
            value = *converted;
        }
        SetValue(node, value);
        grid->DoInpValidate();
    } catch (...) {
        SetValue(node, old);
        throw;
    }
    grid->InvalidateCell(node, this);
}

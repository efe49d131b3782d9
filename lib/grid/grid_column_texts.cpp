// The texts of a column's cells.
#include "lib/controls/check_box.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/default_mask.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_order_list.h"
#include "lib/grid/grid_operands.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// Turns a column's cell values into the texts shown for them, and flips check box cells.
// FormatValue formats by data type and mask, and GetDisplayText feeds it the cell's own value. The
// ValueText methods take a bare value instead of a node, so they also serve values that lie in no
// cell. ToggleCheckValue is the one method here that writes: it goes through SetValue and the
// grid's validation, and puts the old value back when either throws.
const char* const NullCheckText = "{NULL}";

}  // namespace

// A text set on the check box itself wins over the package caption, state by state: with only the
// checked text filled in, the other two states still take captions 28 and 29. An editor that is no
// TQzCheckBox, or none at all, goes straight to the captions.
String CheckStateText(TComponent* editor, TQzCheckState state) {
    if (auto* box = As<TQzCheckBox>(editor)) {
        TQzCheckText* text = box->Check()->Text();
        const String own = state == cksChecked     ? text->Checked()
                           : state == cksUnChecked ? text->UnChecked()
                                                   : text->Grayed();
        if (!own.empty()) return own;
    }
    const Integer id = state == cksChecked ? 27 : state == cksUnChecked ? 28 : 29;
    return GetPkgLabelCaption("System", id);
}

void TQzCustomGridColumn::FormatValue(const Variant& value, String& text) {
    // The column's own mask comes first; the default for the data type stands in only when that
    // mask is empty.
    const String mask = FMask->Text().empty() ? DefaultMask(FDataType) : FMask->Text();
    const TQzFormatLocale locale = ActiveFormatLocale();
    switch (FDataType) {
        case dtyInteger:
        case dtyDouble:
        // Currency is a number like the others: left unformatted, searches,
        // hints and texts by Id would see nothing of it.
        case dtyCurrency:
            text = VarIsNull(value) ? String()
                                    : FormatFloatEdit(VarToDataType(value, dtyDouble).AsDouble(), mask, FMask->Size(),
                                                      FMask->Decimals(), locale);
            break;
        case dtyString: text = VarIsNull(value) ? String() : FormatTextEdit(VarToStrInvariant(value), mask); break;
        case dtyDateTime:
            text = VarIsNull(value) ? String()
                                    : FormatDateTimeEdit(mask, FMask->DateYear(),
                                                         VarToDataType(value, dtyDateTime).AsDateTime(), locale);
            break;
        // Blob columns leave the caller's text as it was passed in.
        case dtyBinary:
        case dtyMemo: break;
    }
}

void TQzCustomGridColumn::GetDisplayText(TQzCustomGridNode* node, String& text) {
    Variant value;
    GetValue(node, value);
    Variant zeroed;
    // FormatValue turns a Null into an empty text, so whatever NullToZero makes of a Null has to
    // be in place before the call.
    NullToZero(zeroed, value, FDataType);
    FormatValue(zeroed, text);
}

String TQzCustomGridColumn::MaskValueText(const Variant& value) {
    try {
        // A Null is shown as 0 is, through the same conversion and mask. A value that cannot be
        // converted or formatted yields an empty text, not an exception.
        const Variant shown = VarIsNull(value) ? Variant(0) : value;
        String text = FormatMaskValue(FMaskInfo, VarToDataType(shown, FDataType), FDisplaySize, FMask->DateYear(),
                                      FMask->Decimals(), ActiveFormatLocale());
        // One password character replaces each character, not each byte: a text of 4 characters in
        // 6 bytes of UTF-8 becomes 4 of them.
        if (FMaskInfo.Password) text = String(static_cast<size_t>(Utf8CharCount(text)), FMaskInfo.Password);
        return text;
    } catch (const Exception&) {
        return {};
    }
}

String TQzCustomGridColumn::PlainValueText(const Variant& value) {
    try {
        return VarToStrInvariant(VarToDataType(VarIsNull(value) ? Variant(0) : value, dtyString));
    } catch (const Exception&) {
        return {};
    }
}

String TQzCustomGridColumn::ComboValueText(const Variant& value) {
    if (VarIsNull(value)) return {};
    auto* combo = As<TQzCustomComboBox>(FInplaceEdit);
    // Without a combo box, or with one that shows its values, there is no description to look up.
    // Otherwise a value missing from the list appears as its plain text.
    if (!combo || combo->ShowValues()) return MaskValueText(value);
    const String valueText = PlainValueText(value);
    const TQzStateItem* item = combo->Items()->FindByValue(valueText);
    return item ? String(item->Description()) : valueText;
}

String TQzCustomGridColumn::CheckValueText(const Variant& value) {
    // A Null cell has no value to name: a group of Null cells gets no state's text.
    if (VarIsNull(value)) return {};
    const String text = VarToStrInvariant(value);
    // A value that matches none of the states counts as unchecked, and so does the grayed value
    // while graying is not allowed.
    TQzCheckState state = cksUnChecked;
    if (SameText(text, FInpCheckBox->ValueChecked())) state = cksChecked;
    else if (SameText(text, FInpCheckBox->ValueUnChecked())) state = cksUnChecked;
    else if (FInpCheckBox->AllowGrayed() && SameText(text, FInpCheckBox->ValueGrayed())) state = cksGrayed;
    return CheckStateText(FInplaceEdit, state);
}

void TQzCustomGridColumn::ToggleCheckValue(TQzCustomGridNode* node) {
    TQzCustomGrid* grid = GetGrid();
    grid->StartEditing(this);
    Variant old;
    GetValue(node, old);
    // Null takes part in the comparisons as the text {NULL}, so a check box whose unchecked value
    // is {NULL} finds its Null cells unchecked.
    const String current = VarIsNull(old) ? String(NullCheckText) : VarToStrInvariant(old);
    const TQzGridInpCheckBox& box = *FInpCheckBox;
    const String& grayedOrChecked = box.AllowGrayed() ? box.ValueGrayed() : box.ValueChecked();
    String next;
    // With the values 1, 0 and 2 for checked, unchecked and grayed, a cell runs 1, 0, 2, 1 when
    // graying is allowed and 1, 0, 1 when it is not. An unknown value goes where unchecked would
    // go.
    if (SameText(current, box.ValueChecked())) next = box.ValueUnChecked();
    else if (SameText(current, box.ValueUnChecked())) next = grayedOrChecked;
    else if (SameText(current, box.ValueGrayed())) next = box.ValueChecked();
    else next = grayedOrChecked;
    {
        // A value the validation refuses gives way to the old one.
        const TScopeFail restoreOld([this, node, &old] { SetValue(node, old); });
        Variant value = Null();
        // The way back from the text: {NULL} is written as a real Null and never reaches the
        // conversion.
        if (!SameText(next, NullCheckText)) {
            std::optional<Variant> converted = ConvertOperand(next, FDataType);
            if (!converted) throw EConvertError("'" + next + "' is not a valid value");
            value = *converted;
        }
        SetValue(node, value);
        // Validation runs after the write and still inside the scope, so its exception triggers
        // restoreOld.
        grid->DoInpValidate();
    }
    grid->InvalidateCell(node, this);
}

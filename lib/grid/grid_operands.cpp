/*
 * Converts filter operands by parsing a non-blank text strictly before the general conversion sees
 * it, so that a bad text raises; ConvertOperand turns that exception into an empty optional.
 */
#include "lib/grid/grid_operands.h"

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

Variant OperandOfType(const Variant& value, TQzDataType dataType) {
    if (VarIsNull(value)) return Null();
    const TQzDataType target = IsBlobDataType(dataType) ? dtyString : dataType;
    if (target != dtyString && VarIsStr(value) && !Trim(value.AsString()).empty()) {
        const String text = Trim(value.AsString());
        // The parsed results are dropped, as these calls are made for their exceptions: "12"
        // passes as a whole number, "1.5" passes as a float, "abc" raises.
        if (target == dtyDateTime) StrToDateTimeInvariant(text);
        else if (Int64 whole = 0; !TryStrToInt64(text, whole)) StrToFloatInvariant(text);
        return VarToDataType(Variant(text), target);
    }
    return VarToDataType(value, target);
}

std::optional<Variant> ConvertOperand(const Variant& value, TQzDataType dataType) {
    try {
        return OperandOfType(value, dataType);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool NeedsOperand(TQzGridFilterOperator op) { return op != gfoNone && op != gfoBlanks && op != gfoNonBlanks; }

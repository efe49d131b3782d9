#include "lib/grid/grid_operands.h"

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

std::optional<Variant> ConvertOperand(const Variant& value, TQzDataType dataType) {
    const Variant v = value;
    if (VarIsNull(v)) return Null();
    const TQzDataType target = IsBlobDataType(dataType) ? dtyString : dataType;
    if (target != dtyString && VarIsStr(v) && !Trim(v.AsString()).empty()) {
        try {
            const String text = Trim(v.AsString());
            if (target == dtyDateTime) StrToDateTimeInvariant(text);
            else if (Int64 whole = 0; !TryStrToInt64(text, whole)) StrToFloatInvariant(text);
        } catch (const Exception&) {
            return std::nullopt;
        }
    }
    return VarToDataType(v, target);
}

#pragma once
// "xValue": how a value control keeps its Variant in form files, as the
// text StoredValueText gives for it.
#include <functional>

#include "lib/foundation/values/data_type.h"
#include "platform/rtl/variant.h"

class TFiler;

// Defines "xValue" for `value` in `filer`. It is written when the value
// differs from `ancestorValue` (nil without an ancestor of the control's
// family) or, without one, when it is not Null. Reading converts the text to
// the type `dataType` answers then and hands it to `store`; a text that type
// cannot take, or a value `store` refuses by raising, is passed over and
// leaves the value as it was.
void DefineStoredValueProperty(TFiler& filer, const Variant& value, const Variant* ancestorValue,
                               const std::function<TQzDataType()>& dataType,
                               const std::function<void(const Variant& value)>& store);

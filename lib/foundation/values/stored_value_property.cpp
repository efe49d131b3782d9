#include "lib/foundation/values/stored_value_property.h"

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

void DefineStoredValueProperty(TFiler& filer, Variant& value, const Variant* ancestorValue,
                               const std::function<TQzDataType()>& dataType) {
    const bool stored = ancestorValue ? !VariantsEqual(*ancestorValue, value) : !VarIsNull(value);
    filer.DefineProperty(
        "xValue",
        [&value, dataType](TReader& reader) {
            const String text = reader.ReadString();
            try {
                value = StoredValueOf(text, dataType());
            } catch (const Exception&) {
                // A text the type cannot take leaves the value as it was.
            }
        },
        [&value](TWriter& writer) { writer.WriteString(StoredValueText(value)); }, stored);
}

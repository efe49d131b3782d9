/*
 * Streams a control's Variant through one text property. The writer turns the value into text, and
 * the reader turns the text back into the type then in force before handing it to the control.
 */
#include "lib/foundation/values/stored_value_property.h"

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

void DefineStoredValueProperty(TFiler& filer, const Variant& value, const Variant* ancestorValue,
                               const std::function<TQzDataType()>& dataType,
                               const std::function<void(const Variant& value)>& store) {
    // An ancestor's value decides alone, so a Null that overrides an inherited value is still
    // written.
    const bool stored = ancestorValue ? !VariantsEqual(*ancestorValue, value) : !VarIsNull(value);
    filer.DefineProperty(
        "xValue",
        [dataType, store](TReader& reader) {
            const String text = reader.ReadString();
            try {
                // The type is asked for at this moment, not when the property is defined, so a
                // type set in between counts.
                store(StoredValueOf(text, dataType()));
            } catch (const Exception&) {
                // The control keeps the value it had.
            }
        },
        [&value](TWriter& writer) { writer.WriteString(StoredValueText(value)); }, stored);
}

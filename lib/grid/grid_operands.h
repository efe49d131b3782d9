#pragma once
// Filter operands converted to a column's data type, strictly: a text that
// does not read as the type gives no value, where the general conversion
// would give the type's zero.
#include <optional>

#include "lib/foundation/values/data_type.h"
#include "lib/grid/grid_types.h"
#include "platform/rtl/variant.h"

// Null stays Null; the blob types take the text form. A text that does not
// read as the type raises the conversion error.
Variant OperandOfType(const Variant& value, TQzDataType dataType);
// The same, with no value for such a text.
std::optional<Variant> ConvertOperand(const Variant& value, TQzDataType dataType);
// Whether a condition of the operator compares its cells with an operand.
bool NeedsOperand(TQzGridFilterOperator op);

#include "lib/foundation/values/string_value.h"

#include "platform/classes/filer.h"

// The writer's own string value is exactly this encoding: it counts the
// length in the bytes it writes, after the conversion to Windows-1252.
void WriteStringValue(TWriter& writer, const String& text) { writer.WriteString(text); }

#pragma once
// Appending one character to UTF-8 text, as every coder of the platform that
// builds text from code points needs it.
#include "platform/rtl/types.h"

// `c` must be a Unicode scalar value (no surrogate, at most U+10FFFF).
void AppendUtf8(String& out, char32_t c);

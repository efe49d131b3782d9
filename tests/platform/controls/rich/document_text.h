#pragma once
// The text of a rich document, as UTF-8.
#include "platform/controls/rich/rich_document.h"
#include "platform/rtl/unicode.h"

inline String TextOf(const TRichDocument& document) { return Utf32ToUtf8(document.Text()); }

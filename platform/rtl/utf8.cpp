/*
 * Encodes into a small stack buffer, then appends one to four bytes.
 */
#include "platform/rtl/utf8.h"

#include <unicode/utf8.h>

void AppendUtf8(String& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, UChar32(c));
    out.append(bytes, size_t(length));
}

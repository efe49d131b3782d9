#pragma once
// UTF-16 text as enhanced metafiles hold it.
#include <cstddef>
#include <vector>

#include "platform/rtl/types.h"

// `units` little-endian code units; unpaired surrogates become U+FFFD.
String Utf16ToUtf8(const Byte* littleEndian, size_t units);
// Malformed UTF-8 bytes become U+FFFD.
std::vector<uint16_t> Utf8ToUtf16(const String& text);

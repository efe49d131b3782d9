#pragma once
// Windows-1252 bytes, as files and form streams hold "ANSI" text, to and from
// the UTF-8 of String.
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

// Every byte has a character, so bytes survive a round trip through
// Utf8ToAnsi(AnsiToUtf8(bytes)); the five bytes 1252 leaves undefined stand for
// the C1 control characters of the same number.
String AnsiToUtf8(std::string_view ansi);
// Characters outside 1252, and every byte of malformed UTF-8, become '?'.
std::string Utf8ToAnsi(std::string_view utf8);

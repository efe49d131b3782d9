#pragma once
// The Symbol font's own encoding: text written in that font stores Greek
// letters and mathematical signs at the places of Latin letters ("D" for Δ,
// "p" for π). Readers of documents and pictures recode such text to Unicode
// before drawing it with any font.
#include <string_view>

#include "platform/rtl/types.h"

// The character the Symbol encoding puts at `code`; codes it leaves
// undefined stay themselves.
char32_t SymbolCharToUnicode(uint8_t code);

// Text in the Symbol font recoded: characters U+0020..U+00FF, and the same
// codes at U+F020..U+F0FF where programs move them out of the way, go through
// the table; other characters stay.
String SymbolTextToUnicode(std::string_view utf8);

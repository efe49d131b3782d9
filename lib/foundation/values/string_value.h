#pragma once
// The string writer of every package body and of the string properties the
// library streams itself.
#include "platform/rtl/types.h"

class TWriter;

// A text below 256 characters as a short string (kind 6, a 1-byte length),
// a longer one as a long string (kind 12, a 4-byte little-endian length);
// then the characters as Windows-1252 bytes, without terminator.
void WriteStringValue(TWriter& writer, const String& text);

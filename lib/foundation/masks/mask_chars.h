#pragma once
// Mask texts, pictures and edit texts taken apart into characters (one UTF-8
// sequence each; a byte that starts no well-formed sequence is a character of
// its own), so that every mask position counts characters, never bytes.
#include <vector>

#include "platform/rtl/types.h"

using TQzCharList = std::vector<String>;

TQzCharList SplitChars(const String& text);
// The characters [from, to) joined; bounds beyond the list are clamped.
String JoinChars(const TQzCharList& chars, size_t from = 0, size_t to = SIZE_MAX);

// The picture character of an input slot: codes 1 to 31.
inline bool IsSlotChar(const String& c) { return c.size() == 1 && c[0] >= 1 && c[0] <= 31; }
inline const String SlotChar = "\x01";

// A byte that starts no well-formed sequence: no character anyone types,
// and one that could join its neighbours into another character.
inline bool IsMalformedChar(const String& c) { return c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80; }
// The Unicode code point of a character; a lone byte gives its own value.
char32_t CodePointOf(const String& c);
inline bool IsDigitChar(const String& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
inline bool IsControlChar(const String& c) { return c.size() == 1 && static_cast<unsigned char>(c[0]) < 32; }
bool IsLetterChar(const String& c);
// Letters through the locale-independent Unicode case mapping.
String UpperChars(const String& text);
String LowerChars(const String& text);

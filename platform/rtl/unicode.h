#pragma once
// Unicode text on ICU: UTF-8 (String) to and from UTF-16, code points and the
// code pages of files, and UTF-8 text counted by characters.
//
// One rule for every function here: a well-formed UTF-8 sequence is one
// character; every byte that is not part of one (overlong forms, surrogates,
// values past U+10FFFF, stray or missing continuation bytes) is a character
// of its own, and converts to U+FFFD. So the character count of a text is
// the same whether it is counted in UTF-8 or after conversion.
//
// Positions and lengths that controls exchange and users see count these
// characters; the indexes here count from 0.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

// The character that starts at byte `at` (which must be inside the text),
// moving `at` past it; -1 for a byte that starts no well-formed character,
// and `at` then moves by that one byte.
int32_t NextUtf8Char(std::string_view text, size_t& at);
// `c` must be a Unicode scalar value (no surrogate, at most U+10FFFF).
void AppendUtf8(String& out, char32_t c);

// The bytes with each malformed byte made U+FFFD.
String WellFormedUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
String Utf16ToUtf8(std::u16string_view utf16);
std::u32string Utf8ToUtf32(std::string_view utf8);
// Values that are no Unicode scalar value become U+FFFD.
String Utf32ToUtf8(std::u32string_view chars);

// Code pages by their Windows numbers (1252, 932, 10000 for the Mac's Roman
// text...). Whether ICU has a converter for the code page.
bool IsKnownCodePage(int codePage);
// Bytes that the code page gives no character become U+FFFD; a code page
// without a converter reads as 1252.
std::u32string CodePageToUtf32(std::string_view bytes, int codePage);
String CodePageToUtf8(std::string_view bytes, int codePage);
// Characters the code page cannot hold, and each malformed byte, become '?'.
std::string Utf8ToCodePage(std::string_view utf8, int codePage);

// Counting UTF-8 text by characters. A character index past the end stands
// for the end of the text.
Integer Utf8CharCount(std::string_view text);
// Byte index of the character at `charIndex`.
Integer CharToByteIndex(std::string_view text, Integer charIndex);
// Characters that start before byte `byteIndex`.
Integer ByteToCharIndex(std::string_view text, Integer byteIndex);
// `count` characters from `charIndex`.
String CopyChars(std::string_view text, Integer charIndex, Integer count);
// Inserts `inserted` before the character at `charIndex`.
void InsertChars(String& text, Integer charIndex, std::string_view inserted);
// Removes `count` characters from `charIndex`.
void DeleteChars(String& text, Integer charIndex, Integer count);
// Byte index of the character after (before) the one at byte `byteIndex`;
// never past the ends of the text.
Integer NextCharIndex(std::string_view text, Integer byteIndex);
Integer PrevCharIndex(std::string_view text, Integer byteIndex);

// Whether the byte of UTF-8 text starts a character of several bytes (one
// that NextCharIndex steps over whole when its continuation bytes follow).
// A character message carries a whole code point, never a lead byte.
constexpr bool IsLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0xC2 && b <= 0xF4;
}
// Letters (and digits) of any script, as the Unicode character database says.
bool IsCharAlpha(char32_t c);
bool IsCharAlphaNumeric(char32_t c);

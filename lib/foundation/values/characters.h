#pragma once
// Counting characters rather than bytes. Texts are UTF-8, so a character is
// one to four bytes: a lead byte and the continuation bytes that follow it.
// A byte that is part of no well-formed sequence counts as a character of its
// own, so every text, however damaged, has a definite length, the one the
// platform's edits count. Positions are
// 1-based where they name a character and 0-based where they start a range,
// as the callers (masks, edits, text drawing) count.
#include "platform/rtl/types.h"

// Number of characters.
Integer CharCount(const String& text);
// The character at position `index` (1-based); empty outside 1 .. CharCount.
String CharAt(const String& text, Integer index);
// `count` characters from position `index`; a start or an end beyond the text
// is taken as the end of the text, a start before 1 as 1.
String CharCopy(const String& text, Integer index, Integer count);
// Replaces the character at `index` by `replacement`: the characters before
// it, then `replacement`, then the characters after it.
void CharReplace(String& text, Integer index, const String& replacement);

// Bytes of the first n characters; an n beyond the text gives the byte length.
Integer CharPosToBytePos(const String& text, Integer n);
// Characters that start in the first n bytes; an n beyond the text gives the
// character count.
Integer BytePosToCharPos(const String& text, Integer n);
// Convert a 0-based range between characters and bytes, in place.
void CharRangeToBytes(const String& text, Integer& start, Integer& length);
void ByteRangeToChars(const String& text, Integer& start, Integer& length);

// The character that starts at p in a 0-terminated text; empty at the end.
String CharAtPtr(const char* p);
// Moves p to the next character, never past the terminating zero.
void NextCharPtr(const char*& p);

#pragma once
// Splitting a text into tokens at a separator character, as mask texts are
// split into their sections. A token may be quoted with '"' or '\'' (a doubled
// quote stands for one and the separator loses its meaning inside); an
// unquoted token is trimmed of blanks and control characters. In both, the
// escapes \\, \n, \r and \t stand for a backslash, line feed, carriage return
// and tab; a backslash before anything else stays as it is.
//
// The cursors below point into a 0-terminated text; the terminator is its end.
#include "platform/rtl/types.h"

class TStrings;

// Clears `list` and fills it with the tokens of `text`. A blank text gives no
// token; a separator at the very end gives a last, empty one.
void SplitTokens(const String& text, TStrings& list, char separator);

// Moves the cursor over characters 1 to 32 (control characters and blank).
void SkipBlanks(const char*& cursor);
// Reads one token and leaves the cursor after it: after the closing quote of
// a quoted token, else on the next separator or the end.
String ReadToken(const char*& cursor, char separator);
// Moves the cursor to the next separator or the end of the text, stepping
// over '/' and reading and dropping whatever else stands in the way.
void SkipToSeparator(const char*& cursor, char separator);

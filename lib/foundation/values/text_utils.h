#pragma once
// Small text services shared by the whole library.
#include "platform/rtl/types.h"

// `text` repeated `count` times; empty for a count of 0 or less.
String RepeatText(const String& text, Integer count);
// Equal without regard to case, by the locale-aware comparison.
bool TextEquals(const String& a, const String& b);
// Every word in lower case with its first character in upper case. Words end
// at a blank, ',', '.', '[' and ']', which stay in the text.
String ProperCase(const String& text);
// The caption without its accelerator marks: every '&' is dropped unless the
// character before it in the caption is also '&' ("&&" gives "&"). With
// `keep` the caption comes back unchanged.
String RemoveAccelMarks(const String& caption, bool keep);
// The ELF string hash of the bytes of `text`, modulo `buckets`; named sets are
// looked up by it. A bucket count below 1 raises ERangeError.
Integer HashText(const String& text, Integer buckets);

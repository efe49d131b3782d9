#pragma once
// String routines. Positions count from 1 and 0 means "not found", as the
// library's code counts. The plain routines treat only A-Z as letters; the Ansi
// ones follow the locale (upper-casing and collation of the whole of Unicode).
#include "platform/rtl/set.h"
#include "platform/rtl/types.h"

// Remove the characters up to and including ' ' (blanks and control characters).
String Trim(const String& s);
String TrimLeft(const String& s);
String TrimRight(const String& s);

String UpperCase(const String& s);
String LowerCase(const String& s);
// Byte order; <0, 0 or >0.
int CompareStr(const String& a, const String& b);
// Byte order with a-z folded to A-Z; <0, 0 or >0.
int CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);

String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
// Collation order of the language-neutral locale: "apple" < "Banana" < "cote" <
// "côte". AnsiCompareText ignores case; AnsiCompareStr ranks lower case first
// when the texts differ only in case. <0, 0 or >0.
int AnsiCompareStr(const String& a, const String& b);
int AnsiCompareText(const String& a, const String& b);
bool AnsiSameText(const String& a, const String& b);

// The text between `quote` characters, every quote inside doubled.
String QuotedStr(const String& s);  // with '\''
String AnsiQuotedStr(const String& s, char quote);
// When s starts with `quote`: returns the quoted text with doubled quotes made
// single and removes it, quotes included, from s (all of s when the closing
// quote is missing). Otherwise returns "" and leaves s alone.
String AnsiExtractQuotedStr(String& s, char quote);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
// Replaces the first (or with rfReplaceAll every) occurrence of oldPattern;
// rfIgnoreCase folds A-Z only.
String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags);

// 1-based position of the first occurrence of substr in s; 0 when absent or empty.
int Pos(const String& substr, const String& s);

#pragma once
// The errors the library raises: an Exception whose text is a fixed text of
// the caller or a numbered message of a strings package, after the name of
// the component that raises it in parentheses:
//   RaiseError("Grid1", "Invalid Version")  ->  "(Grid1) Invalid Version."
#include <initializer_list>
#include <string_view>

#include "platform/rtl/format.h"
#include "platform/rtl/types.h"

// True only while a design host (a form designer) has loaded the library;
// then error texts carry no final period. The programs never set it.
bool DesignHostActive();
void SetDesignHostActive(bool value);

// `text` with "." appended, unless it is empty or already ends in a line
// feed, carriage return, blank or one of ! % & . : ; > ? backslash.
String EnsureFinalPeriod(const String& text);

// With a context: "(" + context + ") " + EnsureFinalPeriod(msg); without one,
// msg unchanged.
[[noreturn]] void RaiseError(const String& context, const String& msg);
[[noreturn]] void RaiseErrorFmt(const String& context, std::string_view fmt, std::initializer_list<TVarRec> args);
// The text of message msgId of the strings package pkgName; a message that
// cannot be found gives "Message Unknown (pkgName) (msgId)" (the arguments of
// the Fmt form are then not used). A text whose format specifiers do not
// suit the arguments raises Format's EConvertError instead.
[[noreturn]] void RaiseErrorId(const String& context, const String& pkgName, Integer msgId);
[[noreturn]] void RaiseErrorIdFmt(const String& context, const String& pkgName, Integer msgId,
                                  std::initializer_list<TVarRec> args);

/*
 * Converts between Windows-1252 and UTF-8 by calling the general code page routines with 1252.
 */
#include "platform/rtl/ansi.h"

#include "platform/rtl/unicode.h"

namespace {

constexpr int AnsiCodePage = 1252;

}  // namespace

String AnsiToUtf8(std::string_view ansi) { return CodePageToUtf8(ansi, AnsiCodePage); }

std::string Utf8ToAnsi(std::string_view utf8) { return Utf8ToCodePage(utf8, AnsiCodePage); }

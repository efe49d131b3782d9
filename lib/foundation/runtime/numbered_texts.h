#pragma once
// Numbered messages and texts of the strings packages ("System", "User" or a
// package's name), as errors, message boxes and help windows look them up.
// They are found in the strings packages, whose look-up start-up installs;
// without it, or without an active application, the "System" ones are the
// library's standard System strings. A look-up that misses makes the
// callers show "Message Unknown (%s) (%d)" instead.
#include <functional>

#include "platform/rtl/types.h"

// Fills `text` and answers true when the package and its entry exist.
using TQzFindNumberedText = std::function<bool(const String& pkgName, Integer id, String& text)>;

// Replace the look-up through the strings packages; null puts it back.
void SetMessageLookup(TQzFindNumberedText lookup);
void SetTextLookup(TQzFindNumberedText lookup);

// The look-ups through the strings packages, which sit above this folder.
void SetPackageMessageLookup(TQzFindNumberedText lookup);
void SetPackageTextLookup(TQzFindNumberedText lookup);

bool FindMessageText(const String& pkgName, Integer id, String& text);
bool FindPkgText(const String& pkgName, Integer id, String& text);

// "Message Unknown (<pkgName>) (<id>)".
String MessageUnknownText(const String& pkgName, Integer id);

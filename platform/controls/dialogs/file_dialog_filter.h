#pragma once
// The Filter of the file dialogs: "Text files (*.txt)|*.txt|All files (*.*)|*.*"
// pairs a shown name with masks separated by ';'.
#include <vector>

#include "platform/rtl/types.h"

struct TFileFilterEntry {
    String Name;
    std::vector<String> Masks;
};

// A last name without its masks is kept with the mask "*".
std::vector<TFileFilterEntry> ParseFileFilter(const String& filter);

// '*' any run, '?' one character, letters of either case alike (pictures
// come as "A.PNG" as often as "a.png"). "*.*" takes names without a dot too.
bool FileNameMatchesMask(const String& name, const String& mask);
bool FileNameMatchesAny(const String& name, const std::vector<String>& masks);
// True when `text` holds '*' or '?'.
bool IsFileMask(const String& text);

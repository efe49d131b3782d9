#pragma once
// The standard English "System" strings: the library's own vocabulary, under
// the numbers its code relies on. The build generates the tables from the
// readable list in data/system_strings.txt.
#include <span>

#include "platform/rtl/types.h"

struct TQzStandardLabel {
    Integer Id;
    const char* Caption;
    const char* Hint;
};

struct TQzStandardString {
    Integer Id;
    const char* Text;
};

// In increasing order of number (generated).
std::span<const TQzStandardLabel> StandardSystemLabels();
std::span<const TQzStandardString> StandardSystemMessages();
std::span<const TQzStandardString> StandardSystemTexts();

// Message or text `id` of the standard System strings; false when there is none.
bool FindStandardSystemMessage(Integer id, String& text);
bool FindStandardSystemText(Integer id, String& text);

#pragma once
// GridTour's own texts: the "User" labels and messages its forms and
// modules show, in each of the languages it ships.
#include <vector>

#include "platform/rtl/types.h"

// The languages, in the order of TGtUserString's texts; each one's package
// is written under its English name.
inline constexpr const char* GridTourLanguages[] = {"English", "Spanish", "French", "German", "Italian"};
inline constexpr int GridTourLanguageCount = 5;

struct TGtUserString {
    bool IsMessage;
    Integer Id;
    const char* Texts[GridTourLanguageCount];
};

const std::vector<TGtUserString>& GridTourUserStrings();
// The captions of the main form's menu groups and banner and the counts the
// forms show, kept apart from the forms' own texts above.
const std::vector<TGtUserString>& GridTourShellStrings();

#pragma once
// The library's own "System" captions, hints and messages that the sample
// programs' controls and dialogs show (message boxes, the calendar and the
// calculator, the edits' and memos' commands, the status bar's keys, the
// record navigator, the grids' filters, the colour lists), in the languages
// the programs ship, in the order English, Spanish, French, German,
// Italian. The English column repeats the library's standard text under the
// same number, so a row cannot drift to another number unnoticed.
#include <vector>

#include "platform/rtl/types.h"

class TQzPkgStrings;

inline constexpr int SystemTextLanguageCount = 5;

struct TSystemText {
    bool IsMessage;
    Integer Id;
    const char* Texts[SystemTextLanguageCount];
    // Where a label's hint says more than its caption; otherwise the hint is
    // the caption without its "&".
    const char* Hints[SystemTextLanguageCount];
};

const std::vector<TSystemText>& SystemTexts();

// Writes the texts of `language` (an index of the table's columns) over the
// standard ones `system` holds.
void TranslateSystemTexts(TQzPkgStrings& system, int language);

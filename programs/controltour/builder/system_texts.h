#pragma once
// The library's own "System" captions, hints and messages that ControlTour's
// controls and dialogs show, in the five languages of page_texts.h. The
// English column repeats the library's standard text under the same number,
// so a row cannot drift to another number unnoticed.
#include <vector>

#include "programs/controltour/builder/page_texts.h"

struct TCtSystemText {
    bool IsMessage;
    Integer Id;
    const char* Texts[ControlTourLanguageCount];
    // Where a label's hint says more than its caption; otherwise the hint is
    // the caption without its "&".
    const char* Hints[ControlTourLanguageCount];
};

const std::vector<TCtSystemText>& SystemTexts();

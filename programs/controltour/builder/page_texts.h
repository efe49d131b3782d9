#pragma once
// The "User" labels the example pages show, in the five languages of the
// program, in the order English, Spanish, French, German, Italian. Each
// group of pages keeps its own table; the builder writes them all into the
// language packages.
#include <vector>

#include "platform/rtl/types.h"

inline constexpr int ControlTourLanguageCount = 5;

struct TCtUserText {
    Integer Id;
    const char* Texts[ControlTourLanguageCount];
};

const std::vector<TCtUserText>& ComponentPageTexts();
const std::vector<TCtUserText>& ContainerPageTexts();
const std::vector<TCtUserText>& EditPageTexts();
const std::vector<TCtUserText>& OptionPageTexts();
// The "User" texts the pages' help buttons and messages show, and the "User"
// messages of the pages.
const std::vector<TCtUserText>& PageHelpTexts();
const std::vector<TCtUserText>& PageMessages();

// The "User" label whose English text is `english`, or -1: a page control
// made with an English caption and no label takes its translations here.
Integer UserLabelOfEnglish(const String& english);

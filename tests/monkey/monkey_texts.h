#pragma once
// What a random-input run reads in the boxes a program shows: a text a user
// should never meet (a class, a component, a table or an engine condition),
// a text left in English in a session of another language, and the session's
// language as the captions on screen tell it.
#include <string>
#include <vector>

enum class TMonkeyProgram { GridTour, ControlTour, ControlSheet, MdiSample };

// The languages of the programs' packages, in their tables' order.
inline constexpr const char* MonkeyLanguages[] = {"English", "Spanish", "French", "German", "Italian"};
inline constexpr int MonkeyLanguageCount = 5;

// What in `text` names the program's insides, or empty when nothing does.
std::string InternalTextIn(const std::string& text);
// The English text of the program's packages that `text` shows although the
// session speaks `language` (an index of MonkeyLanguages), or empty.
std::string EnglishTextIn(const std::string& text, TMonkeyProgram program, int language);
// The language whose texts the captions show, by the most captions that are
// one language's text and not the English one; English when none is.
int SessionLanguage(const std::vector<std::string>& captions, TMonkeyProgram program);

#pragma once
// The locale each language package of the programs carries: month and day
// names, separators, date order and money, in the language pickers' order;
// the first, English, follows the system.
class TQzPkgLanguageLocale;

// Gives `locale` the names of language `language` (0 English, 1 Spanish,
// 2 French, 3 German, 4 Italian).
void SetLanguageLocaleNames(TQzPkgLanguageLocale& locale, int language);

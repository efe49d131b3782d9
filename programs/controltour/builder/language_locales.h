#pragma once
// The month and day names each language package carries in its locale, in
// the language picker's order; the first, English, follows the system.
class TQzPkgLanguageLocale;

// Gives `locale` the names of language `language` (0 English, 1 Spanish,
// 2 French, 3 German, 4 Italian).
void SetLanguageLocaleNames(TQzPkgLanguageLocale& locale, int language);

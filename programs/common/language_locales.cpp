/*
 * Writes one language's fixed month and day names, separators, date order and money format into a
 * locale object the caller owns. A constant table holds one entry per language after English, and
 * the language number picks the entry. The four name lists are emptied and refilled, then the
 * single settings are set one by one, so a second call with another language replaces what the
 * first one wrote.
 */
#include "programs/common/language_locales.h"

#include <array>

#include "lib/foundation/packages/locale.h"
#include "platform/classes/string_list.h"

namespace {

// January and Sunday first, as the locale holds them; then how the language
// writes numbers, money and dates. Separators are Windows-1252 characters.
struct TLanguageLocale {
    std::array<const char*, 12> LongMonths;
    std::array<const char*, 12> ShortMonths;
    std::array<const char*, 7> LongDays;
    std::array<const char*, 7> ShortDays;
    char ThousandSeparator;
    char DecimalSeparator;
    char DateSeparator;
    // The format settings' currency format: 2 "€ 1", 3 "1 €".
    Byte CurrencyFormat;
};

// Day, month, year; the week starts on Monday (0).
constexpr Byte DayMonthYear = 0;
// A setting for the locale, not an index into the day names: there Sunday is 0 and Monday is 1.
constexpr Byte FromMonday = 0;

// The order is that of the language numbers less one, so a new language goes at the end and the
// entries must not be sorted.
const TLanguageLocale LocaleNames[] = {
    // Spanish
    {{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
      "diciembre"},
     {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
     {"domingo", "lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado"},
     {"dom", "lun", "mar", "mi\u00e9", "jue", "vie", "s\u00e1b"},
     '.',
     ',',
     '/',
     3},
    // French
    {{"janvier", "f\u00e9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00fbt", "septembre", "octobre",
      "novembre", "d\u00e9cembre"},
     {"janv.", "f\u00e9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00fbt", "sept.", "oct.", "nov.", "d\u00e9c."},
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
     ' ',
     ',',
     '/',
     3},
    // German
    {{"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"},
     {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
     '.',
     ',',
     '.',
     3},
    // Italian
    {{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
      "novembre", "dicembre"},
     {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
     {"domenica", "luned\u00ec", "marted\u00ec", "mercoled\u00ec", "gioved\u00ec", "venerd\u00ec", "sabato"},
     {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
     '.',
     ',',
     '/',
     2},
};

// N comes from the array passed, 12 for months and 7 for days, so one body serves both.
template <size_t N>
void FillNames(TStringList& list, const std::array<const char*, N>& names) {
    // Without this a second call would append its names after the old ones.
    list.Clear();
    for (const char* name : names) list.Add(name);
}

}  // namespace

void SetLanguageLocaleNames(TQzPkgLanguageLocale& locale, int language) {
    // English (0) leaves the locale as it was, and so does a negative number.
    if (language <= 0) return;
    // English has no entry: German, language 3, reads entry 2. The index is used as it comes, so
    // the caller must pass 4 at most.
    const TLanguageLocale& names = LocaleNames[language - 1];
    // Its own names, whatever the system's language.
    locale.SetUseSystem(false);
    FillNames(locale.LongMonthNames(), names.LongMonths);
    FillNames(locale.ShortMonthNames(), names.ShortMonths);
    FillNames(locale.LongDayNames(), names.LongDays);
    FillNames(locale.ShortDayNames(), names.ShortDays);
    locale.SetThousandSeparator(names.ThousandSeparator);
    locale.SetDecimalSeparator(names.DecimalSeparator);
    locale.SetDateSeparator(names.DateSeparator);
    locale.SetDateOrder(DayMonthYear);
    locale.SetCurrencyString("\u20ac");
    locale.SetCurrencyFormat(names.CurrencyFormat);
    locale.SetFirstDayOfWeek(FromMonday);
}

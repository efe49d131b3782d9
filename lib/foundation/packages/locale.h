#pragma once
// TQzPkgLanguageLocale: the locale a language package carries (separators,
// currency, date order and year digits, AM and PM, month and day names, and
// the calendar and date-entry settings). It either keeps its own values or
// follows the run-time library's format settings (UseSystem).
#include <functional>
#include <memory>

#include "lib/foundation/values/format_locale.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzPkgLanguage;
class TStringList;

class TQzPkgLanguageLocale : public TObject {
    QZ_OBJECT(TQzPkgLanguageLocale, TObject)
public:
    // The run-time library's current settings, without notification.
    explicit TQzPkgLanguageLocale(TQzPkgLanguage& package);
    ~TQzPkgLanguageLocale() override;

    TQzPkgLanguage& Package() const { return FPackage; }

    bool UseSystem() const { return FUseSystem; }
    // Turned on outside loading, the locale takes the system's at once.
    void SetUseSystem(bool value);

    // Separators are Windows-1252 characters, as the format settings hold them.
    char ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(char value);
    char DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(char value);
    const String& CurrencyString() const { return FCurrencyString; }
    void SetCurrencyString(const String& value);
    // 0 to 3, as the format settings' currency format.
    Byte CurrencyFormat() const { return FCurrencyFormat; }
    void SetCurrencyFormat(Byte value);
    char DateSeparator() const { return FDateSeparator; }
    void SetDateSeparator(char value);
    // 0 day-month-year, 1 month-day-year, 2 year-month-day.
    Byte DateOrder() const { return FDateOrder; }
    void SetDateOrder(Byte value);
    char TimeSeparator() const { return FTimeSeparator; }
    void SetTimeSeparator(char value);
    const String& TimeAMString() const { return FTimeAMString; }
    void SetTimeAMString(const String& value);
    const String& TimePMString() const { return FTimePMString; }
    void SetTimePMString(const String& value);
    // January and Sunday first; every change of a list is a change of the locale.
    TStringList& ShortMonthNames() const { return *FShortMonthNames; }
    TStringList& LongMonthNames() const { return *FLongMonthNames; }
    TStringList& ShortDayNames() const { return *FShortDayNames; }
    TStringList& LongDayNames() const { return *FLongDayNames; }
    Integer CurrencyDecimals() const { return FCurrencyDecimals; }
    void SetCurrencyDecimals(Integer value);
    TQzDateYear DateYear() const { return FDateYear; }
    void SetDateYear(TQzDateYear value);
    Integer DateYearFix() const { return FDateYearFix; }
    void SetDateYearFix(Integer value);
    // The last year of the window in which two-digit years are placed.
    Integer MaxTwoDigitYear() const { return FMaxTwoDigitYear; }
    void SetMaxTwoDigitYear(Integer value);
    Byte FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(Byte value);
    Byte WeekOption() const { return FWeekOption; }
    void SetWeekOption(Byte value);

    // Refills the values the run-time library has from its current format
    // settings, in one update of the package; with `notify`, LocaleChanged.
    void LoadFromSystem(bool notify);
    // Outside loading: tells every form that the language changed and marks
    // the package modified.
    void LocaleChanged();

private:
    friend class TQzPkgLanguage;

    template <class T>
    void Store(T& field, const T& value);

    TQzPkgLanguage& FPackage;
    bool FUseSystem = true;
    char FThousandSeparator = ',';
    char FDecimalSeparator = '.';
    String FCurrencyString = "\xC2\xA3";  // the pound sign
    Byte FCurrencyFormat = 2;
    char FDateSeparator = '/';
    Byte FDateOrder = 1;
    char FTimeSeparator = ':';
    String FTimeAMString;
    String FTimePMString;
    std::unique_ptr<TStringList> FShortMonthNames;
    std::unique_ptr<TStringList> FLongMonthNames;
    std::unique_ptr<TStringList> FShortDayNames;
    std::unique_ptr<TStringList> FLongDayNames;
    Integer FCurrencyDecimals = 0;
    TQzDateYear FDateYear = dyeYear4;
    Integer FDateYearFix = 0;
    Integer FMaxTwoDigitYear = 2049;
    Byte FFirstDayOfWeek = 6;
    Byte FWeekOption = 2;
};

// From the run-time library's short date format: 1 when it starts with a
// month letter, 2 with a year letter, else 0 (letter case aside).
Byte DateOrderFromSystem();
// dyeYear4 when the short date format holds "yyyy" (in that case), else dyeYear2.
TQzDateYear DateYearFromSystem();

// The values of a language package's locale; its Windows-1252 separators
// become UTF-8.
TQzFormatLocale FormatLocaleFromLanguage(const TQzPkgLanguageLocale& locale);

// Answers the active application's language locale, null when there is none.
using TQzActiveLocaleLookup = std::function<const TQzPkgLanguageLocale*()>;
// The application component installs its look-up; null removes it, and then
// there is no active application. ActiveFormatLocale follows it.
void SetActiveLocaleLookup(TQzActiveLocaleLookup lookup);
// Null while no application is active.
const TQzPkgLanguageLocale* ActiveLanguageLocale();

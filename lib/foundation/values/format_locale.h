#pragma once
// TQzFormatLocale: every locale setting a value conversion reads, held as a
// value and passed in, so that conversions on any thread read their own copy
// and never the process-wide format settings. Separators and names are UTF-8
// text; a separator is one character.
//
// The active application's language package provides the locale; without an
// application the run-time library's settings do.
#include <array>
#include <functional>
#include <optional>

#include "platform/classes/type_names.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

// Year digits of dates.
enum TQzDateYear { dyeNone, dyeYear2, dyeYear4 };
QZ_ENUM_NAMES(TQzDateYear, dyeNone, dyeYear2, dyeYear4)

struct TQzFormatLocale {
    String DecimalSeparator = ".";
    String ThousandSeparator = ",";
    String DateSeparator = "/";
    String TimeSeparator = ":";
    String CurrencyString = "$";
    // 0 currency before the number, 1 after it, 2 before with a blank, 3 after with a blank.
    Byte CurrencyFormat = 0;
    // 0 day-month-year, 1 month-day-year, 2 year-month-day.
    Byte DateOrder = 1;
    String TimeAMString = "AM";
    String TimePMString = "PM";
    // January and Sunday first.
    std::array<String, 12> ShortMonthNames = EnglishShortMonthNames;
    std::array<String, 12> LongMonthNames = EnglishLongMonthNames;
    std::array<String, 7> ShortDayNames = EnglishShortDayNames;
    std::array<String, 7> LongDayNames = EnglishLongDayNames;
    // The last year of the 100-year window that two-digit years fall into.
    Integer MaxTwoDigitYear = 2049;
    // What masks that take their settings from the application read.
    Integer MaskDecimals = 0;
    TQzDateYear MaskDateYear = dyeYear4;
    Integer MaskDateYearFix = 0;

    bool operator==(const TQzFormatLocale&) const = default;
};

// The values of run-time library settings; the date order comes from the
// first letter of the short date format.
TQzFormatLocale FormatLocaleFromSettings(const TFormatSettings& settings);
// Gives the active application's locale; nothing while no application is
// active. The language packages above this folder set it together with
// their look-up of the active language locale.
using TQzActiveFormatLocaleSource = std::function<std::optional<TQzFormatLocale>()>;
void SetActiveFormatLocaleSource(TQzActiveFormatLocaleSource source);
// The active application's locale, else the run-time library's settings.
TQzFormatLocale ActiveFormatLocale();

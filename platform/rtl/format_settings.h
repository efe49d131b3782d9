#pragma once
// The locale of formatting and parsing: separators, currency, date and time
// formats and names. FormatSettings is the one global instance; English defaults.
#include <array>

#include "platform/rtl/types.h"

// The English month and day names, January and Sunday first: the defaults
// of every locale setting that holds names.
inline const std::array<String, 12> EnglishShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline const std::array<String, 12> EnglishLongMonthNames{"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
inline const std::array<String, 7> EnglishShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline const std::array<String, 7> EnglishLongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

struct TFormatSettings {
    String CurrencyString = "$";
    Byte CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Byte NegCurrFormat = 0;   // 0 "($1)" ... 15 "(1 $)"
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
    Byte CurrencyDecimals = 2;
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char ListSeparator = ',';
    String ShortDateFormat = "M/d/yyyy";
    String LongDateFormat = "dddd, MMMM d, yyyy";
    String TimeAMString = "AM";
    String TimePMString = "PM";
    String ShortTimeFormat = "h:mm AMPM";
    String LongTimeFormat = "h:mm:ss AMPM";
    std::array<String, 12> ShortMonthNames = EnglishShortMonthNames;
    std::array<String, 12> LongMonthNames = EnglishLongMonthNames;
    std::array<String, 7> ShortDayNames = EnglishShortDayNames;
    std::array<String, 7> LongDayNames = EnglishLongDayNames;
    Word TwoDigitYearCenturyWindow = 50;
};

// The settings every formatting and parsing routine reads unless given others.
TFormatSettings& FormatSettings();

// Puts other settings in force for the lifetime of the guard, then restores
// the previous ones (also when an exception passes through).
class TFormatSettingsSwap {
public:
    explicit TFormatSettingsSwap(const TFormatSettings& temporary) : FSaved(FormatSettings()) {
        FormatSettings() = temporary;
    }
    ~TFormatSettingsSwap() { FormatSettings() = FSaved; }
    TFormatSettingsSwap(const TFormatSettingsSwap&) = delete;
    TFormatSettingsSwap& operator=(const TFormatSettingsSwap&) = delete;

private:
    TFormatSettings FSaved;
};

#pragma once
// The locale of formatting and parsing: separators, currency, date and time
// formats and names. FormatSettings is the one global instance; English defaults.
#include <array>

#include "platform/rtl/types.h"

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
    std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<String, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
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

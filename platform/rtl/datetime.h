#pragma once
// Dates and times as TDateTime: whole days since 1899-12-30 plus the time of
// day as the fraction. Before 1899-12-30 the fraction still counts forward
// from midnight: -1.25 is 1899-12-29 06:00.
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerDay = HoursPerDay * 60;
inline constexpr Integer SecsPerDay = MinsPerDay * 60;
inline constexpr Integer MSecsPerDay = SecsPerDay * 1000;

// Days of each month, indexed [IsLeapYear(year)][month] with months from 1.
inline constexpr Word MonthDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

bool IsLeapYear(Word year);
// 0 for a month outside 1..12.
Word DaysInAMonth(Word year, Word month);

// Raise EConvertError for a year outside 1..9999, a bad month or day, or a
// time component out of range; the Try forms answer false instead.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);

// Outside 0001-01-01 .. 9999-12-31 every part decodes as 0.
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec);
// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime value);
// Moves by whole months (negative goes back), keeping the time of day; the
// day is clamped to the length of the target month (Jan 31 + 1 = Feb 28/29).
TDateTime IncMonth(TDateTime value, Integer numberOfMonths = 1);

// Local time of this machine.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// A moment given as seconds (and milliseconds) since 1970-01-01 UTC, in local time.
TDateTime UnixToLocalDateTime(Int64 seconds, Integer milliseconds = 0);

// Format tokens: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t tt am/pm a/p ampm / : and literals in "..." or '...'.
// An m right after h or hh means minutes.
String FormatDateTime(const String& format, TDateTime value);
String FormatDateTime(const String& format, TDateTime value, const TFormatSettings& settings);

// Leaves the time out when it is exactly midnight.
String DateTimeToStr(TDateTime value);
String DateTimeToStr(TDateTime value, const TFormatSettings& settings);

// Parse with the field order of ShortDateFormat (MDY, DMY or YMD), the
// DateSeparator and TimeSeparator, the AM/PM strings and
// TwoDigitYearCenturyWindow. A date without a year takes the current year.
// The StrTo forms raise EConvertError ("'%s' is not a valid date", "... time",
// "... date and time").
TDateTime StrToDate(const String& text);
TDateTime StrToDate(const String& text, const TFormatSettings& settings);
TDateTime StrToTime(const String& text);
TDateTime StrToTime(const String& text, const TFormatSettings& settings);
TDateTime StrToDateTime(const String& text);
TDateTime StrToDateTime(const String& text, const TFormatSettings& settings);
bool TryStrToDate(const String& text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToTime(const String& text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToDateTime(const String& text, TDateTime& value);
bool TryStrToDateTime(const String& text, TDateTime& value, const TFormatSettings& settings);

#pragma once
// Helpers the mask tests share: readable pictures and flag lists, the
// locales the tables run under, the moments they write, and the text of a
// raised library error.
#include <gtest/gtest.h>

#include "lib/foundation/masks/mask_info.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

// A calendar date and clock time as a date-time.
inline TDateTime At(Word y, Word m, Word d, Word h = 0, Word n = 0, Word s = 0) {
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, 0);
}

// The picture with every input slot shown as '#'.
inline String ShownPicture(const String& picture) {
    String shown = picture;
    for (char& c : shown)
        if (c == '\x01') c = '#';
    return shown;
}

// The flag characters that are set, in the order of the record's fields.
inline String SetFlags(const TQzMaskInfo& i) {
    const char flags[] = {i.Align,         i.AllowSymbols, i.AllowLetters, i.AllowDigits,   i.AllowSpaces,
                          i.KeepLiterals,  i.KeepSpaces,   i.CaseRule,     i.StrMustFill,   i.Password,
                          i.FillFromRight, i.DayName,      i.Day,          i.Month,         i.Year,
                          i.Hour,          i.Minute,       i.Second,       i.TwelveHour,    i.ShowDesignator,
                          i.AnyHour,       i.ElapsedStyle, i.Sign,         i.SignAfter,     i.Grouping,
                          i.NumMustFill,   i.ZeroPad,      i.TrimZeros,    i.LimitIntegers, i.ShowCurrency,
                          i.BlankZero,     i.FloatFormat};
    String text;
    for (char c : flags)
        if (c) text += c;
    return text;
}

// Month-day-year with '/' and ':', "AM" and "PM": the run-time library's English.
inline TQzFormatLocale EnglishLocale() { return TQzFormatLocale{}; }

// Day-month-year with '.' as date separator, ',' as decimal and '.' as
// thousands separator, as many European locales have them.
inline TQzFormatLocale EuropeanLocale() {
    TQzFormatLocale locale;
    locale.DecimalSeparator = ",";
    locale.ThousandSeparator = ".";
    locale.DateSeparator = ".";
    locale.DateOrder = 0;
    locale.CurrencyString = "\xE2\x82\xAC";  // the euro sign
    locale.CurrencyFormat = 3;
    return locale;
}

template <class F>
String RaisedMessage(F action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// The mask record of `text` for a value of `type`.
inline TQzMaskInfo Parse(const String& text, TQzDataType type, TQzDateYear year = dyeYear4,
                         const TQzFormatLocale& locale = EnglishLocale()) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, type, text, year, locale);
    return info;
}

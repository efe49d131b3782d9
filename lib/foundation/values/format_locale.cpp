/*
 * Chooses the locale that conversions work with: the registered source is asked first, and the
 * run-time library's settings are converted when there is no source or it returns nothing. Each
 * call builds a fresh value, so a caller's copy does not follow later changes.
 */
#include "lib/foundation/values/format_locale.h"

#include <cctype>

#include "platform/rtl/ansi.h"
#include "platform/rtl/format_settings.h"

namespace {

// A function-local static is built on first use, so a source can be registered even during the
// start-up of other static objects.
TQzActiveFormatLocaleSource& ActiveSource() {
    static TQzActiveFormatLocaleSource source;
    return source;
}

String CharText(char c) { return AnsiToUtf8(std::string_view(&c, 1)); }

Byte DateOrderOf(const String& shortDateFormat) {
    // The first d, m or y decides, in either case: "yyyy-mm-dd" gives 2. A format with none of
    // them gives month first.
    for (char c : shortDateFormat) {
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'd': return 0;
            case 'm': return 1;
            case 'y': return 2;
            default: break;
        }
    }
    return 1;
}

}  // namespace

TQzFormatLocale FormatLocaleFromSettings(const TFormatSettings& settings) {
    // MaxTwoDigitYear and the mask fields are not filled below and keep the defaults of the
    // struct.
    TQzFormatLocale locale;
    locale.DecimalSeparator = CharText(settings.DecimalSeparator);
    locale.ThousandSeparator = CharText(settings.ThousandSeparator);
    locale.DateSeparator = CharText(settings.DateSeparator);
    locale.TimeSeparator = CharText(settings.TimeSeparator);
    locale.CurrencyString = settings.CurrencyString;
    locale.CurrencyFormat = settings.CurrencyFormat;
    locale.DateOrder = DateOrderOf(settings.ShortDateFormat);
    locale.TimeAMString = settings.TimeAMString;
    locale.TimePMString = settings.TimePMString;
    locale.ShortMonthNames = settings.ShortMonthNames;
    locale.LongMonthNames = settings.LongMonthNames;
    locale.ShortDayNames = settings.ShortDayNames;
    locale.LongDayNames = settings.LongDayNames;
    return locale;
}

void SetActiveFormatLocaleSource(TQzActiveFormatLocaleSource source) { ActiveSource() = std::move(source); }

TQzFormatLocale ActiveFormatLocale() {
    if (ActiveSource())
        if (std::optional<TQzFormatLocale> locale = ActiveSource()()) return *locale;
    return FormatLocaleFromSettings(FormatSettings());
}

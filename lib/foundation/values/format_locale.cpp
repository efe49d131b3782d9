#include "lib/foundation/values/format_locale.h"

#include <cctype>

#include "platform/classes/string_list.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/format_settings.h"

namespace {

TQzActiveLocaleLookup& ActiveLookup() {
    static TQzActiveLocaleLookup lookup;
    return lookup;
}

String CharText(char c) { return AnsiToUtf8(std::string_view(&c, 1)); }

Byte DateOrderOf(const String& shortDateFormat) {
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

template <size_t N>
void CopyNames(std::array<String, N>& names, const TStringList& list) {
    for (size_t i = 0; i < N && static_cast<Integer>(i) < list.Count(); ++i) names[i] = list[static_cast<Integer>(i)];
}

}  // namespace

TQzFormatLocale FormatLocaleFromSettings(const TFormatSettings& settings) {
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

TQzFormatLocale FormatLocaleFromLanguage(const TQzPkgLanguageLocale& source) {
    TQzFormatLocale locale;
    locale.DecimalSeparator = CharText(source.DecimalSeparator());
    locale.ThousandSeparator = CharText(source.ThousandSeparator());
    locale.DateSeparator = CharText(source.DateSeparator());
    locale.TimeSeparator = CharText(source.TimeSeparator());
    locale.CurrencyString = source.CurrencyString();
    locale.CurrencyFormat = source.CurrencyFormat();
    locale.DateOrder = source.DateOrder();
    locale.TimeAMString = source.TimeAMString();
    locale.TimePMString = source.TimePMString();
    CopyNames(locale.ShortMonthNames, source.ShortMonthNames());
    CopyNames(locale.LongMonthNames, source.LongMonthNames());
    CopyNames(locale.ShortDayNames, source.ShortDayNames());
    CopyNames(locale.LongDayNames, source.LongDayNames());
    locale.MaxTwoDigitYear = source.MaxTwoDigitYear();
    locale.MaskDecimals = source.CurrencyDecimals();
    locale.MaskDateYear = source.DateYear();
    locale.MaskDateYearFix = source.DateYearFix();
    return locale;
}

void SetActiveLocaleLookup(TQzActiveLocaleLookup lookup) { ActiveLookup() = std::move(lookup); }

const TQzPkgLanguageLocale* ActiveLanguageLocale() { return ActiveLookup() ? ActiveLookup()() : nullptr; }

TQzFormatLocale ActiveFormatLocale() {
    if (const TQzPkgLanguageLocale* locale = ActiveLanguageLocale()) return FormatLocaleFromLanguage(*locale);
    return FormatLocaleFromSettings(FormatSettings());
}

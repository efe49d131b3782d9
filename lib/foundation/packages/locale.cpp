/*
 * Keeps the locale values of a language package, fills them from the run-time library's format
 * settings and hands them on as a TQzFormatLocale. A changed value, whether set through a plain
 * setter or edited in one of the name lists, ends in LocaleChanged, which tells the forms and
 * marks the package modified. While the package is loading that method does nothing, so bulk
 * refills run inside a package update. SetActiveLocaleLookup links the active locale to the
 * formatting code by a source that converts it anew at each call, so later changes show without
 * installing anything again.
 */
#include "lib/foundation/packages/locale.h"

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/text.h"

namespace {

String LocaleCharText(char c) { return AnsiToUtf8(std::string_view(&c, 1)); }

// Stops at the shorter side: a list of 10 names leaves the last two of 12 month slots as they
// were, and names beyond the array are ignored.
template <size_t N>
void CopyNames(std::array<String, N>& names, const TStringList& list) {
    for (size_t i = 0; i < N && static_cast<Integer>(i) < list.Count(); ++i) names[i] = list[static_cast<Integer>(i)];
}

TQzActiveLocaleLookup& ActiveLocaleLookup() {
    static TQzActiveLocaleLookup lookup;
    return lookup;
}

}  // namespace

QZ_DEFINE_CLASS(TQzPkgLanguageLocale)

namespace {

template <size_t N>
void Refill(TStringList& list, const std::array<String, N>& names) {
    list.Clear();
    for (const String& name : names) list.Add(name);
}

}  // namespace

TQzPkgLanguageLocale::TQzPkgLanguageLocale(TQzPkgLanguage& package)
    : FPackage(package),
      FShortMonthNames(std::make_unique<TStringList>()),
      FLongMonthNames(std::make_unique<TStringList>()),
      FShortDayNames(std::make_unique<TStringList>()),
      FLongDayNames(std::make_unique<TStringList>()) {
    // The handlers capture this, which holds because the locale owns the lists and they go with
    // it. They are in place before the first fill, so that fill too depends on the update in
    // LoadFromSystem.
    for (TStringList* list : {FShortMonthNames.get(), FLongMonthNames.get(), FShortDayNames.get(), FLongDayNames.get()})
        list->OnChange = TNotifyEvent([this](TObject*) { LocaleChanged(); });
    LoadFromSystem(false);
}

// Defined here because the header only declares TStringList, and the unique_ptr members need the
// complete type to delete it.
TQzPkgLanguageLocale::~TQzPkgLanguageLocale() = default;

// An equal value is dropped, so setting the same value again neither notifies the forms nor marks
// the package modified.
template <class T>
void TQzPkgLanguageLocale::Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    LocaleChanged();
}

// Turning the flag off keeps the values the locale has; turning it on during loading only records
// it.
void TQzPkgLanguageLocale::SetUseSystem(bool value) {
    if (value == FUseSystem) return;
    FUseSystem = value;
    if (value && !IsPkgLoading(&FPackage)) LoadFromSystem(true);
}

void TQzPkgLanguageLocale::SetThousandSeparator(char value) { Store(FThousandSeparator, value); }
void TQzPkgLanguageLocale::SetDecimalSeparator(char value) { Store(FDecimalSeparator, value); }
void TQzPkgLanguageLocale::SetCurrencyString(const String& value) { Store(FCurrencyString, value); }
void TQzPkgLanguageLocale::SetCurrencyFormat(Byte value) { Store(FCurrencyFormat, value); }
void TQzPkgLanguageLocale::SetDateSeparator(char value) { Store(FDateSeparator, value); }
void TQzPkgLanguageLocale::SetDateOrder(Byte value) { Store(FDateOrder, value); }
void TQzPkgLanguageLocale::SetTimeSeparator(char value) { Store(FTimeSeparator, value); }
void TQzPkgLanguageLocale::SetTimeAMString(const String& value) { Store(FTimeAMString, value); }
void TQzPkgLanguageLocale::SetTimePMString(const String& value) { Store(FTimePMString, value); }
void TQzPkgLanguageLocale::SetCurrencyDecimals(Integer value) { Store(FCurrencyDecimals, value); }
void TQzPkgLanguageLocale::SetDateYear(TQzDateYear value) { Store(FDateYear, value); }
void TQzPkgLanguageLocale::SetDateYearFix(Integer value) { Store(FDateYearFix, value); }
void TQzPkgLanguageLocale::SetMaxTwoDigitYear(Integer value) { Store(FMaxTwoDigitYear, value); }
void TQzPkgLanguageLocale::SetFirstDayOfWeek(Byte value) { Store(FFirstDayOfWeek, value); }
void TQzPkgLanguageLocale::SetWeekOption(Byte value) { Store(FWeekOption, value); }

// DateYearFix, MaxTwoDigitYear, FirstDayOfWeek and WeekOption are not refilled and keep their
// values.
void TQzPkgLanguageLocale::LoadFromSystem(bool notify) {
    {
        // The lists report each change; the update holds them back.
        const TQzPkgUpdate update(FPackage);
        const TFormatSettings& system = FormatSettings();
        FThousandSeparator = system.ThousandSeparator;
        FDecimalSeparator = system.DecimalSeparator;
        FCurrencyString = system.CurrencyString;
        // Keeps the format within 0 to 3: 1 stays 1, while 3 and anything above become 3.
        FCurrencyFormat = system.CurrencyFormat <= 2 ? system.CurrencyFormat : Byte{3};
        FDateSeparator = system.DateSeparator;
        FTimeSeparator = system.TimeSeparator;
        FTimeAMString = system.TimeAMString;
        FTimePMString = system.TimePMString;
        FDateOrder = DateOrderFromSystem();
        FDateYear = DateYearFromSystem();
        Refill(*FShortMonthNames, system.ShortMonthNames);
        Refill(*FLongMonthNames, system.LongMonthNames);
        Refill(*FShortDayNames, system.ShortDayNames);
        Refill(*FLongDayNames, system.LongDayNames);
        FCurrencyDecimals = system.CurrencyDecimals;
    }
    // Has to follow the closing of the update, inside which LocaleChanged would return without
    // doing anything; the whole refill thus gives one notice.
    if (notify) LocaleChanged();
}

void TQzPkgLanguageLocale::LocaleChanged() {
    if (IsPkgLoading(&FPackage)) return;
    NotifyAllForms(mmcLanguageChanged, reinterpret_cast<LPARAM>(&FPackage));
    // Through the override in TQzPkgLanguage this sets the flag of both strings packages too.
    FPackage.SetModified(true);
}

// Only the first character decides: "M/d/yyyy" gives 1, "yyyy-MM-dd" gives 2, and "dd.MM.yyyy" or
// an empty format gives 0.
Byte DateOrderFromSystem() {
    const String format = UpperCase(FormatSettings().ShortDateFormat);
    if (!format.empty() && format[0] == 'M') return 1;
    if (!format.empty() && format[0] == 'Y') return 2;
    return 0;
}

// For example, "d/M/yyyy" gives dyeYear4 and "dd/MM/yy" gives dyeYear2.
TQzDateYear DateYearFromSystem() {
    return FormatSettings().ShortDateFormat.find("yyyy") != String::npos ? dyeYear4 : dyeYear2;
}

TQzFormatLocale FormatLocaleFromLanguage(const TQzPkgLanguageLocale& source) {
    TQzFormatLocale locale;
    locale.DecimalSeparator = LocaleCharText(source.DecimalSeparator());
    locale.ThousandSeparator = LocaleCharText(source.ThousandSeparator());
    locale.DateSeparator = LocaleCharText(source.DateSeparator());
    locale.TimeSeparator = LocaleCharText(source.TimeSeparator());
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

void SetActiveLocaleLookup(TQzActiveLocaleLookup lookup) {
    ActiveLocaleLookup() = std::move(lookup);
    // Tests the stored look-up, since the parameter has been moved from.
    if (!ActiveLocaleLookup()) {
        SetActiveFormatLocaleSource(nullptr);
        return;
    }
    SetActiveFormatLocaleSource([]() -> std::optional<TQzFormatLocale> {
        const TQzPkgLanguageLocale* locale = ActiveLanguageLocale();
        if (!locale) return std::nullopt;
        return FormatLocaleFromLanguage(*locale);
    });
}

const TQzPkgLanguageLocale* ActiveLanguageLocale() { return ActiveLocaleLookup() ? ActiveLocaleLookup()() : nullptr; }

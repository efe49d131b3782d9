/*
 * Loads, saves and empties a language package, which joins a locale with two strings packages.
 * Loading has two phases: the stream is first parsed into a TLanguageData, and only a complete
 * parse goes on to replace the strings, the locale values and the update fields. Around the
 * replacement, cached label, message and text references are forgotten before the old strings go
 * and, outside loading, resolved again once the new ones are in. ReadData and WriteData must keep
 * the same field order, with the version deciding which later additions a stream holds.
 */
#include "lib/foundation/packages/language_package.h"

#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/packages/strings_package_body.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TQzPkgLanguage)

const TQzPkgFormat TQzPkgLanguage::Format{"QzPkgLanguage", 3, 33, 41};

namespace {

// First version whose streams hold the currency string and format, between the time separator and
// the UseSystem flag.
constexpr Word CurrencyVersion = 3;
constexpr Word UpdateVersion = 2;

TQzActiveLanguageSource& ActiveLanguageSource() {
    static TQzActiveLanguageSource source;
    return source;
}

// What a language stream holds, read aside before it replaces anything.
struct TLanguageData {
    String Description;
    Integer MaxTwoDigitYear = 0;
    Byte DateOrder = 0;
    char DateSeparator = 0;
    std::vector<String> LongDayNames;
    std::vector<String> ShortDayNames;
    TQzDateYear DateYear = dyeYear4;
    Integer DateYearFix = 0;
    Integer CurrencyDecimals = 0;
    std::vector<String> LongMonthNames;
    std::vector<String> ShortMonthNames;
    char DecimalSeparator = 0;
    char ThousandSeparator = 0;
    Byte FirstDayOfWeek = 0;
    Byte WeekOption = 0;
    String TimeAMString;
    String TimePMString;
    char TimeSeparator = 0;
    String CurrencyString;
    Byte CurrencyFormat = 0;
    bool UseSystem = false;
    TQzPkgStringsData SystemStrings;
    TQzPkgStringsData UserStrings;
    // When the stream lacks these two, the defaults still go into the package, so loading a
    // version 1 stream resets its update date to 0 and its update file name to empty.
    TDateTime UpdateDate = 0;
    String UpdateFileName;
};

// Every name takes at least an empty short string.
constexpr Integer MinNameSize = 2;

// The count precedes the names and is not held to 12 months or 7 days here; a shorter or longer
// list is dealt with when FormatLocaleFromLanguage copies it.
std::vector<String> ReadNames(TReader& reader) {
    std::vector<String> names(static_cast<size_t>(ReadPkgCount(reader, MinNameSize)));
    for (String& name : names) name = reader.ReadString();
    return names;
}

void WriteNames(TWriter& writer, const TStringList& names) {
    writer.WriteInteger(names.Count());
    for (Integer i = 0; i < names.Count(); ++i) WriteStringValue(writer, names[i]);
}

void Refill(TStringList& list, const std::vector<String>& names) {
    list.Clear();
    for (const String& name : names) list.Add(name);
}

Byte ReadByteValue(TReader& reader) { return static_cast<Byte>(reader.ReadInteger()); }

// The range is checked on the integer, before the cast, and the exception leaves ReadData while
// the package still has its old contents.
TQzDateYear ReadDateYear(TReader& reader) {
    const Integer value = reader.ReadInteger();
    if (value < dyeNone || value > dyeYear4) throw EReadError("Invalid DateYear");
    return static_cast<TQzDateYear>(value);
}

// A nested strings package: its own header, then its body.
TQzPkgStringsData ReadStrings(TReader& reader, const TQzPkgStrings& package, const String& context,
                              const String& fileName) {
    // The nested header has a version of its own, and that one, not the language stream's, is
    // passed on for reading the body.
    const Word version = ReadPkgHeader(reader, TQzPkgStrings::Format, context, fileName);
    TQzPkgStringsData defaults;
    for (Integer i = 0; i < TQzPkgStrings::EditorSettingCount; ++i)
        defaults.EditorSettings[static_cast<size_t>(i)] = package.EditorSetting(i);
    return ReadPkgStringsBody(reader, version, defaults);
}

}  // namespace

void SetActiveLanguageSource(TQzActiveLanguageSource source) { ActiveLanguageSource() = std::move(source); }

TQzPkgLanguage* ActiveLanguagePackage() {
    const TQzActiveLanguageSource& source = ActiveLanguageSource();
    return source ? source() : nullptr;
}

// The locale's constructor already opens an update on this package while both strings pointers are
// null, so whatever an update reaches in this class has to bear that, as SetModified does.
TQzPkgLanguage::TQzPkgLanguage(TComponent* owner) : TQzPkgInfo(owner) {
    FLocale = std::make_unique<TQzPkgLanguageLocale>(*this);
    FSystemStrings = std::make_unique<TQzPkgStrings>(this);
    FUserStrings = std::make_unique<TQzPkgStrings>(this);
    SetDefaultExt("lan");
}

// Clear dereferences both strings packages and so must come before the resets.
TQzPkgLanguage::~TQzPkgLanguage() {
    Clear();
    FUserStrings.reset();
    FSystemStrings.reset();
    FLocale.reset();
}

bool TQzPkgLanguage::GetModified() const {
    return TQzPkgInfo::GetModified() || FSystemStrings->Modified() || FUserStrings->Modified();
}

// All three flags are set together: GetModified joins them with "or", so a strings package left
// set would keep the whole package modified after SetModified(false).
void TQzPkgLanguage::SetModified(bool value) {
    TQzPkgInfo::SetModified(value);
    // Null only while the constructor runs.
    if (FSystemStrings) FSystemStrings->SetModified(value);
    if (FUserStrings) FUserStrings->SetModified(value);
}

// Works quietly while the package is loading or the application is being destroyed: no reference
// is forgotten or refreshed and Changed is not called. ReadData relies on this, as it calls Clear
// inside its own update and looks after the references itself.
void TQzPkgLanguage::Clear() {
    // ReadData already holds this lock when it calls Clear, so the lock must stay re-enterable by
    // its own thread.
    const TPackageLockGuard lock;
    const bool notify = !IsPkgLoading(this) && !ApplicationDestroying();
    const TQzGlobalUpdate globalUpdate(notify);
    if (notify) {
        // The references have to let go while the lists still hold their items; after the
        // clearing, cached resolutions could point at items that are gone.
        InvalidateLabelRefs(FSystemStrings->Labels());
        InvalidateMessageRefs(FSystemStrings->Messages());
        InvalidateTextRefs(FSystemStrings->Texts());
        InvalidateLabelRefs(FUserStrings->Labels());
        InvalidateMessageRefs(FUserStrings->Messages());
        InvalidateTextRefs(FUserStrings->Texts());
    }
    {
        const TQzPkgUpdate update(*this);
        FSystemStrings->Clear();
        FUserStrings->Clear();
    }
    if (!notify) return;
    RefreshLabelRefs();
    RefreshMessageRefs();
    RefreshTextRefs();
    Changed();
}

void TQzPkgLanguage::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    TLanguageData data;
    // A stream before version 3 leaves the currency as it is.
    data.CurrencyString = FLocale->FCurrencyString;
    data.CurrencyFormat = FLocale->FCurrencyFormat;
    // Reads in the order in which WriteData writes. An exception in here skips the whole
    // replacement below. A version 2 stream lacks the currency but has the update fields; a
    // version 1 stream lacks both.
    ReadPackage(reader, Format, [&](Word version) {
        data.Description = reader.ReadString();
        data.MaxTwoDigitYear = reader.ReadInteger();
        data.DateOrder = ReadByteValue(reader);
        data.DateSeparator = reader.ReadChar();
        data.LongDayNames = ReadNames(reader);
        data.ShortDayNames = ReadNames(reader);
        data.DateYear = ReadDateYear(reader);
        data.DateYearFix = reader.ReadInteger();
        data.CurrencyDecimals = reader.ReadInteger();
        data.LongMonthNames = ReadNames(reader);
        data.ShortMonthNames = ReadNames(reader);
        data.DecimalSeparator = reader.ReadChar();
        data.ThousandSeparator = reader.ReadChar();
        data.FirstDayOfWeek = ReadByteValue(reader);
        data.WeekOption = ReadByteValue(reader);
        data.TimeAMString = reader.ReadString();
        data.TimePMString = reader.ReadString();
        data.TimeSeparator = reader.ReadChar();
        if (version >= CurrencyVersion) {
            data.CurrencyString = reader.ReadString();
            data.CurrencyFormat = ReadByteValue(reader);
        }
        data.UseSystem = reader.ReadBoolean();
        data.SystemStrings = ReadStrings(reader, *FSystemStrings, Owner() ? Owner()->Name() : String(), CurrentFile());
        data.UserStrings = ReadStrings(reader, *FUserStrings, Owner() ? Owner()->Name() : String(), CurrentFile());
        if (version >= UpdateVersion) {
            data.UpdateDate = reader.ReadFloat();
            data.UpdateFileName = reader.ReadString();
        }
    });

    // Asked before the update below opens, because inside it the package counts as loading and the
    // answer would no longer tell the two cases apart.
    const bool loading = IsPkgLoading(this);
    const TQzGlobalUpdate globalUpdate(!loading);
    {
        const TQzPkgUpdate update(*this);
        for (TQzPkgStrings* strings : {FSystemStrings.get(), FUserStrings.get()}) {
            // Clear will not do this here, as it finds the package in an update.
            InvalidateLabelRefs(strings->Labels());
            InvalidateMessageRefs(strings->Messages());
            InvalidateTextRefs(strings->Texts());
        }
        Clear();
        TQzPkgLanguageLocale& locale = *FLocale;
        FDescription = std::move(data.Description);
        locale.FMaxTwoDigitYear = data.MaxTwoDigitYear;
        locale.FDateOrder = data.DateOrder;
        locale.FDateSeparator = data.DateSeparator;
        Refill(*locale.FLongDayNames, data.LongDayNames);
        Refill(*locale.FShortDayNames, data.ShortDayNames);
        locale.FDateYear = data.DateYear;
        locale.FDateYearFix = data.DateYearFix;
        locale.FCurrencyDecimals = data.CurrencyDecimals;
        Refill(*locale.FLongMonthNames, data.LongMonthNames);
        Refill(*locale.FShortMonthNames, data.ShortMonthNames);
        locale.FDecimalSeparator = data.DecimalSeparator;
        locale.FThousandSeparator = data.ThousandSeparator;
        locale.FFirstDayOfWeek = data.FirstDayOfWeek;
        locale.FWeekOption = data.WeekOption;
        locale.FTimeAMString = std::move(data.TimeAMString);
        locale.FTimePMString = std::move(data.TimePMString);
        locale.FTimeSeparator = data.TimeSeparator;
        locale.FCurrencyString = std::move(data.CurrencyString);
        locale.FCurrencyFormat = data.CurrencyFormat;
        // Inside the update this never takes the system's values.
        locale.SetUseSystem(false);
        // A true flag is only recorded here: the locale keeps the values from the stream, not the
        // system's, until LoadFromSystem runs.
        locale.SetUseSystem(data.UseSystem);
        FSystemStrings->Install(std::move(data.SystemStrings));
        FUserStrings->Install(std::move(data.UserStrings));
        FUpdateDate = data.UpdateDate;
        FUpdateFileName = std::move(data.UpdateFileName);
    }
    if (!loading) {
        // References that found nothing before may match a name in the new strings, so they are
        // forgotten too, and the refresh tries them along with those dropped above.
        InvalidateUnresolvedLabelRefs();
        InvalidateUnresolvedMessageRefs();
        InvalidateUnresolvedTextRefs();
        RefreshLabelRefs();
        RefreshMessageRefs();
        RefreshTextRefs();
        NotifyAllForms(mmcLanguageChanged, reinterpret_cast<LPARAM>(this));
    }
    Changed();
}

// A new field needs a higher version in Format and a version test at the same place in ReadData,
// or older streams would be read out of step.
void TQzPkgLanguage::WriteData(TWriter& writer) {
    const TQzPkgLanguageLocale& locale = *FLocale;
    WritePackageHeader(writer, Format);
    WriteStringValue(writer, Description());
    writer.WriteInteger(locale.FMaxTwoDigitYear);
    writer.WriteInteger(Integer{locale.FDateOrder});
    writer.WriteChar(locale.FDateSeparator);
    WriteNames(writer, *locale.FLongDayNames);
    WriteNames(writer, *locale.FShortDayNames);
    writer.WriteInteger(static_cast<Integer>(locale.FDateYear));
    writer.WriteInteger(locale.FDateYearFix);
    writer.WriteInteger(locale.FCurrencyDecimals);
    WriteNames(writer, *locale.FLongMonthNames);
    WriteNames(writer, *locale.FShortMonthNames);
    writer.WriteChar(locale.FDecimalSeparator);
    writer.WriteChar(locale.FThousandSeparator);
    writer.WriteInteger(Integer{locale.FFirstDayOfWeek});
    writer.WriteInteger(Integer{locale.FWeekOption});
    WriteStringValue(writer, locale.FTimeAMString);
    WriteStringValue(writer, locale.FTimePMString);
    writer.WriteChar(locale.FTimeSeparator);
    WriteStringValue(writer, locale.FCurrencyString);
    writer.WriteInteger(Integer{locale.FCurrencyFormat});
    writer.WriteBoolean(locale.FUseSystem);
    FSystemStrings->WriteBody(writer);
    FUserStrings->WriteBody(writer);
    writer.WriteFloat(FUpdateDate);
    WriteStringValue(writer, FUpdateFileName);
}

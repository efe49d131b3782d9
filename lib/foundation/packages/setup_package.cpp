/*
 * Reads and writes the setup package and serves its database conventions to the code that writes
 * SQL literals. ReadData fills a copy of the current values from the file, forgets what the
 * references resolved to, stores the copy through the setters and, outside loading, resolves the
 * references again and tells the forms. Two installable sources tie it to the application: one
 * supplies the packages whose file names replace the stored ones, the other the active setup.
 */
#include "lib/foundation/packages/setup_package.h"

#include <array>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/values/sql_literal.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzPkgSetupDataBase)
QZ_DEFINE_CLASS(TQzPkgSetup)

namespace {

using K = TQzPkgSetupKeys;

// The shortcuts in the order of the file, with the version that brought each.
struct TKeyField {
    // Pointers to the accessors let one table drive copying, reading, storing and writing, so the
    // four cannot disagree on the order.
    TShortCut (K::*Get)() const;
    void (K::*Set)(TShortCut);
    Word Since;
};
// The position of an entry is its place in the file, so moving one changes the format. A Since of
// 0 suits every version; a version 3 file has no KeyAppend, and the integer after KeyInsert is
// then KeyEdit.
constexpr std::array<TKeyField, 16> KeyFields{{
    {&K::KeyCalculator, &K::SetKeyCalculator, 0},
    {&K::KeyCalendar, &K::SetKeyCalendar, 0},
    {&K::KeyCustom1, &K::SetKeyCustom1, 0},
    {&K::KeyCustom2, &K::SetKeyCustom2, 0},
    {&K::KeyMaint, &K::SetKeyMaint, 0},
    {&K::KeyRelation, &K::SetKeyRelation, 0},
    {&K::KeyInsert, &K::SetKeyInsert, 0},
    {&K::KeyAppend, &K::SetKeyAppend, 4},
    {&K::KeyEdit, &K::SetKeyEdit, 0},
    {&K::KeyPost, &K::SetKeyPost, 0},
    {&K::KeyDelete, &K::SetKeyDelete, 0},
    {&K::KeyRefresh, &K::SetKeyRefresh, 0},
    {&K::KeyFirst, &K::SetKeyFirst, 0},
    {&K::KeyLast, &K::SetKeyLast, 0},
    {&K::KeyPrior, &K::SetKeyPrior, 0},
    {&K::KeyNext, &K::SetKeyNext, 0},
}};

// The versions that brought the database conventions and SqlSyntax.
constexpr Word DataBaseSince = 2;
constexpr Word SqlSyntaxSince = 3;

// Everything a setup file holds, read before any of it is put in place, so
// that a damaged file changes nothing. Fields a version lacks keep the values
// the package has.
struct TSetupBody {
    String Description;
    bool InsertMode = true;
    bool EnterAsTab = false;
    std::array<TShortCut, KeyFields.size()> Keys{};
    Byte Mode = 0;
    Byte DateOrder = 0;
    char DateSeparator = 0;
    char TimeSeparator = 0;
    char DecimalSeparator = 0;
    bool QuoteNumbers = false;
    bool SqlSyntax = false;
    String LanguageFileName;
    String DisplayFileName;
    String VarsFileName;
};

// Description, the two editing flags and the file names are not copied, because ReadBody reads
// them in every version. The accessors are those WriteData uses, not the Get forms, which may put
// a fixed or locale value in place of the stored one.
TSetupBody CurrentBody(const TQzPkgSetup& setup) {
    const TQzPkgSetupKeys& keys = setup.Keys();
    const TQzPkgSetupDataBase& dataBase = setup.DataBase();
    TSetupBody body;
    for (size_t i = 0; i < KeyFields.size(); ++i) body.Keys[i] = (keys.*KeyFields[i].Get)();
    body.Mode = dataBase.Mode();
    body.DateOrder = dataBase.DateOrder();
    body.DateSeparator = dataBase.DateSeparator();
    body.TimeSeparator = dataBase.TimeSeparator();
    body.DecimalSeparator = dataBase.DecimalSeparator();
    body.QuoteNumbers = dataBase.QuoteNumbers();
    body.SqlSyntax = dataBase.SqlSyntax();
    return body;
}

// The order of the reads must mirror WriteData, for the values carry no names to find them by.
void ReadBody(TReader& reader, Word version, TSetupBody& body) {
    body.Description = reader.ReadString();
    body.InsertMode = reader.ReadBoolean();
    body.EnterAsTab = reader.ReadBoolean();
    // A shortcut the version lacks is skipped without reading, which leaves the current one in
    // place. The mask keeps the low 16 bits: 0x12345 becomes 0x2345.
    for (size_t i = 0; i < KeyFields.size(); ++i)
        if (version >= KeyFields[i].Since) body.Keys[i] = static_cast<TShortCut>(reader.ReadInteger() & 0xFFFF);
    // A version 1 file goes from the shortcuts straight to the file names, version 2 has these six
    // values between them, and version 3 adds SqlSyntax.
    if (version >= DataBaseSince) {
        body.Mode = static_cast<Byte>(reader.ReadInteger());
        body.DateOrder = static_cast<Byte>(reader.ReadInteger());
        body.DateSeparator = reader.ReadChar();
        body.TimeSeparator = reader.ReadChar();
        body.DecimalSeparator = reader.ReadChar();
        body.QuoteNumbers = reader.ReadBoolean();
    }
    if (version >= SqlSyntaxSince) body.SqlSyntax = reader.ReadBoolean();
    body.LanguageFileName = reader.ReadString();
    body.DisplayFileName = reader.ReadString();
    body.VarsFileName = reader.ReadString();
}

// Keeps a global update open for a scope, when one is wanted.
class TGlobalUpdate {
public:
    // The screen is remembered, so EndUpdate goes to the one that got BeginUpdate. Without a
    // screen, or when not wanted, the scope does nothing.
    explicit TGlobalUpdate(bool wanted) : FScreen(wanted ? QzScreen : nullptr) {
        if (FScreen) FScreen->BeginUpdate();
    }
    ~TGlobalUpdate() {
        if (FScreen) FScreen->EndUpdate();
    }
    TGlobalUpdate(const TGlobalUpdate&) = delete;
    TGlobalUpdate& operator=(const TGlobalUpdate&) = delete;

private:
    TQzScreen* FScreen;
};

// Keeps the package's own update open for a scope.
class TPackageUpdate {
public:
    // Ending the update in the destructor keeps the calls paired even when a setter in the scope
    // throws.
    explicit TPackageUpdate(TQzPkgInfo& package) : FPackage(package) { FPackage.BeginUpdate(); }
    ~TPackageUpdate() { FPackage.EndUpdate(); }
    TPackageUpdate(const TPackageUpdate&) = delete;
    TPackageUpdate& operator=(const TPackageUpdate&) = delete;

private:
    TQzPkgInfo& FPackage;
};

// The order in which the set references learn of a new setup.
constexpr std::array<TQzSetKind, 3> SetupRefreshSetKinds{sekFont, sekBackGround, sekColor};

// A new setup may lead every reference elsewhere: none keeps what it found.
void ForgetResolutions() {
    // Covers images, the three kinds of set and the three kinds of string; a new kind of reference
    // has to be added both here and in RefreshReferences.
    InvalidateAllImageRefs();
    for (const TQzSetKind kind : SetupRefreshSetKinds) SetRefNotices(kind).InvalidateAllRefs();
    for (const TQzStringKind kind : {skLabel, skMessage, skText}) InvalidateAllStringRefs(kind);
}

// Every reference that found nothing may find something under the new setup.
void RefreshReferences() {
    // All kinds forget their failures before any of them resolves. A reference that looked in vain
    // after ForgetResolutions thus gets another try.
    InvalidateUnresolvedImageRefs();
    for (const TQzSetKind kind : SetupRefreshSetKinds) SetRefNotices(kind).InvalidateUnresolvedRefs();
    InvalidateUnresolvedLabelRefs();
    InvalidateUnresolvedMessageRefs();
    InvalidateUnresolvedTextRefs();
    RefreshImageRefs();
    for (const TQzSetKind kind : SetupRefreshSetKinds) SetRefNotices(kind).RefreshRefs();
    RefreshLabelRefs();
    RefreshMessageRefs();
    RefreshTextRefs();
}

// Built at the first call, so a source can be installed whatever the order of static
// initialisation; the same holds for the active setup's source below.
TQzAppSetupPackagesSource& AppSetupPackagesSource() {
    static TQzAppSetupPackagesSource source;
    return source;
}

TQzActiveSetupSource& ActiveSetupSource() {
    static TQzActiveSetupSource source;
    return source;
}

// The first letter of the short date pattern decides: "M/d/yyyy" gives 1, "yyyy-MM-dd" gives 2,
// and "dd.MM.yyyy" or an empty pattern gives 0.
Byte LocaleDateOrder() {
    const String format = UpperCase(FormatSettings().ShortDateFormat);
    if (format.empty()) return 0;
    if (format[0] == 'M') return 1;
    if (format[0] == 'Y') return 2;
    return 0;
}

std::optional<TQzSqlTextSettings> ActiveSqlTextSettings() {
    const TQzPkgSetup* setup = ActiveSetup();
    if (!setup) return std::nullopt;
    const TQzPkgSetupDataBase& dataBase = setup->DataBase();
    TQzSqlTextSettings settings;
    settings.DateSeparator = dataBase.GetDateSeparator();
    // Orders 1 and 2, which LocaleDateOrder gives for patterns that start with the month or the
    // year, both count as month first; 0 does not.
    settings.MonthFirst = dataBase.GetDateOrder() != 0;
    settings.TimeSeparator = dataBase.GetTimeSeparator();
    settings.DecimalSeparator = dataBase.GetDecimalSeparator();
    settings.QuoteNumbers = dataBase.GetQuoteNumbers();
    return settings;
}

}  // namespace

// The order has no fixed value as the separators below have: when StoredMode() is false it comes
// from the locale's date pattern.
Byte TQzPkgSetupDataBase::GetDateOrder() const { return StoredMode() ? FDateOrder : LocaleDateOrder(); }

// ModeLocale asks the format settings at each call, so a later change of them shows at once.
// ModeStandard has a fixed character, and any other mode uses the stored one. The time and decimal
// separators follow the same rule.
char TQzPkgSetupDataBase::GetDateSeparator() const {
    if (FMode == ModeLocale) return FormatSettings().DateSeparator;
    return FMode == ModeStandard ? '/' : FDateSeparator;
}

char TQzPkgSetupDataBase::GetTimeSeparator() const {
    if (FMode == ModeLocale) return FormatSettings().TimeSeparator;
    return FMode == ModeStandard ? ':' : FTimeSeparator;
}

char TQzPkgSetupDataBase::GetDecimalSeparator() const {
    if (FMode == ModeLocale) return FormatSettings().DecimalSeparator;
    return FMode == ModeStandard ? '.' : FDecimalSeparator;
}

// Where the locale's decimal separator is a comma, an unquoted 1,5 would read as two values in an
// SQL list. ModeStandard writes a point and needs no quotes.
bool TQzPkgSetupDataBase::GetQuoteNumbers() const {
    if (FMode == ModeLocale) return true;
    return FMode == ModeStandard ? false : FQuoteNumbers;
}

TQzPkgSetup::TQzPkgSetup(TComponent* owner)
    : TQzPkgInfo(owner),
      FKeys(std::make_unique<TQzPkgSetupKeys>(this)),
      FDataBase(std::make_unique<TQzPkgSetupDataBase>(this)) {
    SetDefaultExt("stp");
}

TQzPkgSetup::~TQzPkgSetup() = default;

// When the source knows the owner's packages, the name comes from the package itself and the
// stored field is ignored; a package that is absent gives an empty name, not the stored one.
String TQzPkgSetup::FileNameOf(TFileNameKind kind) const {
    const TQzAppSetupPackagesSource& source = AppSetupPackagesSource();
    if (const std::optional<TQzAppSetupPackages> app = source ? source(Owner()) : std::nullopt) {
        const TQzPkgInfo* package = kind == fnLanguage ? app->Language : kind == fnDisplay ? app->Display : app->Vars;
        return package ? package->FileName() : String();
    }
    return kind == fnLanguage ? FLanguageFileName : kind == fnDisplay ? FDisplayFileName : FVarsFileName;
}

// Mirrors FileNameOf: with application packages the name goes to the package and the stored field
// stays untouched, and without the package in question the value is not kept. Changed is called in
// each case.
void TQzPkgSetup::SetFileNameOf(TFileNameKind kind, const String& value) {
    const TQzAppSetupPackagesSource& source = AppSetupPackagesSource();
    if (const std::optional<TQzAppSetupPackages> app = source ? source(Owner()) : std::nullopt) {
        TQzPkgInfo* package = kind == fnLanguage ? app->Language : kind == fnDisplay ? app->Display : app->Vars;
        if (package) package->SetFileName(value);
    } else {
        (kind == fnLanguage ? FLanguageFileName : kind == fnDisplay ? FDisplayFileName : FVarsFileName) = value;
    }
    Changed();
}

String TQzPkgSetup::LanguageFileName() const { return FileNameOf(fnLanguage); }
void TQzPkgSetup::SetLanguageFileName(const String& value) { SetFileNameOf(fnLanguage, value); }
String TQzPkgSetup::DisplayFileName() const { return FileNameOf(fnDisplay); }
void TQzPkgSetup::SetDisplayFileName(const String& value) { SetFileNameOf(fnDisplay, value); }
String TQzPkgSetup::VarsFileName() const { return FileNameOf(fnVars); }
void TQzPkgSetup::SetVarsFileName(const String& value) { SetFileNameOf(fnVars, value); }

void TQzPkgSetup::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    TSetupBody body = CurrentBody(*this);
    ReadPackage(reader, Format, [&](Word version) { ReadBody(reader, version, body); });

    // Taken once, so that the global update and the notices at the end follow the same answer.
    const bool loading = IsPkgLoading(this);
    // Stays open past the notices and Changed. Being declared after the lock, it ends before the
    // lock is released.
    const TGlobalUpdate globalUpdate(!loading);
    // Comes before the setters, since new file names may lead to other packages and no reference
    // should still hold what it found in the old ones. It is done during loading as well.
    ForgetResolutions();
    FDescription = body.Description;
    {
        // The package's own update ends with this block, before the references are resolved again.
        const TPackageUpdate update(*this);
        FKeys->SetInsertMode(body.InsertMode);
        FKeys->SetEnterAsTab(body.EnterAsTab);
        for (size_t i = 0; i < KeyFields.size(); ++i) (FKeys.get()->*KeyFields[i].Set)(body.Keys[i]);
        FDataBase->SetMode(body.Mode);
        FDataBase->SetDateOrder(body.DateOrder);
        FDataBase->SetDateSeparator(body.DateSeparator);
        FDataBase->SetTimeSeparator(body.TimeSeparator);
        FDataBase->SetDecimalSeparator(body.DecimalSeparator);
        FDataBase->SetQuoteNumbers(body.QuoteNumbers);
        FDataBase->SetSqlSyntax(body.SqlSyntax);
        // Where the application supplies its packages, these three calls rename those packages
        // rather than fill the stored fields.
        SetLanguageFileName(body.LanguageFileName);
        SetDisplayFileName(body.DisplayFileName);
        SetVarsFileName(body.VarsFileName);
    }
    // During loading the references stay forgotten and the forms are not told from here. Otherwise
    // the references are resolved first, so that a form acting on a message finds them ready.
    if (!loading) {
        RefreshReferences();
        const LPARAM self = reinterpret_cast<LPARAM>(this);
        NotifyAllForms(mmcSetupChanged, self);
        NotifyAllForms(mmcSetupLoaded, self);
        NotifyAllForms(mmcCommonWindowsSkinChanged, self);
    }
    Changed();
}

// Writes every field, those of later versions included, so Format must be a version for which
// ReadBody reads them all. A new field needs a higher Format and its own version test there.
void TQzPkgSetup::WriteData(TWriter& writer) {
    WritePackageHeader(writer, Format);
    WriteStringValue(writer, Description());
    writer.WriteBoolean(FKeys->InsertMode());
    writer.WriteBoolean(FKeys->EnterAsTab());
    for (const TKeyField& field : KeyFields) writer.WriteInteger(static_cast<Integer>((FKeys.get()->*field.Get)()));
    writer.WriteInteger(static_cast<Integer>(FDataBase->Mode()));
    writer.WriteInteger(static_cast<Integer>(FDataBase->DateOrder()));
    writer.WriteChar(FDataBase->DateSeparator());
    writer.WriteChar(FDataBase->TimeSeparator());
    writer.WriteChar(FDataBase->DecimalSeparator());
    writer.WriteBoolean(FDataBase->QuoteNumbers());
    writer.WriteBoolean(FDataBase->SqlSyntax());
    // These accessors go through FileNameOf, so the names of the application's packages are saved
    // where it supplies them.
    WriteStringValue(writer, LanguageFileName());
    WriteStringValue(writer, DisplayFileName());
    WriteStringValue(writer, VarsFileName());
}

void SetAppSetupPackagesSource(TQzAppSetupPackagesSource source) { AppSetupPackagesSource() = std::move(source); }

// The SQL code receives a function, not values, so it follows whichever setup is active when it
// asks. The stored source is tested, because the parameter has been moved from; an empty source
// takes the function away again.
void SetActiveSetupSource(TQzActiveSetupSource source) {
    ActiveSetupSource() = std::move(source);
    SetSqlTextSettingsSource(ActiveSetupSource() ? TQzSqlTextSettingsSource(ActiveSqlTextSettings) : nullptr);
}

// Nil has two causes, no source installed or a source that returns none, and callers such as
// ActiveSqlTextSettings must test for it.
TQzPkgSetup* ActiveSetup() {
    const TQzActiveSetupSource& source = ActiveSetupSource();
    return source ? source() : nullptr;
}

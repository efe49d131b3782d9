#pragma once
// TQzPkgSetup: the user-level settings of the whole library: the editing mode
// and keyboard shortcuts (setup_keys.h), how values are written into database
// text, and the file names of the language, display and variables packages
// the application uses. Stored in the form data or in an "stp" file.
#include <functional>
#include <memory>
#include <optional>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/setup_keys.h"

class TQzPkgSetup;

// How values are written into database (SQL) text. The stored fields apply
// only in Mode 0; the Get... functions give the values in force.
class TQzPkgSetupDataBase : public TObject {
    QZ_OBJECT(TQzPkgSetupDataBase, TObject)
public:
    // 0 the stored values, 1 the system's locale, 2 fixed standard values;
    // any other value acts like 0.
    static constexpr Byte ModeStored = 0;
    static constexpr Byte ModeLocale = 1;
    static constexpr Byte ModeStandard = 2;

    explicit TQzPkgSetupDataBase(TQzPkgSetup* setup) : FSetup(setup) {}

    TQzPkgSetup* Setup() const { return FSetup; }

    Byte Mode() const { return FMode; }
    void SetMode(Byte value) { FMode = value; }
    // 0 day first, 1 month first, 2 year first.
    Byte DateOrder() const { return FDateOrder; }
    void SetDateOrder(Byte value) { FDateOrder = value; }
    char DateSeparator() const { return FDateSeparator; }
    void SetDateSeparator(char value) { FDateSeparator = value; }
    char TimeSeparator() const { return FTimeSeparator; }
    void SetTimeSeparator(char value) { FTimeSeparator = value; }
    char DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(char value) { FDecimalSeparator = value; }
    // The grid's filters use the SQL forms of null tests and offer LIKE.
    bool SqlSyntax() const { return FSqlSyntax; }
    void SetSqlSyntax(bool value) { FSqlSyntax = value; }
    // Numbers written into database text are quoted.
    bool QuoteNumbers() const { return FQuoteNumbers; }
    void SetQuoteNumbers(bool value) { FQuoteNumbers = value; }

    // In the locale and standard modes the date order comes from the
    // locale's short date format: 1 when it starts with "M", 2 with "Y",
    // else 0 (letter case aside). The locale is FormatSettings.
    Byte GetDateOrder() const;
    char GetDateSeparator() const;
    char GetTimeSeparator() const;
    char GetDecimalSeparator() const;
    bool GetQuoteNumbers() const;
    bool GetSqlSyntax() const { return FSqlSyntax; }

private:
    bool StoredMode() const { return FMode != ModeLocale && FMode != ModeStandard; }

    TQzPkgSetup* FSetup;
    Byte FMode = ModeLocale;
    Byte FDateOrder = 1;
    char FDateSeparator = '/';
    char FTimeSeparator = ':';
    char FDecimalSeparator = '.';
    bool FSqlSyntax = false;
    bool FQuoteNumbers = true;
};

class TQzPkgSetup : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgSetup, TQzPkgInfo)
public:
    // Its bad-file and bad-version messages are "System" messages 20 and 21.
    static constexpr TQzPkgFormat Format{"QzPkgSetup", 4, 20, 21};

    explicit TQzPkgSetup(TComponent* owner);
    ~TQzPkgSetup() override;

    // The setup package of an application component names the files of that
    // application's language, display and variables packages: these read and
    // set their FileName (which loads the file in rimFILE mode). Elsewhere
    // they are the setup's own texts. Every write counts as a change.
    String LanguageFileName() const;
    void SetLanguageFileName(const String& value);
    String DisplayFileName() const;
    void SetDisplayFileName(const String& value);
    String VarsFileName() const;
    void SetVarsFileName(const String& value);

    TQzPkgSetupKeys& Keys() const { return *FKeys; }
    TQzPkgSetupDataBase& DataBase() const { return *FDataBase; }

    // The application component loads its setup package itself.
    void LoadInitial() override {}

protected:
    // Reading runs inside the package lock and, outside loading, inside a
    // global update. Every image, set and text reference forgets what it
    // found; outside loading they all resolve again at once and every form
    // is told that the setup changed and was loaded.
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    enum TFileNameKind { fnLanguage, fnDisplay, fnVars };
    String FileNameOf(TFileNameKind kind) const;
    void SetFileNameOf(TFileNameKind kind, const String& value);

    String FLanguageFileName;
    String FDisplayFileName;
    String FVarsFileName;
    std::unique_ptr<TQzPkgSetupKeys> FKeys;
    std::unique_ptr<TQzPkgSetupDataBase> FDataBase;
};

// The packages of an application component whose files its setup package
// names. Asked with the setup's owner; nothing when that owner is not an
// application component (and always nothing until one installs the source).
struct TQzAppSetupPackages {
    TQzPkgInfo* Language = nullptr;
    TQzPkgInfo* Display = nullptr;
    TQzPkgInfo* Vars = nullptr;
};
using TQzAppSetupPackagesSource = std::function<std::optional<TQzAppSetupPackages>(TComponent* owner)>;
void SetAppSetupPackagesSource(TQzAppSetupPackagesSource source);

// The setup package of the active application, or null without one. It
// gives the database text settings of VarToSqlLiteral.
using TQzActiveSetupSource = std::function<TQzPkgSetup*()>;
void SetActiveSetupSource(TQzActiveSetupSource source);
TQzPkgSetup* ActiveSetup();

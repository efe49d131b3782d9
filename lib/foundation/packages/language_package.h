#pragma once
// TQzPkgLanguage: everything that changes with the user's language: the
// "System" strings (the library's own captions, hints, messages and texts),
// the "User" strings (the application's) and a locale.
#include <functional>
#include <memory>

#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/strings_package.h"

class TQzPkgLanguage : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgLanguage, TQzPkgInfo)
public:
    // Tag "QzPkgLanguage", version 3; "System" messages 33 and 41.
    static const TQzPkgFormat Format;

    explicit TQzPkgLanguage(TComponent* owner);
    ~TQzPkgLanguage() override;

    TQzPkgLanguageLocale& Locale() const { return *FLocale; }
    TQzPkgStrings& SystemStrings() const { return *FSystemStrings; }
    TQzPkgStrings& UserStrings() const { return *FUserStrings; }
    // The installed standard language package last merged into this one.
    TDateTime UpdateDate() const { return FUpdateDate; }
    void SetUpdateDate(TDateTime value) { FUpdateDate = value; }
    const String& UpdateFileName() const { return FUpdateFileName; }
    void SetUpdateFileName(const String& value) { FUpdateFileName = value; }

    // The package and both strings packages together.
    bool GetModified() const override;
    void SetModified(bool value) override;
    // The application loads its language package itself.
    void LoadInitial() override {}
    // Empties both strings packages; the locale, description and update
    // fields stay.
    void Clear() override;

protected:
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    std::unique_ptr<TQzPkgLanguageLocale> FLocale;
    std::unique_ptr<TQzPkgStrings> FSystemStrings;
    std::unique_ptr<TQzPkgStrings> FUserStrings;
    TDateTime FUpdateDate = 0;
    String FUpdateFileName;
};

// The language package of the active application component, which answers
// the package names "System" and "User". Until an application component
// installs a source there is no active application: the source is empty.
using TQzActiveLanguageSource = std::function<TQzPkgLanguage*()>;
void SetActiveLanguageSource(TQzActiveLanguageSource source);
// Null without an active application.
TQzPkgLanguage* ActiveLanguagePackage();

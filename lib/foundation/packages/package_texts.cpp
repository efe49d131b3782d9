#include "lib/foundation/packages/package_texts.h"

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/rtl/text.h"

namespace {

// The errors of a program that has no application component yet still speak
// the library's own language.
bool StandardFallback(const String& pkgName) { return !ActiveLanguagePackage() && SameText(pkgName, "System"); }

bool FindPackageMessage(const String& pkgName, Integer id, String& text) {
    if (const TQzPkgStrings* package = FindStringsPackage(pkgName)) {
        const TQzPkgStringsMessage* message = package->Messages().FindById(id);
        if (message) text = message->Text();
        return message != nullptr;
    }
    return StandardFallback(pkgName) && FindStandardSystemMessage(id, text);
}

bool FindPackageText(const String& pkgName, Integer id, String& text) {
    if (const TQzPkgStrings* package = FindStringsPackage(pkgName)) {
        const TQzPkgStringsText* found = package->Texts().FindById(id);
        if (found) text = found->Text();
        return found != nullptr;
    }
    return StandardFallback(pkgName) && FindStandardSystemText(id, text);
}

}  // namespace

void InstallPackageTextLookups() {
    SetPackageMessageLookup(FindPackageMessage);
    SetPackageTextLookup(FindPackageText);
}

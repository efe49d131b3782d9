#include "lib/foundation/packages/package_texts.h"

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/rtl/text.h"

namespace {

// The library's own System texts stand in while there is no System package
// to ask: a program without an application component yet, or one whose
// language file is not read yet (its System package holds nothing), still
// speaks the library's own language. A language that was read and lacks a
// number reports it unknown.
bool StandardFallback(const String& pkgName, bool nothingToAsk) { return nothingToAsk && SameText(pkgName, "System"); }

bool FindPackageMessage(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsMessage* message = package->Messages().FindById(id)) {
            text = message->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Messages().GetCount() == 0) &&
           FindStandardSystemMessage(id, text);
}

bool FindPackageText(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsText* found = package->Texts().FindById(id)) {
            text = found->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Texts().GetCount() == 0) && FindStandardSystemText(id, text);
}

}  // namespace

void InstallPackageTextLookups() {
    SetPackageMessageLookup(FindPackageMessage);
    SetPackageTextLookup(FindPackageText);
}

/*
 * Finds a numbered entry by asking a replacement look-up, then the packages' look-up, then the
 * standard System strings. Messages and texts have separate records, so replacing one look-up
 * leaves the other alone, but both run through FindNumbered.
 */
#include "lib/foundation/runtime/numbered_texts.h"

#include "lib/foundation/runtime/system_strings.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text.h"

namespace {

struct TNumberedLookups {
    TQzFindNumberedText Replacement;
    TQzFindNumberedText Packages;
};

TNumberedLookups& MessageLookups() {
    static TNumberedLookups lookups;
    return lookups;
}

TNumberedLookups& TextLookups() {
    static TNumberedLookups lookups;
    return lookups;
}

bool FindNumbered(const TNumberedLookups& lookups, bool (*findStandard)(Integer id, String& text),
                  const String& pkgName, Integer id, String& text) {
    // The first look-up installed decides alone: when it misses, its false is returned and the
    // later sources are not tried.
    if (lookups.Replacement) return lookups.Replacement(pkgName, id, text);
    if (lookups.Packages) return lookups.Packages(pkgName, id, text);
    // SameText ignores case, so "SYSTEM" matches as well. For another package name the standard
    // strings are not searched and text keeps what it held.
    return SameText(pkgName, "System") && findStandard(id, text);
}

}  // namespace

void SetMessageLookup(TQzFindNumberedText lookup) { MessageLookups().Replacement = std::move(lookup); }

void SetTextLookup(TQzFindNumberedText lookup) { TextLookups().Replacement = std::move(lookup); }

void SetPackageMessageLookup(TQzFindNumberedText lookup) { MessageLookups().Packages = std::move(lookup); }

void SetPackageTextLookup(TQzFindNumberedText lookup) { TextLookups().Packages = std::move(lookup); }

bool FindMessageText(const String& pkgName, Integer id, String& text) {
    return FindNumbered(MessageLookups(), FindStandardSystemMessage, pkgName, id, text);
}

bool FindPkgText(const String& pkgName, Integer id, String& text) {
    return FindNumbered(TextLookups(), FindStandardSystemText, pkgName, id, text);
}

String MessageUnknownText(const String& pkgName, Integer id) {
    return Format("Message Unknown (%s) (%d)", {pkgName, id});
}

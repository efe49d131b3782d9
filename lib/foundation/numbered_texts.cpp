/*
 * Finds a package's numbered messages and texts through two replaceable lookups, so that callers
 * need not know where the texts are kept.
 */
#include "lib/foundation/numbered_texts.h"

#include "platform/rtl/format.h"

namespace {

// Built on first call, so a setter run during static initialisation finds it ready.
TQzFindNumberedText& MessageLookup() {
    static TQzFindNumberedText lookup;
    return lookup;
}

TQzFindNumberedText& TextLookup() {
    static TQzFindNumberedText lookup;
    return lookup;
}

bool Find(const TQzFindNumberedText& lookup, const String& pkgName, Integer id, String& text) {
    // An unset lookup counts as "not found" and leaves `text` untouched.
    return lookup && lookup(pkgName, id, text);
}

}  // namespace

void SetMessageLookup(TQzFindNumberedText lookup) { MessageLookup() = std::move(lookup); }

void SetTextLookup(TQzFindNumberedText lookup) { TextLookup() = std::move(lookup); }

bool FindMessageText(const String& pkgName, Integer id, String& text) {
    return Find(MessageLookup(), pkgName, id, text);
}

bool FindPkgText(const String& pkgName, Integer id, String& text) { return Find(TextLookup(), pkgName, id, text); }

String MessageUnknownText(const String& pkgName, Integer id) {
    return Format("Message Unknown (%s) (%d)", {pkgName, id});
}

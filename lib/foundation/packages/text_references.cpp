/*
 * Keeps a registry of all living references by kind and resolves each one lazily to an entry of a
 * strings package, caching the result, misses included. When a list changes, it first marks the
 * affected references as unresolved and then refreshes the kind, which looks them up again and
 * fires OnChange. Invalidation must come before an entry is freed, because it reads the entries
 * that references point to. Refreshing skips references that are still resolved, so a change that
 * was not invalidated first goes unnoticed.
 */
#include "lib/foundation/packages/text_references.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/values/string_value.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/classes/filer.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzMemoryString)
QZ_DEFINE_CLASS(TQzMemoryLabel)
QZ_DEFINE_CLASS(TQzMemoryMessage)
QZ_DEFINE_CLASS(TQzMemoryText)

// The references of each kind, in creation order, and which of them live:
// an OnChange fired during a refresh may free references or make new ones.
struct TQzStringRefs {
    std::vector<TQzMemoryString*> Order;
    std::unordered_set<TQzMemoryString*> Live;

    // The kind serves as the array index, so its values must stay within 0..2.
    static TQzStringRefs& Of(TQzStringKind kind) {
        static std::array<TQzStringRefs, 3> refs;
        return refs[static_cast<size_t>(kind)];
    }

    template <class Test>
    static void Invalidate(TQzStringKind kind, Test test) {
        // Only the flag is cleared. FEntry stays behind so that Refresh can tell that there was an
        // entry, but it may point to a freed one by then and must not be followed.
        for (TQzMemoryString* ref : Of(kind).Order)
            if (test(*ref)) ref->FResolved = false;
    }

    static void InvalidateList(const TQzPkgStringsList& list) {
        Invalidate(list.Kind(), [&list](const TQzMemoryString& ref) {
            // FResolved has to be tested first: without it FEntry may be a leftover pointer, and
            // asking it for its list would read freed memory.
            return ref.FResolved && ref.FEntry && &ref.FEntry->List() == &list;
        });
    }
    static void InvalidateEntry(const TQzPkgStringsEntry& entry) {
        Invalidate(entry.List().Kind(),
                   [&entry](const TQzMemoryString& ref) { return ref.FResolved && ref.FEntry == &entry; });
    }
    static void InvalidateUnresolved(TQzStringKind kind) {
        // A null FEntry covers both references that found nothing and those never looked up.
        Invalidate(kind, [](const TQzMemoryString& ref) { return ref.FEntry == nullptr; });
    }

    static void InvalidateAll(TQzStringKind kind) {
        Invalidate(kind, [](const TQzMemoryString&) { return true; });
    }

    static void Refresh(TQzStringKind kind) {
        TQzStringRefs& refs = Of(kind);
        if (ApplicationDestroying() || refs.Order.empty()) return;
        const TQzGlobalUpdate globalUpdate;
        // Handlers may create or destroy references and so alter Order, hence the copy. References
        // created meanwhile are not visited in this pass.
        const std::vector<TQzMemoryString*> order = refs.Order;
        for (TQzMemoryString* ref : order) {
            // The Live test must come first, since a handler may have freed this reference.
            // Undefined references are passed over and resolve when next asked.
            if (!refs.Live.contains(ref) || ref->FResolved || !ref->IsDefined()) continue;
            // Read before Resolve overwrites FEntry.
            const bool hadEntry = ref->FEntry != nullptr;
            // Resolve must stand on the left so that it runs even when there was an entry. A
            // deleted entry gives null but hadEntry is true, so OnChange fires; a reference that
            // found nothing before and finds nothing now stays silent.
            if (ref->Resolve() || hadEntry) ref->Change();
        }
    }
};

// ---- TQzMemoryString ----

TQzMemoryString::TQzMemoryString(TQzStringKind kind, const String& defaultPkgName, bool useDefault, Integer defaultId)
    : FDefaultPkgName(defaultPkgName), FDefaultId(defaultId), FUseDefault(useDefault), FKind(kind) {
    // Without a default in use, Id stays at -1. The constructor fires no OnChange.
    if (useDefault) FId = -2;
    TQzStringRefs& refs = TQzStringRefs::Of(kind);
    refs.Order.push_back(this);
    refs.Live.insert(this);
}

TQzMemoryString::~TQzMemoryString() {
    TQzStringRefs& refs = TQzStringRefs::Of(FKind);
    refs.Order.erase(std::remove(refs.Order.begin(), refs.Order.end(), this), refs.Order.end());
    // A refresh in progress walks its own copy of the order; leaving Live is what makes it skip
    // this reference.
    refs.Live.erase(this);
}

// Unlike an invalidation this also drops FEntry, so a later refresh sees no former entry. The
// setters that call it fire Change themselves.
void TQzMemoryString::ClearResolution() {
    FResolved = false;
    FEntry = nullptr;
}

void TQzMemoryString::Change() {
    if (OnChange) OnChange(this);
}

void TQzMemoryString::SetPkgName(const String& value) {
    if (CompareText(value, FPkgName) == 0) {
        FPkgName = value;
        return;
    }
    // The cache is cleared and the name stored before Change, so a handler that reads the text
    // gets the new entry.
    ClearResolution();
    FPkgName = value;
    Change();
}

void TQzMemoryString::SetId(Integer value) {
    if (value == FId) return;
    ClearResolution();
    FId = value;
    Change();
}

bool TQzMemoryString::IsDefined() const {
    if (!ActiveLanguagePackage()) return false;
    // Id 5 with a blank name is undefined, and so is -1 with any name; -2 is defined even without
    // a name.
    return (FId >= 0 && !Trim(FPkgName).empty()) || FId == -2;
}

TQzPkgStringsEntry* TQzMemoryString::Lookup() const {
    auto find = [this](const String& pkgName, Integer id) -> TQzPkgStringsEntry* {
        TQzPkgStrings* package = FindStringsPackage(pkgName);
        return package ? package->List(FKind).FindEntry(id) : nullptr;
    };
    // A complete value of its own is final: if its package or number is missing, the result is
    // null and the default is not tried.
    if (FId >= 0 && IsDefined()) return find(FPkgName, FId);
    // Reached with Id -1 or -2, or with a number but a blank package name.
    if (!Trim(FDefaultPkgName).empty() && FDefaultId >= 0) return find(FDefaultPkgName, FDefaultId);
    return nullptr;
}

TQzPkgStringsEntry* TQzMemoryString::Resolve() {
    // Returns without touching the cache, so no miss is recorded and the lookup can still happen
    // once a language package is active.
    if (!ActiveLanguagePackage()) return nullptr;
    // A cached miss also returns here as null; it is looked up again only after an invalidation or
    // a change of value.
    if (FResolved) return FEntry;
    FEntry = Lookup();
    FResolved = true;
    return FEntry;
}

void TQzMemoryString::Assign(const TPersistent* source) {
    const auto* other = As<TQzMemoryString>(source);
    if (!other || other->FKind != FKind) {
        TPersistent::Assign(source);
        return;
    }
    // With equal values nothing is copied and OnChange does not fire.
    if (TextEquals(FPkgName, other->FPkgName) && FId == other->FId) return;
    FResolved = other->FResolved;
    FEntry = other->FEntry;
    FId = other->FId;
    FPkgName = other->FPkgName;
    Change();
}

bool TQzMemoryString::PkgNameStored(const TPersistent* ancestor) const {
    const auto* other = As<TQzMemoryString>(ancestor);
    // Compared exactly, so a name that differs from the ancestor's only in letter case is still
    // written.
    if (other && other->FKind == FKind) return FPkgName != other->FPkgName;
    return !FPkgName.empty();
}

bool TQzMemoryString::IdStored(const TPersistent* ancestor) const {
    const auto* other = As<TQzMemoryString>(ancestor);
    if (other && other->FKind == FKind) return FId != other->FId;
    // An explicit -1 overrides a default.
    return FUseDefault ? FId >= -1 : FId >= 0;
}

// Reading goes through the setters, so each property that changes the reference clears the
// resolution and fires OnChange on its own.
void TQzMemoryString::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    filer.DefineProperty(
        "PkgName", [this](TReader& reader) { SetPkgName(reader.ReadString()); },
        [this](TWriter& writer) { WriteStringValue(writer, FPkgName); }, PkgNameStored(filer.Ancestor()));
    filer.DefineProperty(
        "Id", [this](TReader& reader) { SetId(reader.ReadInteger()); },
        [this](TWriter& writer) { writer.WriteInteger(FId); }, IdStored(filer.Ancestor()));
}

// ---- The three kinds ----

void TQzMemoryLabel::SetDefault(const String& pkgName, Integer id) {
    // There is no test for equality, so OnChange fires even when the same default is set again.
    // FPkgName is kept but is not consulted while Id is -2.
    ClearResolution();
    FDefaultPkgName = pkgName;
    FDefaultId = id;
    FId = -2;
    FUseDefault = true;
    Change();
}

void TQzMemoryLabel::SetLabel(const String& pkgName, Integer id) {
    if (pkgName == FPkgName && id == FId) return;
    // Both fields change before the single Change, so handlers never see the new name with the old
    // number, as separate setter calls would show them.
    ClearResolution();
    FPkgName = pkgName;
    FId = id;
    Change();
}

// May trigger a lookup, as GetLabel resolves on demand; the same holds for the other text getters
// below.
String TQzMemoryLabel::GetCaption() {
    const TQzPkgStringsLabel* label = GetLabel();
    return label ? label->Caption() : String();
}

String TQzMemoryLabel::GetHint() {
    const TQzPkgStringsLabel* label = GetLabel();
    return label ? label->Hint() : String();
}

String TQzMemoryMessage::GetText() {
    const TQzPkgStringsMessage* message = GetMessage();
    return message ? message->Text() : String();
}

String TQzMemoryText::GetText() {
    const TQzPkgStringsText* text = GetTextItem();
    return text ? text->Text() : String();
}

// ---- Invalidation and refresh ----

void InvalidateStringRefs(const TQzPkgStringsList& list) { TQzStringRefs::InvalidateList(list); }
void InvalidateStringRefsOfEntry(const TQzPkgStringsEntry& entry) { TQzStringRefs::InvalidateEntry(entry); }
void InvalidateUnresolvedStringRefs(TQzStringKind kind) { TQzStringRefs::InvalidateUnresolved(kind); }
void RefreshStringRefs(TQzStringKind kind) { TQzStringRefs::Refresh(kind); }
void InvalidateAllStringRefs(TQzStringKind kind) { TQzStringRefs::InvalidateAll(kind); }

void InvalidateLabelRefs(const TQzPkgStringsLabels& list) { InvalidateStringRefs(list); }
void InvalidateMessageRefs(const TQzPkgStringsMessages& list) { InvalidateStringRefs(list); }
void InvalidateTextRefs(const TQzPkgStringsTexts& list) { InvalidateStringRefs(list); }
void InvalidateLabelRefsOfLabel(const TQzPkgStringsLabel& entry) { InvalidateStringRefsOfEntry(entry); }
void InvalidateMessageRefsOfMessage(const TQzPkgStringsMessage& entry) { InvalidateStringRefsOfEntry(entry); }
void InvalidateTextRefsOfText(const TQzPkgStringsText& entry) { InvalidateStringRefsOfEntry(entry); }
void InvalidateUnresolvedLabelRefs() { InvalidateUnresolvedStringRefs(skLabel); }
void InvalidateUnresolvedMessageRefs() { InvalidateUnresolvedStringRefs(skMessage); }
void InvalidateUnresolvedTextRefs() { InvalidateUnresolvedStringRefs(skText); }
void RefreshLabelRefs() { RefreshStringRefs(skLabel); }
void RefreshMessageRefs() { RefreshStringRefs(skMessage); }
void RefreshTextRefs() { RefreshStringRefs(skText); }

void RefreshAllStringRefs() {
    const TQzGlobalUpdate globalUpdate;
    // All kinds are invalidated before any is refreshed. A handler fired for a label may read a
    // message or a text, and would otherwise get a miss cached earlier.
    for (const TQzStringKind kind : {skLabel, skMessage, skText}) InvalidateUnresolvedStringRefs(kind);
    for (const TQzStringKind kind : {skLabel, skMessage, skText}) RefreshStringRefs(kind);
}

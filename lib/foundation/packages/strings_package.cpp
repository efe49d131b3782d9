/*
 * Keeps strings packages in a shared search list, reads and writes their contents, and makes
 * references to their entries resolve again after a change. A stream is read into a data block,
 * which Install then swaps in. Changes follow one pattern: take the package lock, note whether the
 * package is loading, change the entries inside the package's own update, and refresh references
 * only after that update has closed. While the package is loading, the refresh is skipped.
 */
#include "lib/foundation/packages/strings_package.h"

#include <algorithm>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/packages/strings_package_body.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/text.h"

const TQzPkgFormat TQzPkgStrings::Format{"QzPkgStrings", 5, 46, 47};

QZ_PUBLISHED(TQzPkgStrings, TQzPkgInfo) { prop("PkgName", &T::PkgName, &T::SetPkgName).def(""); }

namespace {

// Every strings package, in the order of the most-recently-used search.
std::vector<TQzPkgStrings*>& StringsPackages() {
    static std::vector<TQzPkgStrings*> packages;
    return packages;
}

void Unregister(TQzPkgStrings* package) {
    auto& packages = StringsPackages();
    packages.erase(std::remove(packages.begin(), packages.end(), package), packages.end());
}

// An entry is its number, its strings and its protection flag: two strings for a label, one for
// the others. The last branch casts without a test, so it relies on there being just three kinds.
void WriteItems(TWriter& writer, const TQzPkgStringsList& list) {
    for (Integer i = 0; i < list.GetCount(); ++i) {
        const TQzPkgStringsEntry* entry = list.Entry(i);
        writer.WriteInteger(entry->Id());
        if (const auto* label = dynamic_cast<const TQzPkgStringsLabel*>(entry)) {
            WriteStringValue(writer, label->Caption());
            WriteStringValue(writer, label->Hint());
        } else if (const auto* message = dynamic_cast<const TQzPkgStringsMessage*>(entry)) {
            WriteStringValue(writer, message->Text());
        } else {
            WriteStringValue(writer, static_cast<const TQzPkgStringsText*>(entry)->Text());
        }
        writer.WriteBoolean(entry->Protected());
    }
}

}  // namespace

TQzPkgStrings::TQzPkgStrings(TComponent* owner) : TQzPkgInfo(owner) {
    // The two of a language package load with it.
    if (!Is<TQzPkgLanguage>(owner)) Link().SetKind(lnkStrings);
    SetDefaultExt("pst");
    StringsPackages().push_back(this);
    if (ComponentState().Contains(csDesigning))
        NotifyAllForms(mmcStringsPackageChanged, reinterpret_cast<LPARAM>(this));
}

TQzPkgStrings::~TQzPkgStrings() {
    Clear();
    Unregister(this);
    if (ComponentState().Contains(csDesigning))
        NotifyAllForms(mmcStringsPackageChanged, reinterpret_cast<LPARAM>(this));
}

TQzPkgStringsList& TQzPkgStrings::List(TQzStringKind kind) {
    switch (kind) {
        case skLabel: return FLabels;
        case skMessage: return FMessages;
        case skText: break;
    }
    // Reached for skText and also for a value outside the three kinds.
    return FTexts;
}

void TQzPkgStrings::SetPkgName(const String& value) {
    if (value == FPkgName) return;
    const TPackageLockGuard lock;
    // A name that comes while loading is stored unchecked, and no reference is touched.
    if (IsPkgLoading(this)) {
        FPkgName = value;
        return;
    }
    // A package on a form is refused "system" in any letter case, while one with another owner may
    // take it. The test comes before the first change, so a refused name leaves the package as it
    // was.
    if ((Is<TCustomForm>(Owner()) && SameText(value, "System")) || SameText(value, "User"))
        RaiseErrorId(Name(), "System", SystemMessageId::PackageNameIncorrect);
    // Puts the package last in the search order, so another package that already has the new name
    // is found before it.
    Unregister(this);
    StringsPackages().push_back(this);
    FPkgName = value;
    const TQzGlobalUpdate globalUpdate;
    // References that found an entry under the old name must let go of it, and unresolved ones may
    // match the new name. Both are invalidated before the first refresh.
    InvalidateLabelRefs(FLabels);
    InvalidateMessageRefs(FMessages);
    InvalidateTextRefs(FTexts);
    for (const TQzStringKind kind : {skLabel, skMessage, skText}) InvalidateUnresolvedStringRefs(kind);
    for (const TQzStringKind kind : {skLabel, skMessage, skText}) RefreshStringRefs(kind);
    Changed();
}

void TQzPkgStrings::LoadInitial() {
    TQzPkgInfo::LoadInitial();
    if (Is<TQzPkgLanguage>(Owner())) return;
    if (ComponentState().Contains(csDesigning)) RefreshAllStringRefs();
}

void TQzPkgStrings::Clear() {
    const TPackageLockGuard lock;
    // Taken before the package's own update opens, because the package counts as loading inside
    // it. When Install calls Clear within such an update, this is false and Clear only empties the
    // lists.
    const bool notify = !IsPkgLoading(this) && !ApplicationDestroying();
    const TQzGlobalUpdate globalUpdate(notify);
    {
        const TQzPkgUpdate update(*this);
        FLabels.Clear();
        FMessages.Clear();
        FTexts.Clear();
    }
    // The inner block has closed the package's update by now; inside it Changed would notify
    // nothing.
    if (!notify) return;
    RefreshLabelRefs();
    RefreshMessageRefs();
    RefreshTextRefs();
    Changed();
}

void TQzPkgStrings::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    TQzPkgStringsData data;
    // The current editor settings go to the body reader as its starting values. The entries stay
    // untouched until Install, so an exception while reading leaves them as they were.
    data.EditorSettings = FEditorSettings;
    ReadPackage(reader, Format, [&](Word version) { data = ReadPkgStringsBody(reader, version, data); });
    Install(std::move(data));
}

void TQzPkgStrings::Install(TQzPkgStringsData&& data) {
    const TPackageLockGuard lock;
    const bool loading = IsPkgLoading(this);
    const TQzGlobalUpdate globalUpdate(!loading);
    {
        const TQzPkgUpdate update(*this);
        // References must forget the entries before Clear frees them. Clear itself refreshes
        // nothing here, since this update makes the package count as loading.
        InvalidateLabelRefs(FLabels);
        InvalidateMessageRefs(FMessages);
        InvalidateTextRefs(FTexts);
        Clear();
        FDescription = std::move(data.Description);
        FLabels.LoadEntries(data.Labels);
        FMessages.LoadEntries(data.Messages);
        FTexts.LoadEntries(data.Texts);
        FEditorSettings = data.EditorSettings;
    }
    if (!loading) {
        // A reference that found nothing earlier may name a number that the new entries contain,
        // so these search again too.
        InvalidateUnresolvedLabelRefs();
        InvalidateUnresolvedMessageRefs();
        InvalidateUnresolvedTextRefs();
        RefreshLabelRefs();
        RefreshMessageRefs();
        RefreshTextRefs();
    }
    Changed();
}

void TQzPkgStrings::WriteData(TWriter& writer) { WriteBody(writer); }

// The order is the stream format: header, description, three counts, the entries, then the editor
// settings. With 2 labels, 1 message and no texts the counts are 2, 1, 0, followed by both labels
// and the message.
void TQzPkgStrings::WriteBody(TWriter& writer) const {
    WritePkgHeader(writer, Format);
    WriteStringValue(writer, FDescription);
    writer.WriteInteger(FLabels.GetCount());
    writer.WriteInteger(FMessages.GetCount());
    writer.WriteInteger(FTexts.GetCount());
    WriteItems(writer, FLabels);
    WriteItems(writer, FMessages);
    WriteItems(writer, FTexts);
    for (const Integer setting : FEditorSettings) writer.WriteInteger(setting);
}

TQzPkgStrings* FindStringsPackage(const String& pkgName) {
    if (SameText(pkgName, "System") || SameText(pkgName, "User")) {
        // These two names never reach the search list, even if a package in it has such a name.
        TQzPkgLanguage* language = ActiveLanguagePackage();
        if (!language) return nullptr;
        return SameText(pkgName, "System") ? &language->SystemStrings() : &language->UserStrings();
    }
    auto& packages = StringsPackages();
    if (Trim(pkgName).empty()) return nullptr;
    for (auto it = packages.begin(); it != packages.end(); ++it) {
        TQzPkgStrings* package = *it;
        // A package stays in the list until its destructor removes it, so one being destroyed has
        // to be passed over.
        if (package->ComponentState().Contains(csDestroying) || !SameText(package->PkgName(), pkgName)) continue;
        // With A, B, C in the list, finding C leaves C, A, B. Erasing invalidates the iterators,
        // so the loop must end here.
        packages.erase(it);
        packages.insert(packages.begin(), package);
        return package;
    }
    return nullptr;
}

// An empty result does not tell a missing label from one with an empty caption.
String GetPkgLabelCaption(const String& pkgName, Integer id) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    const TQzPkgStringsLabel* label = package ? package->Labels().FindById(id) : nullptr;
    return label ? label->Caption() : String();
}

String GetPkgLabelHint(const String& pkgName, Integer id) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    const TQzPkgStringsLabel* label = package ? package->Labels().FindById(id) : nullptr;
    return label ? label->Hint() : String();
}

// Even this read can reorder the search list, since FindStringsPackage moves a stand-alone package
// it finds to the front.
String GetPkgText(const String& pkgName, Integer id) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    const TQzPkgStringsText* text = package ? package->Texts().FindById(id) : nullptr;
    return text ? text->Text() : String();
}

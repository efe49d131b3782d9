// The three lists of a strings package and their entries.
#include <algorithm>

#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/strings_package_body.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/rtl/scope_exit.h"

namespace {

[[noreturn]] void RaiseIdError(const TQzPkgStrings& package, Integer msgId, Integer id) {
    RaiseErrorIdFmt(package.Name(), "System", msgId, {id});
}

// A number must lie in 0..QzMaxStringId.
void CheckIdRange(const TQzPkgStrings& package, Integer id) {
    if (id < 0) RaiseIdError(package, 22, id);
    if (id > QzMaxStringId) RaiseIdError(package, 23, id);
}

}  // namespace

// ---- Entries ----

void TQzPkgStringsEntry::SetId(Integer value) {
    // Setting the number an entry already has does nothing. Otherwise CheckId runs first, so a
    // refused number leaves the entry, the list and the references as they were.
    if (value == FId) return;
    const TPackageLockGuard lock;
    if (!FList.Loading()) FList.CheckId(value);
    // Renumbering must run while FId still holds the old number, because the label list uses
    // entry.Id() to find the table slot to give up.
    FList.Renumbering(*this, value);
    FId = value;
    FList.EntryChanged(*this, true);
}

// Writes the fields directly and reports once, so references see caption and hint change together.
// Number and protection stay the target's own, hence `false` for renumbered.
void CopyPkgLabel(TQzPkgStringsLabel& target, const TQzPkgStringsLabel& source) {
    const TPackageLockGuard lock;
    target.FCaption = source.FCaption;
    target.FHint = source.FHint;
    target.List().EntryChanged(target, false);
}

void CopyPkgMessage(TQzPkgStringsMessage& target, const TQzPkgStringsMessage& source) {
    const TPackageLockGuard lock;
    target.FText = source.FText;
    target.List().EntryChanged(target, false);
}

void CopyPkgText(TQzPkgStringsText& target, const TQzPkgStringsText& source) {
    const TPackageLockGuard lock;
    target.FText = source.FText;
    target.List().EntryChanged(target, false);
}

// ---- Lists ----

TQzPkgStringsList::~TQzPkgStringsList() = default;

bool TQzPkgStringsList::Loading() const { return IsPkgLoading(&FPackage); }

TQzPkgStringsEntry* TQzPkgStringsList::Entry(Integer index) const {
    if (index < 0 || index >= GetCount()) RaiseErrorFmt("", "List index out of bounds (%d)", {index});
    return FItems[static_cast<size_t>(index)].get();
}

// A linear search in list order: of two entries with the same number, which loading permits, the
// first one is returned.
TQzPkgStringsEntry* TQzPkgStringsList::FindEntry(Integer id) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(), [id](const auto& entry) { return entry->Id() == id; });
    return it == FItems.end() ? nullptr : it->get();
}

// Refuses a number outside 0..QzMaxStringId or one already in use, for messages and texts as well
// as labels. While the package loads it accepts everything, so duplicates in a stream get in.
void TQzPkgStringsList::CheckId(Integer id) const {
    if (Loading()) return;
    CheckIdRange(FPackage, id);
    if (FindEntry(id)) RaiseIdError(FPackage, 24, id);
}

void TQzPkgStringsList::EntryChanged(TQzPkgStringsEntry& entry, bool renumbered) {
    // A resolution to the entry must not outlive what it resolved to.
    InvalidateStringRefsOfEntry(entry);
    // During loading the references are only forgotten; nothing is resolved again or reported from
    // here.
    if (Loading()) return;
    // A new number may be the one that references without an entry were looking for, so they get
    // another try in the refresh below.
    if (renumbered) InvalidateUnresolvedStringRefs(FKind);
    RefreshStringRefs(FKind);
    FPackage.Changed();
}

TQzPkgStringsEntry& TQzPkgStringsList::AddEntry(Integer id, std::unique_ptr<TQzPkgStringsEntry> entry) {
    // Checked before the entry joins the list, so a refused number needs no undoing. If SetId
    // fails later, the scope guard takes the entry off again.
    CheckId(id);
    TQzPkgStringsEntry& added = *entry;
    FItems.push_back(std::move(entry));
    TScopeFail undoOnError([&] { FItems.pop_back(); });
    added.SetId(id);
    return added;
}

// Appends without CheckId or SetId, so there is no duplicate check and no notification. As in
// SetId, Renumbering comes before FId is set; for labels it still checks the range.
void TQzPkgStringsList::LoadEntries(const std::vector<TQzPkgStringsItem>& items) {
    for (const TQzPkgStringsItem& item : items) {
        FItems.push_back(NewEntry(item));
        TQzPkgStringsEntry& entry = *FItems.back();
        entry.FProtected = item.Protected;
        Renumbering(entry, item.Id);
        entry.FId = item.Id;
    }
}

void TQzPkgStringsList::Delete(TQzPkgStringsEntry* entry) {
    const TPackageLockGuard lock;
    const auto it =
        std::find_if(FItems.begin(), FItems.end(), [entry](const auto& item) { return item.get() == entry; });
    // Null or an entry of another list is not found and is ignored.
    if (it == FItems.end()) return;
    // The hook and the invalidation both need a live entry, since the invalidation asks it for its
    // list and kind.
    Removing(*entry);
    InvalidateStringRefsOfEntry(*entry);
    // Taking ownership here keeps the entry alive past the erase and the refresh; it is freed on
    // return, while the lock is still held.
    const std::unique_ptr<TQzPkgStringsEntry> freed = std::move(*it);
    FItems.erase(it);
    if (Loading() || ApplicationDestroying()) return;
    RefreshStringRefs(FKind);
    FPackage.Changed();
}

void TQzPkgStringsList::Clear() {
    const TPackageLockGuard lock;
    // Decided once, so that the global update and the notifications at the end agree.
    const bool notify = !Loading() && !ApplicationDestroying();
    const TQzGlobalUpdate globalUpdate(notify);
    // Always, so that no reference keeps an entry that is freed.
    InvalidateStringRefs(*this);
    {
        const TQzPkgUpdate update(FPackage);
        // The entries move out first, so the list is already empty when they are destroyed at the
        // end of this block. Emptied() runs while they still exist.
        const auto freed = std::move(FItems);
        FItems.clear();
        Emptied();
    }
    if (!notify) return;
    RefreshStringRefs(FKind);
    FPackage.Changed();
}

// ---- Labels ----

TQzPkgStringsLabel* TQzPkgStringsLabels::FindById(Integer id) const {
    // The table is indexed by number and is only as long as the highest number has required. With
    // label 5 alone it has 6 slots: 3 gives an empty slot and 6 lies outside, so both return null.
    if (id < 0 || id >= static_cast<Integer>(FIdTable.size())) return nullptr;
    return FIdTable[static_cast<size_t>(id)];
}

TQzPkgStringsLabel* TQzPkgStringsLabels::Add(Integer id, const String& caption, const String& hint) {
    auto entry = std::make_unique<TQzPkgStringsLabel>(*this);
    // Filled in before AddEntry, because that call refreshes references, whose handlers may read
    // the caption at once.
    entry->FCaption = caption;
    entry->FHint = hint;
    return static_cast<TQzPkgStringsLabel*>(&AddEntry(id, std::move(entry)));
}

void TQzPkgStringsLabels::FreeSlot(Integer id, const TQzPkgStringsEntry& entry) {
    // The slot is cleared only if it still points to this entry. If labels A and B both have
    // number 7 and B was numbered last, renumbering A must leave B's slot alone.
    if (id >= 0 && id < static_cast<Integer>(FIdTable.size()) && FIdTable[static_cast<size_t>(id)] == &entry)
        FIdTable[static_cast<size_t>(id)] = nullptr;
}

std::unique_ptr<TQzPkgStringsEntry> TQzPkgStringsLabels::NewEntry(const TQzPkgStringsItem& item) {
    auto entry = std::make_unique<TQzPkgStringsLabel>(*this);
    entry->FCaption = item.Text;
    entry->FHint = item.Hint;
    return entry;
}

void TQzPkgStringsLabels::Renumbering(TQzPkgStringsEntry& entry, Integer newId) {
    // Needed even while loading, because the number becomes an index: a negative one would fall
    // outside the table. It comes before any change to the slots.
    CheckIdRange(Package(), newId);
    FreeSlot(entry.Id(), entry);
    // Grows to just fit the number: with 4 slots, number 9 makes it 10, and the new slots start as
    // null.
    if (newId >= static_cast<Integer>(FIdTable.size())) FIdTable.resize(static_cast<size_t>(newId) + 1, nullptr);
    // Of two labels of one number the one numbered last is found.
    FIdTable[static_cast<size_t>(newId)] = static_cast<TQzPkgStringsLabel*>(&entry);
}

// ---- Messages and texts ----

TQzPkgStringsMessage* TQzPkgStringsMessages::Add(Integer id, const String& text) {
    auto entry = std::make_unique<TQzPkgStringsMessage>(*this);
    entry->FText = text;
    return static_cast<TQzPkgStringsMessage*>(&AddEntry(id, std::move(entry)));
}

// Messages have no hint, so item.Hint is ignored; LoadEntries sets the number and the protection.
std::unique_ptr<TQzPkgStringsEntry> TQzPkgStringsMessages::NewEntry(const TQzPkgStringsItem& item) {
    auto entry = std::make_unique<TQzPkgStringsMessage>(*this);
    entry->FText = item.Text;
    return entry;
}

TQzPkgStringsText* TQzPkgStringsTexts::Add(Integer id, const String& text) {
    auto entry = std::make_unique<TQzPkgStringsText>(*this);
    entry->FText = text;
    return static_cast<TQzPkgStringsText*>(&AddEntry(id, std::move(entry)));
}

std::unique_ptr<TQzPkgStringsEntry> TQzPkgStringsTexts::NewEntry(const TQzPkgStringsItem& item) {
    auto entry = std::make_unique<TQzPkgStringsText>(*this);
    entry->FText = item.Text;
    return entry;
}

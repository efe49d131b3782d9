/*
 * Carries a change of a set record or of its list on to the references that resolve through it.
 * Setters and the OnChange events of a font or image end in LookChanged, which makes the
 * references forget the record, resolves them again and then reports to the display package.
 * Adding, destroying and clearing keep the same order of forget, refresh and Changed, and leave
 * the refresh out while the package loads. The calls go through one set of notices per kind, which
 * do nothing until SetSetRefNotices replaces them.
 */
#include "lib/foundation/packages/set_lists.h"

#include <algorithm>
#include <array>
#include <optional>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/graphics/graphics_objects.h"

namespace {

constexpr Integer FontExistsMsgId = 15;
constexpr Integer BackGroundExistsMsgId = 16;
constexpr Integer ColorExistsMsgId = 17;

// Asked when a record or a whole list goes: the references are refreshed neither during loading
// nor while the application is being destroyed.
bool Notifying(const TQzPkgDisplay* display) { return !IsPkgLoading(display) && !ApplicationDestroying(); }

template <class TSet>
std::unique_ptr<TQzPkgDisplaySet> MakeSet(TQzPkgDisplaySets* sets) {
    return std::make_unique<TSet>(sets);
}

// Nothing listens before the references install their notices.
constexpr TQzSetRefNotices NoSetRefListener{[](const TQzPkgDisplaySets*) {}, [](const TQzPkgDisplaySet*) {}, [] {},
                                            [] {}, [] {}};

// Built at the first call, so it is ready whatever the order in which static objects are
// initialised. The kind is the index: sekColor 0, sekFont 1, sekBackGround 2.
std::array<TQzSetRefNotices, 3>& AllSetRefNotices() {
    static std::array<TQzSetRefNotices, 3> notices{NoSetRefListener, NoSetRefListener, NoSetRefListener};
    return notices;
}

// The lists hold a reference to their kind, not a copy, so these objects have to outlive every
// list.
const TQzSetListKind ColorListKind{sekColor, ColorExistsMsgId, MakeSet<TQzPkgDisplaySetColor>};
const TQzSetListKind FontListKind{sekFont, FontExistsMsgId, MakeSet<TQzPkgDisplaySetFont>};
const TQzSetListKind BackGroundListKind{sekBackGround, BackGroundExistsMsgId, MakeSet<TQzPkgDisplaySetBackGround>};

}  // namespace

void SetSetRefNotices(TQzSetKind kind, const TQzSetRefNotices& notices) {
    AllSetRefNotices()[static_cast<size_t>(kind)] = notices;
}

const TQzSetRefNotices& SetRefNotices(TQzSetKind kind) { return AllSetRefNotices()[static_cast<size_t>(kind)]; }

// Records.

TQzPkgDisplaySet::TQzPkgDisplaySet(TQzPkgDisplaySets* sets)
    : FSets(sets), FCaptionId(std::make_unique<TQzMemoryLabel>("", false, -1)) {
    FCaptionId->OnChange = TNotifyEvent(this, &TQzPkgDisplaySet::CaptionIdChanged);
}

// The record leaves the list before any reference resolves again; otherwise the refresh could find
// the dying record by its name.
TQzPkgDisplaySet::~TQzPkgDisplaySet() {
    const TPackageLockGuard lock;
    FSets->Remove(this);
    FCaptionId.reset();
    TQzPkgDisplay* const display = FSets->Display();
    // Even while loading, no reference may keep a record that is gone; only
    // the refresh waits for the end of the loading.
    if (!FSets->FClearing) SetRefNotices(FSets->Kind().Kind).InvalidateRefsOfSet(this);
    if (!Notifying(display)) return;
    FSets->RefreshRefs();
    display->Changed();
}

// A caption is not part of the look, so no reference has to forget the record; the package alone
// is told.
void TQzPkgDisplaySet::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    FSets->Display()->Changed();
}

// During loading FCaption stays as it is even when the id resolves, yet the package is told either
// way.
void TQzPkgDisplaySet::CaptionIdChanged(TObject*) {
    if (!IsPkgLoading(FSets->Display()) && FCaptionId->IsDefined()) FCaption = FCaptionId->GetCaption();
    FSets->Display()->Changed();
}

// RefreshRefs resolves just the forgotten references, so the record must be forgotten first for
// its users to pick up the new look.
void TQzPkgDisplaySet::LookChanged() {
    TQzPkgDisplay* const display = FSets->Display();
    if (IsPkgLoading(display)) return;
    const TPackageLockGuard lock;
    SetRefNotices(FSets->Kind().Kind).InvalidateRefsOfSet(this);
    FSets->RefreshRefs();
    display->Changed();
}

// An equal value returns before anything is disturbed. LookChanged takes the package lock again
// while it is held here, so the lock must allow its holder to enter twice.
template <class T>
void TQzPkgDisplaySet::StoreLook(T& field, T value) {
    if (field == value) return;
    const TPackageLockGuard lock;
    field = value;
    LookChanged();
}

void TQzPkgDisplaySetColor::SetColor(TColor value) { StoreLook(FColor, value); }

TQzPkgDisplaySetFont::TQzPkgDisplaySetFont(TQzPkgDisplaySets* sets)
    : TQzPkgDisplaySet(sets), FFont(std::make_unique<TFont>()) {
    // Callers change the font directly through Font(), so this event is the way such a change
    // reaches LookChanged.
    FFont->OnChange = TNotifyEvent(this, &TQzPkgDisplaySetFont::FontChanged);
}

TQzPkgDisplaySetFont::~TQzPkgDisplaySetFont() = default;

void TQzPkgDisplaySetFont::FontChanged(TObject*) { LookChanged(); }

TQzPkgDisplaySetBackGround::TQzPkgDisplaySetBackGround(TQzPkgDisplaySets* sets)
    : TQzPkgDisplaySet(sets), FImage(std::make_unique<TQzMemoryImage>("", false, -1)) {
    FImage->OnChange = TNotifyEvent(this, &TQzPkgDisplaySetBackGround::ImageChanged);
}

TQzPkgDisplaySetBackGround::~TQzPkgDisplaySetBackGround() = default;

void TQzPkgDisplaySetBackGround::SetStyle(Byte value) { StoreLook(FStyle, value); }
void TQzPkgDisplaySetBackGround::SetColor1(TColor value) { StoreLook(FColor1, value); }
void TQzPkgDisplaySetBackGround::SetColor2(TColor value) { StoreLook(FColor2, value); }
void TQzPkgDisplaySetBackGround::SetColor(TColor value) { StoreLook(FColor, value); }
void TQzPkgDisplaySetBackGround::SetTransparent(bool value) { StoreLook(FTransparent, value); }

void TQzPkgDisplaySetBackGround::ImageChanged(TObject*) { LookChanged(); }

// Lists.

TQzPkgDisplaySets::TQzPkgDisplaySets(TQzPkgDisplay* display, const TQzSetListKind& kind)
    : FDisplay(display), FKind(kind) {}

TQzPkgDisplaySets::~TQzPkgDisplaySets() {
    // The package has cleared the list by now; what is left goes quietly.
    const TQzPkgUpdate update(*FDisplay);
    Clear();
}

TQzPkgDisplaySet* TQzPkgDisplaySets::Set(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FItems[static_cast<size_t>(index)];
}

// Each record is put at the head of its bucket in list order, so the last one added is met first:
// after "Red" and then "RED", the head is "RED" and its FNext leads to "Red". FNext is rewritten
// for every record hashed, so old links do not matter.
void TQzPkgDisplaySets::RebuildHash() {
    FHashValid = true;
    FBuckets.assign(SetNameBuckets, nullptr);
    for (TQzPkgDisplaySet* set : FItems) {
        if (IsBlankSetName(set->FName)) continue;
        TQzPkgDisplaySet*& head = FBuckets[static_cast<size_t>(SetNameBucket(set->FName))];
        set->FNext = head;
        head = set;
    }
}

TQzPkgDisplaySet* TQzPkgDisplaySets::FindSet(const String& name) {
    if (!FHashValid) RebuildHash();
    if (IsBlankSetName(name)) return nullptr;
    // Different names can share a bucket, so the name itself is still compared along the chain.
    for (TQzPkgDisplaySet* set = FBuckets[static_cast<size_t>(SetNameBucket(name))]; set; set = set->FNext)
        if (SameSetName(set->FName, name)) return set;
    return nullptr;
}

TQzPkgDisplaySet* TQzPkgDisplaySets::AddSet(const String& name) {
    const TPackageLockGuard lock;
    const bool loading = IsPkgLoading(FDisplay);
    // Loading skips the test, so files may bring in duplicate names.
    if (!loading && FindSet(name)) RaiseErrorIdFmt(FDisplay->Name(), "System", FKind.DuplicateMsgId, {name});
    // The pointer owns the record until the list holds it. Should push_back throw, the record is
    // destroyed and its destructor calls Remove, which accepts a record that is not in the list.
    std::unique_ptr<TQzPkgDisplaySet> set = FKind.NewSet(this);
    set->FName = name;
    FItems.push_back(set.get());
    TQzPkgDisplaySet* const added = set.release();
    FHashValid = false;
    if (!loading) {
        // A reference that found nothing may have been looking for this very name, so those
        // references get another try.
        InvalidateUnresolvedRefs();
        RefreshRefs();
        FDisplay->Changed();
    }
    return added;
}

void TQzPkgDisplaySets::Remove(TQzPkgDisplaySet* set) {
    const auto it = std::find(FItems.begin(), FItems.end(), set);
    if (it != FItems.end()) FItems.erase(it);
    FHashValid = false;
}

// Whether to notify is settled once, before the first record goes, so that opening the global
// update and the refresh at the end agree.
void TQzPkgDisplaySets::Clear() {
    const TPackageLockGuard lock;
    const bool notify = Notifying(FDisplay);
    std::optional<TQzGlobalUpdate> globalUpdate;
    if (notify) globalUpdate.emplace();
    // Forgotten in one walk, loading or not: the records are about to go.
    InvalidateRefs();
    {
        const TQzPkgUpdate update(*FDisplay);
        // The flag spares each record the call that InvalidateRefs has just made for the whole
        // list. Each destructor takes its record off FItems, which is what ends the loop.
        FClearing = true;
        while (!FItems.empty()) delete FItems.front();
        FClearing = false;
    }
    if (!notify) return;
    RefreshRefs();
    globalUpdate.reset();
    FDisplay->Changed();
}

void TQzPkgDisplaySets::InvalidateRefs() const { SetRefNotices(FKind.Kind).InvalidateRefs(this); }

void TQzPkgDisplaySets::InvalidateUnresolvedRefs() const { SetRefNotices(FKind.Kind).InvalidateUnresolvedRefs(); }

void TQzPkgDisplaySets::RefreshRefs() const { SetRefNotices(FKind.Kind).RefreshRefs(); }

// The records' back pointers must move with them, since a destructor removes its record from the
// list FSets names. The newcomers go to the end, so on equal names they are the ones found. Both
// hashes are marked stale, as the buckets of `other` still point to records it no longer owns. No
// notices go out from here.
void TQzPkgDisplaySets::TakeOver(TQzPkgDisplaySets& other) {
    for (TQzPkgDisplaySet* set : other.FItems) set->FSets = this;
    FItems.insert(FItems.end(), other.FItems.begin(), other.FItems.end());
    other.FItems.clear();
    other.FHashValid = false;
    FHashValid = false;
}

TQzPkgDisplaySetsColor::TQzPkgDisplaySetsColor(TQzPkgDisplay* display) : TQzPkgDisplaySetsOf(display, ColorListKind) {}

TQzPkgDisplaySetsFont::TQzPkgDisplaySetsFont(TQzPkgDisplay* display) : TQzPkgDisplaySetsOf(display, FontListKind) {}

TQzPkgDisplaySetsBackGround::TQzPkgDisplaySetsBackGround(TQzPkgDisplay* display)
    : TQzPkgDisplaySetsOf(display, BackGroundListKind) {}

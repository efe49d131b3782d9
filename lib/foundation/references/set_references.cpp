/*
 * Resolves named references to the colour, font and background sets of the active display, caches
 * the result and tells listeners when it may have changed. Every reference registers with the
 * TQzSetRefKind of its kind, which can therefore reach all of them. A look-up tries the
 * reference's own name, then its default reference, and the value getters end at a built-in value.
 * Changes to the packages come in two steps: the Invalidate functions clear the resolved flags
 * before sets go or after new ones appear, and the Refresh functions then look up again and fire
 * OnChange.
 */
#include "lib/foundation/references/set_references.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/values/string_value.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/classes/filer.h"

// The references of one kind, in registration order, and where the kind
// finds its sets and its global default.
struct TQzSetRefKind {
    TQzSetRefKind(std::function<TQzSetReference*()> globalDefault,
                  std::function<TQzPkgDisplaySets*(TQzPkgDisplay&)> listIn)
        : GlobalDefault(std::move(globalDefault)), ListIn(std::move(listIn)) {}

    // A function and not a stored pointer, because the global default is created after the kind
    // may already exist and is freed before the kind goes.
    std::function<TQzSetReference*()> GlobalDefault;
    std::function<TQzPkgDisplaySets*(TQzPkgDisplay&)> ListIn;
    // In registration order. A freed reference leaves a hole (nil) until
    // the holes are half the list, so that freeing a form's many references
    // searches for none of them.
    std::vector<TQzSetReference*> Refs;
    // Must equal the number of nil entries in Refs: Refresh takes a list made up of holes alone as
    // empty.
    size_t Holes = 0;
    // Counts removals, so that a walk that fires events notices when a
    // handler freed references.
    unsigned long Removals = 0;

    // The reference remembers its index, which lets Unregister find the entry without a search.
    // Whatever moves an entry has to update FSlot.
    void Register(TQzSetReference* ref) {
        ref->FSlot = Refs.size();
        Refs.push_back(ref);
    }
    void Unregister(TQzSetReference* ref) {
        Refs[ref->FSlot] = nullptr;
        ++Holes;
        ++Removals;
        // Default sets are freed after the references that fall back on
        // them only at shut-down; none may keep pointing at a freed one.
        if (ref->FServesAsDefault)
            for (TQzSetReference* other : Refs)
                if (other && other->FDefaultSet == ref) other->FDefaultSet = nullptr;
        // With four entries, two holes are kept (4 > 4 fails) and the third closes the list (6 >
        // 4), leaving one reference at slot 0. The cost of compacting is thus spread over many
        // removals.
        if (Holes * 2 > Refs.size()) CloseHoles();
    }
    // Compacts in place and keeps the registration order. The write position never passes the read
    // position, so no entry is overwritten before it has been read.
    void CloseHoles() {
        size_t kept = 0;
        for (TQzSetReference* ref : Refs) {
            if (!ref) continue;
            ref->FSlot = kept;
            Refs[kept++] = ref;
        }
        Refs.resize(kept);
        Holes = 0;
    }

    // Clears flags without firing an event or touching FSet; Refresh needs the old pointer to know
    // whether there was a set before.
    void InvalidateWhere(const std::function<bool(const TQzSetReference&)>& match) {
        // SetResolved may clear further flags, never add or remove references.
        for (size_t i = 0; i < Refs.size(); ++i)
            if (Refs[i] && match(*Refs[i])) Refs[i]->SetResolved(false);
    }

    // Looks up the invalidated references again and fires their events. It does nothing while the
    // application is being destroyed or when no live reference is left.
    void Refresh() {
        if (ApplicationDestroying() || Refs.size() == Holes) return;
        const TQzGlobalUpdate update;
        // Handlers may create or free references, which would grow or compact Refs during the
        // walk. References created meanwhile are not visited.
        const std::vector<TQzSetReference*> snapshot = Refs;
        const unsigned long removals = Removals;
        for (TQzSetReference* ref : snapshot) {
            if (!ref) continue;
            // The copy may hold pointers to freed references, so the pointer is searched for in
            // the live list before it is used. The search is linear and is therefore skipped until
            // something has been removed.
            if (Removals != removals && std::find(Refs.begin(), Refs.end(), ref) == Refs.end()) continue;
            if (ref->FResolved) continue;
            // The old pointer is only compared with null, never followed: its set may be gone by
            // now. A reference with no set before and none now still shows its built-in value, so
            // it gets no event.
            const bool hadSet = ref->FSet != nullptr;
            const bool hasSet = ref->ResolveSet() != nullptr;
            if (hadSet || hasSet) ref->FireChange();
        }
    }
};

namespace {

// A local static is built on first use, so a reference constructed during the static
// initialisation of another source file finds its kind ready.
TQzSetRefKind& ColorKind() {
    static TQzSetRefKind kind{[] { return static_cast<TQzSetReference*>(GlobalDefaultSetColor()); },
                              [](TQzPkgDisplay& d) -> TQzPkgDisplaySets* { return &d.SetsColor(); }};
    return kind;
}

TQzSetRefKind& FontKind() {
    static TQzSetRefKind kind{[] { return static_cast<TQzSetReference*>(GlobalDefaultSetFont()); },
                              [](TQzPkgDisplay& d) -> TQzPkgDisplaySets* { return &d.SetsFont(); }};
    return kind;
}

TQzSetRefKind& BackGroundKind() {
    static TQzSetRefKind kind{[] { return static_cast<TQzSetReference*>(GlobalDefaultSetBackGround()); },
                              [](TQzPkgDisplay& d) -> TQzPkgDisplaySets* { return &d.SetsBackGround(); }};
    return kind;
}

// A reference may be the first thing of the library a program makes; the
// global defaults are made by the library's start-up.
TQzSetReference* StartedGlobalDefault(TQzSetRefKind& kind) {
    InitializeQzMain();
    return kind.GlobalDefault();
}

}  // namespace

QZ_DEFINE_CLASS(TQzSetReference)

TQzSetReference::TQzSetReference(TQzSetRefKind& kind, TQzSetReference* defaultSet, bool useDefaultName)
    : FKind(kind), FDefaultSet(defaultSet ? defaultSet : StartedGlobalDefault(kind)) {
    // Lets Unregister skip the scan for dependants when a reference never served as a default.
    if (FDefaultSet) FDefaultSet->FServesAsDefault = true;
    FKind.Register(this);
    if (useDefaultName) {
        FName = DefaultSetName;
        FUseDefaultName = true;
    }
}

// Takes no default and does not run the library's start-up. The default sets are built through
// this constructor during CreateDefaultSets, when there is no global default to ask for yet.
TQzSetReference::TQzSetReference(TQzSetRefKind& kind, const String& name) : FKind(kind), FName(name) {
    FKind.Register(this);
}

TQzSetReference::~TQzSetReference() { FKind.Unregister(this); }

void TQzSetReference::SetName(const String& value) {
    // A name that counts as equal is stored in its new spelling, but the cached set stays and no
    // event fires.
    if (TextEquals(value, FName)) {
        FName = value;
        return;
    }
    FName = value;
    FResolved = false;
    FSet = nullptr;
    FireChange();
}

// Tells only that a display host is active and a name is given, not that a set of that name
// exists.
bool TQzSetReference::IsDefined() const { return ActiveDisplayHost() && !IsBlankSetName(FName); }

// When a reference without a default of its own loses its flag, those that fall back on it lose
// theirs too, since their cached set may have come from it. Setting the flag, or clearing one
// already clear, passes nothing on.
void TQzSetReference::SetResolved(bool value) {
    const bool cleared = FResolved && !value;
    FResolved = value;
    if (!cleared || FDefaultSet) return;
    for (TQzSetReference* ref : FKind.Refs)
        if (ref && ref->FDefaultSet == this) ref->SetResolved(false);
}

// Returns the cached set, or looks it up under the own name and then through the default, which
// caches its own result on the way. Null means that neither led to a set.
TQzPkgDisplaySet* TQzSetReference::ResolveSet() {
    TQzPkgDisplay* const display = ActiveDisplay();
    // Leaves the flag alone, so the look-up takes place once a display is active.
    if (!display) return nullptr;
    if (FResolved) return FSet;
    // Set before the look-up, so that a chain of defaults leading back to this reference ends here
    // with the cached value instead of recursing without end.
    FResolved = true;
    TQzPkgDisplaySet* found = nullptr;
    // The default set name stands for the fallback and is not searched for in the display.
    if (!IsDefaultSetName(FName)) found = FKind.ListIn(*display)->FindSet(FName);
    if (!found && FDefaultSet) found = FDefaultSet->ResolveSet();
    FSet = found;
    return found;
}

// Null selects the kind's global default. The cached set is dropped because it may have come from
// the former default, and the event fires even if the new default is the same one.
void TQzSetReference::ChangeDefaultSet(TQzSetReference* value) {
    FResolved = false;
    FSet = nullptr;
    FDefaultSet = value ? value : FKind.GlobalDefault();
    if (FDefaultSet) FDefaultSet->FServesAsDefault = true;
    FireChange();
}

void TQzSetReference::ChangeUseDefaultName(bool value) {
    FName = value ? String(DefaultSetName) : String();
    FUseDefaultName = value;
}

// Ties the reference to a given set without a look-up or an event. The tie lasts until the flag is
// cleared; from then on the name taken from the set is looked up like any other.
void TQzSetReference::ResolveWith(TQzPkgDisplaySet* set) {
    FName = set ? set->Name() : String();
    FResolved = true;
    FSet = set;
}

// Takes over the source's cached result with its name, which saves a look-up. The default
// reference and OnChange stay as they are. With an equal name only the spelling is copied and no
// event fires.
void TQzSetReference::AssignReference(const TQzSetReference& source) {
    if (TextEquals(FName, source.FName)) {
        FName = source.FName;
        return;
    }
    FResolved = source.FResolved;
    FSet = source.FSet;
    FName = source.FName;
    FireChange();
}

// Against an ancestor of the same class the name is written only if it differs, letter case
// included. Without one, the value a fresh reference would have is left out: an emptied name is
// therefore written when the default name is in use, as loading would otherwise bring that name
// back.
bool TQzSetReference::NameStored(const TPersistent* ancestor) const {
    if (ancestor) {
        const auto* other = As<TQzSetReference>(ancestor);
        return !(other && other->ClassType() == ClassType() && other->FName == FName);
    }
    if (FUseDefaultName) return FName != DefaultSetName;
    return !FName.empty();
}

// Reading goes through SetName, so a loaded name drops the cached set and fires OnChange as an
// assignment in code does.
void TQzSetReference::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        "Name", [this](TReader& reader) { SetName(reader.ReadString()); },
        [this](TWriter& writer) { WriteStringValue(writer, FName); }, NameStored(filer.Ancestor()));
}

void TQzSetReference::FireChange() {
    if (OnChange) OnChange(this);
}

// Colour references.

QZ_DEFINE_CLASS(TQzSetColor)

TQzSetColor::TQzSetColor(TQzSetColor* defaultSet, bool useDefaultName)
    : TQzSetReference(ColorKind(), defaultSet, useDefaultName) {}

TQzSetColor::TQzSetColor(const String& name) : TQzSetReference(ColorKind(), name) {}

TQzSetColor* TQzSetColor::DefaultSet() const { return static_cast<TQzSetColor*>(DefaultRef()); }

void TQzSetColor::SetDefaultSet(TQzSetColor* value) { ChangeDefaultSet(value); }

TQzPkgDisplaySetColor* TQzSetColor::GetSet() { return static_cast<TQzPkgDisplaySetColor*>(ResolveSet()); }

// GetSet has already tried the default's set, so reaching the second line means that no display
// set applies and the default reference is asked for its own colour. Without a default the result
// is clNone.
TColor TQzSetColor::GetColor() {
    if (const TQzPkgDisplaySetColor* set = GetSet()) return set->Color();
    return DefaultSet() ? DefaultSet()->GetColor() : clNone;
}

// Only a source of exactly this class is copied here; any other, null included, is left to the
// inherited Assign.
void TQzSetColor::Assign(const TPersistent* source) {
    if (source && source->ClassType() == ClassType()) {
        AssignReference(*static_cast<const TQzSetColor*>(source));
        return;
    }
    TQzSetReference::Assign(source);
}

QZ_DEFINE_CLASS(TQzDefaultSetColor)

TQzDefaultSetColor::TQzDefaultSetColor(const String& name, TColor color) : TQzSetColor(name), FColor(color) {}

// A display set with the default's name overrides the built-in colour, which is how a package
// restyles everything that falls back on it.
TColor TQzDefaultSetColor::GetColor() {
    if (const TQzPkgDisplaySetColor* set = GetSet()) return set->Color();
    return FColor;
}

// Font references.

QZ_DEFINE_CLASS(TQzSetFont)

TQzSetFont::TQzSetFont(TQzSetFont* defaultSet, bool useDefaultName)
    : TQzSetReference(FontKind(), defaultSet, useDefaultName) {}

TQzSetFont::TQzSetFont(const String& name) : TQzSetReference(FontKind(), name) {}

// The caller owns the new reference but not the set, which stays with its package.
std::unique_ptr<TQzSetFont> TQzSetFont::CreateForSet(TQzPkgDisplaySetFont* set) {
    auto ref = std::make_unique<TQzSetFont>();
    ref->ResolveWith(set);
    return ref;
}

TQzSetFont* TQzSetFont::DefaultSet() const { return static_cast<TQzSetFont*>(DefaultRef()); }

TQzPkgDisplaySetFont* TQzSetFont::GetSet() { return static_cast<TQzPkgDisplaySetFont*>(ResolveSet()); }

// Gives the address of a font owned elsewhere, so it should be fetched again after a change and
// not kept. LibraryFont is the last resort when there is no default, and it may itself be null.
TFont* TQzSetFont::GetFont() {
    if (const TQzPkgDisplaySetFont* set = GetSet()) return &set->Font();
    return DefaultSet() ? DefaultSet()->GetFont() : LibraryFont();
}

void TQzSetFont::Assign(const TPersistent* source) {
    if (source && source->ClassType() == ClassType()) {
        const auto* other = static_cast<const TQzSetFont*>(source);
        // The scale is copied first because AssignReference may fire OnChange, and the handler
        // should find the new scale in place.
        FScaleNum = other->FScaleNum;
        FScaleDen = other->FScaleDen;
        AssignReference(*other);
        return;
    }
    TQzSetReference::Assign(source);
}

QZ_DEFINE_CLASS(TQzDefaultSetFont)

TQzDefaultSetFont::TQzDefaultSetFont(const String& name, TFont* font) : TQzSetFont(name), FFont(font) {}

// FFont is the font handed to the constructor; it is borrowed and has to outlive this reference.
TFont* TQzDefaultSetFont::GetFont() {
    if (const TQzPkgDisplaySetFont* set = GetSet()) return &set->Font();
    return FFont;
}

// Background references.

QZ_DEFINE_CLASS(TQzSetBackGround)

TQzSetBackGround::TQzSetBackGround(TQzSetBackGround* defaultSet, bool useDefaultName)
    : TQzSetReference(BackGroundKind(), defaultSet, useDefaultName) {}

TQzSetBackGround::TQzSetBackGround(const String& name) : TQzSetReference(BackGroundKind(), name) {}

std::unique_ptr<TQzSetBackGround> TQzSetBackGround::CreateForSet(TQzPkgDisplaySetBackGround* set) {
    auto ref = std::make_unique<TQzSetBackGround>();
    ref->ResolveWith(set);
    return ref;
}

TQzSetBackGround* TQzSetBackGround::DefaultSet() const { return static_cast<TQzSetBackGround*>(DefaultRef()); }

void TQzSetBackGround::SetDefaultSet(TQzSetBackGround* value) { ChangeDefaultSet(value); }

void TQzSetBackGround::SetDefaultName(bool value) { ChangeUseDefaultName(value); }

TQzPkgDisplaySetBackGround* TQzSetBackGround::GetSet() {
    return static_cast<TQzPkgDisplaySetBackGround*>(ResolveSet());
}

TColor TQzSetBackGround::GetColor() {
    if (const TQzPkgDisplaySetBackGround* set = GetSet()) return set->Color();
    return DefaultSet() ? DefaultSet()->GetColor() : clNone;
}

// Without any set just the built-in colour is left, which counts as plain, as does style 0.
bool TQzSetBackGround::IsPlain() {
    const TQzPkgDisplaySetBackGround* set = GetSet();
    return !set || set->Style() == 0;
}

void TQzSetBackGround::Assign(const TPersistent* source) {
    if (source && source->ClassType() == ClassType()) {
        AssignReference(*static_cast<const TQzSetBackGround*>(source));
        return;
    }
    TQzSetReference::Assign(source);
}

QZ_DEFINE_CLASS(TQzDefaultSetBackGround)

TQzDefaultSetBackGround::TQzDefaultSetBackGround(const String& name, TColor color)
    : TQzSetBackGround(name), FColor(color) {}

TColor TQzDefaultSetBackGround::GetColor() {
    if (const TQzPkgDisplaySetBackGround* set = GetSet()) return set->Color();
    return FColor;
}

// Invalidation and refresh. A resolved reference's set is alive: records
// invalidate the references resolved to them before they go.

namespace {

// The flag is tested before the cached set is followed, because an invalidated reference keeps a
// pointer that may be stale. References that reached the list through their default match too, as
// they cache the same set.
void InvalidateResolvedInto(TQzSetRefKind& kind, const TQzPkgDisplaySets* sets) {
    kind.InvalidateWhere([sets](const TQzSetReference& ref) {
        return ref.Resolved() && ref.CachedSet() && ref.CachedSet()->Sets() == sets;
    });
}

// Has to run while the set still exists, as the flag is what vouches for the cached pointer.
void InvalidateResolvedTo(TQzSetRefKind& kind, const TQzPkgDisplaySet* set) {
    kind.InvalidateWhere([set](const TQzSetReference& ref) { return ref.Resolved() && ref.CachedSet() == set; });
}

// Besides the references that found nothing, those that fell back although
// their own name now finds a set: a fallback is a set too, so its presence
// says nothing about the own name. Looking the name up here keeps the
// refresh from firing on references whose set stays the same.
void InvalidateUnresolved(TQzSetRefKind& kind) {
    TQzPkgDisplay* const display = ActiveDisplay();
    // Take a reference named "Title" that fell back on the set of its default: once a package
    // brings its own "Title", the look-up finds a different set and the flag is cleared. If the
    // look-up finds nothing or the cached set itself, the flag stays. An already cleared reference
    // needs no test here.
    kind.InvalidateWhere([&kind, display](const TQzSetReference& ref) {
        if (ref.CachedSet() == nullptr) return true;
        if (!display || !ref.Resolved() || IsDefaultSetName(ref.Name())) return false;
        const TQzPkgDisplaySet* own = kind.ListIn(*display)->FindSet(ref.Name());
        return own && own != ref.CachedSet();
    });
}

}  // namespace

void InvalidateColorSetRefs(const TQzPkgDisplaySetsColor* sets) { InvalidateResolvedInto(ColorKind(), sets); }
void InvalidateColorSetRefsOfSet(const TQzPkgDisplaySet* set) { InvalidateResolvedTo(ColorKind(), set); }
void InvalidateUnresolvedColorSetRefs() { InvalidateUnresolved(ColorKind()); }
void RefreshColorSetRefs() { ColorKind().Refresh(); }

void InvalidateFontSetRefs(const TQzPkgDisplaySetsFont* sets) { InvalidateResolvedInto(FontKind(), sets); }
void InvalidateFontSetRefsOfSet(const TQzPkgDisplaySet* set) { InvalidateResolvedTo(FontKind(), set); }
void InvalidateUnresolvedFontSetRefs() { InvalidateUnresolved(FontKind()); }
void RefreshFontSetRefs() { FontKind().Refresh(); }

void InvalidateBackGroundSetRefs(const TQzPkgDisplaySetsBackGround* sets) {
    InvalidateResolvedInto(BackGroundKind(), sets);
}
void InvalidateBackGroundSetRefsOfSet(const TQzPkgDisplaySet* set) { InvalidateResolvedTo(BackGroundKind(), set); }
void InvalidateUnresolvedBackGroundSetRefs() { InvalidateUnresolved(BackGroundKind()); }
void RefreshBackGroundSetRefs() { BackGroundKind().Refresh(); }

// Clears every flag of the kind, whatever the references resolved to; RefreshColorSetRefs then
// looks all of them up again.
void InvalidateAllColorSetRefs() {
    ColorKind().InvalidateWhere([](const TQzSetReference&) { return true; });
}
void InvalidateAllFontSetRefs() {
    FontKind().InvalidateWhere([](const TQzSetReference&) { return true; });
}
void InvalidateAllBackGroundSetRefs() {
    BackGroundKind().InvalidateWhere([](const TQzSetReference&) { return true; });
}

// Hands the package code its callbacks for each kind, in the order list, single set, unresolved,
// all, refresh. The first is wrapped in a lambda because the callback receives the base list type,
// whereas the public functions take the list type of their kind.
void InstallSetRefNotices() {
    SetSetRefNotices(sekColor, {[](const TQzPkgDisplaySets* sets) { InvalidateResolvedInto(ColorKind(), sets); },
                                InvalidateColorSetRefsOfSet, InvalidateUnresolvedColorSetRefs,
                                InvalidateAllColorSetRefs, RefreshColorSetRefs});
    SetSetRefNotices(sekFont, {[](const TQzPkgDisplaySets* sets) { InvalidateResolvedInto(FontKind(), sets); },
                               InvalidateFontSetRefsOfSet, InvalidateUnresolvedFontSetRefs, InvalidateAllFontSetRefs,
                               RefreshFontSetRefs});
    SetSetRefNotices(sekBackGround,
                     {[](const TQzPkgDisplaySets* sets) { InvalidateResolvedInto(BackGroundKind(), sets); },
                      InvalidateBackGroundSetRefsOfSet, InvalidateUnresolvedBackGroundSetRefs,
                      InvalidateAllBackGroundSetRefs, RefreshBackGroundSetRefs});
}

/*
 * Owns the privilege items, finds them by Id and spreads the news of their changes. Edits end in
 * NotifyChange, which either holds the notice back while an update is open or passes it to the
 * bound field, the forms, the viewers and the event handler; EndItemsUpdate or DeferredChange
 * later sends one notice for what was held. A package outside the application copies the active
 * application's package, the whole tree or just the values, and then lays its own field's values
 * on top. FItems owns the items in order, while FIdTable only points at them.
 */
#include "lib/foundation/privileges/privileges_package.h"

#include <algorithm>
#include <unordered_set>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_host.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzPkgPrivileges, TQzPkgInfo) {
    prop("DataField", &T::DataField, &T::SetDataField).def("");
    prop("DataSource", &T::DataSource, &T::SetDataSource);
    prop("Key", &T::Key, &T::SetKey).def("");
    prop("ReadStateDisableControl", &T::ReadStateDisableControl, &T::SetReadStateDisableControl).def(true);
    prop("InfoType", &T::InfoType, &T::SetInfoType).def(pitAccess);
    prop("OnPrivilegesChanged", &T::OnPrivilegesChanged);
}

namespace {

// "System" messages of a new Id: below 0, above 9999, already taken.
constexpr Integer IdIncorrectMsgId = 22;
constexpr Integer IdTooHighMsgId = 23;
constexpr Integer IdExistsMsgId = 24;

// The active application's package, when there is one and it is not `self`.
TQzPkgPrivileges* ApplicationPackage(const TQzPkgPrivileges* self) {
    const TQzPrivilegesHost* host = PrivilegesHost();
    if (!host || !host->ActiveApplication()) return nullptr;
    TQzPkgPrivileges* package = host->Privileges();
    return package == self ? nullptr : package;
}

}  // namespace

TQzPkgPrivileges::TQzPkgPrivileges(TComponent* owner)
    : TQzPkgInfo(owner, true), FDataLink(std::make_unique<TFieldDataLink>()) {
    SetDefaultExt("acc");
    // OwnedByApplication asks the host, so the host must be installed before the application's own
    // package is made; otherwise that package gets this link kind too.
    if (!OwnedByApplication()) Link().SetKind(lnkPrivileges);
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = TNotifyEvent(this, &TQzPkgPrivileges::FieldDataChange);
    FDataLink->OnUpdateData = TNotifyEvent(this, &TQzPkgPrivileges::FieldUpdateData);
}

TQzPkgPrivileges::~TQzPkgPrivileges() {
    // Goes first, while the viewers are still listed, so that they can be told the items are gone.
    Clear();
    while (!FViewers.empty()) RemoveViewer(FViewers.back());
    // The link is a member and outlives this body, so it must not be able to call back into a
    // package half destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
}

bool TQzPkgPrivileges::OwnedByApplication() const {
    const TQzPrivilegesHost* host = PrivilegesHost();
    return host && Owner() && host->IsApplication(Owner());
}

// Stricter than OwnedByApplication: with several application components, only the active one's
// package broadcasts to the forms.
bool TQzPkgPrivileges::OwnedByActiveApplication() const {
    const TQzPrivilegesHost* host = PrivilegesHost();
    return host && Owner() && host->ActiveApplication() == Owner();
}

TQzPkgPrivilegesItem* TQzPkgPrivileges::Items(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FItems[static_cast<size_t>(index)].get();
}

// The table is indexed by Id, with null in the gaps, so a lookup needs no search. An Id that is
// negative or past the end gives null.
TQzPkgPrivilegesItem* TQzPkgPrivileges::FindById(Integer id) const {
    if (id < 0 || static_cast<size_t>(id) >= FIdTable.size()) return nullptr;
    return FIdTable[static_cast<size_t>(id)];
}

void TQzPkgPrivileges::CheckNewId(Integer id) const {
    const String context = Owner() ? Owner()->Name() : String();
    if (id < 0) RaiseErrorIdFmt(context, "System", IdIncorrectMsgId, {id});
    if (id > HighestPrivilegeId) RaiseErrorIdFmt(context, "System", IdTooHighMsgId, {id});
    if (FindById(id)) RaiseErrorIdFmt(context, "System", IdExistsMsgId, {id});
}

// CheckNewId raises before anything is created, so a refused Id leaves the package unchanged. The
// new item is a visible root of level 2 until the caller changes it.
TQzPkgPrivilegesItem* TQzPkgPrivileges::AddItem(Integer id) {
    CheckNewId(id);
    std::unique_ptr<TQzPkgPrivilegesItem> item(new TQzPkgPrivilegesItem(this, id));
    TQzPkgPrivilegesItem* added = item.get();
    // Grows only as far as the Id needs: Id 40 in an empty table makes 41 slots, 40 of them null.
    // The highest Id, 9999, bounds it at 10000.
    if (FIdTable.size() <= static_cast<size_t>(id)) FIdTable.resize(static_cast<size_t>(id) + 1, nullptr);
    FIdTable[static_cast<size_t>(id)] = added;
    FItems.push_back(std::move(item));
    NotifyChange(added, opeInsert);
    return added;
}

void TQzPkgPrivileges::DeleteItem(TQzPkgPrivilegesItem* item) {
    if (!item || item->FPackage != this) return;
    // The item's subtree, each item after its descendants.
    std::vector<TQzPkgPrivilegesItem*> doomed;
    std::vector<TQzPkgPrivilegesItem*> pending{item};
    while (!pending.empty()) {
        TQzPkgPrivilegesItem* next = pending.back();
        pending.pop_back();
        doomed.push_back(next);
        pending.insert(pending.end(), next->FChildren.begin(), next->FChildren.end());
    }
    // The walk lists an item before its descendants, so reversing the list puts them first: item 1
    // with child 2 is collected as 1, 2 and becomes 2, 1. Removals are told in that order.
    std::reverse(doomed.begin(), doomed.end());

    // The descendants go with the item; only the item leaves its parent.
    ++FChildrenReleaseCount;
    for (TQzPkgPrivilegesItem* d : doomed) d->FChildren.clear();
    --FChildrenReleaseCount;
    // Detach also recomputes the flags of the parents left behind, which no longer count this
    // item.
    if (FChildrenReleaseCount == 0) item->Detach();

    const std::unordered_set<const TQzPkgPrivilegesItem*> doomedSet(doomed.begin(), doomed.end());
    for (TQzPkgPrivilegesItem* d : doomed) {
        // With duplicate Ids the slot may hold another item, which stays findable.
        if (FindById(d->FId) == d) FIdTable[static_cast<size_t>(d->FId)] = nullptr;
        d->FParent = nullptr;
    }
    // Freed once every removal has been told: a viewer may still read the item.
    std::vector<std::unique_ptr<TQzPkgPrivilegesItem>> freed;
    for (auto& p : FItems)
        if (doomedSet.count(p.get())) freed.push_back(std::move(p));
    // Items moved to `freed` left null pointers in the list; erasing these keeps the others in
    // order.
    FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
    for (TQzPkgPrivilegesItem* d : doomed) NotifyChange(d, opeRemove);
}

void TQzPkgPrivileges::BeginItemsUpdate() { ++FItemsUpdateCount; }

void TQzPkgPrivileges::EndItemsUpdate() {
    // A call without a matching BeginItemsUpdate is ignored, and of nested updates only the
    // outermost goes on to tell anything.
    if (FItemsUpdateCount == 0 || --FItemsUpdateCount > 0) return;
    const Integer count = FPendingCount;
    TQzPkgPrivilegesItem* const item = FPendingItem;
    const TQzOperation operation = FPendingOperation;
    // Reset before NotifyChange is called, because that call may hold the notice back again under
    // a global update and must then count from zero.
    FPendingCount = 0;
    FPendingItem = nullptr;
    if (count == 0) return;
    const TQzOperation rebuild = FFieldLoading ? opeFieldRebuild : opeRebuild;
    // A single held change keeps its item and its kind. Two or more become one rebuild without an
    // item: one SetLevel is told as a modification, two as a rebuild. Rebuilds caused by a record
    // change are told as opeFieldRebuild.
    if (count == 1) NotifyChange(item, operation == opeRebuild ? rebuild : operation);
    else NotifyChange(nullptr, rebuild);
}

void TQzPkgPrivileges::NotifyChange(TQzPkgPrivilegesItem* item, TQzOperation operation) {
    // Changes made while loading are dropped, not held; LoadInitial brings the package up to date
    // afterwards.
    if (IsPkgLoading(this)) return;
    const bool globalUpdate = QzScreen && !QzScreen->CanUpdate();
    if (FItemsUpdateCount > 0 || globalUpdate) {
        // A removal told later would hand out an item that is gone by then.
        if (operation == opeRemove) {
            item = nullptr;
            operation = opeRebuild;
        }
        FPendingItem = item;
        FPendingOperation = operation;
        ++FPendingCount;
        // DeferredChange tells it when the global update closes.
        if (globalUpdate) Link().Changed(nullptr);
        return;
    }
    if (ApplicationObjectGoing()) return;
    // Marks the link as modified, so that FieldUpdateData writes the values when the record is
    // posted.
    if (FDataLink->Field()) FDataLink->Modified();
    UpdatePrivilegeLevels();
    // Receivers read ValuesOnly() of this package to choose what to copy, so the message has to go
    // out while InItemsUpdate still has that flag set.
    if (OwnedByActiveApplication()) NotifyAllForms(mmcPrivilegesChanged, reinterpret_cast<LPARAM>(this));
    NotifyViewers(item, operation);
    // The handler belongs to a form that may be going too, so it is not called during destruction.
    if (!ComponentState().Contains(csDestroying) && OnPrivilegesChanged) OnPrivilegesChanged(this, item, operation);
    Changed();
}

void TQzPkgPrivileges::InItemsUpdate(bool valuesOnly, const std::function<void()>& body) {
    const auto close = [&] {
        // The flag is raised only around the closing call, since that is when listeners are told.
        // An inner values-only update nested in a structural one sends nothing itself, and the
        // outer close finds the flag back at its previous value, so the change still counts as
        // structural.
        const bool previous = FValuesOnly;
        if (valuesOnly) FValuesOnly = true;
        TScopeExit undo([&] { FValuesOnly = previous; });
        EndItemsUpdate();
    };
    BeginItemsUpdate();
    // Runs when `body` raises as well; otherwise the count would stay up and hold back every later
    // notice.
    TScopeExit closeOnExit([&] { close(); });
    body();
}

void TQzPkgPrivileges::UpdateVisible(TQzPkgPrivilegesItem* parent) {
    // Told from the highest changed parent down, each after those above it.
    std::vector<TQzPkgPrivilegesItem*> changed;
    for (TQzPkgPrivilegesItem* p = parent; p; p = p->FParent) {
        // With no children this is false, so a parent that loses its last child becomes invisible.
        const bool visible = std::any_of(p->FChildren.begin(), p->FChildren.end(),
                                         [](const TQzPkgPrivilegesItem* child) { return child->FVisible; });
        // Ancestors depend only on the flags of their direct children, so once one flag stays the
        // same nothing above it can change.
        if (visible == p->FVisible) break;
        p->FVisible = visible;
        changed.push_back(p);
    }
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) NotifyChange(*it, opeModify);
}

void TQzPkgPrivileges::Clear() {
    InItemsUpdate(false, [this] {
        // Every item goes, so none needs to leave its parent first.
        std::vector<std::unique_ptr<TQzPkgPrivilegesItem>> freed;
        // The package is already empty while the removals are reported. As an update is open, each
        // is held as a rebuild without an item, so no pointer to a freed item is kept. Clearing an
        // empty package tells nothing.
        freed.swap(FItems);
        FIdTable.clear();
        FIdTable.shrink_to_fit();
        for (auto& item : freed) NotifyChange(item.get(), opeRemove);
    });
}

// Copies definitions only: the key, the description and the field binding stay as they are. The
// items are made in a first pass and joined in a second, because a parent may stand after its
// child in the source list.
void TQzPkgPrivileges::Assign(const TPersistent* source) {
    const auto* other = As<TQzPkgPrivileges>(source);
    if (!other) {
        TQzPkgInfo::Assign(source);
        return;
    }
    if (other == this) return;
    // Of items that share an Id (definitions read from a file are not
    // checked) only the one the Id finds there is copied, with its parent
    // when that one is copied too: the copy stays a tree.
    const auto copied = [other](const TQzPkgPrivilegesItem* item) { return other->FindById(item->FId) == item; };
    InItemsUpdate(false, [&] {
        Clear();
        for (const auto& from : other->FItems) {
            if (!copied(from.get())) continue;
            TQzPkgPrivilegesItem* item = AddItem(from->FId);
            item->SetCaption(from->FCaption);
            item->FCaptionId->Assign(from->FCaptionId.get());
            item->FImage->Assign(from->FImage.get());
            item->SetLevel(from->FLevel);
            // Written directly, since the item has no relatives yet; the second pass recomputes
            // the parents' flags as children are attached.
            item->FVisible = from->FVisible;
        }
        for (const auto& from : other->FItems)
            if (from->FParent && copied(from.get()) && copied(from->FParent))
                FindById(from->FId)->SetParent(FindById(from->FParent->FId));
    });
}

// Levels are matched by Id. The reset comes first, so items the source does not have end at level
// 0 and not at a stale level.
void TQzPkgPrivileges::CopyAccess(const TQzPkgPrivileges& source) {
    InItemsUpdate(false, [&] {
        ResetAccess();
        for (const auto& from : source.FItems)
            if (TQzPkgPrivilegesItem* item = FindById(from->FId)) item->SetLevel(from->FLevel);
    });
}

void TQzPkgPrivileges::CopyVisibles(const TQzPkgPrivileges& source) {
    InItemsUpdate(false, [&] {
        ResetVisibles();
        for (const auto& from : source.FItems) {
            TQzPkgPrivilegesItem* item = FindById(from->FId);
            // Only items without children are copied, and the parents follow from them. Copying a
            // parent's flag would overwrite its whole subtree: with children A on and B off, a
            // visible parent set after them would turn B on.
            if (item && item->FChildren.empty()) item->SetVisible(from->FVisible);
        }
    });
}

void TQzPkgPrivileges::ResetAccess() {
    InItemsUpdate(true, [this] {
        for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->SetLevel(0);
    });
}

// Hiding the roots is enough, because SetVisible passes the flag down to every descendant.
void TQzPkgPrivileges::ResetVisibles() {
    InItemsUpdate(true, [this] {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (!FItems[i]->FParent) FItems[i]->SetVisible(false);
    });
}

// Touches only the kind of value this package holds; FieldDataChange falls back on it when a
// record has no readable data.
void TQzPkgPrivileges::ResetValues() {
    if (FInfoType == pitAccess) ResetAccess();
    else ResetVisibles();
}

void TQzPkgPrivileges::SetInfoType(TQzPkgPrivilegesInfoType value) {
    if (value == FInfoType) return;
    FInfoType = value;
    if (IsPkgLoading(this)) return;
    SetDefaultExt(value == pitAccess ? "acc" : "vis");
    // The same field is read again in the format of the new type. LoadFromField reports the
    // rebuild itself, so only the unbound case needs a notice here.
    if (TField* field = FDataLink->Field()) LoadFromField(field);
    else NotifyChange(nullptr, opeRebuild);
}

// A path that begins with the delimiter is used as it stands, another is taken from the program's
// folder: with the program in /app/, "rights" gives /app/rights/. A blank path or no active
// application leaves the program's folder.
String TQzPkgPrivileges::GetPath() const {
    const String programFolder = ExtractFilePath(ParamStr(0));
    String path = programFolder;
    const TQzPrivilegesHost* host = PrivilegesHost();
    if (host && host->ActiveApplication()) {
        const String privileges = NormalizePathDelimiters(Trim(host->PathPrivileges()));
        if (!privileges.empty())
            path = ExpandFileName(privileges[0] == PathDelim ? privileges : programFolder + privileges);
    }
    return IncludeTrailingPathDelimiter(path);
}

void TQzPkgPrivileges::LoadInitial() {
    TQzPkgInfo::LoadInitial();
    BeginUpdate();
    {
        TScopeExit endUpdate([&] { EndUpdate(); });
        for (const auto& item : FItems)
            if (item->FCaptionId->IsDefined()) item->SetCaption(item->FCaptionId->GetCaption());
    }
    if (OwnedByApplication()) return;
    // The application's tree must come before the field is read, as Assign clears the items and
    // would wipe the field's values.
    if (TQzPkgPrivileges* application = ApplicationPackage(this)) Assign(application);
    // With no field bound this resets the values, so the package starts with level 0 everywhere or
    // with nothing visible.
    LoadFromField(FDataLink->Field());
}

void TQzPkgPrivileges::Notify(Integer code, void* param) {
    if (code != mmcPrivilegesChanged) return;
    if (TQzPkgPrivileges* application = ApplicationPackage(this)) {
        // Copying values keeps this package's own items alive; Assign would free and remake them,
        // leaving pointers to them dangling.
        if (application->ValuesOnly()) {
            CopyAccess(*application);
            CopyVisibles(*application);
        } else {
            Assign(application);
        }
    }
    // The copy has just overwritten the record's values, so they are read again. Without a field
    // the application's values stand.
    if (TField* field = FDataLink->Field()) LoadFromField(field);
}

void TQzPkgPrivileges::DeferredChange() {
    // One rebuild covers whatever was held back.
    FPendingCount = 0;
    FPendingItem = nullptr;
    // If an items update is still open, this is held in turn and told by EndItemsUpdate.
    NotifyChange(nullptr, opeRebuild);
}

void TQzPkgPrivileges::SetParentComponent(TComponent* value) {
    TQzPkgInfo::SetParentComponent(value);
    // A package being loaded is skipped here because LoadInitial makes the copy for it.
    if (ComponentState().Contains(csLoading) || OwnedByApplication()) return;
    if (TQzPkgPrivileges* application = ApplicationPackage(this)) Assign(application);
}

void TQzPkgPrivileges::Notification(TComponent* component, TOperation operation) {
    TQzPkgInfo::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == DataSource()) SetDataSource(nullptr);
    // The component is only compared by address and sent no message, as it is already being
    // destroyed.
    FViewers.erase(std::remove(FViewers.begin(), FViewers.end(), component), FViewers.end());
}

void TQzPkgPrivileges::AddViewer(TControl* control) {
    FViewers.push_back(control);
    // A viewer freed without leaving is dropped, never told again.
    control->FreeNotification(this);
    if (!control->ComponentState().Contains(csDestroying))
        SendMasterMessage(control, mmcAttachPrivilegesEditor, reinterpret_cast<LPARAM>(this));
}

// The zero parameter tells the viewer it has no package any more, where AddViewer sends the
// package's address. One call removes one entry.
void TQzPkgPrivileges::RemoveViewer(TControl* control) {
    if (!control->ComponentState().Contains(csDestroying)) SendMasterMessage(control, mmcAttachPrivilegesEditor, 0);
    const auto it = std::find(FViewers.begin(), FViewers.end(), control);
    if (it != FViewers.end()) FViewers.erase(it);
}

// The old package is left before the new one is joined, so the last attach message the viewer gets
// names the new package. AddViewer lets the package hear of a freed viewer; the calls here let the
// viewer hear of a freed package. Either package may be null.
void SwitchPrivilegesViewer(TControl* viewer, TQzPkgPrivileges* from, TQzPkgPrivileges* to) {
    if (from) {
        from->RemoveViewer(viewer);
        from->RemoveFreeNotification(viewer);
    }
    if (to) {
        to->AddViewer(viewer);
        to->FreeNotification(viewer);
    }
}

void TQzPkgPrivileges::NotifyViewers(TQzPkgPrivilegesItem* item, TQzOperation operation) {
    // Lives on the stack, so a viewer must take what it needs before its handler returns.
    TQzPrivilegesViewerChange change{item, operation};
    // A viewer may leave while it is told.
    for (size_t i = 0; i < FViewers.size(); ++i)
        if (!FViewers[i]->ComponentState().Contains(csDestroying))
            SendMasterMessage(FViewers[i], mmcPrivilegeItemChanged, reinterpret_cast<LPARAM>(&change));
}

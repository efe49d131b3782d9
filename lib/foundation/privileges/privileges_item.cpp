/*
 * Keeps one node of the privilege tree consistent while it is edited. Setters store the value and
 * report through Modified to the package, which decides when others hear of it. Moving a node
 * detaches and then attaches it, and after each step the package recomputes the visibility of the
 * parents above. The links between parent and children own nothing.
 */
#include "lib/foundation/privileges/privileges_item.h"

#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

QZ_DEFINE_CLASS(TQzPkgPrivilegesItem)

TQzPkgPrivilegesItem::TQzPkgPrivilegesItem(TQzPkgPrivileges* package, Integer id)
    : FPackage(package),
      FId(id),
      FCaptionId(std::make_unique<TQzMemoryLabel>("", false, -1)),
      FImage(std::make_unique<TQzMemoryImage>("", false, -1)) {
    FCaptionId->OnChange = TNotifyEvent(this, &TQzPkgPrivilegesItem::CaptionIdChanged);
    FImage->OnChange = TNotifyEvent(this, &TQzPkgPrivilegesItem::ImageChanged);
}

TQzPkgPrivilegesItem::~TQzPkgPrivilegesItem() = default;

void TQzPkgPrivilegesItem::Modified() { FPackage->NotifyChange(this, opeModify); }

void TQzPkgPrivilegesItem::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    Modified();
}

void TQzPkgPrivilegesItem::SetLevel(Byte value) {
    if (value == FLevel) return;
    FLevel = value;
    Modified();
}

// Parents are recomputed first, then the descendants are walked with an explicit stack. Children
// are pushed in reverse so that they are popped in attached order. The item itself is reported
// even if its flag was the same, a descendant only if it changed.
void TQzPkgPrivilegesItem::SetVisible(bool value) {
    FVisible = value;
    if (FParent) FPackage->UpdateVisible(FParent);
    Modified();
    std::vector<TQzPkgPrivilegesItem*> pending(FChildren.rbegin(), FChildren.rend());
    while (!pending.empty()) {
        TQzPkgPrivilegesItem* item = pending.back();
        pending.pop_back();
        if (item->FVisible != value) {
            item->FVisible = value;
            item->Modified();
        }
        pending.insert(pending.end(), item->FChildren.rbegin(), item->FChildren.rend());
    }
}

// Climbs from `item` towards the root, so null gives false and the item contains itself.
bool TQzPkgPrivilegesItem::Contains(const TQzPkgPrivilegesItem* item) const {
    for (; item; item = item->FParent)
        if (item == this) return true;
    return false;
}

void TQzPkgPrivilegesItem::SetParent(TQzPkgPrivilegesItem* value) {
    if (value == FParent) return;
    // Tested before anything moves, so a refused parent leaves the tree as it was.
    if (value && (value->FPackage != FPackage || Contains(value))) {
        const TComponent* owner = FPackage->Owner();
        RaiseErrorFmt(owner ? owner->Name() : String(), "Privilege %d cannot be placed under privilege %d",
                      {FId, value->FId});
    }
    // Leaves the old list before joining the new one, so an item is never in two. A null `value`
    // makes it a root.
    Detach();
    Attach(value);
    Modified();
}

void TQzPkgPrivilegesItem::Detach() {
    TQzPkgPrivilegesItem* parent = FParent;
    if (!parent) return;
    auto& siblings = parent->FChildren;
    // The search relies on FParent and the parent's FChildren always agreeing.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    FParent = nullptr;
    FPackage->UpdateVisible(parent);
}

void TQzPkgPrivilegesItem::Attach(TQzPkgPrivilegesItem* parent) {
    if (!parent) return;
    parent->FChildren.push_back(this);
    FParent = parent;
    FPackage->UpdateVisible(parent);
}

TQzPkgPrivilegesItem* TQzPkgPrivilegesItem::Children(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FChildren[static_cast<size_t>(index)];
}

void TQzPkgPrivilegesItem::CaptionIdChanged(TObject*) {
    // Captions skipped here are fetched later by the package's LoadInitial.
    if (IsPkgLoading(FPackage)) return;
    if (FCaptionId->IsDefined()) SetCaption(FCaptionId->GetCaption());
}

void TQzPkgPrivilegesItem::ImageChanged(TObject*) { Modified(); }

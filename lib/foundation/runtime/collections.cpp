/*
 * Funnels changes to a collection and its items through one gate, which passes them to an
 * overridable delivery step or drops them. Items report through the collection they belong to.
 * Updates and locks are counted, so they nest, and every call that opens one needs its matching
 * call to end it.
 */
#include "lib/foundation/runtime/collections.h"

#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzCollection)

QZ_PUBLISHED(TQzCollectionItem, TCollectionItem) { prop("Index", &T::Index, &T::SetIndex); }

// ---- TQzCollection ----

TQzCollection::TQzCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), FOwner(owner) {}

TQzCollection::~TQzCollection() {
    // The descendants that would hear about the items are gone already.
    ++FUpdateCount;
    while (Count() > 0) delete Items(Count() - 1);
}

void TQzCollection::BeginUpdate() {
    TCollection::BeginUpdate();
    ++FUpdateCount;
}

void TQzCollection::EndUpdate() {
    // Lowered before notifying, since NotifyChange reads it. With two updates open, the inner
    // EndUpdate leaves 1 and its kind 0 is dropped; the outer one leaves 0 and can deliver it.
    if (FUpdateCount > 0) --FUpdateCount;
    TCollection::EndUpdate();
    NotifyChange(qckUpdateEnded, nullptr);
}

void TQzCollection::Lock() {
    // The inherited BeginUpdate is called directly, so FUpdateCount, and with it IsUpdating, does
    // not change.
    TCollection::BeginUpdate();
    ++FLockCount;
}

void TQzCollection::Unlock() {
    if (FLockCount > 0) --FLockCount;
    TCollection::EndUpdate();
}

void TQzCollection::NotifyChange(Integer kind, TQzCollectionItem* item) {
    const auto* owner = As<TComponent>(FOwner);
    if (!owner) return;
    if (owner->ComponentState().Contains(csLoading) || owner->ComponentState().Contains(csDestroying)) return;
    if (FUpdateCount > 0 || FLockCount > 0) return;
    DoNotifyChange(kind, item);
}

void TQzCollection::DoNotifyChange(Integer kind, TQzCollectionItem* item) {
    if (kind != qckItemDestroying) Changed();
}

TCollectionItem* TQzCollection::Insert(Integer index) {
    // Checked before Add, so that a bad index leaves no stray item behind. With 3 items, Insert(1)
    // appends at 3 and then moves the item to 1; Insert(3) leaves it at the end.
    if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    TCollectionItem* item = TCollection::Add();
    item->SetIndex(index);
    return item;
}

Integer TQzCollection::IndexOfItem(const TCollectionItem* item) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i) == item) return i;
    return -1;
}

void TQzCollection::Clear() {
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // From the end: each removal is then a single step, whatever the count.
    while (Count() > 0) delete Items(Count() - 1);
}

// ---- TQzCollectionItem ----

TQzCollectionItem::TQzCollectionItem(TCollection* collection) : TCollectionItem(collection) {}

TQzCollectionItem::~TQzCollectionItem() { NotifyDestroying(); }

void TQzCollectionItem::NotifyChange(Integer kind) {
    if (auto* collection = As<TQzCollection>(Collection())) collection->NotifyChange(kind, this);
}

void TQzCollectionItem::SetIndex(Integer value) {
    const Integer old = Index();
    TCollectionItem::SetIndex(value);
    if (Index() != old) NotifyChange(qckIndexChanged);
}

void TQzCollectionItem::NotifyDestroying() {
    // A descendant's destructor may have called this already, and the base destructor's call then
    // does nothing. The flag is set before notifying, so a handler that throws does not bring a
    // second notice.
    if (FDestroyNotified) return;
    FDestroyNotified = true;
    // A destructor cannot pass an exception on: the owner's refusal goes to
    // the application like any other unhandled error.
    try {
        NotifyChange(qckItemDestroying);
    } catch (...) {
        Application->HandleException(this);
    }
}

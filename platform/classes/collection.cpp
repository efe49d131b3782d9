/*
 * Keeps an ordered list of items that it owns, and reports changes through Notify and Update.
 * Items enter and leave the list through InsertItem and RemoveItem, which an item's own
 * constructor and destructor call, so creating or deleting an item is enough to keep the list
 * right. Update is held back while the update count is above zero; Notify is not.
 */
#include "platform/classes/collection.h"

#include <algorithm>

#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TCollectionItem)
QZ_DEFINE_CLASS(TCollection)
QZ_DEFINE_CLASS(TOwnedCollection)

namespace {
[[noreturn]] void CollectionIndexError(Integer index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Keeps an update open while a block runs, also when it raises.
class TUpdateScope {
public:
    explicit TUpdateScope(TCollection& collection) : FCollection(collection) { FCollection.BeginUpdate(); }
    ~TUpdateScope() { FCollection.EndUpdate(); }

private:
    TCollection& FCollection;
};
}  // namespace

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection* collection) {
    // The item joins while only its base part is built, so an override of Notify must not use a
    // descendant's members on cnAdded. The same holds for cnExtracting when the destructor below
    // removes it.
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* value) {
    if (value == FCollection) return;
    // Checked before the item leaves its old collection, so a refused move changes nothing. An
    // accepted move puts the item last and gives it a new ID.
    if (value && !InheritsFrom(value->ItemClass())) throw EInvalidCast("Invalid class typecast");
    if (FCollection) FCollection->RemoveItem(this);
    if (value) value->InsertItem(this);
}

Integer TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer value) {
    const Integer current = Index();
    if (current < 0 || current == value) return;
    auto& items = FCollection->FItems;
    if (value < 0 || value >= static_cast<Integer>(items.size())) CollectionIndexError(value);
    // The value is the item's final position, counted after its removal: moving A from 0 to 2 in
    // A, B, C, D gives B, C, A, D.
    items.erase(items.begin() + current);
    items.insert(items.begin() + value, this);
    Changed(true);
}

void TCollectionItem::SetDisplayName(const String& value) { Changed(false); }

String TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
    // Null tells Update that the whole collection changed, an item that only this one did.
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

String TCollectionItem::GetDisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// ---- TCollection ----

TCollection::TCollection(TClass itemClass) : FItemClass(itemClass) {
    if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EInvalidCast("Invalid class typecast");
}

TCollection::~TCollection() {
    // Descendants are gone by now: no more updates to report.
    FUpdateCount = 1;
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(Integer index) const {
    if (index < 0 || index >= Count()) CollectionIndexError(index);
    return FItems[index];
}

TCollectionItem* TCollection::Add() {
    // A class without a construct function is abstract and cannot be added by class.
    if (!FItemClass->Construct) throw EAbstractError("Abstract Error");
    return static_cast<TCollectionItem*>(FItemClass->Construct(this));
}

TCollectionItem* TCollection::Insert(Integer index) {
    // Checked before Add, so a bad index leaves no stray item behind. An index equal to Count is
    // allowed and appends.
    if (index < 0 || index > Count()) CollectionIndexError(index);
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(Integer index) {
    TCollectionItem* item = Items(index);
    // Sent while the item is still whole; its destructor then sends cnExtracting.
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    // Each deletion runs RemoveItem, which shortens the list and so ends the loop. The scope turns
    // their updates into a single one at the end.
    TUpdateScope update(*this);
    while (!FItems.empty()) delete FItems.back();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    // Reports only when the outermost update closes; an inner one leaves the count above zero.
    Changed();
}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(const TPersistent* source) {
    const TCollection* other = As<TCollection>(source);
    if (!other) {
        inherited::Assign(source);
        return;
    }
    TUpdateScope update(*this);
    Clear();
    // The new items are of this collection's item class, whatever class the source's items have.
    for (TCollectionItem* item : other->FItems) Add()->Assign(item);
}

String TCollection::GetNamePath() const {
    const TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    const String ownerPath = owner->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    // The owner's published properties are searched for the one holding this collection. Under the
    // owner path "Grid1", a property "Columns" gives "Grid1.Columns", and its third item
    // "Grid1.Columns[2]".
    for (const TPropInfo* info : GetPropList(owner->ClassType()))
        if (info->Kind() == tkClass && info->GetObject(owner) == this) return ownerPath + "." + info->Name();
    return ClassName();
}

void TCollection::InsertItem(TCollectionItem* item) {
    FItems.push_back(item);
    item->FCollection = this;
    // IDs only count up and are not reused after a removal, so unlike the index an ID stays with
    // its item while others come and go.
    item->FID = FNextID++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    Notify(item, cnExtracting);
    // Clearing deletes from the back, and this shortcut spares it a search for each item.
    if (!FItems.empty() && FItems.back() == item) FItems.pop_back();
    else FItems.erase(std::find(FItems.begin(), FItems.end(), item));
    item->FCollection = nullptr;
    Changed();
}

// ---- TOwnedCollection ----

TOwnedCollection::TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), FOwner(owner) {}

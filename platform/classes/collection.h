#pragma once
// TCollection: an ordered list of items of one class, owned by a persistent
// object and written in form files as a list of items with their properties.
#include <vector>

#include "platform/classes/persistent.h"

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    QZ_OBJECT(TCollectionItem, TPersistent)
public:
    // Joins `collection` (when not null) as its last item.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Leaves the current collection and joins `value` as its last item, with
    // an ID new to it.
    virtual void SetCollection(TCollection* value);
    // Unique within the collection and never reused there.
    Integer ID() const { return FID; }
    // The position in the collection; -1 outside one.
    Integer Index() const;
    // Moves the item to position `value`; raises EListError
    // "List index out of bounds (%d)" for a position outside the list.
    virtual void SetIndex(Integer value);
    String DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const String& value);
    // "Owner.Property[index]".
    String GetNamePath() const override;

protected:
    // Tells the collection that this item (or, with allItems, every item) changed.
    void Changed(bool allItems);
    // The class name unless a descendant knows better.
    virtual String GetDisplayName() const;
    TPersistent* GetOwner() const override;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    Integer FID = 0;
};

class TCollection : public TPersistent {
    QZ_OBJECT(TCollection, TPersistent)
public:
    // Raises EInvalidCast "Invalid class typecast" unless `itemClass` is a
    // collection item class.
    explicit TCollection(TClass itemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TCollectionItem* Items(Integer index) const;

    TCollectionItem* Add();
    // A new item at `index` (0 to Count).
    TCollectionItem* Insert(Integer index);
    void Delete(Integer index);
    void Clear();

    // Changes between BeginUpdate and the last EndUpdate call Update once,
    // with no item, at the end.
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // Makes the items copies of `source`'s (another collection) through Assign.
    void Assign(const TPersistent* source) override;
    // "Owner.Property" where the owner publishes this collection.
    String GetNamePath() const override;

protected:
    // `item` changed, or the whole collection when `item` is null.
    virtual void Update(TCollectionItem* item) {}
    // Calls Update(nullptr) unless an update is in progress.
    void Changed();
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
    Integer UpdateCount() const { return FUpdateCount; }

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    Integer FUpdateCount = 0;
    Integer FNextID = 0;
};

// A collection that knows the object publishing it.
class TOwnedCollection : public TCollection {
    QZ_OBJECT(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* owner, TClass itemClass);

protected:
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

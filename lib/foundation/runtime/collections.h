#pragma once
// TQzCollection: the library's base collection. It knows the persistent that
// owns it and tells it, by a numbered change kind, what happened to which
// item, so that the owning control repaints, relayouts or re-reads only what
// that kind requires.
#include "platform/classes/collection.h"

class TQzCollectionItem;

// The change kinds passed with every notification.
enum : Integer {
    qckUpdateEnded = 0,  // item null
    qckItemInserted = 1,
    qckItemAdded = 2,
    qckItemDestroying = 3,
    qckDescriptionChanged = 4,
    qckStateChanged = 5,
    qckEnabledChanged = 6,
    qckImageChanged = 7,
    qckIndexChanged = 8,
    qckVisibleChanged = 9,
    qckValueChanged = 10
};

class TQzCollection : public TCollection {
    QZ_OBJECT(TQzCollection, TCollection)
public:
    TQzCollection(TPersistent* owner, TClass itemClass);
    ~TQzCollection() override;

    TPersistent* Owner() const { return FOwner; }

    // Updates hold back every notification; the outermost EndUpdate delivers
    // one of kind 0 instead.
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsUpdating() const { return FUpdateCount > 0; }
    // Like an update, but ending it notifies nothing: the caller notifies once
    // itself afterwards.
    void Lock();
    void Unlock();

    // Delivers to DoNotifyChange when the owner is a component that is neither
    // loading nor being destroyed, and no update or lock is open; otherwise
    // the notification is dropped.
    void NotifyChange(Integer kind, TQzCollectionItem* item);

    TCollectionItem* Add() { return TCollection::Add(); }
    // Raises "List index out of bounds (%d)" unless 0 <= index <= Count.
    TCollectionItem* Insert(Integer index);
    // -1 when the item is not in this collection.
    Integer IndexOfItem(const TCollectionItem* item) const;
    // Frees the items inside one update, so that only kind 0 is delivered.
    virtual void Clear();

    // The text from which descendants build default item texts.
    virtual String GetItemBaseName() const { return ClassName(); }
    virtual TCollectionItem* AddItem() = 0;

protected:
    // Calls the inherited Changed for every kind but 3; owners' collections
    // forward the kind to the owning control.
    virtual void DoNotifyChange(Integer kind, TQzCollectionItem* item);
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
    Integer FUpdateCount = 0;
    Integer FLockCount = 0;
};

class TQzCollectionItem : public TCollectionItem {
    QZ_OBJECT(TQzCollectionItem, TCollectionItem)
public:
    explicit TQzCollectionItem(TCollection* collection);
    ~TQzCollectionItem() override;

    // The collection's NotifyChange with this item; nothing outside a
    // TQzCollection.
    void NotifyChange(Integer kind);
    // A move to another position notifies kind 8.
    void SetIndex(Integer value) override;

protected:
    // Kind 3, once. A descendant whose fields a handler may read calls it at
    // the start of its destructor, while they still stand.
    void NotifyDestroying();

private:
    bool FDestroyNotified = false;
};

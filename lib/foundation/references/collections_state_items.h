#pragma once
// TQzStateItems and TQzStateItem: items with a check state, for check-list
// boxes. The owner may refuse a state change by raising from its handler.
#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/runtime/check_state.h"
#include "platform/classes/type_names.h"

class TQzStateItem : public TQzItem {
    QZ_OBJECT(TQzStateItem, TQzItem)
public:
    explicit TQzStateItem(TCollection* collection) : TQzItem(collection) {}
    // Announces its end while it is still a state item.
    ~TQzStateItem() override { NotifyDestroying(); }

    TQzCheckState State() const { return FState; }
    // Notifies kind 5; when that raises, the old state comes back and the
    // exception passes on.
    void SetState(TQzCheckState value);

private:
    TQzCheckState FState = cksUnChecked;
};

class TQzStateItems : public TQzItems {
    QZ_OBJECT(TQzStateItems, TQzItems)
public:
    explicit TQzStateItems(TPersistent* owner, TClass itemClass = TQzStateItem::StaticClass())
        : TQzItems(owner, itemClass) {}

    // As TQzItems, notifying kind 2 (1) once.
    TQzStateItem* Add();
    TQzStateItem* Insert(Integer index);
    TQzStateItem* FindByValue(const String& text) const {
        return static_cast<TQzStateItem*>(TQzItems::FindByValue(text));
    }
    TQzStateItem* FindByDescription(const String& text) const {
        return static_cast<TQzStateItem*>(TQzItems::FindByDescription(text));
    }
    TQzStateItem* Items(Integer index) const { return static_cast<TQzStateItem*>(TQzItems::Items(index)); }

    String GetItemBaseName() const override { return "TQzStateItems"; }
    TCollectionItem* AddItem() override { return Add(); }
};

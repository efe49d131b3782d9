/*
 * Forwards the base collection's Add and Insert with the item type cast, and reports each check
 * state change through NotifyChange, rolling it back if a listener raises.
 */
#include "lib/foundation/references/collections_state_items.h"

#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzStateItem, TQzItem) { prop("State", &T::State, &T::SetState).stored(false); }

QZ_DEFINE_CLASS(TQzStateItems)

void TQzStateItem::SetState(TQzCheckState value) {
    // Setting the current state again notifies nobody.
    if (value == FState) return;
    const TQzCheckState old = FState;
    FState = value;
    TScopeFail undoOnError([&] { FState = old; });
    NotifyChange(qckStateChanged);
}

TQzStateItem* TQzStateItems::Add() {
    Lock();
    TQzStateItem* item = nullptr;
    {
        TScopeExit unlock([&] { Unlock(); });
        item = static_cast<TQzStateItem*>(TQzItems::Add());
    }
    // Runs after the scope has unlocked, and not at all when the base Add raises.
    NotifyChange(qckItemAdded, item);
    return item;
}

TQzStateItem* TQzStateItems::Insert(Integer index) {
    Lock();
    TQzStateItem* item = nullptr;
    {
        TScopeExit unlock([&] { Unlock(); });
        item = static_cast<TQzStateItem*>(TQzItems::Insert(index));
    }
    NotifyChange(qckItemInserted, item);
    return item;
}
